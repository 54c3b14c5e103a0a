// The reference server over real HTTP and HTTPS on loopback, driven by a plain libcurl client:
// every page, the authentication challenge, the upload check and the failure switches.
#include "ChildProcess.h"
#include "IniDocument.h"
#include "PasswordHash.h"
#include "ReferenceServer.h"
#include "SelfSignedCertificate.h"
#include "TestSupport.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <curl/curl.h>

#include <memory>

using namespace Qt::StringLiterals;
using namespace RefServer;

// Registers the three enums so they can be QTest column types.
Q_DECLARE_METATYPE(RefServer::Endpoint)
Q_DECLARE_METATYPE(RefServer::Failure)
Q_DECLARE_METATYPE(RefServer::AuthScheme)

namespace {

// Describes one request for send. The defaults are GET, no credentials, no user agent, a 5 s limit
// and TLS without verification.
struct Call
{
    QByteArray Method = "GET";
    QByteArray Body;
    QByteArray ContentType;
    QByteArray UserAgent;
    // CURLAUTH_NONE skips credentials entirely. CURLAUTH_ANY lets libcurl send first without them
    // and pick the scheme from the challenge.
    long Auth = CURLAUTH_NONE;
    QByteArray User;
    QByteArray Password;
    // A limit on the whole transfer, passed as CURLOPT_TIMEOUT_MS.
    long TimeoutMSecs = 5000;
    QString CaFile; // verify the server against this certificate; else accept any
};

struct Reply
{
    // libcurl's result, such as CURLE_OPERATION_TIMEDOUT. Status stays 0 when no response was
    // read.
    CURLcode Code = CURLE_OK;
    long Status = 0;
    QByteArray Body;
    QByteArray ContentType;
    // Every header line trimmed, status lines included. A challenged exchange therefore holds the
    // 401 headers followed by those of the retry.
    QList<QByteArray> Headers; // of every answer, challenges included
};

// Write callback for the body. Returning the full size tells libcurl every byte was taken; any
// other value aborts the transfer.
size_t collect(char *data, size_t size, size_t count, void *target)
{
    static_cast<QByteArray *>(target)->append(data, static_cast<qsizetype>(size * count));
    return size * count;
}

// libcurl calls this once per header line, CR LF included, and trimmed strips them. The blank line
// that ends each header block becomes an empty entry.
size_t collectHeader(char *data, size_t size, size_t count, void *target)
{
    static_cast<QList<QByteArray> *>(target)->append(
        QByteArray(data, static_cast<qsizetype>(size * count)).trimmed());
    return size * count;
}

// Uses a new easy handle per call, so no connection, cookie or authentication state carries from
// one call to the next.
Reply send(const QString &url, const Call &call)
{
    Reply reply;
    CURL *curl = curl_easy_init();
    const QByteArray address = url.toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, address.constData());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, call.TimeoutMSecs);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.Body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, collectHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &reply.Headers);
    const QByteArray caFile = call.CaFile.toLocal8Bit();
    // An empty CaFile turns off both the peer and the host-name checks, so the self-signed
    // certificate is accepted. Otherwise libcurl verifies the chain and the name against that
    // file.
    if (caFile.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 0L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 0L);
    } else {
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
    }
    if (!call.UserAgent.isEmpty())
        curl_easy_setopt(curl, CURLOPT_USERAGENT, call.UserAgent.constData());
    // The list stays null when there is no Content-Type, and a null list sets no custom headers.
    // libcurl does not copy the list, so it is freed only after perform.
    curl_slist *headers = nullptr;
    const QByteArray contentType = "Content-Type: " + call.ContentType;
    if (!call.ContentType.isEmpty())
        headers = curl_slist_append(headers, contentType.constData());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // Only POST sets a body. CURLOPT_POSTFIELDS does not copy, and call outlives perform. The
    // explicit size sends bodies with zero bytes whole, such as the UTF-16 upload, and an empty
    // body as a POST of length 0.
    if (call.Method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, call.Body.constData());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(call.Body.size()));
    }
    if (call.Auth != CURLAUTH_NONE) {
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, call.Auth);
        curl_easy_setopt(curl, CURLOPT_USERNAME, call.User.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, call.Password.constData());
    }
    reply.Code = curl_easy_perform(curl);
    // The Content-Type pointer belongs to the handle, so it is copied into the reply before
    // cleanup. Without that header it stays null and the reply's ContentType is empty.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.Status);
    char *type = nullptr;
    curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type);
    reply.ContentType = type;
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return reply;
}

// Matches "name:" without regard to case and returns the trimmed value of the first matching line
// across all answers. For example, "WWW-Authenticate: Digest realm=…" with a name of 16 characters
// drops 17 and trims the leading space.
QByteArray header(const Reply &reply, const QByteArray &name)
{
    for (const QByteArray &line : reply.Headers) {
        if (line.toLower().startsWith(QByteArray(name.toLower() + ':')))
            return line.mid(name.size() + 1).trimmed();
    }
    return QByteArray();
}

