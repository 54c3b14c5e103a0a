#include "ServerKeyCheck.h"

#include <QCryptographicHash>
#include <QUrl>

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

using namespace Qt::StringLiterals;

namespace {

// Base64 of the SHA-256 of the certificate's SubjectPublicKeyInfo: the form libcurl's
// "sha256//" pins take.
QByteArray publicKeyHash(X509 *certificate)
{
    X509_PUBKEY *key = certificate ? X509_get_X509_PUBKEY(certificate) : nullptr;
    const int length = key ? i2d_X509_PUBKEY(key, nullptr) : 0;
    if (length <= 0)
        return QByteArray();
    QByteArray der(length, Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(der.data());
    if (i2d_X509_PUBKEY(key, &out) != length)
        return QByteArray();
    return QCryptographicHash::hash(der, QCryptographicHash::Sha256).toBase64();
}

// Replaces the whole chain verification of a handshake: the roots first, then the pins.
int verifyChain(X509_STORE_CTX *store, void *arg)
{
    auto *connection = static_cast<TServerKeyCheck::TConnection *>(arg);
    TServerKeySeen seen;
    seen.Origin = connection->Origin;
    seen.Key = publicKeyHash(X509_STORE_CTX_get0_cert(store));

    // The certificate must name the server: its address when it is one, else its host name.
    X509_VERIFY_PARAM *param = X509_STORE_CTX_get0_param(store);
    const QByteArray host = connection->Host.toUtf8();
    const bool nameSet =
        !host.isEmpty() && (X509_VERIFY_PARAM_set1_ip_asc(param, host.constData()) == 1 ||
                            X509_VERIFY_PARAM_set1_host(param, host.constData(), 0) == 1);
    if (nameSet && X509_verify_cert(store) == 1) {
        seen.Verdict = TServerKeySeen::kvVerified;
    } else if (seen.Key.isEmpty() || seen.Origin.isEmpty()) {
        seen.Verdict = TServerKeySeen::kvChanged;
    } else {
        seen.Verdict = connection->Check->Trust().Judge(seen.Origin, seen.Key);
    }
    connection->Check->setSeen(seen);
    if (seen.Verdict == TServerKeySeen::kvChanged)
        return 0;
    // Accepted although the roots did not vouch for it: the handshake goes on.
    X509_STORE_CTX_set_error(store, X509_V_OK);
    return 1;
}

CURLcode onSslContext(CURL *easy, void *sslContext, void *userData)
{
    auto *check = static_cast<TServerKeyCheck *>(userData);
    auto *context = static_cast<SSL_CTX *>(sslContext);
    char *url = nullptr;
    curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &url);
    TServerKeyCheck::TConnection *connection =
        check->AddConnection(url ? QString::fromUtf8(url) : QString());
    const QString caFile = check->Trust().CaFile();
    const int rootsLoaded =
        caFile.isEmpty()
            ? SSL_CTX_set_default_verify_paths(context)
            : SSL_CTX_load_verify_locations(context, caFile.toLocal8Bit().constData(), nullptr);
    if (rootsLoaded != 1)
        return CURLE_SSL_CACERT_BADFILE;
    // The peer must be judged: with SSL_VERIFY_NONE a refusal would not end the handshake.
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    SSL_CTX_set_cert_verify_callback(context, verifyChain, connection);
    return CURLE_OK;
}

} // namespace

QString ServerKeyChangedMessage()
{
    return u"The server's certificate has changed. If your organisation has just renewed it, "
           u"sign in and accept the new certificate under Setup; otherwise do not sync, and tell "
           u"your IT department."_s;
}

QString ServerOrigin(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.scheme().compare(u"https"_s, Qt::CaseInsensitive) != 0 ||
        parsed.host().isEmpty())
        return QString();
    QString host = parsed.host().toLower();
    if (host.contains(u':'))
        host = u'[' + host + u']';
    return u"https://"_s + host + u':' + QString::number(parsed.port(443));
}

TServerKeySeen::TVerdict TServerTrust::Judge(const QString &origin, const QByteArray &key)
{
    const QByteArray pinned = FPins.value(origin, FFirstUse.value(origin));
    if (pinned.isEmpty()) {
        FFirstUse.insert(origin, key);
        return TServerKeySeen::kvFirstUse;
    }
    if (pinned == key)
        return TServerKeySeen::kvPinned;
    FRefused = TServerKeySeen{origin, key, TServerKeySeen::kvChanged};
    return TServerKeySeen::kvChanged;
}

TServerKeyCheck::TConnection *TServerKeyCheck::AddConnection(const QString &url)
{
    const QUrl parsed(url);
    FConnections.push_back(TConnection{this, ServerOrigin(url), parsed.host()});
    return &FConnections.back();
}

void TServerKeyCheck::Install(void *easy)
{
    CURL *handle = easy;
    // libcurl's own checks are off: the check above judges the certificate instead, and a
    // certificate of the server's own is no reason to refuse it.
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 0L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 0L);
    curl_easy_setopt(handle, CURLOPT_SSL_CTX_FUNCTION, onSslContext);
    curl_easy_setopt(handle, CURLOPT_SSL_CTX_DATA, this);
    // Every connection shows its certificate: a resumed session would skip the check.
    curl_easy_setopt(handle, CURLOPT_SSL_SESSIONID_CACHE, 0L);
}
