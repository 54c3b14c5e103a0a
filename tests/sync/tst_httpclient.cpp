// The libcurl client against real servers on loopback: a small cpp-httplib server with pages that
// misbehave in the ways the client must survive, and the reference server for authentication.
#include "HttpClient.h"
#include "ReferenceServer.h"
#include "SelfSignedCertificate.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <httplib.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

using namespace Qt::StringLiterals;

// Registers the enum as a metatype so that QTest data columns can hold it. The same applies to the
// Failure registration below.
Q_DECLARE_METATYPE(RefServer::AuthScheme)
Q_DECLARE_METATYPE(RefServer::Failure)

namespace {

// Mixes non-ASCII letters, an en dash and the euro sign, so a body decoded with the wrong charset
// or the wrong byte order changes at least one character, and the comparison in
// decodesTheNamedCharset fails.
const QString Greeting = u"Grüße, Zoë – 5 €"_s;

// A loopback server whose pages each show one behaviour.
class MisbehavingServer
{
public:
    // Takes ownership of an httplib server, plain or TLS, and registers every page before binding.
    // It then binds a free loopback port and runs the blocking listen loop on its own thread. The
    // constructor returns only once the server reports running, so a test can send its request
    // right away.
    explicit MisbehavingServer(std::unique_ptr<httplib::Server> server) : FServer(std::move(server))
    {
        httplib::Server &http = *FServer;
        // Answers with Greeting. When a charset parameter is given, the Content-Type names that
        // charset and the body is encoded in it. If Qt cannot build an encoder from the name, the
        // body stays UTF-8 while the header still names the charset.
        http.Get("/text", [](const httplib::Request &req, httplib::Response &res) {
            const std::string charset = req.get_param_value("charset");
            QByteArray body = Greeting.toUtf8();
            std::string type = "text/plain";
            if (!charset.empty()) {
                type += "; charset=" + charset;
                // WriteBom puts a byte-order mark in front of the encoded text, so the client must
                // also drop the mark rather than decode it as a character.
                QStringEncoder encoder(charset.c_str(), QStringEncoder::Flag::WriteBom);
                if (encoder.isValid())
                    body = encoder.encode(Greeting);
            }
            // The pointer-and-length overload keeps the bytes as they are, including the zero
            // bytes that UTF-16 produces for ASCII characters.
            res.set_content(body.constData(), static_cast<size_t>(body.size()), type);
        });
        // The test chooses the code in the query. For example, /status?code=503 answers 503 with
        // the body "status page", and httplib writes the reason phrase into the status line.
        http.Get("/status", [](const httplib::Request &req, httplib::Response &res) {
            res.status = std::stoi(req.get_param_value("code"));
            res.set_content("status page", "text/plain");
        });
        // Records that a /slow request arrived, wakes WaitForSlowRequest and then blocks until
        // Release. The client therefore sees an open connection that sends nothing, which is the
        // case for the timeout and cancellation tests.
        http.Get("/slow", [this](const httplib::Request &, httplib::Response &res) {
            std::unique_lock lock(FMutex);
            FSlowArrived = true;
            FChanged.notify_all();
            // The predicate form survives spurious wakeups. It also returns at once if Release
            // already ran before the wait began.
            FChanged.wait(lock, [this] { return FReleased; });
            res.set_content("late", "text/plain");
        });
        // Announces 1000 bytes of content but writes only the first 18 and then stops. The
        // connection closes with the body short of its declared length.
        http.Get("/cut", [](const httplib::Request &, httplib::Response &res) {
            res.set_content_provider(1000, "text/plain",
                                     [](size_t offset, size_t, httplib::DataSink &sink) {
                                         if (offset == 0)
                                             sink.write("only the beginning", 18);
                                         // Returning false from the provider ends the response, so
                                         // the promised length is never reached.
                                         return offset == 0;
                                     });
        });
        // 100000 bytes is far past the 1000-byte limit that the "larger than allowed" row sets. It
        // is still well under the 1 << 20 limit the other rows use.
        http.Get("/huge", [](const httplib::Request &, httplib::Response &res) {
            res.set_content(std::string(100000, 'x'), "text/plain");
        });
        // Handlers run on server worker threads while the test reads the request through Last from
        // its own thread. Both /echo handlers therefore copy the request only under the mutex.
        http.Post("/echo", [this](const httplib::Request &req, httplib::Response &res) {
            const std::lock_guard lock(FMutex);
            FLast = req;
            res.set_content("echoed", "text/plain");
        });
        http.Get("/echo", [this](const httplib::Request &req, httplib::Response &res) {
            const std::lock_guard lock(FMutex);
            FLast = req;
            res.set_content("echoed", "text/plain");
        });
        // Binding to any port lets the system pick a free one, and FPort keeps that number for
        // Address.
        FPort = http.bind_to_any_port("127.0.0.1");
        // listen_after_bind blocks until stop, so it gets its own thread. The loop below waits for
        // the accept loop to be up before the test may send.
        FThread = std::thread([this] { FServer->listen_after_bind(); });
        while (!FServer->is_running())
            std::this_thread::yield();
    }