// A sync file as the client writes it: Windows-1252, CR LF.
QByteArray syncFile(const QByteArray &name)
{
    // \xe9 and \x80 are single bytes that are not valid UTF-8. The upload checks can therefore
    // tell byte-for-byte storage from re-encoding. The Name line is what the server takes as the
    // session name.
    return "[Data]\r\n1:1=1|65|1|0|0|0|0|0|0|0|0|1|0|0|0|0|0|0|45000.5|45000.5|\r\n\r\n"
           "[Header]\r\nOS=Linux64\r\nName=" +
           name + "\r\nComment=Caf\xe9 \x80 5\r\n\r\n";
}

// A small published text with LF line ends, for tests that need something published but not its
// content.
const QString Configuration = u"[Appliance]\nCompany=Test Hospital\n\n[Auditors]\n1=jdoe\n"_s;

} // namespace

// Drives the reference server with plain libcurl calls. Each test starts its own server through
// start, or builds one directly, so records and switches never carry over.
class TestRefServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void connectionCheck_data();
    void connectionCheck();
    void downloadPublishesUtf16();
    void downloadRefusals_data();
    void downloadRefusals();
    void authChallenge_data();
    void authChallenge();
    void upload_data();
    void upload();
    void refuseOneSession();
    void statusWithoutChallenge();
    void malformedUpload_data();
    void malformedUpload();
    void callHome();
    void failureSwitches_data();
    void failureSwitches();
    void delayEndsWithStop();
    void unknownPage();
    void certificateNamesLoopback();
    void loadConfigurationFile_data();
    void loadConfigurationFile();
    void demoConfiguration();
    void program_data();
    void program();

private:
    // Starts a server on loopback. All servers share FCertificate, which is used only when https
    // is set. Returns null after logging the error text.
    std::unique_ptr<ReferenceServer> start(bool https, const QString &uploadFolder = QString());

    QTemporaryDir FCertificates;
    CertificateFiles FCertificate;
};

// curl_global_init runs once before any easy handle exists, and cleanupTestCase pairs it with
// curl_global_cleanup.
void TestRefServer::initTestCase()
{
    curl_global_init(CURL_GLOBAL_ALL);
    QString error;
    QVERIFY2(MakeSelfSignedCertificate(FCertificates.path(), &FCertificate, &error),
             qPrintable(error));
}

void TestRefServer::cleanupTestCase()
{
    curl_global_cleanup();
}

std::unique_ptr<ReferenceServer> TestRefServer::start(bool https, const QString &uploadFolder)
{
    Settings settings;
    settings.Https = https;
    settings.CertificatePath = FCertificate.CertificatePath;
    settings.KeyPath = FCertificate.KeyPath;
    settings.UploadFolder = uploadFolder;
    auto server = std::make_unique<ReferenceServer>(settings);
    QString error;
    if (!server->Start(&error)) {
        qWarning("%s", qPrintable(error));
        return nullptr;
    }
    return server;
}

void TestRefServer::connectionCheck_data()
{
    QTest::addColumn<bool>("https");
    QTest::newRow("http") << false;
    QTest::newRow("https") << true;
}

// Even with Basic credentials configured, the connection check answers 200 without a challenge.
// The recorded request keeps the user agent the client sent.
void TestRefServer::connectionCheck()
{
    QFETCH(bool, https);
    auto server = start(https);
    QVERIFY(server);
    QVERIFY(server->Address().startsWith(https ? u"https://127.0.0.1:"_s : u"http://127.0.0.1:"_s));
    // The check needs no credentials even when download and upload ask for them.
    server->SetCredentials(AuthScheme::Basic, u"jdoe"_s, u"secret"_s);
    Call call;
    call.UserAgent = "oxlet / oxlet (compatible;)";
    const Reply reply = send(server->Address() + u"/auth.login.html"_s, call);
    QCOMPARE(reply.Code, CURLE_OK);
    QCOMPARE(reply.Status, 200L);
    QVERIFY(reply.ContentType.startsWith("text/html"));
    const QList<ReceivedRequest> seen = server->Requests(Endpoint::ConnectionCheck);
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].UserAgent, call.UserAgent);
    QVERIFY(seen[0].Authorization.isEmpty());
    QCOMPARE(seen[0].Status, 200);
}

