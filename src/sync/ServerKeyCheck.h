// Which HTTPS servers a client trusts. A certificate that verifies against the trusted roots for
// the server's name is always accepted. A server with a certificate of its own, common in
// hospitals, is trusted on first use: the hash of its public key is pinned for its origin
// ("https://host:port"), and a later handshake that shows another key fails before anything of
// the request is sent.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <deque>

// What one handshake found of the server's key.
struct TServerKeySeen
{
    enum TVerdict {
        kvNone,     // no TLS handshake (plain HTTP, or no connection)
        kvVerified, // the certificate verifies against the trusted roots
        kvPinned,   // the key is the one pinned for the origin
        kvFirstUse, // no pin for the origin yet: accepted, and pinned by this client
        kvChanged   // another key than the pinned one: refused
    };
    QString Origin;
    // Base64 of the SHA-256 hash of the certificate's public key (its SubjectPublicKeyInfo).
    QByteArray Key;
    TVerdict Verdict = kvNone;
};

// The text the user and the log see when a server's key is not the pinned one.
QString ServerKeyChangedMessage();

// "https://host:port" of an HTTPS address, the host lower-cased and the port always written;
// empty for any other address.
QString ServerOrigin(const QString &url);

class TServerTrust
{
public:
    // A PEM file of root certificates to trust instead of the system's (empty: the system's).
    void setCaFile(const QString &path) { FCaFile = path; }
    QString CaFile() const { return FCaFile; }
    // The pinned keys by origin.
    void setPins(const QHash<QString, QByteArray> &pins) { FPins = pins; }
    QHash<QString, QByteArray> Pins() const { return FPins; }
    // The keys accepted on first use by this trust's requests, by origin; they are trusted like
    // pins from then on.
    QHash<QString, QByteArray> FirstUseKeys() const { return FFirstUse; }
    // The last key refused because another one is pinned for its origin (verdict kvNone when
    // none was).
    TServerKeySeen Refused() const { return FRefused; }

    // The verdict on a key that did not verify against the roots; a first use is remembered.
    TServerKeySeen::TVerdict Judge(const QString &origin, const QByteArray &key);

private:
    QString FCaFile;
    QHash<QString, QByteArray> FPins;
    QHash<QString, QByteArray> FFirstUse;
    TServerKeySeen FRefused;
};

// Judges every TLS handshake of one request by a trust. Install it on the easy handle before the
// request; it must outlive the request.
class TServerKeyCheck
{
public:
    explicit TServerKeyCheck(TServerTrust &trust) : FTrust(trust) {}
    TServerKeyCheck(const TServerKeyCheck &) = delete;
    TServerKeyCheck &operator=(const TServerKeyCheck &) = delete;

    // Sets the TLS options of an easy handle (a CURL *).
    void Install(void *easy);
    // The last handshake's finding.
    TServerKeySeen Seen() const { return FSeen; }

    // One TLS connection of the request: curl makes a context for each.
    struct TConnection
    {
        TServerKeyCheck *Check = nullptr;
        QString Origin;
        QString Host;
    };
    // Called back by libcurl and OpenSSL.
    TConnection *AddConnection(const QString &url);
    TServerTrust &Trust() { return FTrust; }
    void setSeen(const TServerKeySeen &seen) { FSeen = seen; }

private:
    TServerTrust &FTrust;
    TServerKeySeen FSeen;
    std::deque<TConnection> FConnections;
};
