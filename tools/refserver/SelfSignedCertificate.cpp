/*
 * Makes throw-away TLS certificates for loopback by running the openssl command as a child
 * process. runOpenssl finds openssl on the search path, runs one command, and turns a missing
 * program, a time-out or a nonzero exit into an error message carrying openssl's output. allExist
 * then checks that the expected files really appeared. MakeSelfSignedCertificate needs one openssl
 * call, while MakeCertificateFromNewAuthority needs three in a fixed order, because each reads the
 * files the one before wrote; the output arguments are written only on success.
 */
#include "SelfSignedCertificate.h"

#include "ChildProcess.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace RefServer {

namespace {

// An EC key is made in a moment, where RSA takes noticeably longer.
const QStringList NewKey = u"-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes"_s.split(u' ');
const QStringList ForLoopback = {u"-subj"_s, u"/CN=127.0.0.1"_s, u"-addext"_s,
                                 u"subjectAltName=IP:127.0.0.1"_s};

bool runOpenssl(const QStringList &arguments, QString *error)
{
    const QString openssl = QStandardPaths::findExecutable(u"openssl"_s);
    if (openssl.isEmpty()) {
        *error = u"The openssl command is not installed."_s;
        return false;
    }
    ChildProcess process;
    if (!process.Start(openssl, arguments, true, error))
        return false;
    // The output is read with its own 30-second limit before waiting for the exit, and it is used
    // only in the error message.
    const QByteArray output = process.ReadAll(30000);
    int exitCode = -1;
    // A time-out counts as a failure, just as a nonzero exit does.
    if (!process.WaitForExit(30000, &exitCode) || exitCode != 0) {
        *error =
            u"openssl could not make a certificate: "_s + QString::fromLocal8Bit(output).trimmed();
        return false;
    }
    return true;
}

// A zero exit code alone is not taken as proof: each expected path is checked, and the first
// missing one fails with the folder named.
bool allExist(const QStringList &paths, const QString &folder, QString *error)
{
    for (const QString &path : paths) {
        if (!QFileInfo::exists(path)) {
            *error = u"openssl made no certificate in "_s + folder;
            return false;
        }
    }
    return true;
}

} // namespace

bool MakeSelfSignedCertificate(const QString &folder, CertificateFiles *files, QString *error)
{
    const QDir dir(folder);
    CertificateFiles result{dir.filePath(u"cert.pem"_s), dir.filePath(u"key.pem"_s)};
    // With -x509, req makes a self-signed certificate at once, with no separate signing request;
    // -days 2 gives the two-day validity.
    const QStringList arguments =
        QStringList{u"req"_s, u"-x509"_s} + NewKey + QStringList{u"-days"_s, u"2"_s} + ForLoopback +
        QStringList{u"-keyout"_s, result.KeyPath, u"-out"_s, result.CertificatePath};
    // allExist runs only after openssl succeeded, so *error holds the first failure, and *files
    // stays untouched on any failure.
    if (!runOpenssl(arguments, error) ||
        !allExist({result.CertificatePath, result.KeyPath}, folder, error))
        return false;
    *files = result;
    return true;
}

bool MakeCertificateFromNewAuthority(const QString &folder, CertificateFiles *files,
                                     QString *authorityPath, QString *error)
{
    const QDir dir(folder);
    const QString authority = dir.filePath(u"authority.pem"_s);
    const QString authorityKey = dir.filePath(u"authority-key.pem"_s);
    const QString request = dir.filePath(u"request.pem"_s);
    CertificateFiles result{dir.filePath(u"cert.pem"_s), dir.filePath(u"key.pem"_s)};
    // CA:TRUE and keyCertSign allow this certificate to sign others; a verifier rejects an issuer
    // that lacks them.
    const QStringList makeAuthority =
        QStringList{u"req"_s, u"-x509"_s} + NewKey +
        QStringList{u"-days"_s,   u"2"_s,
                    u"-subj"_s,   u"/CN=oxlet test authority"_s,
                    u"-addext"_s, u"basicConstraints=critical,CA:TRUE"_s,
                    u"-addext"_s, u"keyUsage=critical,keyCertSign,cRLSign"_s,
                    u"-keyout"_s, authorityKey,
                    u"-out"_s,    authority};
    const QStringList makeRequest = QStringList{u"req"_s, u"-new"_s} + NewKey + ForLoopback +
                                    QStringList{u"-keyout"_s, result.KeyPath, u"-out"_s, request};
    // -copy_extensions copy carries the request's subjectAltName into the signed certificate, and
    // -CAcreateserial writes the serial file that x509 needs beside the authority.
    const QStringList sign = {u"x509"_s,   u"-req"_s,    u"-in"_s,
                              request,     u"-CA"_s,     authority,
                              u"-CAkey"_s, authorityKey, u"-CAcreateserial"_s,
                              u"-days"_s,  u"2"_s,       u"-copy_extensions"_s,
                              u"copy"_s,   u"-out"_s,    result.CertificatePath};
    // request.pem is not checked, because signing fails without it; the order of the three calls
    // cannot change.
    if (!runOpenssl(makeAuthority, error) || !runOpenssl(makeRequest, error) ||
        !runOpenssl(sign, error) ||
        !allExist({authority, result.CertificatePath, result.KeyPath}, folder, error))
        return false;
    *files = result;
    *authorityPath = authority;
    return true;
}

} // namespace RefServer