// Publishes text with LF line ends and checks that the download arrives as UTF-16LE with the FF FE
// mark and CR LF line ends. It also checks that the query is recorded both raw and decoded.
void TestRefServer::downloadPublishesUtf16()
{
    auto server = start(false);
    QVERIFY(server);
    server->SetConfigurationText(u"; comment\n[Appliance]\nCompany=Hôpital Sainte-Émilie\n"_s);
    const QByteArray query = "type=ini&time=05140709120000&username=Jane%20Doe&lat=43,5&audits=2";
    const Reply reply = send(server->Address() + u"/sync.htm?"_s + QString::fromLatin1(query), {});
    QCOMPARE(reply.Status, 200L);
    QCOMPARE(reply.ContentType, QByteArray("text/plain; charset=UTF-16LE"));
    QVERIFY(reply.Body.startsWith("\xFF\xFE"));
    // Decoded by the charset the answer names, the body is the text with CR LF line ends.
    const QByteArray charset = reply.ContentType.mid(reply.ContentType.indexOf("charset=") + 8);
    auto encoding = QStringConverter::encodingForName(charset.constData());
    QVERIFY(encoding);
    // With default flags the decoder drops the leading byte-order mark, so the text starts at the
    // semicolon.
    QStringDecoder decoder(*encoding);
    const QString text = decoder.decode(reply.Body);
    QCOMPARE(text, u"; comment\r\n[Appliance]\r\nCompany=Hôpital Sainte-Émilie\r\n"_s);
    // TestSupport::Utf16File reproduces the body byte for byte, so the upload tests below can
    // build UTF-16 bodies with it.
    QCOMPARE(reply.Body, TestSupport::Utf16File(text));

    const QList<ReceivedRequest> seen = server->Requests(Endpoint::ConfigurationDownload);
    QCOMPARE(seen.size(), 1);
    // Query is recorded still escaped, while Parameter decodes it: %20 becomes a space, and the
    // comma in "43,5" stays. An absent parameter gives an empty string.
    QCOMPARE(seen[0].Query, query);
    QCOMPARE(seen[0].Parameter(u"username"_s), u"Jane Doe"_s);
    QCOMPARE(seen[0].Parameter(u"lat"_s), u"43,5"_s);
    QCOMPARE(seen[0].Parameter(u"audits"_s), u"2"_s);
    QVERIFY(seen[0].Parameter(u"missing"_s).isEmpty());
}

// Download refusals come as status 200 with a "result=0" body and a reason. The rows are: nothing
// published, an unknown type, and the refuse switch.
void TestRefServer::downloadRefusals_data()
{
    QTest::addColumn<QString>("published");
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("nothing published") << QString() << u"type=ini&time=1"_s << false
                                       << QByteArray("result=0 No configuration is published.");
    QTest::newRow("other type") << Configuration << u"type=xml&time=1"_s << false
                                << QByteArray("result=0 Unknown request type.");
    QTest::newRow("switched to refuse") << Configuration << u"type=ini&time=1"_s << true
                                        << QByteArray("result=0 Refused by the server.");
}

void TestRefServer::downloadRefusals()
{
    QFETCH(QString, published);
    QFETCH(QString, query);
    QFETCH(bool, refuse);
    QFETCH(QByteArray, expected);
    auto server = start(false);
    QVERIFY(server);
    // A null string means nothing is published.
    server->SetConfigurationText(published);
    if (refuse)
        server->SetFailure(Endpoint::ConfigurationDownload, Failure::Refuse);
    const Reply reply = send(server->Address() + u"/sync.htm?"_s + query, {});
    QCOMPARE(reply.Status, 200L);
    QCOMPARE(reply.Body, expected);
}

// Basic and Digest, on download and upload, with one Digest upload row over HTTPS.
void TestRefServer::authChallenge_data()
{
    QTest::addColumn<AuthScheme>("scheme");
    QTest::addColumn<Endpoint>("endpoint");
    QTest::addColumn<bool>("https");
    QTest::newRow("basic download")
        << AuthScheme::Basic << Endpoint::ConfigurationDownload << false;
    QTest::newRow("basic upload") << AuthScheme::Basic << Endpoint::AuditUpload << false;
    QTest::newRow("digest download")
        << AuthScheme::Digest << Endpoint::ConfigurationDownload << false;
    QTest::newRow("digest upload") << AuthScheme::Digest << Endpoint::AuditUpload << false;
    QTest::newRow("digest upload https") << AuthScheme::Digest << Endpoint::AuditUpload << true;
}