    // Release comes first: a /slow handler still waiting would otherwise keep a worker busy, and
    // stop followed by join would wait for a handler that never returns.
    ~MisbehavingServer()
    {
        Release();
        FServer->stop();
        FThread.join();
    }

    // The flag changes only the scheme. noAnswer relies on this form, taking the port from the
    // text after the second colon.
    QString Address(bool https) const
    {
        return (https ? u"https://127.0.0.1:"_s : u"http://127.0.0.1:"_s) + QString::number(FPort);
    }
    // Returns a copy taken under the lock, so the caller can inspect it while the server keeps
    // running.
    httplib::Request Last() const
    {
        const std::lock_guard lock(FMutex);
        return FLast;
    }
    // Waits up to 10 s for a /slow request to arrive. It returns false on timeout, so a test fails
    // instead of hanging.
    bool WaitForSlowRequest()
    {
        std::unique_lock lock(FMutex);
        return FChanged.wait_for(lock, std::chrono::seconds(10), [this] { return FSlowArrived; });
    }
    // The flag is set under the lock so that a waiter checking its predicate cannot miss it. The
    // notify happens after the lock is dropped, so woken threads do not block on the mutex at
    // once.
    void Release()
    {
        {
            const std::lock_guard lock(FMutex);
            FReleased = true;
        }
        FChanged.notify_all();
    }

private:
    // Holds either an httplib::Server or an SSLServer. All pages are the same for both.
    std::unique_ptr<httplib::Server> FServer;
    int FPort = 0;
    std::thread FThread;
    // Declared mutable so that the const Last can lock it.
    mutable std::mutex FMutex;
    // One condition variable serves both the arrival and the release of /slow. Each waiter checks
    // its own flag.
    std::condition_variable FChanged;
    // Once set, the flags are never reset. init builds new servers for every test, so each test
    // starts with both false.
    bool FSlowArrived = false;
    bool FReleased = false;
    // The most recent /echo request, replaced by each new one.
    httplib::Request FLast;
};

// Copies with the explicit length, so bytes after an embedded zero in an echoed body take part in
// the comparison.
QByteArray toBytes(const std::string &text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// A reference server over HTTPS with that certificate, on that port (0: any); null when it could
// not start.
std::unique_ptr<RefServer::ReferenceServer> StartHttps(const RefServer::CertificateFiles &files,
                                                       quint16 port = 0)
{
    RefServer::Settings settings;
    settings.Https = true;
    settings.Port = port;
    settings.CertificatePath = files.CertificatePath;
    settings.KeyPath = files.KeyPath;
    // Start reports failure through the error text. The text is logged before null is returned, so
    // the caller's QVERIFY(server) fails with the cause visible.
    auto server = std::make_unique<RefServer::ReferenceServer>(settings);
    QString error;
    if (!server->Start(&error)) {
        qWarning("%s", qPrintable(error));
        return nullptr;
    }
    return server;
}

} // namespace

// Tests the client against the misbehaving pages and against the reference server. The
// certificates are made once for the whole run, while init and cleanup give every test function
// and data row new MisbehavingServers.
class TestHttpClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void decodesTheNamedCharset_data();
    void decodesTheNamedCharset();
    void statusCodeAndText_data();
    void statusCodeAndText();
    void ownCertificateIsPinnedOnFirstUse();
    void rootsVouchWhateverThePin();
    void sendsAgentHeadersAndBody();
    void credentialsOnlyOnChallenge_data();
    void credentialsOnlyOnChallenge();
    void unauthorisedWithoutChallenge();
    void noAnswer_data();
    void noAnswer();
    void silentServerTimesOut();
    void slowAndEndlessAnswersEnd_data();
    void slowAndEndlessAnswersEnd();
    void cancelEndsTheRequest();

private:
    std::unique_ptr<MisbehavingServer> FHttp;
    // Serves the same pages over TLS with FCertificate.
    std::unique_ptr<MisbehavingServer> FHttps;
    // The temporary folders remove the certificate files when the test object goes away. The paths
    // held in the CertificateFiles members are valid only for that long.
    QTemporaryDir FCertificates;
    RefServer::CertificateFiles FCertificate;
    // A second certificate of its own, with another key, and one issued by an authority.
    QTemporaryDir FOtherCertificates;
    RefServer::CertificateFiles FOtherCertificate;
    QTemporaryDir FIssuedCertificates;
    RefServer::CertificateFiles FIssuedCertificate;
    // Path of the authority's certificate. rootsVouchWhateverThePin hands it to the client as its
    // CA file.
    QString FAuthority;
};

