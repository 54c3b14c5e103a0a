// A real SMTP server on loopback for the tests: tests/support/smtp_test_server.py (aiosmtpd) run
// by Debian's /usr/bin/python3, saving every accepted message into a private folder. It is started
// with posix_spawn, which ThreadSanitizer builds can follow (QProcess they cannot).
#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace RefServer {
class ChildProcess;
}

namespace TestSupport {

class SmtpTestServer
{
public:
    struct Options
    {
        // Offer STARTTLS with a self-signed certificate for 127.0.0.1 made at start.
        bool StartTls = false;
        // AUTH mechanisms to offer ("LOGIN", "PLAIN"); none offers no AUTH.
        QStringList AuthMechanisms;
        bool RequireAuth = false;
        QString UserName;
        QString Password;
        // Accept connections and never answer, not even with a greeting.
        bool Silent = false;
        // Offer STARTTLS but answer it with 454, and offer AUTH without TLS.
        bool RefuseStartTls = false;
        // TLS from the first byte (smtps), with the certificate StartTls would use; no STARTTLS.
        bool ImplicitTls = false;
    };

    SmtpTestServer();
    ~SmtpTestServer();
    SmtpTestServer(const SmtpTestServer &) = delete;
    SmtpTestServer &operator=(const SmtpTestServer &) = delete;

    // Starts the server and waits (bounded) for its port; false and *error on failure.
    bool Start(const Options &options, QString *error);
    // Stops the server; its port then refuses connections.
    void Stop();
    quint16 Port() const { return FPort; }
    // The certificate the server presents (PEM), empty without TLS.
    QString CertificateFile() const;
    // Every accepted message, oldest first: the envelope ("mail_from", "rcpt_tos"), "tls",
    // "auth" (mechanism, login, password, tls) or null, "subject", "headers", "defects", "body".
    QList<QJsonObject> Messages() const;
    // The raw bytes of every accepted message, oldest first.
    QList<QByteArray> RawMessages() const;

private:
    QList<QByteArray> savedFiles(const QString &pattern) const;

    QTemporaryDir FDir;
    std::unique_ptr<RefServer::ChildProcess> FProcess;
    quint16 FPort = 0;
};

} // namespace TestSupport
