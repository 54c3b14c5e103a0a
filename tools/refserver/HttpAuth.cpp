/*
 * Checks HTTP Basic and Digest credentials against one configured user name and password, and
 * makes the challenges for them. Challenge adds each Digest nonce it makes to FNonces, and a
 * Digest answer is accepted only for a nonce in that set. Configure clears the set, which makes
 * every earlier nonce stale. ParseAuthParameters turns the parameter list of a Digest header into
 * the name-to-value map that checkDigest reads.
 */
#include "HttpAuth.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace RefServer {

namespace {

QByteArray md5Hex(const QByteArray &text)
{
    return QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex();
}

// Splits "Scheme rest" into the lower-cased scheme and the rest.
QByteArray splitScheme(const QByteArray &header, QByteArray *rest)
{
    // A header with no space is taken whole as the scheme, and the rest is left empty.
    const QByteArray trimmed = header.trimmed();
    const qsizetype space = trimmed.indexOf(' ');
    if (space < 0) {
        *rest = QByteArray();
        return trimmed.toLower();
    }
    *rest = trimmed.mid(space + 1).trimmed();
    return trimmed.left(space).toLower();
}

} // namespace

QHash<QByteArray, QByteArray> ParseAuthParameters(const QByteArray &text)
{
    QHash<QByteArray, QByteArray> parameters;
    qsizetype pos = 0;
    const qsizetype size = text.size();
    // Example: realm="a,b", nc=01 gives realm a,b and nc 01. The quoted comma stays in the value,
    // and the skip at the top of the loop passes the comma and space before the next name. A name
    // without '=' gets an empty value, a later duplicate name replaces an earlier one, and an
    // empty name is dropped.
    while (pos < size) {
        while (pos < size && (text[pos] == ' ' || text[pos] == ','))
            ++pos;
        const qsizetype nameStart = pos;
        while (pos < size && text[pos] != '=' && text[pos] != ',')
            ++pos;
        const QByteArray name = text.mid(nameStart, pos - nameStart).trimmed().toLower();
        QByteArray value;
        if (pos < size && text[pos] == '=') {
            ++pos;
            while (pos < size && text[pos] == ' ')
                ++pos;
            if (pos < size && text[pos] == '"') {
                ++pos;
                while (pos < size && text[pos] != '"') {
                    // A backslash takes the next byte as it is, so \" puts a quote into the value.
                    // A backslash as the last byte is kept.
                    if (text[pos] == '\\' && pos + 1 < size)
                        ++pos;
                    value += text[pos++];
                }
                // A quote with no closing quote runs to the end of the text, and this step moves
                // pos past size, which ends the outer loop.
                ++pos; // the closing quote
            } else {
                const qsizetype valueStart = pos;
                while (pos < size && text[pos] != ',')
                    ++pos;
                value = text.mid(valueStart, pos - valueStart).trimmed();
            }
        }
        if (!name.isEmpty())
            parameters.insert(name, value);
    }
    return parameters;
}

void HttpAuthenticator::Configure(AuthScheme scheme, const QString &userName,
                                  const QString &password)
{
    FScheme = scheme;
    FUserName = userName.toUtf8();
    FPassword = password.toUtf8();
    // Nonces issued under the old settings are no longer known, so answers to them come back
    // Stale.
    FNonces.clear();
}

QByteArray HttpAuthenticator::Challenge(bool stale)
{
    const QByteArray realm = QByteArray("realm=\"") + AuthRealm + '"';
    if (FScheme != AuthScheme::Digest)
        return "Basic " + realm;
    // The nonce is two random 64-bit numbers in hexadecimal without padding, so its length varies.
    // The set only grows here and is emptied only by Configure.
    const QByteArray nonce = QByteArray::number(QRandomGenerator::global()->generate64(), 16) +
                             QByteArray::number(QRandomGenerator::global()->generate64(), 16);
    FNonces.insert(nonce);
    QByteArray challenge = "Digest " + realm + ", qop=\"auth\", algorithm=MD5, nonce=\"" + nonce +
                           "\", opaque=\"" + md5Hex(AuthRealm) + '"';
    if (stale)
        challenge += ", stale=TRUE";
    return challenge;
}

HttpAuthenticator::Outcome HttpAuthenticator::Check(const QByteArray &method,
                                                    const QByteArray &target,
                                                    const QByteArray &authorization) const
{
    if (FScheme == AuthScheme::None)
        return Outcome::Accepted;
    QByteArray rest;
    const QByteArray scheme = splitScheme(authorization, &rest);
    // Scheme names are compared lower-cased. A header for the other scheme counts as Missing, so
    // the client is challenged again instead of rejected.
    if (FScheme == AuthScheme::Basic && scheme == "basic")
        return checkBasic(rest);
    if (FScheme == AuthScheme::Digest && scheme == "digest")
        return checkDigest(method, target, rest);
    return Outcome::Missing;
}

HttpAuthenticator::Outcome HttpAuthenticator::checkBasic(const QByteArray &credentials) const
{
    const auto decoded = QByteArray::fromBase64Encoding(credentials);
    // Bad Base64 or a missing colon counts as Missing. The split is at the first colon, so the
    // password may itself contain colons.
    if (!decoded)
        return Outcome::Missing;
    const qsizetype colon = decoded.decoded.indexOf(':');
    if (colon < 0)
        return Outcome::Missing;
    const bool match =
        decoded.decoded.left(colon) == FUserName && decoded.decoded.mid(colon + 1) == FPassword;
    return match ? Outcome::Accepted : Outcome::Rejected;
}

HttpAuthenticator::Outcome HttpAuthenticator::checkDigest(const QByteArray &method,
                                                          const QByteArray &target,
                                                          const QByteArray &parameters) const
{
    const QHash<QByteArray, QByteArray> p = ParseAuthParameters(parameters);
    const QByteArray nonce = p.value("nonce");
    if (!p.contains("response") || !p.contains("uri") || nonce.isEmpty())
        return Outcome::Missing;
    // A nonce this server never issued, or issued before the last Configure, is Stale, so the
    // client retries with a new challenge.
    if (!FNonces.contains(nonce))
        return Outcome::Stale;
    // The answer must be for this very request, not one replayed from another address.
    // cpp-httplib percent-decodes header values, so the "uri" of an address with escapes arrives
    // decoded; the client computed its answer over the address as sent.
    const QByteArray uri = p.value("uri");
    if ((uri != target && uri != QByteArray::fromPercentEncoding(target)) ||
        p.value("realm") != AuthRealm)
        return Outcome::Rejected;
    const QByteArray ha1 = md5Hex(p.value("username") + ':' + AuthRealm + ':' + FPassword);
    // HA2 covers the target as the request line sent it, whichever form the uri check above
    // accepted.
    const QByteArray ha2 = md5Hex(method + ':' + target);
    const QByteArray qop = p.value("qop");
    // With qop, the response is MD5(HA1:nonce:nc:cnonce:qop:HA2); without qop, it is
    // MD5(HA1:nonce:HA2). nc and cnonce are used as sent and are not checked for reuse.
    const QByteArray expected = qop.isEmpty()
                                    ? md5Hex(ha1 + ':' + nonce + ':' + ha2)
                                    : md5Hex(ha1 + ':' + nonce + ':' + p.value("nc") + ':' +
                                             p.value("cnonce") + ':' + qop + ':' + ha2);
    // The response is lower-cased because md5Hex gives lower-case hexadecimal.
    const bool match =
        p.value("username") == FUserName && p.value("response").toLower() == expected;
    return match ? Outcome::Accepted : Outcome::Rejected;
}

} // namespace RefServer