// Makes two unrelated self-signed certificates and one issued by a new authority. A failure in
// initTestCase makes QTest skip every test function.
void TestHttpClient::initTestCase()
{
    QString error;
    QVERIFY2(RefServer::MakeSelfSignedCertificate(FCertificates.path(), &FCertificate, &error),
             qPrintable(error));
    QVERIFY2(
        RefServer::MakeSelfSignedCertificate(FOtherCertificates.path(), &FOtherCertificate, &error),
        qPrintable(error));
    QVERIFY2(RefServer::MakeCertificateFromNewAuthority(FIssuedCertificates.path(),
                                                        &FIssuedCertificate, &FAuthority, &error),
             qPrintable(error));
}

// Runs before each test function and each data row, so flags and the last echoed request never
// carry over. The SSLServer takes its file paths as local 8-bit strings.
void TestHttpClient::init()
{
    FHttp = std::make_unique<MisbehavingServer>(std::make_unique<httplib::Server>());
    FHttps = std::make_unique<MisbehavingServer>(
        std::make_unique<httplib::SSLServer>(FCertificate.CertificatePath.toLocal8Bit().constData(),
                                             FCertificate.KeyPath.toLocal8Bit().constData()));
}

// Destroying a server releases any /slow handler, stops it and joins its thread before the next
// test begins.
void TestHttpClient::cleanup()
{
    FHttps.reset();
    FHttp.reset();
}

// Covers no charset at all, case variants of a name, UTF-16 with and without an explicit byte
// order, and a quoted name. Every row must decode to Greeting.
void TestHttpClient::decodesTheNamedCharset_data()
{
    QTest::addColumn<QString>("charset");
    QTest::newRow("none: UTF-8") << QString();
    QTest::newRow("utf-8") << u"utf-8"_s;
    QTest::newRow("UTF-16LE, as the configuration comes") << u"UTF-16LE"_s;
    QTest::newRow("utf-16 with byte-order mark") << u"utf-16"_s;
    QTest::newRow("utf-16be") << u"utf-16be"_s;
    QTest::newRow("quoted") << u"\"utf-16le\""_s;
}