// Works in three phases, each starting from empty records. A request without credentials is
// challenged and stores nothing, a correct answer is accepted, and a wrong password is refused
// without storing anything.
void TestRefServer::authChallenge()
{
    QFETCH(AuthScheme, scheme);
    QFETCH(Endpoint, endpoint);
    QFETCH(bool, https);
    // An upload folder is given, so an accepted upload is written there and counted in Uploads.
    QTemporaryDir uploads;
    auto server = start(https, uploads.path());
    QVERIFY(server);
    server->SetConfigurationText(Configuration);
    server->SetCredentials(scheme, u"jdoe"_s, u"s3cret pw"_s);
    const bool upload = endpoint == Endpoint::AuditUpload;
    const QString url =
        server->Address() + (upload ? u"/audit.htm"_s : u"/sync.htm?type=ini&username=jdoe"_s);
    Call call;
    if (upload) {
        call.Method = "POST";
        call.ContentType = "text/plain";
        call.Body = syncFile("H0001-1");
    }
    const QByteArray schemeName = scheme == AuthScheme::Basic ? "Basic " : "Digest ";

    // Without credentials: a challenge naming the scheme, and nothing stored.
    const Reply challenged = send(url, call);
    QCOMPARE(challenged.Status, 401L);
    // The challenge names the scheme and a fixed realm.
    QVERIFY(header(challenged, "WWW-Authenticate")
                .startsWith(QByteArray(schemeName + "realm=\"Veltrane\"")));
    QVERIFY(server->Uploads().isEmpty());

    // Answering the challenge: the first request goes without credentials, the second with them.
    server->ClearRecords();
    // With CURLAUTH_ANY, libcurl first sends without credentials to learn the scheme. That is why
    // the server records two requests for one call.
    call.Auth = CURLAUTH_ANY;
    call.User = "jdoe";
    call.Password = "s3cret pw";
    const Reply accepted = send(url, call);
    QCOMPARE(accepted.Status, 200L);
    if (upload)
        QCOMPARE(accepted.Body, QByteArray("result=1"));
    else
        QVERIFY(accepted.Body.startsWith("\xFF\xFE"));
    const QList<ReceivedRequest> seen = server->Requests(endpoint);
    QCOMPARE(seen.size(), 2);
    QVERIFY(seen[0].Authorization.isEmpty());
    QCOMPARE(seen[0].Status, 401);
    QVERIFY(seen[1].Authorization.startsWith(schemeName));
    QCOMPARE(seen[1].Status, 200);
    QCOMPARE(server->Uploads().size(), upload ? 1 : 0);

    // Wrong password: a refusal the client can log, not a stored upload.
    server->ClearRecords();
    call.Password = "wrong";
    const Reply refused = send(url, call);
    // A wrong password gets status 200 and a refusal text, not another 401, so libcurl does not
    // retry.
    QCOMPARE(refused.Status, 200L);
    QCOMPARE(refused.Body, QByteArray("result=0 Invalid user name or password."));
    QVERIFY(server->Uploads().isEmpty());
}

// The second row shows that the name is flattened into a file name. Each '.' and '/' of
// "../../etc/passwd" becomes '_', which gives six underscores, then "etc_passwd", plus the fixed
// extension.
void TestRefServer::upload_data()
{
    QTest::addColumn<QByteArray>("sessionName");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("session name") << QByteArray("H0012-24C05140709-0")
                                  << u"H0012-24C05140709-0.corvenal"_s;
    QTest::newRow("path in the name stays inside the folder")
        << QByteArray("../../etc/passwd") << u"______etc_passwd.corvenal"_s;
}

void TestRefServer::upload()
{
    QFETCH(QByteArray, sessionName);
    QFETCH(QString, fileName);
    QTemporaryDir uploads;
    // The "received" subfolder does not exist before the upload, so the server must create it.
    auto server = start(false, uploads.path() + u"/received"_s);
    QVERIFY(server);
    Call call;
    call.Method = "POST";
    call.ContentType = "text/plain";
    call.UserAgent = "Mozilla/3.0 (compatible; oxlet Library)";
    call.Body = syncFile(sessionName);
    const Reply reply = send(server->Address() + u"/audit.htm"_s, call);
    QCOMPARE(reply.Status, 200L);
    QCOMPARE(reply.Body, QByteArray("result=1"));

    const QList<StoredUpload> stored = server->Uploads();
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored[0].SessionName, QString::fromLatin1(sessionName));
    QCOMPARE(stored[0].Body, call.Body);
    QCOMPARE(stored[0].FilePath, uploads.path() + u"/received/"_s + fileName);
    // Stored byte for byte: the Windows-1252 characters stay as they came.
    QCOMPARE(TestSupport::ReadFile(stored[0].FilePath), call.Body);
    // The folder holds exactly that one file.
    QCOMPARE(QDir(uploads.path() + u"/received"_s).entryList(QDir::Files), QStringList{fileName});
    QCOMPARE(server->Requests(Endpoint::AuditUpload)[0].UserAgent, call.UserAgent);
    QCOMPARE(server->Requests(Endpoint::AuditUpload)[0].ContentType, QByteArray("text/plain"));
}

// RefuseUpload matches one session name. The uploads before and after it are stored, in the order
// they arrived.
void TestRefServer::refuseOneSession()
{
    auto server = start(false);
    QVERIFY(server);
    server->RefuseUpload(u"H0002-2"_s);
    Call call;
    call.Method = "POST";
    call.ContentType = "text/plain";
    QByteArrayList answers;
    for (const QByteArray name : {"H0001-1", "H0002-2", "H0003-3"}) {
        call.Body = syncFile(name);
        answers.append(send(server->Address() + u"/audit.htm"_s, call).Body);
    }
    QCOMPARE(answers, QByteArrayList({"result=1", "result=0 Refused by the server.", "result=1"}));
    const QList<StoredUpload> stored = server->Uploads();
    QCOMPARE(stored.size(), 2);
    QCOMPARE(stored[0].SessionName, u"H0001-1"_s);
    QCOMPARE(stored[1].SessionName, u"H0003-3"_s);
}

