#include "ReferenceServer.h"

#include "PublishedConfiguration.h"
#include "SyncUpload.h"

#include <QDir>
#include <QSaveFile>
#include <QStringList>

#include <httplib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

using namespace Qt::StringLiterals;

namespace RefServer {

namespace {

// Failures is indexed by the Endpoint value cast to a number, so this count must cover every
// Endpoint value.
constexpr int EndpointCount = 5;
constexpr int DefaultDelayMSecs = 6000; // beyond the client's 5000 ms response time-out
constexpr int DefaultFailureStatus = 503;
// The gap between bytes of Trickle and between pages of Endless.
constexpr int DefaultPauseMSecs = 50;
// Sent with status 200: the refusal is carried by result=0 in the body.
const char RefusalAnswer[] = "result=0 Refused by the server.";

const char LoginPage[] = "<!DOCTYPE html>\n<html><head><title>Veltrane</title></head><body>\n"
                         "<form method=\"post\" action=\"/auth.login.html\">\n"
                         "<input name=\"username\"> <input name=\"password\" type=\"password\">\n"
                         "<button>Sign in</button>\n</form>\n</body></html>\n";
const char NonsensePage[] = "<!DOCTYPE html>\n<html><head><title>Maintenance</title></head>"
                            "<body><p>The service is down for maintenance.</p></body></html>\n";

// Copies with an explicit length, so NUL bytes in bodies survive both ways.
QByteArray toBytes(const std::string &text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

std::string toStd(const QByteArray &bytes)
{
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

const char *endpointName(Endpoint endpoint)
{
    switch (endpoint) {
    case Endpoint::ConnectionCheck:
        return "connection check";
    case Endpoint::ConfigurationDownload:
        return "download";
    case Endpoint::AuditUpload:
        return "upload";
    case Endpoint::CallHome:
        return "call-home";
    case Endpoint::Unknown:
        break;
    }
    return "unknown page";
}

// Log lines go straight to standard error: the server's threads stay clear of Qt's message
// handler, whose own locking ThreadSanitizer cannot see.
void printLine(const QString &line)
{
    std::fprintf(stderr, "oxlet-refserver: %s\n", line.toLocal8Bit().constData());
}

void answerText(httplib::Response &res, int status, const QByteArray &text)
{
    res.status = status;
    res.set_content(toStd(text), TextContentType);
}

void answerBytes(httplib::Response &res, const QByteArray &body, const QByteArray &contentType)
{
    res.status = 200;
    res.set_content(toStd(body), contentType.toStdString());
}

} // namespace

QString ReceivedRequest::Parameter(const QString &name) const
{
    // Returns the first pair whose decoded key matches. A key with no '=' gives an empty string,
    // just as an absent key does. Example: the query "a=1&b=x%20y" gives "x y" for b.
    for (const QByteArray &pair : Query.split('&')) {
        const qsizetype equals = pair.indexOf('=');
        const QByteArray key = equals < 0 ? pair : pair.left(equals);
        if (QString::fromUtf8(QByteArray::fromPercentEncoding(key)) == name)
            return equals < 0
                       ? QString()
                       : QString::fromUtf8(QByteArray::fromPercentEncoding(pair.mid(equals + 1)));
    }
    return QString();
}

struct ReferenceServer::Private
{
    explicit Private(const Settings &s) : Config(s) {}

    void handle(Endpoint kind, const httplib::Request &req, httplib::Response &res);
    // Appends the request to the records; returns its index and the records' generation.
    qsizetype record(Endpoint kind, const httplib::Request &req, quint64 *generation);
    void answer(Endpoint kind, const httplib::Request &req, httplib::Response &res,
                std::unique_lock<std::mutex> &lock);
    void answerNormally(Endpoint kind, const httplib::Request &req, httplib::Response &res);
    void acceptUpload(const httplib::Request &req, httplib::Response &res);
    // Waits one pause of Trickle or Endless; false when the server is stopping.
    bool pause();

    // A copy that never changes, so it is read without the mutex.
    const Settings Config;
    std::unique_ptr<httplib::Server> Http;
    std::thread Thread;
    // Set by the thread when the listen loop returns, and polled by Start without the mutex.
    std::atomic<bool> LoopEnded = false;
    quint16 BoundPort = 0;

    // Guards every member below.
    mutable std::mutex Mutex;
    mutable std::condition_variable Changed; // a request arrived, or the server is stopping
    bool Stopping = false;
    QString Configuration;
    // Published instead of the text while set.
    std::optional<std::pair<QByteArray, QByteArray>> ConfigurationBytes;
    HttpAuthenticator Auth;
    std::array<Failure, EndpointCount> Failures{};
    int DelayMSecs = DefaultDelayMSecs;
    int FailureStatus = DefaultFailureStatus;
    int PauseMSecs = DefaultPauseMSecs;
    QStringList RefusedSessions;
    QList<ReceivedRequest> Records;
    quint64 RecordsGeneration = 0; // changes when the records are cleared
    // Holds only uploads that passed the checks and, when an upload folder is set, were written to
    // it.
    QList<StoredUpload> Uploads;
};

void ReferenceServer::Private::handle(Endpoint kind, const httplib::Request &req,
                                      httplib::Response &res)
{
    // record and answer take the mutex separately, so ClearRecords may run between them. For that
    // reason, the status and answer are written back only if the generation is unchanged. Example:
    // a request recorded at index 3 in generation 0, then cleared to generation 1, writes nothing,
    // so the new records get no stale answer.
    quint64 generation = 0;
    const qsizetype index = record(kind, req, &generation);
    std::unique_lock lock(Mutex);
    // The lock stays held through answer, except while a Delay wait releases it. Trickle and
    // Endless bodies come later from providers, so for those the recorded Answer is empty.
    answer(kind, req, res, lock);
    if (generation == RecordsGeneration && index < Records.size()) {
        Records[index].Status = res.status;
        Records[index].Answer = toBytes(res.body);
    }
    if (Config.LogRequests)
        printLine(QString::fromStdString(req.method) + u' ' + QString::fromStdString(req.target) +
                  u" -> "_s + QString::number(res.status) + u' ' +
                  QLatin1StringView(endpointName(kind)));
}

qsizetype ReferenceServer::Private::record(Endpoint kind, const httplib::Request &req,
                                           quint64 *generation)
{
    ReceivedRequest r;
    r.Kind = kind;
    r.Method = toBytes(req.method);
    r.Path = toBytes(req.path);
    // The query is what follows the first '?' of the raw target, so it stays percent-encoded for
    // Parameter to decode.
    const qsizetype question = toBytes(req.target).indexOf('?');
    if (question >= 0)
        r.Query = toBytes(req.target).mid(question + 1);
    r.UserAgent = toBytes(req.get_header_value("User-Agent"));
    r.Authorization = toBytes(req.get_header_value("Authorization"));
    r.ContentType = toBytes(req.get_header_value("Content-Type"));
    r.Body = toBytes(req.body);
    // The record is built before the mutex is taken; notify_all wakes WaitForRequests.
    std::lock_guard lock(Mutex);
    Records.append(r);
    *generation = RecordsGeneration;
    Changed.notify_all();
    return Records.size() - 1;
}

void ReferenceServer::Private::answer(Endpoint kind, const httplib::Request &req,
                                      httplib::Response &res, std::unique_lock<std::mutex> &lock)
{
    // Unknown pages get 404 before authentication or any failure mode is applied.
    if (kind == Endpoint::Unknown) {
        answerText(res, 404, "Not Found");
        return;
    }
    // Only the download and the upload need credentials. The check comes before the failure modes,
    // so a client without credentials meets the challenge before any failure.
    if (kind == Endpoint::ConfigurationDownload || kind == Endpoint::AuditUpload) {
        const auto outcome = Auth.Check(toBytes(req.method), toBytes(req.target),
                                        toBytes(req.get_header_value("Authorization")));
        // Missing and Stale get a 401 with a new challenge, marked stale for a Stale nonce.
        // Challenge records its nonce, which is why it must run under the mutex.
        if (outcome == HttpAuthenticator::Outcome::Missing ||
            outcome == HttpAuthenticator::Outcome::Stale) {
            res.set_header("WWW-Authenticate",
                           toStd(Auth.Challenge(outcome == HttpAuthenticator::Outcome::Stale)));
            answerText(res, 401, "Authentication required.");
            return;
        }
        // Wrong credentials are answered in the body with status 200, in the same way as a
        // refusal.
        if (outcome == HttpAuthenticator::Outcome::Rejected) {
            answerText(res, 200, "result=0 Invalid user name or password.");
            return;
        }
    }
    // Failures is read under the mutex, so a SetFailure takes effect from the next request on.
    switch (Failures[static_cast<size_t>(kind)]) {
    case Failure::None:
        break;
    case Failure::ServerError:
        answerText(res, 500, "Internal Server Error");
        return;
    case Failure::Nonsense:
        res.status = 200;
        res.set_content(NonsensePage, "text/html; charset=UTF-8");
        return;
    case Failure::EmptyBody:
        answerText(res, 200, QByteArray());
        return;
    case Failure::Refuse:
        if (kind == Endpoint::ConfigurationDownload || kind == Endpoint::AuditUpload)
            answerText(res, 200, RefusalAnswer);
        else
            answerText(res, 403, "Forbidden");
        return;
    case Failure::Status:
        // The status line carries the standard text of the code.
        answerText(res, FailureStatus, "Status " + QByteArray::number(FailureStatus));
        return;
    case Failure::Delay:
        // Waits DelayMSecs, or less if Stop begins, then falls through to the normal answer.
        // wait_for releases the mutex meanwhile, so other requests can proceed.
        Changed.wait_for(lock, std::chrono::milliseconds(DelayMSecs), [this] { return Stopping; });
        break;
    case Failure::Trickle: {
        answerNormally(kind, req, res);
        // The normal body moves into a shared_ptr that the provider keeps alive after answer
        // returns. Each provider call writes one byte after a pause, so a 1000-byte body takes
        // about 50 seconds at the default 50 ms.
        const auto body = std::make_shared<std::string>(std::move(res.body));
        const std::string type = res.get_header_value("Content-Type");
        res.body.clear();
        // set_content_provider sets Content-Type itself, so the one left by answerNormally is
        // erased first.
        res.headers.erase("Content-Type");
        res.set_content_provider(body->size(), type,
                                 [this, body](size_t offset, size_t, httplib::DataSink &sink) {
                                     // Returning false, once Stop begins or the write fails, ends
                                     // the response.
                                     return pause() && sink.write(body->data() + offset, 1);
                                 });
        return;
    }
    case Failure::Endless:
        res.status = 200;
        // Chunked with no length: the page is sent again after every pause until Stop begins or
        // the write fails.
        res.set_chunked_content_provider(
            "text/html; charset=UTF-8", [this](size_t, httplib::DataSink &sink) {
                return pause() && sink.write(NonsensePage, sizeof NonsensePage - 1);
            });
        return;
    }
    answerNormally(kind, req, res);
}

bool ReferenceServer::Private::pause()
{
    // Provider callbacks run after the handler has returned its lock, so pause takes the mutex
    // itself.
    std::unique_lock lock(Mutex);
    Changed.wait_for(lock, std::chrono::milliseconds(PauseMSecs), [this] { return Stopping; });
    return !Stopping;
}

void ReferenceServer::Private::answerNormally(Endpoint kind, const httplib::Request &req,
                                              httplib::Response &res)
{
    switch (kind) {
    case Endpoint::ConnectionCheck:
        res.status = 200;
        res.set_content(LoginPage, "text/html; charset=UTF-8");
        return;
    case Endpoint::ConfigurationDownload:
        // The download answers only ?type=ini. Raw bytes from SetConfigurationBytes win over the
        // text, and the text is converted to the UTF-16 body again on each request.
        if (req.get_param_value("type") != "ini")
            answerText(res, 200, "result=0 Unknown request type.");
        else if (ConfigurationBytes)
            answerBytes(res, ConfigurationBytes->first, ConfigurationBytes->second);
        else if (Configuration.isEmpty())
            answerText(res, 200, "result=0 No configuration is published.");
        else {
            res.status = 200;
            res.set_content(toStd(ConfigurationBody(Configuration)), ConfigurationContentType);
        }
        return;
    case Endpoint::AuditUpload:
        acceptUpload(req, res);
        return;
    case Endpoint::CallHome:
    case Endpoint::Unknown:
        break;
    }
    answerText(res, 200, "result=1");
}

void ReferenceServer::Private::acceptUpload(const httplib::Request &req, httplib::Response &res)
{
    const QByteArray body = toBytes(req.body);
    // Runs under the handler's mutex. A body that CheckSyncUpload rejects is answered with
    // result=0 and its reason, before the refused sessions are looked at.
    const SyncUploadCheck check =
        CheckSyncUpload(toBytes(req.get_header_value("Content-Type")), body);
    if (!check.Valid) {
        if (Config.LogRequests)
            printLine(u"Upload refused: "_s + check.Error);
        answerText(res, 200, "result=0 " + check.Error.toUtf8());
        return;
    }
    if (RefusedSessions.contains(check.SessionName)) {
        answerText(res, 200, RefusalAnswer);
        return;
    }
    // FilePath stays empty when no upload folder is set, and the upload is then kept in memory
    // only.
    StoredUpload upload{check.SessionName, body, QString()};
    if (!Config.UploadFolder.isEmpty()) {
        upload.FilePath =
            QDir(Config.UploadFolder).filePath(StoredUploadFileName(check.SessionName));
        // QSaveFile writes to a temporary file and renames it on commit, so a failed write leaves
        // no partial file; such an upload is not listed.
        QSaveFile file(upload.FilePath);
        if (!file.open(QIODevice::WriteOnly) || file.write(body) != body.size() || !file.commit()) {
            printLine(u"Cannot store the upload %1: %2"_s.arg(upload.FilePath, file.errorString()));
            answerText(res, 200, "result=0 The server could not store the sync file.");
            return;
        }
    }
    Uploads.append(upload);
    answerText(res, 200, "result=1");
}

ReferenceServer::ReferenceServer(const Settings &settings) : d(std::make_unique<Private>(settings))
{}

ReferenceServer::~ReferenceServer()
{
    Stop();
}

bool ReferenceServer::Start(QString *error)
{
    // Http is set by the first Start and kept after Stop, so a second Start on the same object
    // fails.
    if (d->Http) {
        *error = u"The server has been started already."_s;
        return false;
    }
    // The upload folder is created before anything binds, so a failure here leaves nothing to
    // undo.
    if (!d->Config.UploadFolder.isEmpty() && !QDir().mkpath(d->Config.UploadFolder)) {
        *error = u"Cannot create the upload folder "_s + d->Config.UploadFolder;
        return false;
    }
    if (d->Config.Https) {
        auto https = std::make_unique<httplib::SSLServer>(
            d->Config.CertificatePath.toLocal8Bit().constData(),
            d->Config.KeyPath.toLocal8Bit().constData());
        if (!https->is_valid()) {
            *error = u"Cannot use the certificate %1 with the key %2."_s.arg(
                d->Config.CertificatePath, d->Config.KeyPath);
            return false;
        }
        d->Http = std::move(https);
    } else {
        d->Http = std::make_unique<httplib::Server>();
    }
    httplib::Server &http = *d->Http;
    // Idle connections are closed soon, so that Stop never waits long for them.
    http.set_keep_alive_timeout(1);
    // Handlers capture the raw Private pointer. The destructor's Stop joins the loop thread before
    // d is freed.
    Private *p = d.get();
    const auto route = [p](Endpoint kind) {
        return [p, kind](const httplib::Request &req, httplib::Response &res) {
            p->handle(kind, req, res);
        };
    };
    http.Get("/auth.login.html", route(Endpoint::ConnectionCheck));
    http.Get("/sync.htm", route(Endpoint::ConfigurationDownload));
    http.Post("/audit.htm", route(Endpoint::AuditUpload));
    http.Post("/nubostate.htm", route(Endpoint::CallHome));
    // cpp-httplib tries routes in the order they were registered, so the catch-alls only take
    // paths the four above do not match.
    http.Get(".*", route(Endpoint::Unknown));
    http.Post(".*", route(Endpoint::Unknown));

    const char *host = "127.0.0.1";
    // Port 0 binds any free port. bind_to_any_port gives a negative value on failure, which leaves
    // BoundPort at 0.
    if (d->Config.Port == 0) {
        const int port = http.bind_to_any_port(host);
        d->BoundPort = port > 0 ? static_cast<quint16>(port) : 0;
    } else if (http.bind_to_port(host, d->Config.Port)) {
        d->BoundPort = d->Config.Port;
    }
    if (d->BoundPort == 0) {
        *error = u"Cannot listen on 127.0.0.1 port %1."_s.arg(d->Config.Port);
        d->Http.reset();
        return false;
    }
    d->LoopEnded = false;
    // LoopEnded lets Start tell a loop that returned at once apart from one that is still
    // starting.
    d->Thread = std::thread([p] {
        p->Http->listen_after_bind();
        p->LoopEnded = true;
    });
    // Stop only takes effect once the loop runs, so Start returns when it does.
    while (!http.is_running() && !d->LoopEnded)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The loop ended without ever running, so it is joined and the server dropped before the
    // failure is reported.
    if (d->LoopEnded) {
        d->Thread.join();
        d->Http.reset();
        *error = u"The server on 127.0.0.1 port %1 did not start."_s.arg(d->BoundPort);
        return false;
    }
    if (d->Config.LogRequests)
        printLine(u"Listening on "_s + Address());
    return true;
}

void ReferenceServer::Stop()
{
    if (!d->Http)
        return;
    {
        // Stopping is set first, under the mutex, so handler threads blocked in a Delay, a pause
        // or WaitForRequests wake and return. stop() then ends the loop, and join waits for it.
        std::lock_guard lock(d->Mutex);
        d->Stopping = true;
        d->Changed.notify_all();
    }
    d->Http->stop();
    if (d->Thread.joinable())
        d->Thread.join();
}

bool ReferenceServer::IsRunning() const
{
    return d->Http && d->Http->is_running();
}

quint16 ReferenceServer::Port() const
{
    return d->BoundPort;
}

QString ReferenceServer::Address() const
{
    return (d->Config.Https ? u"https://127.0.0.1:"_s : u"http://127.0.0.1:"_s) +
           QString::number(d->BoundPort);
}

void ReferenceServer::SetConfigurationText(const QString &text)
{
    std::lock_guard lock(d->Mutex);
    d->Configuration = text;
    // Setting text drops any raw-bytes override. SetConfigurationBytes, in turn, leaves the text
    // in place, and ConfigurationText still returns it.
    d->ConfigurationBytes.reset();
}

void ReferenceServer::SetConfigurationBytes(const QByteArray &body, const QByteArray &contentType)
{
    std::lock_guard lock(d->Mutex);
    d->ConfigurationBytes = std::make_pair(body, contentType);
}

bool ReferenceServer::LoadConfigurationFile(const QString &path, QString *error)
{
    QString text;
    if (!ReadConfigurationText(path, &text, error))
        return false;
    SetConfigurationText(text);
    return true;
}

QString ReferenceServer::ConfigurationText() const
{
    std::lock_guard lock(d->Mutex);
    return d->Configuration;
}

void ReferenceServer::SetCredentials(AuthScheme scheme, const QString &userName,
                                     const QString &password)
{
    std::lock_guard lock(d->Mutex);
    d->Auth.Configure(scheme, userName, password);
}

void ReferenceServer::SetFailure(Endpoint endpoint, Failure failure)
{
    std::lock_guard lock(d->Mutex);
    d->Failures[static_cast<size_t>(endpoint)] = failure;
}

void ReferenceServer::SetFailure(Failure failure)
{
    std::lock_guard lock(d->Mutex);
    // Sets one failure for every endpoint, Unknown included, although Unknown never reaches the
    // failure switch.
    d->Failures.fill(failure);
}

void ReferenceServer::SetDelayMSecs(int msecs)
{
    std::lock_guard lock(d->Mutex);
    d->DelayMSecs = msecs;
}

void ReferenceServer::SetPauseMSecs(int msecs)
{
    std::lock_guard lock(d->Mutex);
    d->PauseMSecs = msecs;
}

void ReferenceServer::SetStatus(int status)
{
    std::lock_guard lock(d->Mutex);
    d->FailureStatus = status;
}

void ReferenceServer::RefuseUpload(const QString &sessionName)
{
    std::lock_guard lock(d->Mutex);
    // Duplicates do no harm, because the list is only searched.
    d->RefusedSessions.append(sessionName);
}

QList<ReceivedRequest> ReferenceServer::Requests() const
{
    std::lock_guard lock(d->Mutex);
    return d->Records;
}

QList<ReceivedRequest> ReferenceServer::Requests(Endpoint endpoint) const
{
    std::lock_guard lock(d->Mutex);
    QList<ReceivedRequest> matching;
    for (const ReceivedRequest &r : d->Records) {
        if (r.Kind == endpoint)
            matching.append(r);
    }
    return matching;
}

QList<StoredUpload> ReferenceServer::Uploads() const
{
    std::lock_guard lock(d->Mutex);
    return d->Uploads;
}

void ReferenceServer::ClearRecords()
{
    std::lock_guard lock(d->Mutex);
    // Uploads are cleared along with the records. Bumping the generation stops handlers still in
    // flight from writing their answer into the new list.
    d->Records.clear();
    d->Uploads.clear();
    ++d->RecordsGeneration;
}

bool ReferenceServer::WaitForRequests(Endpoint endpoint, int count, int timeoutMSecs) const
{
    // arrived reads Records, so it runs only with the mutex held: inside the wait_for predicate
    // and after it. A count of zero or less is met at once. The wait also ends when Stop begins,
    // and the result then says whether enough requests arrived.
    const auto arrived = [&] {
        return std::count_if(d->Records.cbegin(), d->Records.cend(),
                             [&](const ReceivedRequest &r) { return r.Kind == endpoint; }) >= count;
    };
    std::unique_lock lock(d->Mutex);
    d->Changed.wait_for(lock, std::chrono::milliseconds(timeoutMSecs),
                        [&] { return d->Stopping || arrived(); });
    return arrived();
}

} // namespace RefServer