void TestHttpClient::decodesTheNamedCharset()
{
    QFETCH(QString, charset);
    THttpClient client;
    // With no charset there is no query, so the server sends plain "text/plain" and the client
    // must fall back to UTF-8.
    const QString query = charset.isEmpty() ? QString() : u"?charset="_s + charset;
    const THttpResponse response = client.Get(FHttp->Address(false) + u"/text"_s + query);
    QVERIFY2(response.Answered, qPrintable(response.ErrorMessage));
    QCOMPARE(response.StatusCode, 200);
    QCOMPARE(response.Text(), Greeting);
}

void TestHttpClient::statusCodeAndText_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("200") << 200 << u"OK"_s;
    QTest::newRow("404") << 404 << u"Not Found"_s;
    QTest::newRow("500") << 500 << u"Internal Server Error"_s;
    QTest::newRow("503") << 503 << u"Service Unavailable"_s;
}

// The reason phrase comes from the status line, not the body. Error statuses still deliver their
// body, as the "status page" check shows.
void TestHttpClient::statusCodeAndText()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    THttpClient client;
    const THttpResponse response =
        client.Get(FHttp->Address(false) + u"/status?code="_s + QString::number(code));
    QVERIFY(response.Answered);
    QCOMPARE(response.StatusCode, code);
    QCOMPARE(response.StatusText, text);
    QCOMPARE(response.Body, QByteArray("status page"));
}

// Walks trust on first use end to end. The first contact keeps the key, and the second contact
// finds it pinned. A new certificate at the same origin is refused before any request reaches it,
// and pinning the new key makes it trusted.
void TestHttpClient::ownCertificateIsPinnedOnFirstUse()
{
    std::unique_ptr<RefServer::ReferenceServer> server = StartHttps(FCertificate);
    QVERIFY(server);
    // For an address without a path, the origin is the address itself: scheme, host and port.
    const QString origin = ServerOrigin(server->Address());
    QCOMPARE(origin, server->Address());
    const QString page = server->Address() + u"/auth.login.html"_s;

    // A certificate of the server's own is accepted the first time, and its key kept.
    THttpClient client;
    THttpResponse response = client.Get(page);
    QVERIFY2(response.Answered, qPrintable(response.ErrorMessage));
    QCOMPARE(response.StatusCode, 200);
    QCOMPARE(response.ServerKey.Verdict, TServerKeySeen::kvFirstUse);
    QCOMPARE(response.ServerKey.Origin, origin);
    const QByteArray firstKey = response.ServerKey.Key;
    // The kept key is base64 text that decodes to exactly 32 bytes.
    QCOMPARE(QByteArray::fromBase64(firstKey).size(), 32);
    QCOMPARE(client.Trust().FirstUseKeys(), (QHash<QString, QByteArray>{{origin, firstKey}}));
    response = client.Get(page);
    QCOMPARE(response.ServerKey.Verdict, TServerKeySeen::kvPinned);

    // The same address with another certificate, as a man in the middle would present it.
    const quint16 port = server->Port();
    // The old server is stopped before the new one binds the same port. The origin stays identical
    // and only the key differs.
    server.reset();
    server = StartHttps(FOtherCertificate, port);
    QVERIFY(server);
    THttpClient pinned;
    pinned.Trust().setPins({{origin, firstKey}});
    // Both the client that learned the key on first use and a new client given it as a configured
    // pin must refuse.
    for (THttpClient *used : {&client, &pinned}) {
        response = used->Get(page);
        QVERIFY(!response.Answered);
        QCOMPARE(response.ErrorMessage, ServerKeyChangedMessage());
        // The message starts with this fixed sentence, so callers can show it as is.
        QVERIFY(response.ErrorMessage.startsWith(u"The server's certificate has changed."_s));
        QCOMPARE(response.ServerKey.Verdict, TServerKeySeen::kvChanged);
        QVERIFY(!response.ServerKey.Key.isEmpty() && response.ServerKey.Key != firstKey);
    }
    // Nothing of the request reached that server.
    QVERIFY(server->Requests().isEmpty());

    // Once the new key is the pin, it is trusted.
    THttpClient accepted;
    // response still holds the last loop iteration's ServerKey, which is the key the replacing
    // server presented.
    accepted.Trust().setPins({{origin, response.ServerKey.Key}});
    response = accepted.Get(page);
    QVERIFY2(response.Answered, qPrintable(response.ErrorMessage));
    QCOMPARE(response.ServerKey.Verdict, TServerKeySeen::kvPinned);
    // A key supplied as a pin is not reported again as a first-use key.
    QVERIFY(accepted.Trust().FirstUseKeys().isEmpty());
}