// The Status failure with 401 sends a bare 401 even though credentials are set, so there is no
// WWW-Authenticate header to answer. The first header line is the status line.
void TestRefServer::statusWithoutChallenge()
{
    auto server = start(false);
    QVERIFY(server);
    server->SetCredentials(AuthScheme::Basic, u"jdoe"_s, u"secret"_s);
    server->SetFailure(Endpoint::ConnectionCheck, Failure::Status);
    server->SetStatus(401);
    const Reply reply = send(server->Address() + u"/auth.login.html"_s, Call());
    QCOMPARE(reply.Status, 401L);
    QVERIFY(header(reply, "WWW-Authenticate").isEmpty());
    QCOMPARE(reply.Headers.value(0), QByteArray("HTTP/1.1 401 Unauthorized"));
}

// Each row is refused with status 200 and a "result=0" reason, nothing is written, and the
// received body is still recorded as sent. The UTF-16 row holds zero bytes, which an 8-bit sync
// file never does.
void TestRefServer::malformedUpload_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray noName = "[Header]\r\nOS=Linux64\r\nName=\r\n\r\n";
    QTest::newRow("no header section")
        << QByteArray("text/plain") << QByteArray("[Data]\r\n1:1=1|\r\n")
        << QByteArray("result=0 No [Header] section with a Name.");
    QTest::newRow("header without name") << QByteArray("text/plain") << noName
                                         << QByteArray("result=0 No [Header] section with a Name.");
    QTest::newRow("empty body") << QByteArray("text/plain") << QByteArray()
                                << QByteArray("result=0 Empty sync file.");
    QTest::newRow("UTF-16 instead of 8-bit")
        << QByteArray("text/plain")
        << TestSupport::Utf16File(QString::fromLatin1(syncFile("H0001-1")))
        << QByteArray("result=0 The sync file is not 8-bit text.");
    QTest::newRow("form content type")
        << QByteArray("application/x-www-form-urlencoded") << syncFile("H0001-1")
        << QByteArray("result=0 Content-Type must be text/plain.");
}

void TestRefServer::malformedUpload()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, expected);
    QTemporaryDir uploads;
    auto server = start(false, uploads.path());
    QVERIFY(server);
    Call call;
    call.Method = "POST";
    call.ContentType = contentType;
    call.Body = body;
    const Reply reply = send(server->Address() + u"/audit.htm"_s, call);
    QCOMPARE(reply.Status, 200L);
    QCOMPARE(reply.Body, expected);
    QVERIFY(server->Uploads().isEmpty());
    QVERIFY(QDir(uploads.path()).isEmpty());
    QCOMPARE(server->Requests(Endpoint::AuditUpload).size(), 1);
    QCOMPARE(server->Requests(Endpoint::AuditUpload)[0].Body, body);
}

// Call-home is a POST with a form content type, an empty body and its data in the query. It is not
// challenged even with Digest credentials set.
void TestRefServer::callHome()
{
    auto server = start(true);
    QVERIFY(server);
    server->SetCredentials(AuthScheme::Digest, u"jdoe"_s, u"secret"_s);
    const QByteArray query = "time=05140709120000&mac=aa:bb&username=jane%20doe&os=linux%25x";
    Call call;
    call.Method = "POST";
    call.ContentType = "application/x-www-form-urlencoded; charset=UTF-8";
    const Reply reply =
        send(server->Address() + u"/nubostate.htm?"_s + QString::fromLatin1(query), call);
    QCOMPARE(reply.Status, 200L);
    // A count of 1 within 0 ms succeeds at once, since the request was recorded before the reply
    // arrived. Asking for 2 within 10 ms must fail, so the call was recorded only once.
    QVERIFY(server->WaitForRequests(Endpoint::CallHome, 1, 0));
    QVERIFY(!server->WaitForRequests(Endpoint::CallHome, 2, 10));
    const QList<ReceivedRequest> seen = server->Requests(Endpoint::CallHome);
    QCOMPARE(seen[0].Method, QByteArray("POST"));
    QCOMPARE(seen[0].Query, query);
    QCOMPARE(seen[0].Parameter(u"username"_s), u"jane doe"_s);
    // %25 decodes to a single percent sign and %20 to a space.
    QCOMPARE(seen[0].Parameter(u"os"_s), u"linux%x"_s);
    QVERIFY(seen[0].Authorization.isEmpty());
    QVERIFY(seen[0].Body.isEmpty());
}

// Builds 4 endpoints times 5 failures, 20 rows, named like "upload 500". Download and upload
// refuse in the body with status 200, while the check and call-home answer 403 Forbidden.
void TestRefServer::failureSwitches_data()
{
    QTest::addColumn<Endpoint>("endpoint");
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<long>("status");
    QTest::addColumn<QByteArray>("expected"); // beginning of the body
    const Endpoint all[] = {Endpoint::ConnectionCheck, Endpoint::ConfigurationDownload,
                            Endpoint::AuditUpload, Endpoint::CallHome};
    const char *names[] = {"check", "download", "upload", "call-home"};
    for (int i = 0; i < 4; ++i) {
        const bool refusesInBody =
            all[i] == Endpoint::ConfigurationDownload || all[i] == Endpoint::AuditUpload;
        QTest::addRow("%s 500", names[i])
            << all[i] << Failure::ServerError << 500L << QByteArray("Internal Server Error");
        QTest::addRow("%s nonsense", names[i])
            << all[i] << Failure::Nonsense << 200L << QByteArray("<!DOCTYPE html>");
        QTest::addRow("%s empty", names[i]) << all[i] << Failure::EmptyBody << 200L << QByteArray();
        QTest::addRow("%s status", names[i])
            << all[i] << Failure::Status << 503L << QByteArray("Status 503");
        QTest::addRow("%s refuse", names[i])
            << all[i] << Failure::Refuse << (refusesInBody ? 200L : 403L)
            << (refusesInBody ? QByteArray("result=0 Refused by the server.")
                              : QByteArray("Forbidden"));
    }
}

