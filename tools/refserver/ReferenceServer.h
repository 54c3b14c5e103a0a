// The reference server: stands in for the Veltrane server in the demo and in the tests. A real
// HTTP or HTTPS server on 127.0.0.1 with the four pages the client calls:
//
//   GET  /auth.login.html         connection check: 200 with a small login page, no credentials
//   GET  /sync.htm?type=ini&...   configuration download: 200 with the published configuration
//                                 (UTF-16 LE with byte-order mark, "text/plain; charset=UTF-16LE"),
//                                 or 200 with a body beginning "result=0" as a refusal
//   POST /audit.htm               audit upload: a text/plain Windows-1252 sync file; stored and
//                                 answered exactly "result=1", else "result=0 <reason>"
//   POST /nubostate.htm?...       call-home: the query is recorded, answered "result=1"
//
// When credentials are set, download and upload first answer 401 with a Basic or Digest
// challenge; wrong credentials in the answer to the challenge get a "result=0" refusal. Test hooks
// record every request and make an endpoint fail on purpose.
#pragma once

#include "HttpAuth.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

namespace RefServer {

enum class Endpoint { ConnectionCheck, ConfigurationDownload, AuditUpload, CallHome, Unknown };

// How an endpoint misbehaves on purpose (after any authentication challenge).
enum class Failure {
    None,        // answers as a working server does
    ServerError, // status 500 "Internal Server Error"
    Nonsense,    // status 200 with an HTML maintenance page instead of the expected answer
    EmptyBody,   // status 200 with an empty body
    Delay,       // answers normally, but only after the delay (default beyond the client's
                 // time-outs); Stop cuts the wait short
    Refuse,      // download and upload: 200 with "result=0 Refused by the server."; connection
                 // check and call-home: 403 Forbidden
    Status,      // the status set with SetStatus (503 unless set), its standard text, no
                 // challenge
    Trickle,     // answers normally, but one byte at a time with a pause (SetPauseMSecs) before
                 // each; Stop cuts it short
    Endless      // status 200 at once, then a body that never ends: a page after every pause,
                 // until the client leaves or the server stops
};

struct Settings
{
    quint16 Port = 0; // 0: any free port
    bool Https = false;
    QString CertificatePath;  // PEM, for HTTPS
    QString KeyPath;          // PEM, for HTTPS
    QString UploadFolder;     // accepted sync files are stored here; empty: kept in memory only
    bool LogRequests = false; // one line per request on standard error
};

struct ReceivedRequest
{
    Endpoint Kind = Endpoint::Unknown;
    QByteArray Method;        // "GET", "POST"
    QByteArray Path;          // "/sync.htm"
    QByteArray Query;         // as sent after "?", still percent-encoded
    QByteArray UserAgent;     // empty when the request carried none
    QByteArray Authorization; // empty when the request carried none
    QByteArray ContentType;
    QByteArray Body;
    int Status = 0;    // the status answered; 0 while a delayed answer is still pending
    QByteArray Answer; // the body answered

    // A query value percent-decoded as UTF-8 ("+" stays "+"); empty when the name is absent.
    QString Parameter(const QString &name) const;
};

struct StoredUpload
{
    QString SessionName; // [Header] Name of the sync file
    QByteArray Body;     // the bytes as received
    QString FilePath;    // where it was stored; empty without an upload folder
};

class ReferenceServer
{
public:
    explicit ReferenceServer(const Settings &settings = {});
    ~ReferenceServer(); // stops the server
    ReferenceServer(const ReferenceServer &) = delete;
    ReferenceServer &operator=(const ReferenceServer &) = delete;

    // Binds 127.0.0.1 and serves on a thread of its own until Stop. A server starts once.
    bool Start(QString *error);
    void Stop();
    bool IsRunning() const;
    quint16 Port() const;
    // "http://127.0.0.1:<port>" or "https://127.0.0.1:<port>".
    QString Address() const;

    // What the download publishes; an empty text publishes nothing (downloads are refused).
    void SetConfigurationText(const QString &text);
    // Publishes these bytes as the download's body, as they are, with that content type (a server
    // gone wrong: binary data, a stray line end); SetConfigurationText publishes text again.
    void SetConfigurationBytes(const QByteArray &body, const QByteArray &contentType);
    bool LoadConfigurationFile(const QString &path, QString *error);
    QString ConfigurationText() const;

    // AuthScheme::None: no authentication (the default).
    void SetCredentials(AuthScheme scheme, const QString &userName, const QString &password);

    void SetFailure(Endpoint endpoint, Failure failure);
    // Every endpoint at once; Failure::None makes them all work again.
    void SetFailure(Failure failure);
    void SetDelayMSecs(int msecs);
    // The pause of Trickle and Endless (50 ms unless set).
    void SetPauseMSecs(int msecs);
    // The status that Failure::Status answers with.
    void SetStatus(int status);
    // Uploads of this session ([Header] Name) are refused with "result=0 Refused by the server.",
    // whatever the failure switches say; the other sessions are accepted as usual.
    void RefuseUpload(const QString &sessionName);

    QList<ReceivedRequest> Requests() const;
    QList<ReceivedRequest> Requests(Endpoint endpoint) const;
    QList<StoredUpload> Uploads() const;
    void ClearRecords();
    // Waits until at least count requests to the endpoint have arrived; false after the timeout.
    bool WaitForRequests(Endpoint endpoint, int count, int timeoutMSecs) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace RefServer