// A certificate that chains to a configured authority is verified whatever the pin says, even a
// pin the server never had. Without that authority, the same certificate falls back to the pin
// check and fails it.
void TestHttpClient::rootsVouchWhateverThePin()
{
    std::unique_ptr<RefServer::ReferenceServer> server = StartHttps(FIssuedCertificate);
    QVERIFY(server);
    const QString origin = ServerOrigin(server->Address());
    THttpClient client;
    client.Trust().setCaFile(FAuthority);
    client.Trust().setPins({{origin, QByteArray("a key the server never had")}});
    const THttpResponse response = client.Get(server->Address() + u"/auth.login.html"_s);
    QVERIFY2(response.Answered, qPrintable(response.ErrorMessage));
    QCOMPARE(response.ServerKey.Verdict, TServerKeySeen::kvVerified);
    // Verification through the roots records no first-use key.
    QVERIFY(client.Trust().FirstUseKeys().isEmpty());

    // Without that authority among the roots the same certificate is one of its own.
    THttpClient untrusting;
    // Copies the bogus pin. The server's real key differs from it, so the verdict is kvChanged.
    untrusting.Trust().setPins(client.Trust().Pins());
    QCOMPARE(untrusting.Get(server->Address() + u"/auth.login.html"_s).ServerKey.Verdict,
             TServerKeySeen::kvChanged);
}

// Checks that the client sends its agent, its headers and a raw body as given.
void TestHttpClient::sendsAgentHeadersAndBody()
{
    THttpClient client;
    client.setUserAgent(u"Mozilla/3.0 (compatible; oxlet Library)"_s);
    // The same header is set twice with different case. The test expects the later value to
    // replace the earlier one, so exactly one Content-Type arrives.
    client.setHeader("Content-Type", "text/html;");
    client.setHeader("content-type", "text/plain");
    client.setHeader("Accept", "text/html;");
    // The length is given explicitly, so the body keeps a byte above 0x7F and the bytes after the
    // embedded zero. The echo comparison shows both were sent unaltered.
    const QByteArray body("[Header]\r\nComment=Caf\xe9\r\n\0tail", 30);
    const THttpResponse response = client.Post(FHttp->Address(false) + u"/echo"_s, body);
    QVERIFY(response.Answered);
    const httplib::Request seen = FHttp->Last();
    QCOMPARE(toBytes(seen.method), QByteArray("POST"));
    QCOMPARE(toBytes(seen.get_header_value("User-Agent")),
             QByteArray("Mozilla/3.0 (compatible; oxlet Library)"));
    QCOMPARE(toBytes(seen.get_header_value("Content-Type")), QByteArray("text/plain"));
    QCOMPARE(seen.get_header_value_count("Content-Type"), size_t(1));
    QCOMPARE(toBytes(seen.get_header_value("Accept")), QByteArray("text/html;"));
    QCOMPARE(toBytes(seen.body), body);
    // No credentials were set, so no Authorization header may be sent.
    QVERIFY(!seen.has_header("Authorization"));
}