// Switches one endpoint to a failure and checks that its answer matches the row. The other
// endpoints must keep answering, and the same endpoint must recover once switched back.
void TestRefServer::failureSwitches()
{
    QFETCH(Endpoint, endpoint);
    QFETCH(Failure, failure);
    QFETCH(long, status);
    QFETCH(QByteArray, expected);
    auto server = start(false);
    QVERIFY(server);
    server->SetConfigurationText(Configuration);
    // Builds the normal request for each endpoint. The upload needs a sync file body, and the POST
    // endpoints send text/plain. Unknown shares the call-home path so that the switch covers every
    // enumerator.
    const auto request = [&](Endpoint which) {
        Call call;
        QString path;
        switch (which) {
        case Endpoint::ConnectionCheck:
            path = u"/auth.login.html"_s;
            break;
        case Endpoint::ConfigurationDownload:
            path = u"/sync.htm?type=ini"_s;
            break;
        case Endpoint::AuditUpload:
            path = u"/audit.htm"_s;
            call.Body = syncFile("H0001-1");
            break;
        case Endpoint::CallHome:
        case Endpoint::Unknown:
            path = u"/nubostate.htm?time=1"_s;
            break;
        }
        if (which == Endpoint::AuditUpload || which == Endpoint::CallHome) {
            call.Method = "POST";
            call.ContentType = "text/plain";
        }
        return send(server->Address() + path, call);
    };

    server->SetFailure(endpoint, failure);
    const Reply failed = request(endpoint);
    QCOMPARE(failed.Status, status);
    QVERIFY2(failed.Body.startsWith(expected), failed.Body.constData());
    // Beginning with an empty prefix always succeeds, so the empty-body row also checks that the
    // body really is empty.
    if (expected.isEmpty())
        QVERIFY(failed.Body.isEmpty());
    // No failure may store an upload.
    QVERIFY(server->Uploads().isEmpty());
    // Every other endpoint still works; so does this one once switched back.
    for (Endpoint other : {Endpoint::ConnectionCheck, Endpoint::ConfigurationDownload,
                           Endpoint::AuditUpload, Endpoint::CallHome}) {
        if (other != endpoint)
            QCOMPARE(request(other).Status, 200L);
    }
    // The overload without an endpoint clears the switch for all of them.
    server->SetFailure(Failure::None);
    const Reply healed = request(endpoint);
    QCOMPARE(healed.Status, 200L);
    QVERIFY(!healed.Body.startsWith("result=0"));
    // Only the connection check may begin with the HTML doctype, since its normal page is HTML.
    QVERIFY(!healed.Body.startsWith("<!DOCTYPE html>") || endpoint == Endpoint::ConnectionCheck);
}

// Delays the download by 60 s against a 200 ms client limit. The client times out while the server
// still holds the request. Stop must then return without waiting out the delay, and the answer is
// recorded with status 200.
void TestRefServer::delayEndsWithStop()
{
    auto server = start(false);
    QVERIFY(server);
    server->SetConfigurationText(Configuration);
    server->SetFailure(Failure::Delay);
    server->SetDelayMSecs(60000);
    Call call;
    call.TimeoutMSecs = 200;
    const Reply reply = send(server->Address() + u"/sync.htm?type=ini"_s, call);
    QCOMPARE(reply.Code, CURLE_OPERATION_TIMEDOUT);
    QVERIFY(server->WaitForRequests(Endpoint::ConfigurationDownload, 1, 0));
    // The delayed answer is still pending; stopping releases it instead of waiting a minute.
    server->Stop();
    QVERIFY(!server->IsRunning());
    const QList<ReceivedRequest> seen = server->Requests(Endpoint::ConfigurationDownload);
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].Status, 200);
}

// An unlisted page answers 404 and is still recorded, as Unknown with its path.
void TestRefServer::unknownPage()
{
    auto server = start(false);
    QVERIFY(server);
    const Reply reply = send(server->Address() + u"/login.htm"_s, {});
    QCOMPARE(reply.Status, 404L);
    QCOMPARE(server->Requests().size(), 1);
    QCOMPARE(server->Requests()[0].Kind, Endpoint::Unknown);
    QCOMPARE(server->Requests()[0].Path, QByteArray("/login.htm"));
}

