#include "HttpClient.h"

#include <QStringDecoder>

#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <mutex>

using namespace Qt::StringLiterals;

namespace {

using Clock = std::chrono::steady_clock;

// libcurl's global state must be set up once, before any handle, and not concurrently.
void ensureCurlInitialised()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// How long the transfer loop waits for socket activity before it looks at the time-outs again.
constexpr int PollIntervalMsecs = 50;

struct Transfer
{
    THttpResponse *Response = nullptr;
    qint64 MaxBodySize = 0;
    bool HeadersOnly = false;
    bool TooLarge = false;
    bool Connected = false;
    // Of the answer whose headers are being read: its status, whether it names a redirect
    // target, and the authentication schemes its challenges name (lower case).
    int Status = 0;
    bool HasLocation = false;
    QList<QByteArray> Challenges;
    // A headers-only request has what it wants: the final answer's headers.
    bool HeadersDone = false;
    Clock::time_point LastActivity = Clock::now();
    curl_off_t LastUploaded = 0;
    curl_off_t LastDownloaded = 0;

    void touch() { LastActivity = Clock::now(); }
};

size_t writeBody(char *data, size_t size, size_t count, void *userData)
{
    auto *transfer = static_cast<Transfer *>(userData);
    const size_t bytes = size * count;
    transfer->touch();
    if (transfer->Response->Body.size() + static_cast<qint64>(bytes) > transfer->MaxBodySize) {
        transfer->TooLarge = true;
        return 0; // ends the transfer with a write error
    }
    transfer->Response->Body.append(data, static_cast<qsizetype>(bytes));
    return bytes;
}

// The final answer of a headers-only request: not an interim answer, not a redirect (which is
// followed).
bool isFinalAnswer(const Transfer &transfer)
{
    if (transfer.Status < 200)
        return false;
    const bool redirect = transfer.Status >= 300 && transfer.Status < 400;
    return !(redirect && transfer.HasLocation);
}

size_t readHeader(char *data, size_t size, size_t count, void *userData)
{
    auto *transfer = static_cast<Transfer *>(userData);
    const size_t bytes = size * count;
    transfer->touch();
    const QByteArray line = QByteArray(data, static_cast<qsizetype>(bytes)).trimmed();
    THttpResponse &response = *transfer->Response;
    if (line.startsWith("HTTP/")) {
        // A new answer begins (after a challenge or a redirect): forget the previous one.
        const QList<QByteArray> parts = line.split(' ');
        const qsizetype first = line.indexOf(' ');
        const qsizetype second = first < 0 ? -1 : line.indexOf(' ', first + 1);
        response.StatusText =
            second < 0 ? QString() : QString::fromLatin1(line.mid(second + 1).trimmed());
        response.ContentType.clear();
        response.Body.clear();
        transfer->Status = parts.size() > 1 ? parts[1].toInt() : 0;
        transfer->HasLocation = false;
        transfer->Challenges.clear();
    } else if (line.isEmpty()) {
        // The end of an answer's headers.
        if (transfer->HeadersOnly && isFinalAnswer(*transfer)) {
            transfer->HeadersDone = true;
            return 0; // ends the transfer before its body
        }
    } else {
        const qsizetype colon = line.indexOf(':');
        const QByteArray name = colon > 0 ? line.left(colon).trimmed().toLower() : QByteArray();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-type")
            response.ContentType = value;
        else if (name == "location")
            transfer->HasLocation = !value.isEmpty();
        else if (name == "www-authenticate")
            transfer->Challenges.append(value.split(' ').constFirst().toLower());
    }
    return bytes;
}

struct ProgressContext
{
    Transfer *State = nullptr;
    const std::atomic<bool> *Cancel = nullptr;
};

int onProgress(void *userData, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded)
{
    auto *context = static_cast<ProgressContext *>(userData);
    Transfer *transfer = context->State;
    if (uploaded != transfer->LastUploaded || downloaded != transfer->LastDownloaded) {
        transfer->LastUploaded = uploaded;
        transfer->LastDownloaded = downloaded;
        transfer->touch();
    }
    // The bodies a headers-only request passes over (a redirect's) are not written anywhere, but
    // they are read: an endless one must not hold the request.
    if (transfer->HeadersOnly && downloaded > THttpClient::HeadersOnlyBodyLimit) {
        transfer->TooLarge = true;
        return 1;
    }
    return context->Cancel && context->Cancel->load() ? 1 : 0;
}

int onConnected(void *userData, char *, char *, int, int)
{
    auto *transfer = static_cast<Transfer *>(userData);
    transfer->Connected = true;
    transfer->touch();
    return CURL_PREREQFUNC_OK;
}

struct EasyDeleter
{
    void operator()(CURL *handle) const { curl_easy_cleanup(handle); }
};
struct MultiDeleter
{
    void operator()(CURLM *handle) const { curl_multi_cleanup(handle); }
};
struct ListDeleter
{
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};

} // namespace

