/*
 * Runs a Python SMTP server as a child process for tests, storing its files in a temporary folder.
 * When any TLS option is set, openssl first makes a self-signed certificate and key in that
 * folder. Start passes the options to the server as command-line flags and reads the listening
 * port from the first line the server prints. The server writes each received message into the
 * mail subfolder, where Messages and RawMessages read them back sorted by file name. Stop asks the
 * server to end and waits for it.
 */
#include "SmtpTestServer.h"

#include "ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace TestSupport {

namespace {
// One limit of 15 s covers openssl, the wait for the port line and the wait on Stop.
constexpr int StartTimeoutMs = 15000;

bool makeCertificate(const QString &folder, QString *error)
{
    RefServer::ChildProcess openssl;
    if (!openssl.Start(u"openssl"_s,
                       {u"req"_s, u"-x509"_s, u"-newkey"_s, u"ec"_s, u"-pkeyopt"_s,
                        u"ec_paramgen_curve:prime256v1"_s, u"-nodes"_s, u"-days"_s, u"1"_s,
                        u"-subj"_s, u"/CN=localhost"_s, u"-addext"_s,
                        u"subjectAltName=IP:127.0.0.1,DNS:localhost"_s, u"-keyout"_s,
                        folder + u"/key.pem"_s, u"-out"_s, folder + u"/cert.pem"_s},
                       true, error))
        return false;
    // The output is read before waiting so that it can go into the error message. exitCode starts
    // at -1, so a wait that gives no exit code still counts as a failure.
    const QByteArray output = openssl.ReadAll(StartTimeoutMs);
    int exitCode = -1;
    if (!openssl.WaitForExit(StartTimeoutMs, &exitCode) || exitCode != 0) {
        *error = u"openssl could not make the certificate: "_s + QString::fromLocal8Bit(output);
        return false;
    }
    return true;
}
} // namespace

SmtpTestServer::SmtpTestServer() : FProcess(std::make_unique<RefServer::ChildProcess>()) {}

// The child process, if it still runs, is killed and reaped with FProcess.
SmtpTestServer::~SmtpTestServer() = default;

void SmtpTestServer::Stop()
{
    // Both the exit code and the result of the wait are ignored here.
    FProcess->Terminate();
    int exitCode = 0;
    FProcess->WaitForExit(StartTimeoutMs, &exitCode);
}

bool SmtpTestServer::Start(const Options &options, QString *error)
{
    const QString mailFolder = FDir.path() + u"/mail"_s;
    if (!FDir.isValid() || !QDir().mkpath(mailFolder)) {
        *error = u"no temporary folder"_s;
        return false;
    }
    QStringList arguments{QStringLiteral(OXLET_TEST_SUPPORT_DIR) + u"/smtp_test_server.py"_s,
                          u"--folder"_s, mailFolder};
    // A certificate is made only when a TLS option is set. Otherwise CertificateFile returns an
    // empty string.
    if (options.StartTls || options.RefuseStartTls || options.ImplicitTls) {
        if (!makeCertificate(FDir.path(), error))
            return false;
        arguments << u"--cert"_s << CertificateFile() << u"--key"_s << FDir.path() + u"/key.pem"_s;
    }
    if (!options.AuthMechanisms.isEmpty())
        arguments << u"--auth"_s << options.AuthMechanisms.join(u',');
    if (options.RequireAuth)
        arguments << u"--require-auth"_s;
    if (options.Silent)
        arguments << u"--silent"_s;
    if (options.RefuseStartTls)
        arguments << u"--refuse-starttls"_s;
    if (options.ImplicitTls)
        arguments << u"--implicit-tls"_s;
    // User name and password are always passed, even when they are empty.
    arguments << u"--user"_s << options.UserName << u"--password"_s << options.Password;

    // Debian's interpreter: the one that has aiosmtpd. The server prints its port when it listens.
    if (!FProcess->Start(u"/usr/bin/python3"_s, arguments, false, error))
        return false;
    QByteArray printed;
    bool ok = false;
    // The port comes from one printed line with its whitespace trimmed, so "2525\n" gives 2525. A
    // line that is not a number, or no line within the time limit, leaves ok false.
    if (FProcess->ReadLine(&printed, StartTimeoutMs))
        FPort = static_cast<quint16>(printed.trimmed().toUInt(&ok));
    if (!ok || FPort == 0) {
        *error = u"the SMTP server did not report a port"_s;
        return false;
    }
    return true;
}

QString SmtpTestServer::CertificateFile() const
{
    const QString path = FDir.path() + u"/cert.pem"_s;
    return QFile::exists(path) ? path : QString();
}

QList<QJsonObject> SmtpTestServer::Messages() const
{
    QList<QJsonObject> messages;
    // A file holding invalid JSON still appears in the list, as an empty object.
    for (const QByteArray &record : savedFiles(u"*.json"_s))
        messages.append(QJsonDocument::fromJson(record).object());
    return messages;
}

QList<QByteArray> SmtpTestServer::RawMessages() const
{
    return savedFiles(u"*.eml"_s);
}

QList<QByteArray> SmtpTestServer::savedFiles(const QString &pattern) const
{
    QList<QByteArray> contents;
    const QDir folder(FDir.path() + u"/mail"_s);
    // Only regular files are read, in name order. A file that cannot be opened is skipped, so the
    // list can hold fewer entries than the folder has files.
    for (const QString &name : folder.entryList({pattern}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            contents.append(file.readAll());
    }
    return contents;
}

} // namespace TestSupport
