#include "SmtpClient.h"

#include <QList>

#include <curl/curl.h>

#include <cstring>
#include <memory>
#include <mutex>

using namespace Qt::StringLiterals;

namespace {

void initialiseCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Upload
{
    const QByteArray *Data = nullptr;
    qsizetype Offset = 0;
};

size_t readMessage(char *buffer, size_t size, size_t count, void *user)
{
    auto *upload = static_cast<Upload *>(user);
    const qsizetype room = static_cast<qsizetype>(size * count);
    const qsizetype length = qMin(room, upload->Data->size() - upload->Offset);
    std::memcpy(buffer, upload->Data->constData() + upload->Offset, static_cast<size_t>(length));
    upload->Offset += length;
    return static_cast<size_t>(length);
}

// What the server's EHLO replies said about authentication.
struct AuthOffer
{
    bool Offered = false;
    bool Login = false;
};

void noteAuthLine(const QByteArray &line, AuthOffer &offer)
{
    // "250-AUTH LOGIN PLAIN", "250 AUTH=LOGIN"
    if (line.size() < 8 || !line.startsWith("250"))
        return;
    const QByteArray keyword = line.mid(4).toUpper();
    if (!keyword.startsWith("AUTH") ||
        (keyword.size() > 4 && keyword[4] != ' ' && keyword[4] != '='))
        return;
    offer.Offered = true;
    const QList<QByteArray> mechanisms = keyword.mid(5).simplified().split(' ');
    if (mechanisms.contains("LOGIN"))
        offer.Login = true;
}

int traceSession(CURL *, curl_infotype type, char *data, size_t size, void *user)
{
    if (type != CURLINFO_HEADER_IN)
        return 0;
    auto *offer = static_cast<AuthOffer *>(user);
    const QByteArray text(data, static_cast<qsizetype>(size));
    for (const QByteArray &line : text.split('\n'))
        noteAuthLine(line.trimmed(), *offer);
    return 0;
}

QByteArray urlOf(const TSmtpServer &server)
{
    const QString host = server.Host.contains(u':') ? u'[' + server.Host + u']' : server.Host;
    return (u"smtp://"_s + host + u':' + QString::number(server.Port)).toUtf8();
}

CURLcode attempt(const TSmtpServer &server, const QString &from, const QString &to,
                 const QByteArray &message, bool authenticate, AuthOffer &offer, QString *error)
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
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> recipients(
        curl_slist_append(nullptr, recipient.constData()), curl_slist_free_all);
    Upload upload{&message, 0};
    char errorBuffer[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(handle, CURLOPT_URL, url.constData());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "smtp");
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty())
        curl_easy_setopt(handle, CURLOPT_CAINFO, caFile.constData());
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(server.ConnectTimeoutMs));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(server.TotalTimeoutMs));
    if (authenticate) {
        curl_easy_setopt(handle, CURLOPT_USERNAME, userName.constData());
        curl_easy_setopt(handle, CURLOPT_PASSWORD, password.constData());
        curl_easy_setopt(handle, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
    }
    curl_easy_setopt(handle, CURLOPT_MAIL_FROM, sender.constData());
    curl_easy_setopt(handle, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(handle, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(handle, CURLOPT_READFUNCTION, readMessage);
    curl_easy_setopt(handle, CURLOPT_READDATA, &upload);
    curl_easy_setopt(handle, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(message.size()));
    // The trace is how the client learns which AUTH mechanisms the server offered.
    curl_easy_setopt(handle, CURLOPT_DEBUGFUNCTION, traceSession);
    curl_easy_setopt(handle, CURLOPT_DEBUGDATA, &offer);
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
    const bool authenticate = !server.UserName.isEmpty();
    AuthOffer offer;
    CURLcode result = attempt(server, from, to, message, authenticate, offer, error);
    // libcurl refuses to go on when AUTH is offered without LOGIN; the mail then goes without
    // authentication, as it does to a server that offers no AUTH at all.
    if (result == CURLE_LOGIN_DENIED && authenticate && offer.Offered && !offer.Login) {
        AuthOffer retryOffer;
        result = attempt(server, from, to, message, false, retryOffer, error);
    }
    return result == CURLE_OK;
}