QString BasicRefusedMessage()
{
    return u"The server asked for Basic authentication over plain HTTP: the password is sent only "
           u"over HTTPS, or with Digest authentication."_s;
}

QByteArray CharsetOf(const QByteArray &contentType)
{
    const QList<QByteArray> parameters = contentType.split(';');
    for (qsizetype i = 1; i < parameters.size(); ++i) {
        const QByteArray parameter = parameters[i].trimmed();
        const qsizetype equals = parameter.indexOf('=');
        if (equals < 0 || parameter.left(equals).trimmed().toLower() != "charset")
            continue;
        QByteArray value = parameter.mid(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value.toLower();
    }
    return QByteArray();
}

QString THttpResponse::Text() const
{
    const QByteArray charset = CharsetOf(ContentType);
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid())
            return decoder.decode(Body);
    }
    return QString::fromUtf8(Body);
}

void THttpClient::setHeader(const QByteArray &name, const QByteArray &value)
{
    for (auto &header : FHeaders) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
            header.second = value;
            return;
        }
    }
    FHeaders.append({name, value});
}

void THttpClient::setCredentials(const QString &userName, const QString &password)
{
    FHasCredentials = true;
    FUserName = userName;
    FPassword = password;
}

THttpResponse THttpClient::Get(const QString &url)
{
    return perform(url, nullptr);
}

THttpResponse THttpClient::Post(const QString &url, const QByteArray &body)
{
    return perform(url, &body);
}

// The settings of one easy handle; the texts it points at live here until the request ends.
struct THttpClient::TRequest
{
    explicit TRequest(TServerTrust &trust) : KeyCheck(trust) {}

    QByteArray Url;
    bool Https = false;
    QByteArray UserAgent;
    QByteArray UserName;
    QByteArray Password;
    std::unique_ptr<curl_slist, ListDeleter> Headers;
    TServerKeyCheck KeyCheck;
    char ErrorBuffer[CURL_ERROR_SIZE] = {};
};

void THttpClient::configure(void *easy, TRequest &request, const QByteArray *postBody)
{
    CURL *handle = easy;
    curl_slist *headerList = nullptr;
    QList<QByteArray> lines;
    for (const auto &header : FHeaders)
        lines.append(header.first + ": " + header.second);
    // No "Expect: 100-continue" before a body: some servers never answer it.
    lines.append("Expect:");
    for (const QByteArray &line : std::as_const(lines)) {
        if (curl_slist *extended = curl_slist_append(headerList, line.constData()))
            headerList = extended;
    }
    request.Headers.reset(headerList);

    curl_easy_setopt(handle, CURLOPT_URL, request.Url.constData());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    // Credentials given for an HTTPS address are never answered over plain HTTP.
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR,
                     FHasCredentials && request.Https ? "https" : "http,https");
    curl_easy_setopt(handle, CURLOPT_DEFAULT_PROTOCOL, "http");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // HTTP/1.1 keeps the status text of the answer, which the log lines show.
    curl_easy_setopt(handle, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(FConnectTimeout));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(FTotalTimeout));
    if (FLowSpeedBytes > 0 && FLowSpeedSeconds > 0) {
        // libcurl measures an average rate: bytes per second, rounded up.
        const qint64 rate = (FLowSpeedBytes + FLowSpeedSeconds - 1) / FLowSpeedSeconds;
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(rate));
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, static_cast<long>(FLowSpeedSeconds));
    }
    // A proxy's answer to CONNECT is not the server's answer.
    curl_easy_setopt(handle, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    // Servers in the field often run with certificates of their own: those are trusted on first
    // use and pinned; see TServerTrust.
    request.KeyCheck.Install(handle);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, request.ErrorBuffer);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, request.Headers.get());
    if (!request.UserAgent.isEmpty())
        curl_easy_setopt(handle, CURLOPT_USERAGENT, request.UserAgent.constData());
    if (FHasCredentials) {
        // libcurl sends nothing until the server's challenge names a method it may use: any over
        // HTTPS, only Digest over plain HTTP, where Basic would show the password to the network.
        // CURLAUTH_ONLY sends the request as it is first: with Digest alone libcurl would probe
        // with an empty body, which a server without authentication takes for the request.
        const unsigned long methods =
            request.Https ? CURLAUTH_ANY : (CURLAUTH_DIGEST | CURLAUTH_ONLY);
        curl_easy_setopt(handle, CURLOPT_HTTPAUTH, static_cast<long>(methods));
        curl_easy_setopt(handle, CURLOPT_USERNAME, request.UserName.constData());
        curl_easy_setopt(handle, CURLOPT_PASSWORD, request.Password.constData());
    }
    if (postBody) {
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(postBody->size()));
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, postBody->constData());
    } else {
        curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    }
}