// The certificate is self-signed, so its own file serves as the CA. Verification includes the host
// name, which means the certificate must name 127.0.0.1.
void TestRefServer::certificateNamesLoopback()
{
    auto server = start(true);
    QVERIFY(server);
    // A client that trusts the made certificate verifies the server by name and address.
    Call verifying;
    verifying.CaFile = FCertificate.CertificatePath;
    QCOMPARE(send(server->Address() + u"/auth.login.html"_s, verifying).Status, 200L);
    // The port speaks TLS only.
    QString plain = server->Address();
    plain.replace(u"https://"_s, u"http://"_s);
    // Plain HTTP against the TLS port must not get a 200 answer.
    QVERIFY(send(plain + u"/auth.login.html"_s, {}).Status != 200L);
    // A certificate that does not exist is refused at start.
    Settings broken;
    broken.Https = true;
    broken.CertificatePath = FCertificates.filePath(u"missing.pem"_s);
    broken.KeyPath = FCertificate.KeyPath;
    ReferenceServer refused(broken);
    QString error;
    // A certificate path that does not exist fails Start, and the error names the file.
    QVERIFY(!refused.Start(&error));
    QVERIFY(error.contains(u"missing.pem"_s));
    // openssl's own complaint is passed on when it cannot write the files.
    CertificateFiles none;
    QVERIFY(!MakeSelfSignedCertificate(FCertificates.filePath(u"absent/folder"_s), &none, &error));
    // The prefix is 38 characters, so a length over 40 requires at least three characters of the
    // complaint after it. The output paths stay empty on failure.
    QVERIFY2(error.startsWith(u"openssl could not make a certificate: "_s) && error.size() > 40,
             qPrintable(error));
    QVERIFY(none.CertificatePath.isEmpty());
}

// UTF-16LE with a mark and UTF-8 must both load. The third row is valid in neither, since \xc9
// followed by 'l' and a lone \xff are not UTF-8.
void TestRefServer::loadConfigurationFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("readable");
    const QString text = u"[Appliance]\r\nCompany=Clinique Élan\r\n"_s;
    QTest::newRow("UTF-16 LE with mark") << TestSupport::Utf16File(text) << true;
    QTest::newRow("UTF-8") << text.toUtf8() << true;
    QTest::newRow("neither") << QByteArray("[Appliance]\r\nCompany=Clinique \xc9lan\xff\r\n")
                             << false;
}

void TestRefServer::loadConfigurationFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, readable);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"published.ini"_s);
    QVERIFY(TestSupport::WriteFile(path, bytes));
    ReferenceServer server;
    QString error;
    QCOMPARE(server.LoadConfigurationFile(path, &error), readable);
    // Both readable encodings give the same text with the CR LF line ends kept. A failure names
    // the path, and a missing file also fails.
    if (readable)
        QCOMPARE(server.ConfigurationText(), u"[Appliance]\r\nCompany=Clinique Élan\r\n"_s);
    else
        QVERIFY(error.contains(path));
    QVERIFY(!server.LoadConfigurationFile(dir.filePath(u"absent.ini"_s), &error));
}

