#include "SmtpTestServer.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace TestSupport {

namespace {
constexpr int StartTimeoutMs = 15000;

bool makeCertificate(const QString &folder, QString *error)
{
    QProcess openssl;
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(u"openssl"_s,
                  {u"req"_s, u"-x509"_s, u"-newkey"_s, u"ec"_s, u"-pkeyopt"_s,
                   u"ec_paramgen_curve:prime256v1"_s, u"-nodes"_s, u"-days"_s, u"1"_s, u"-subj"_s,
                   u"/CN=localhost"_s, u"-addext"_s, u"subjectAltName=IP:127.0.0.1,DNS:localhost"_s,
                   u"-keyout"_s, folder + u"/key.pem"_s, u"-out"_s, folder + u"/cert.pem"_s});
    if (!openssl.waitForFinished(StartTimeoutMs) || openssl.exitStatus() != QProcess::NormalExit ||
        openssl.exitCode() != 0) {
        *error = u"openssl failed: "_s + QString::fromLocal8Bit(openssl.readAll());
        return false;
    }
    return true;
}
} // namespace

SmtpTestServer::~SmtpTestServer()
{
    Stop();
}

void SmtpTestServer::Stop()
{
    if (FProcess.state() != QProcess::NotRunning) {
        FProcess.kill();
        FProcess.waitForFinished(StartTimeoutMs);
    }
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
    if (options.StartTls) {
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
    arguments << u"--user"_s << options.UserName << u"--password"_s << options.Password;

    // Debian's interpreter: the one that has aiosmtpd.
    FProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    FProcess.start(u"/usr/bin/python3"_s, arguments);
    if (!FProcess.waitForStarted(StartTimeoutMs)) {
        *error = u"the SMTP server did not start: "_s + FProcess.errorString();
        return false;
    }
    while (!FProcess.canReadLine()) {
        if (!FProcess.waitForReadyRead(StartTimeoutMs)) {
            *error = u"the SMTP server printed no port"_s;
            return false;
        }
    }
    bool ok = false;
    FPort = static_cast<quint16>(FProcess.readLine().trimmed().toUInt(&ok));
    if (!ok || FPort == 0) {
        *error = u"the SMTP server printed no valid port"_s;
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
    for (const QString &name : folder.entryList({pattern}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            contents.append(file.readAll());
    }
    return contents;
}

} // namespace TestSupport