THttpResponse THttpClient::perform(const QString &url, const QByteArray *postBody)
{
    ensureCurlInitialised();
    THttpResponse response;
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!easy || !multi) {
        response.ErrorMessage = u"The HTTP client could not be created."_s;
        return response;
    }
    CURL *handle = easy.get();
    TRequest request(FTrust);
    request.Url = url.toUtf8();
    request.Https = url.trimmed().startsWith(u"https:"_s, Qt::CaseInsensitive);
    request.UserAgent = FUserAgent.toUtf8();
    request.UserName = FUserName.toUtf8();
    request.Password = FPassword.toUtf8();
    configure(handle, request, postBody);

    Transfer transfer;
    transfer.Response = &response;
    transfer.MaxBodySize = FMaxBodySize;
    transfer.HeadersOnly = FHeadersOnly;
    ProgressContext progress{&transfer, FCancel};
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, readHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &progress);
    curl_easy_setopt(handle, CURLOPT_PREREQFUNCTION, onConnected);
    curl_easy_setopt(handle, CURLOPT_PREREQDATA, &transfer);

    // The transfer runs in steps so that the silence since the last byte and the cancel flag are
    // looked at while it waits.
    curl_multi_add_handle(multi.get(), handle);
    enum class Stop { Done, TimedOut, Cancelled, Failed } stop = Stop::Done;
    int running = 1;
    while (running) {
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
            stop = Stop::Failed;
            break;
        }
        if (!running)
            break;
        curl_multi_poll(multi.get(), nullptr, 0, PollIntervalMsecs, nullptr);
        if (FCancel && FCancel->load()) {
            stop = Stop::Cancelled;
            break;
        }
        const auto silence = Clock::now() - transfer.LastActivity;
        if (transfer.Connected && silence > std::chrono::milliseconds(FResponseTimeout)) {
            stop = Stop::TimedOut;
            break;
        }
    }
    CURLcode code = stop == Stop::Done ? CURLE_OK : CURLE_RECV_ERROR;
    int pending = 0;
    while (CURLMsg *message = curl_multi_info_read(multi.get(), &pending)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == handle)
            code = message->data.result;
    }
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    curl_multi_remove_handle(multi.get(), handle);

    response.ServerKey = request.KeyCheck.Seen();
    const QString detail = QString::fromUtf8(request.ErrorBuffer).trimmed();
    if (transfer.HeadersDone) {
        response.Answered = true;
        response.StatusCode = static_cast<qint32>(transfer.Status);
    } else if (response.ServerKey.Verdict == TServerKeySeen::kvChanged) {
        response.ErrorMessage = ServerKeyChangedMessage();
    } else if (stop == Stop::TimedOut) {
        response.ErrorMessage = u"No answer within %1 ms."_s.arg(FResponseTimeout);
    } else if (transfer.TooLarge) {
        response.ErrorMessage = u"The answer is larger than %1 bytes."_s.arg(
            FHeadersOnly ? HeadersOnlyBodyLimit : FMaxBodySize);
    } else if (stop == Stop::Cancelled || code == CURLE_ABORTED_BY_CALLBACK) {
        response.ErrorMessage = u"The request was cancelled."_s;
    } else if (code == CURLE_OPERATION_TIMEDOUT && detail.startsWith(u"Operation too slow"_s)) {
        response.ErrorMessage = u"The answer came too slowly: less than %1 bytes in %2 s."_s.arg(
            QString::number(FLowSpeedBytes), QString::number(FLowSpeedSeconds));
    } else if (code == CURLE_OPERATION_TIMEDOUT && detail.startsWith(u"Operation timed out"_s)) {
        response.ErrorMessage = u"No complete answer within %1 ms."_s.arg(FTotalTimeout);
    } else if (code != CURLE_OK) {
        response.ErrorMessage =
            detail.isEmpty() ? QString::fromUtf8(curl_easy_strerror(code)) : detail;
    } else {
        response.Answered = true;
        response.StatusCode = static_cast<qint32>(status);
    }
    // A challenge this client may not answer over plain HTTP.
    response.BasicRefused = response.Answered && response.StatusCode == 401 && FHasCredentials &&
                            !request.Https && transfer.Challenges.contains("basic") &&
                            !transfer.Challenges.contains("digest");
    if (!response.Answered) {
        response.StatusCode = 0;
        response.StatusText.clear();
        response.ContentType.clear();
        response.Body.clear();
    }
    return response;
}
