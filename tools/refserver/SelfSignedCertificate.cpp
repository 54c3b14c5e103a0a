#include "SelfSignedCertificate.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace RefServer {

bool MakeSelfSignedCertificate(const QString &folder, CertificateFiles *files, QString *error)
{
    const QString openssl = QStandardPaths::findExecutable(u"openssl"_s);
    if (openssl.isEmpty()) {
        *error = u"The openssl command is not installed."_s;
        return false;
    }
    const QDir dir(folder);
    CertificateFiles made{dir.filePath(u"cert.pem"_s), dir.filePath(u"key.pem"_s)};
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(openssl,
                  {u"req"_s, u"-x509"_s, u"-newkey"_s, u"ec"_s, u"-pkeyopt"_s,
                   u"ec_paramgen_curve:prime256v1"_s, u"-nodes"_s, u"-days"_s, u"2"_s, u"-subj"_s,
                   u"/CN=127.0.0.1"_s, u"-addext"_s, u"subjectAltName=IP:127.0.0.1"_s, u"-keyout"_s,
                   made.KeyPath, u"-out"_s, made.CertificatePath});
    if (!process.waitForFinished(30000)) {
        *error = u"openssl did not run: "_s + process.errorString();
        process.kill();
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = u"openssl could not make a certificate: "_s +
                 QString::fromLocal8Bit(process.readAll()).trimmed();
        return false;
    }
    if (!QFileInfo::exists(made.CertificatePath) || !QFileInfo::exists(made.KeyPath)) {
        *error = u"openssl made no certificate in "_s + folder;
        return false;
    }
    *files = made;
    return true;
}

} // namespace RefServer