// Basic over plain HTTP must go unanswered. Digest over HTTP and both schemes over HTTPS are
// answered with the matching scheme prefix.
void TestHttpClient::credentialsOnlyOnChallenge_data()
{
    QTest::addColumn<RefServer::AuthScheme>("scheme");
    QTest::addColumn<bool>("https");
    QTest::addColumn<QByteArray>("answerPrefix"); // empty: the challenge is not answered
    QTest::newRow("basic over plain http: not answered")
        << RefServer::AuthScheme::Basic << false << QByteArray();
    QTest::newRow("digest") << RefServer::AuthScheme::Digest << false << QByteArray("Digest ");
    QTest::newRow("basic over https")
        << RefServer::AuthScheme::Basic << true << QByteArray("Basic ");
    QTest::newRow("digest over https")
        << RefServer::AuthScheme::Digest << true << QByteArray("Digest ");
}

// Runs the reference server with the scheme from the row and checks what the client sends on the
// challenge. It then checks a wrong password and a client without credentials.
void TestHttpClient::credentialsOnlyOnChallenge()
{
    QFETCH(RefServer::AuthScheme, scheme);
    QFETCH(bool, https);
    QFETCH(QByteArray, answerPrefix);
    RefServer::Settings settings;
    settings.Https = https;
    settings.CertificatePath = FCertificate.CertificatePath;
    settings.KeyPath = FCertificate.KeyPath;
    RefServer::ReferenceServer server(settings);
    QString error;
    QVERIFY2(server.Start(&error), qPrintable(error));
    server.SetConfigurationText(u"[Appliance]\nCompany=Test Hospital\n"_s);
    // From here on, download and upload ask for these credentials with the row's scheme.
    server.SetCredentials(scheme, u"jane doe"_s, u"s3cret"_s);

    // Escapes in the address stay escapes in the answer to the challenge.
    const QString target = u"/sync.htm?type=ini&os=Debian%20GNU/Linux%2012%20(x)&q=100%25"_s;
    THttpClient client;
    client.setCredentials(u"jane doe"_s, u"s3cret"_s);
    const THttpResponse response = client.Get(server.Address() + target);
    QVERIFY2(response.Answered, qPrintable(response.ErrorMessage));
    // An empty prefix marks the Basic-over-HTTP row. The client returns the 401 with BasicRefused
    // set, and the server records a single request without Authorization.
    if (answerPrefix.isEmpty()) {
        // The password would travel in clear: the client says so and sends nothing.
        QCOMPARE(response.StatusCode, 401);
        QVERIFY(response.BasicRefused);
        const auto requests = server.Requests();
        QCOMPARE(requests.size(), 1);
        QVERIFY(requests[0].Authorization.isEmpty());
        return;
    }
    QVERIFY(!response.BasicRefused);
    QCOMPARE(response.StatusCode, 200);
    QVERIFY(response.Text().startsWith(u"[Appliance]"_s));

    // Exactly two download requests: the first goes without credentials and is challenged with
    // 401, the second carries the answer.
    const auto requests = server.Requests(RefServer::Endpoint::ConfigurationDownload);
    QCOMPARE(requests.size(), 2);
    QVERIFY(requests[0].Authorization.isEmpty());
    QCOMPARE(requests[0].Status, 401);
    QVERIFY(requests[1].Authorization.startsWith(answerPrefix));
    QCOMPARE(requests[1].Path + '?' + requests[1].Query, target.toLatin1());

    // The server refuses a wrong password with status 200 and a body starting "result=0", not a
    // second 401, so the client reports it as answered.
    THttpClient wrong;
    wrong.setCredentials(u"jane doe"_s, u"guess"_s);
    const THttpResponse refused = wrong.Get(server.Address() + u"/sync.htm?type=ini"_s);
    QVERIFY(refused.Answered);
    QVERIFY(refused.Text().startsWith(u"result=0"_s));

    // Without credentials, the client returns the 401 challenge itself as the answer.
    THttpClient anonymous;
    const THttpResponse challenged = anonymous.Get(server.Address() + u"/sync.htm?type=ini"_s);
    QVERIFY(challenged.Answered);
    QCOMPARE(challenged.StatusCode, 401);
    QCOMPARE(challenged.StatusText, u"Unauthorized"_s);
}

