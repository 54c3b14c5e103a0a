// Throw-away certificates for serving HTTPS on loopback, made with the openssl command.
#pragma once

#include <QString>

namespace RefServer {

struct CertificateFiles
{
    QString CertificatePath; // PEM certificate for CN and IP 127.0.0.1, valid two days
    QString KeyPath;         // PEM private key (EC P-256), unencrypted
};

// Writes cert.pem and key.pem into folder (which must exist). False and *error when openssl is
// missing or fails.
bool MakeSelfSignedCertificate(const QString &folder, CertificateFiles *files, QString *error);

// The same, but the certificate is issued by a new certificate authority made for it, whose own
// certificate (PEM) is written to folder too and named in *authorityPath: a client that trusts
// that authority as a root verifies the server.
bool MakeCertificateFromNewAuthority(const QString &folder, CertificateFiles *files,
                                     QString *authorityPath, QString *error);

} // namespace RefServer
