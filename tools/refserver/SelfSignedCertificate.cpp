#include "SelfSignedCertificate.h"

#include "ChildProcess.h"

#include <QDir>
#include <QFileInfo>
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
    ChildProcess process;
    // An EC key is made in a moment, where RSA takes noticeably longer.
    QStringList arguments =
        u"req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes "
        u"-days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1"_s.split(u' ');
    arguments << u"-keyout"_s << made.KeyPath << u"-out"_s << made.CertificatePath;
    if (!process.Start(openssl, arguments, true, error))
        return false;
    const QByteArray output = process.ReadAll(30000);
    int exitCode = -1;
    if (!process.WaitForExit(30000, &exitCode) || exitCode != 0) {
        *error =
            u"openssl could not make a certificate: "_s + QString::fromLocal8Bit(output).trimmed();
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