// /status sends 401 with no WWW-Authenticate header. The client has nothing to answer, so it
// returns the 401 despite holding credentials.
void TestHttpClient::unauthorisedWithoutChallenge()
{
    THttpClient client;
    client.setCredentials(u"jane"_s, u"s3cret"_s);
    const THttpResponse response = client.Get(FHttp->Address(false) + u"/status?code=401"_s);
    QVERIFY(response.Answered);
    QCOMPARE(response.StatusCode, 401);
    QCOMPARE(response.StatusText, u"Unauthorized"_s);
}

// Each row must end without an answer. The message column is matched as a substring, so only a
// stable part of the text is required.
void TestHttpClient::noAnswer_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("address"); // when set, replaces the server's
    QTest::addColumn<qint64>("maxBody");
    QTest::addColumn<QString>("message"); // part of the error message
    QTest::newRow("closed mid-answer")
        << u"/cut"_s << QString() << qint64(1 << 20) << u"transfer closed"_s;
    QTest::newRow("larger than allowed")
        << u"/huge"_s << QString() << qint64(1000) << u"The answer is larger than 1000 bytes."_s;
    // Port 1 on loopback is expected to have no listener, so the connection is refused.
    QTest::newRow("refused") << u"/text"_s << u"http://127.0.0.1:1"_s << qint64(1 << 20)
                             << u"connect"_s;
    // "tls" is a marker that noAnswer replaces with an https address on the plain server's port.
    QTest::newRow("TLS with a plain server")
        << u"/text"_s << u"tls"_s << qint64(1 << 20) << u"SSL"_s;
    QTest::newRow("malformed address")
        << u"/text"_s << u"http://exa mple[/"_s << qint64(1 << 20) << u"URL"_s;
    QTest::newRow("another scheme")
        << u"/text"_s << u"file:///etc"_s << qint64(1 << 20) << u"file"_s;
    // The .invalid domain is reserved and never resolves.
    QTest::newRow("unknown host") << u"/text"_s << u"http://host.invalid"_s << qint64(1 << 20)
                                  << u"resolve"_s;
}

void TestHttpClient::noAnswer()
{
    QFETCH(QString, page);
    QFETCH(QString, address);
    QFETCH(qint64, maxBody);
    QFETCH(QString, message);
    if (address == u"tls")
        address = u"https://127.0.0.1:"_s + FHttp->Address(false).section(u':', 2);
    else if (address.isEmpty())
        address = FHttp->Address(false);
    THttpClient client;
    // Short limits keep the rows that fail by waiting within a few seconds.
    client.setConnectTimeout(2000);
    client.setResponseTimeout(2000);
    client.setMaxBodySize(maxBody);
    const THttpResponse response = client.Get(address + page);
    // On failure nothing of the exchange is kept. Even /cut, where 18 bytes arrived, must leave
    // the status at 0 and the text and body empty.
    QVERIFY(!response.Answered);
    QVERIFY2(response.ErrorMessage.contains(message), qPrintable(response.ErrorMessage));
    QCOMPARE(response.StatusCode, 0);
    QVERIFY(response.StatusText.isEmpty());
    QVERIFY(response.Body.isEmpty());
}

// A 200 ms silence limit meets /slow, which never answers. WaitForSlowRequest then confirms the
// request did reach the server, so the failure came from the silence and not from the connection.
void TestHttpClient::silentServerTimesOut()
{
    THttpClient client;
    client.setResponseTimeout(200);
    const THttpResponse response = client.Get(FHttp->Address(false) + u"/slow"_s);
    QVERIFY(!response.Answered);
    QCOMPARE(response.ErrorMessage, u"No answer within 200 ms."_s);
    QVERIFY(FHttp->WaitForSlowRequest());
}