// Loads the demo file named at build time and checks that its sections refer to each other
// consistently. It also checks that the demo account's password hash matches the password in its
// comment line.
void TestRefServer::demoConfiguration()
{
    ReferenceServer server;
    QString error;
    QVERIFY2(server.LoadConfigurationFile(QStringLiteral(OXLET_REFSERVER_DEMO_CONFIG), &error),
             qPrintable(error));
    const QString text = server.ConfigurationText();
    QVERIFY(text.contains(u"\n; Demo account: demo / demo1234"_s));
    const IniDocument doc = IniDocument::FromText(text);

    QVERIFY(!doc.ReadString(u"Appliance"_s, u"Company"_s).isEmpty());
    QVERIFY(!doc.ReadString(u"Sync"_s, u"LatestHash"_s).isEmpty());
    QCOMPARE(doc.ReadInteger(u"Audit Configuration"_s, u"Pages"_s, 0), 10);
    for (const QString &section : {u"Options"_s, u"HCP Types"_s, u"Notes"_s, u"MissedRubWash"_s})
        QVERIFY2(doc.KeyCount(section) > 0, qPrintable(section));

    // Every auditor has its section with a password hash made by the client's rule.
    const QRegularExpression hash(u"^[0-9A-F]{32}$"_s);
    int demoAccounts = 0;
    for (const IniDocument::Entry &auditor : doc.Entries(u"Auditors"_s)) {
        const QString section = u"AUD"_s + auditor.Key;
        QVERIFY2(hash.match(doc.ReadString(section, u"Password"_s)).hasMatch(),
                 qPrintable(section));
        if (auditor.Value == u"demo"_s) {
            ++demoAccounts;
            QCOMPARE(doc.ReadString(section, u"Password"_s), HashPassword(u"demo1234"_s));
        }
    }
    // Exactly one auditor is named "demo".
    QCOMPARE(demoAccounts, 1);

    // Each list entry needs its own section, named by a prefix plus the entry's key. For example,
    // MOMENTS key 3 requires section MOM3.
    const QList<IniDocument::Entry> moments = doc.Entries(u"MOMENTS"_s);
    QCOMPARE(moments.size(), 5);
    for (const IniDocument::Entry &moment : moments)
        QVERIFY(doc.HasSection(u"MOM"_s + moment.Key));
    for (const IniDocument::Entry &provider : doc.Entries(u"HCP"_s))
        QVERIFY(doc.ReadInteger(u"HCP"_s + provider.Key, u"ProviderIndex"_s, 0) > 0);
    for (const IniDocument::Entry &action : doc.Entries(u"IndicatorActions"_s))
        QVERIFY(doc.HasSection(u"IA"_s + action.Key));

    // Every care area belongs to a listed facility and has a target.
    QStringList facilityIds;
    for (const IniDocument::Entry &facility : doc.Entries(u"FACILITIES"_s)) {
        QVERIFY(doc.HasSection(u"FAC"_s + facility.Key));
        facilityIds.append(facility.Key);
    }
    QVERIFY(facilityIds.size() >= 2);
    for (const IniDocument::Entry &area : doc.Entries(u"PCA"_s)) {
        const QString section = u"PCA"_s + area.Key;
        QVERIFY2(facilityIds.contains(doc.ReadString(section, u"FID"_s)), qPrintable(section));
        QVERIFY(doc.ReadInteger(section, u"Target"_s, 0) > 0);
    }

    // Two custom audits, each question defined, each option of each question defined.
    const QList<IniDocument::Entry> audits = doc.Entries(u"Custom Audits"_s);
    QCOMPARE(audits.size(), 2);
    for (const IniDocument::Entry &audit : audits) {
        QCOMPARE(doc.ReadString(u"CADHID"_s + audit.Key, u"Name"_s), audit.Value);
        const QList<IniDocument::Entry> questions = doc.Entries(u"CAAQID"_s + audit.Key);
        QVERIFY(questions.size() >= 3);
        for (const IniDocument::Entry &question : questions) {
            const QString definition = u"CAQDID"_s + question.Value;
            QVERIFY2(!doc.ReadString(definition, u"Question"_s).isEmpty(), qPrintable(definition));
            QVERIFY(doc.HasSection(u"CAGDID"_s + doc.ReadString(definition, u"Group"_s)));
            for (const IniDocument::Entry &option : doc.Entries(u"CAQRID"_s + question.Value))
                QVERIFY(!doc.ReadString(u"CARID"_s + option.Key, u"ResponseText"_s).isEmpty());
        }
    }
}

void TestRefServer::program_data()
{
    QTest::addColumn<bool>("https");
    QTest::newRow("http") << false;
    QTest::newRow("https with a made certificate") << true;
}

// Runs the real server program on a free port and reads the port from its first output line. It
// downloads and uploads with Digest as the demo account. Then it terminates the program and
// expects exit code 0.
void TestRefServer::program()
{
    QFETCH(bool, https);
    QTemporaryDir uploads;
    // Split on single spaces, since none of these arguments contains a space.
    QStringList arguments =
        u"--port 0 --print-port --user demo --password demo1234 --auth digest"_s.split(u' ');
    arguments << u"--config"_s << QStringLiteral(OXLET_REFSERVER_DEMO_CONFIG) << u"--data"_s
              << uploads.path();
    if (https)
        arguments.append(u"--https"_s);
    ChildProcess process;
    QString error;
    QVERIFY2(process.Start(QStringLiteral(OXLET_REFSERVER_PROGRAM), arguments, false, &error),
             qPrintable(error));
    QByteArray line;
    // Waits up to 10 s for the line that --print-port writes.
    QVERIFY(process.ReadLine(&line, 10000));
    bool portOk = false;
    const int port = line.trimmed().toInt(&portOk);
    QVERIFY2(portOk && port > 0, line.constData());

    const QString address =
        (https ? u"https://127.0.0.1:"_s : u"http://127.0.0.1:"_s) + QString::number(port);
    Call call;
    call.Auth = CURLAUTH_ANY;
    call.User = "demo";
    call.Password = "demo1234";
    const Reply download = send(address + u"/sync.htm?type=ini&username=demo"_s, call);
    QCOMPARE(download.Status, 200L);
    QVERIFY(download.Body.startsWith("\xFF\xFE"));
    call.Method = "POST";
    call.ContentType = "text/plain";
    call.Body = syncFile("H0001-1");
    QCOMPARE(send(address + u"/audit.htm"_s, call).Body, QByteArray("result=1"));
    // The upload lands in the --data folder, named after the session.
    QCOMPARE(TestSupport::ReadFile(uploads.filePath(u"H0001-1.corvenal"_s)), call.Body);

    process.Terminate();
    int exitCode = -1;
    QVERIFY(process.WaitForExit(10000, &exitCode));
    QCOMPARE(exitCode, 0);
}

// Runs the tests under QCoreApplication. The .moc include is needed because the Q_OBJECT class is
// declared in this file.
QTEST_GUILESS_MAIN(TestRefServer)
#include "tst_refserver.moc"
