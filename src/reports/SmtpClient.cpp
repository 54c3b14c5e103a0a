/*
 * Sends one mail through libcurl's blocking easy interface. SendSmtpMail makes sure libcurl is
 * initialised once, then calls attempt, which builds a new handle for each try. During the
 * session, the trace callback feeds every protocol line both ways into a TSmtpReplies, which
 * records what the server offered. After a login refusal caused by AUTH without LOGIN, the mail is
 * tried once more without credentials. After a TLS failure, the error is rewritten from the
 * recorded STARTTLS exchange. readMessage streams the message from memory through an Upload
 * cursor.
 */
#include "SmtpClient.h"

#include "SmtpReplies.h"

#include <curl/curl.h>

#include <cstring>
#include <memory>
#include <mutex>

using namespace Qt::StringLiterals;

namespace {

void initialiseCurl()
{
    static std::once_flag once;
    // call_once runs the global initialisation one time, even when several threads send at the
    // same moment.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Upload
{
    // Points at the caller's message, which must outlive curl_easy_perform. Offset counts the
    // bytes already handed to libcurl.
    const QByteArray *Data = nullptr;
    qsizetype Offset = 0;
};

size_t readMessage(char *buffer, size_t size, size_t count, void *user)
{
    auto *upload = static_cast<Upload *>(user);
    const qsizetype room = static_cast<qsizetype>(size * count);
    // Copies whatever fits in libcurl's buffer. For 40000 bytes and a 16384-byte buffer the calls
    // return 16384, 16384, 7232 and then 0, and the 0 ends the upload.
    const qsizetype length = qMin(room, upload->Data->size() - upload->Offset);
    std::memcpy(buffer, upload->Data->constData() + upload->Offset, static_cast<size_t>(length));
    upload->Offset += length;
    return static_cast<size_t>(length);
}

int traceSession(CURL *, curl_infotype type, char *data, size_t size, void *user)
{
    auto *replies = static_cast<TSmtpReplies *>(user);
    const QByteArray text(data, static_cast<qsizetype>(size));
    // For SMTP, header data in and out are the reply and command lines. Every other kind of trace
    // data is ignored.
    if (type == CURLINFO_HEADER_IN)
        replies->Received(text);
    else if (type == CURLINFO_HEADER_OUT)
        replies->Sent(text);
    // A debug callback must return 0.
    return 0;
}

QByteArray urlOf(const TSmtpServer &server)
{
    const QString host = server.Host.contains(u':') ? u'[' + server.Host + u']' : server.Host;
    const QString scheme = server.ImplicitTls ? u"smtps://"_s : u"smtp://"_s;
    return (scheme + host + u':' + QString::number(server.Port)).toUtf8();
}

CURLcode attempt(const TSmtpServer &server, const QString &from, const QString &to,
                 const QByteArray &message, bool authenticate, TSmtpReplies &replies,
                 QString *error)
{
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        if (error)
            *error = u"The mail client could not be created"_s;
        return CURLE_FAILED_INIT;
    }
    CURL *handle = curl.get();
    const QByteArray url = urlOf(server);
    const QByteArray sender = (u'<' + from + u'>').toUtf8();
    const QByteArray recipient = (u'<' + to + u'>').toUtf8();
    const QByteArray userName = server.UserName.toUtf8();
    const QByteArray password = server.Password.toUtf8();
    const QByteArray caFile = server.CaFile.toLocal8Bit();
    // The single recipient list, the upload cursor, the error buffer and the replies are read by
    // libcurl during curl_easy_perform, so they must stay alive until it returns.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> recipients(
        curl_slist_append(nullptr, recipient.constData()), curl_slist_free_all);
    Upload upload{&message, 0};
    char errorBuffer[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(handle, CURLOPT_URL, url.constData());
    // Only the two SMTP schemes are allowed, so no other protocol can be reached through the URL.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // Stops libcurl from using signals for time-outs, which matters when sends run on pool
    // threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // TLS or nothing: the login and the message never go in clear.
    curl_easy_setopt(handle, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    // Checks the certificate chain and that the certificate names the host.
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty())
        curl_easy_setopt(handle, CURLOPT_CAINFO, caFile.constData());
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(server.ConnectTimeoutMs));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(server.TotalTimeoutMs));
    if (authenticate) {
        curl_easy_setopt(handle, CURLOPT_USERNAME, userName.constData());
        curl_easy_setopt(handle, CURLOPT_PASSWORD, password.constData());
        // Limits authentication to the LOGIN mechanism; a server without it makes libcurl report
        // CURLE_LOGIN_DENIED.
        curl_easy_setopt(handle, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
    }
    curl_easy_setopt(handle, CURLOPT_MAIL_FROM, sender.constData());
    curl_easy_setopt(handle, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(handle, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(handle, CURLOPT_READFUNCTION, readMessage);
    curl_easy_setopt(handle, CURLOPT_READDATA, &upload);
    // Declaring the size lets libcurl know where the message ends.
    curl_easy_setopt(handle, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(message.size()));
    // The trace is how the client learns what the server offered and how it answered STARTTLS.
    curl_easy_setopt(handle, CURLOPT_DEBUGFUNCTION, traceSession);
    curl_easy_setopt(handle, CURLOPT_DEBUGDATA, &replies);
    // The debug function is only called while verbose output is on.
    curl_easy_setopt(handle, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorBuffer);

    const CURLcode result = curl_easy_perform(handle);
    if (result != CURLE_OK && error) {
        *error = errorBuffer[0] ? QString::fromUtf8(errorBuffer)
                                : QString::fromUtf8(curl_easy_strerror(result));
    }
    return result;
}

} // namespace

bool SendSmtpMail(const TSmtpServer &server, const QString &from, const QString &to,
                  const QByteArray &message, QString *error)
{
    initialiseCurl();
    // An empty user name means no AUTH is attempted at all.
    const bool authenticate = !server.UserName.isEmpty();
    TSmtpReplies replies;
    CURLcode result = attempt(server, from, to, message, authenticate, replies, error);
    // libcurl refuses to go on when AUTH is offered without LOGIN; the mail then goes without
    // authentication, as it does to a server that offers no AUTH at all.
    if (result == CURLE_LOGIN_DENIED && authenticate && replies.AuthOffered() &&
        !replies.LoginOffered()) {
        // A fresh recorder keeps the retry's offers apart from the first session's.
        TSmtpReplies retryReplies;
        result = attempt(server, from, to, message, false, retryReplies, error);
    }
    if (result == CURLE_USE_SSL_FAILED && error) {
        const QString refused = QString::fromLatin1(replies.StartTlsReply());
        // With a reply such as "454 4.7.0 TLS not available", the error reads "The mail server
        // <host> refused STARTTLS (454 4.7.0 TLS not available). Nothing was sent: …".
        const QString why = replies.StartTlsOffered() && !refused.isEmpty()
                                ? u"refused STARTTLS ("_s + refused + u")."_s
                                : u"does not offer STARTTLS."_s;
        *error = u"The mail server "_s + server.Host + u' ' + why +
                 u" Nothing was sent: the mail goes only over an encrypted connection."_s;
    }
    return result == CURLE_OK;
}
