// One mail submission over SMTP (libcurl, blocking; safe on any thread).
#pragma once

#include <QByteArray>
#include <QString>

struct TSmtpServer
{
    QString Host;
    int Port = 25;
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

// Sends the message from one address to one recipient. The session switches to TLS with STARTTLS
// whenever the server offers it (its certificate verified; a failed handshake ends the session)
// and stays plain only when it is not offered. It authenticates with AUTH LOGIN when the server
// offers LOGIN, and sends without authentication when it offers no AUTH or no LOGIN.
// False and *error on any failure.
bool SendSmtpMail(const TSmtpServer &server, const QString &from, const QString &to,
                  const QByteArray &message, QString *error = nullptr);
