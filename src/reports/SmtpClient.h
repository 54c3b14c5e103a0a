// One mail submission over SMTP (libcurl, blocking; safe on any thread).
#pragma once

#include <QByteArray>
#include <QString>

struct TSmtpServer
{
    QString Host;
    int Port = 25;
    // TLS from the first byte (an smtps server); otherwise the session must switch to TLS with
    // STARTTLS before anything else is sent.
    bool ImplicitTls = false;
    // Credentials for AUTH LOGIN; an empty user name sends no credentials.
    QString UserName;
    QString Password;
    // A PEM file of certificates to trust instead of the system's store (empty: the system's).
    QString CaFile;
    int ConnectTimeoutMs = 15000;
    // Bounds the whole session: a server that accepts the connection and then stays silent
    // cannot hold the caller longer than this.
    int TotalTimeoutMs = 120000;
};

// Sends the message from one address to one recipient, only ever over TLS (its certificate
// verified): implicit TLS, or STARTTLS, which must be offered and accepted. A server that does not
// offer STARTTLS or refuses it gets nothing, neither the login nor the message: a man in the
// middle who strips the offer cannot be told from a server that lacks it. The session
// authenticates with AUTH LOGIN when the server offers LOGIN, and sends without authentication
// when it offers no AUTH or no LOGIN. False and *error, a sentence saying why, on any failure.
bool SendSmtpMail(const TSmtpServer &server, const QString &from, const QString &to,
                  const QByteArray &message, QString *error = nullptr);