// Covers a trickle below the speed floor, a trickle and an endless body past the total time, and
// an endless body fetched for headers only. The last row must end with status 200 and an empty
// body.
void TestHttpClient::slowAndEndlessAnswersEnd_data()
{
    using RefServer::Failure;
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<int>("pauseMSecs");
    // Each row sets to 0 the limit it is not testing.
    QTest::addColumn<qint64>("minBytes"); // in a window of one second
    QTest::addColumn<int>("totalMSecs");
    QTest::addColumn<bool>("headersOnly");
    QTest::addColumn<QString>("message"); // empty: answered with status 200
    QTest::newRow("trickling under the floor on speed")
        << Failure::Trickle << 50 << qint64(1000) << 0 << false
        << u"The answer came too slowly: less than 1000 bytes in 1 s."_s;
    QTest::newRow("trickling past the ceiling on time")
        << Failure::Trickle << 1 << qint64(0) << 500 << false
        << u"No complete answer within 500 ms."_s;
    QTest::newRow("endless body past the ceiling on time")
        << Failure::Endless << 1 << qint64(0) << 500 << false
        << u"No complete answer within 500 ms."_s;
    QTest::newRow("endless body, headers only")
        << Failure::Endless << 50 << qint64(0) << 0 << true << QString();
}

void TestHttpClient::slowAndEndlessAnswersEnd()
{
    QFETCH(RefServer::Failure, failure);
    QFETCH(int, pauseMSecs);
    QFETCH(qint64, minBytes);
    QFETCH(int, totalMSecs);
    QFETCH(bool, headersOnly);
    QFETCH(QString, message);
    RefServer::ReferenceServer server;
    QString error;
    QVERIFY2(server.Start(&error), qPrintable(error));
    // Long enough that a trickle of it outlasts every limit.
    server.SetConfigurationText(QString(u"[Appliance]\nCompany=Test Hospital\n"_s).repeated(1000));
    server.SetFailure(RefServer::Endpoint::ConfigurationDownload, failure);
    server.SetPauseMSecs(pauseMSecs);

    THttpClient client;
    // Each byte comes well within the silence allowed: only the new limits can end the request.
    client.setResponseTimeout(60000);
    // The speed floor is measured over a one-second window, which matches the "in 1 s" of the
    // expected message.
    client.setLowSpeedLimit(minBytes, 1);
    client.setTotalTimeout(totalMSecs);
    client.setHeadersOnly(headersOnly);
    const THttpResponse response = client.Get(server.Address() + u"/sync.htm?type=ini"_s);
    if (message.isEmpty()) {
        QVERIFY2(response.Answered, qPrintable(response.ErrorMessage));
        QCOMPARE(response.StatusCode, 200);
        // With headers only, the client stops at the headers, so the endless body never arrives.
        QVERIFY(response.Body.isEmpty());
        return;
    }
    QVERIFY(!response.Answered);
    QCOMPARE(response.ErrorMessage, message);
}

// A second thread waits until /slow has arrived and then raises the flag. Get, blocked on the test
// thread, must notice it and return with the cancellation message.
void TestHttpClient::cancelEndsTheRequest()
{
    std::atomic<bool> cancel{false};
    THttpClient client;
    client.setResponseTimeout(60000);
    client.setCancelFlag(&cancel);
    std::thread canceller([&] {
        if (FHttp->WaitForSlowRequest())
            cancel = true;
    });
    const THttpResponse response = client.Get(FHttp->Address(false) + u"/slow"_s);
    // Joined before the checks, so the thread has finished with the shared flag and server.
    canceller.join();
    QVERIFY(!response.Answered);
    QCOMPARE(response.ErrorMessage, u"The request was cancelled."_s);
}

// Runs the tests under QCoreApplication. The .moc include is needed because the Q_OBJECT class is
// declared in this file.
QTEST_GUILESS_MAIN(TestHttpClient)
#include "tst_httpclient.moc"
