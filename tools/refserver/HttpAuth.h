// HTTP authentication as the reference server asks for it: a Basic or Digest (MD5, qop "auth")
// challenge, and the check of the Authorization header a client answers it with.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

namespace RefServer {

enum class AuthScheme { None, Basic, Digest };

class HttpAuthenticator
{
public:
    enum class Outcome {
        Accepted, // right user name and password, or no authentication configured
        Missing,  // no usable Authorization header: answer with a challenge
        Stale,    // a Digest answer to a nonce this server did not issue: challenge again
        Rejected  // the client answered the challenge with wrong credentials
    };

    void Configure(AuthScheme scheme, const QString &userName, const QString &password);
    AuthScheme Scheme() const { return FScheme; }

    // The value of the WWW-Authenticate header of a new challenge.
    QByteArray Challenge(bool stale);
    // Checks the Authorization header of a request; target is the request line's target (path
    // and query), which a Digest answer must name as its "uri".
    Outcome Check(const QByteArray &method, const QByteArray &target,
                  const QByteArray &authorization) const;

private:
    Outcome checkBasic(const QByteArray &credentials) const;
    Outcome checkDigest(const QByteArray &method, const QByteArray &target,
                        const QByteArray &parameters) const;

    AuthScheme FScheme = AuthScheme::None;
    QByteArray FUserName;
    QByteArray FPassword;
    QSet<QByteArray> FNonces; // issued by Challenge
};

// The parameters of an authentication header (name=value or name="quoted value", separated by
// commas; commas inside quotes belong to the value). Names are lower-cased.
QHash<QByteArray, QByteArray> ParseAuthParameters(const QByteArray &text);

// The realm named in every challenge.
inline constexpr char AuthRealm[] = "Veltrane";

} // namespace RefServer
