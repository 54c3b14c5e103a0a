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

Q_DECLARE_METATYPE(RefServer::AuthScheme)

namespace {

const QString Greeting = u"Grüße, Zoë – 5 €"_s;

// A loopback server whose pages each show one behaviour.
class MisbehavingServer
{
public:
    explicit MisbehavingServer(std::unique_ptr<httplib::Server> server) : FServer(std::move(server))
    {
        httplib::Server &http = *FServer;
        http.Get("/text", [](const httplib::Request &req, httplib::Response &res) {
            const std::string charset = req.get_param_value("charset");
            QByteArray body = Greeting.toUtf8();
            std::string type = "text/plain";
            if (!charset.empty()) {
                type += "; charset=" + charset;
                QStringEncoder encoder(charset.c_str(), QStringEncoder::Flag::WriteBom);
                if (encoder.isValid())
                    body = encoder.encode(Greeting);
            }
            res.set_content(body.constData(), static_cast<size_t>(body.size()), type);
        });
        http.Get("/status", [](const httplib::Request &req, httplib::Response &res) {
            res.status = std::stoi(req.get_param_value("code"));
            res.set_content("status page", "text/plain");
        });
        http.Get("/slow", [this](const httplib::Request &, httplib::Response &res) {
            std::unique_lock lock(FMutex);
            FSlowArrived = true;
            FChanged.notify_all();
            FChanged.wait(lock, [this] { return FReleased; });
            res.set_content("late", "text/plain");
        });
        http.Get("/cut", [](const httplib::Request &, httplib::Response &res) {
            res.set_content_provider(1000, "text/plain",
                                     [](size_t offset, size_t, httplib::DataSink &sink) {
                                         if (offset == 0)
                                             sink.write("only the beginning", 18);
                                         return offset == 0;
                                     });
        });
        http.Get("/huge", [](const httplib::Request &, httplib::Response &res) {
            res.set_content(std::string(100000, 'x'), "text/plain");
        });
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
        FPort = http.bind_to_any_port("127.0.0.1");
        FThread = std::thread([this] { FServer->listen_after_bind(); });
        while (!FServer->is_running())
            std::this_thread::yield();
    }

    ~MisbehavingServer()
    {
        Release();
        FServer->stop();
        FThread.join();
    }

    QString Address(bool https) const
    {
        return (https ? u"https://127.0.0.1:"_s : u"http://127.0.0.1:"_s) + QString::number(FPort);
    }
    httplib::Request Last() const
    {
        const std::lock_guard lock(FMutex);
        return FLast;
    }
    bool WaitForSlowRequest()
    {
        std::unique_lock lock(FMutex);
        return FChanged.wait_for(lock, std::chrono::seconds(10), [this] { return FSlowArrived; });
    }
    void Release()
    {
        {
            const std::lock_guard lock(FMutex);
            FReleased = true;
        }
        FChanged.notify_all();
    }

private:
    std::unique_ptr<httplib::Server> FServer;
    int FPort = 0;
    std::thread FThread;
    mutable std::mutex FMutex;
    std::condition_variable FChanged;
    bool FSlowArrived = false;
    bool FReleased = false;
    httplib::Request FLast;
};

QByteArray toBytes(const std::string &text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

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
    void anyCertificateIsAccepted();
    void sendsAgentHeadersAndBody();
    void credentialsOnlyOnChallenge_data();
    void credentialsOnlyOnChallenge();
    void unauthorisedWithoutChallenge();
    void noAnswer_data();
    void noAnswer();
    void silentServerTimesOut();
    void cancelEndsTheRequest();

private:
    std::unique_ptr<MisbehavingServer> FHttp;
    std::unique_ptr<MisbehavingServer> FHttps;
    QTemporaryDir FCertificates;
    RefServer::CertificateFiles FCertificate;
};

void TestHttpClient::initTestCase()
{
    QString error;
    QVERIFY2(RefServer::MakeSelfSignedCertificate(FCertificates.path(), &FCertificate, &error),
             qPrintable(error));
}

void TestHttpClient::init()
{
    FHttp = std::make_unique<MisbehavingServer>(std::make_unique<httplib::Server>());
    FHttps = std::make_unique<MisbehavingServer>(
        std::make_unique<httplib::SSLServer>(FCertificate.CertificatePath.toLocal8Bit().constData(),
                                             FCertificate.KeyPath.toLocal8Bit().constData()));
}

void TestHttpClient::cleanup()
{
    FHttps.reset();
    FHttp.reset();
}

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

void TestHttpClient::anyCertificateIsAccepted()
{
    THttpClient client;
    const THttpResponse response = client.Get(FHttps->Address(true) + u"/text?charset=utf-8"_s);
    QVERIFY2(response.Answered, qPrintable(response.ErrorMessage));
    QCOMPARE(response.StatusCode, 200);
    QCOMPARE(response.Text(), Greeting);
}

void TestHttpClient::sendsAgentHeadersAndBody()
{
    THttpClient client;
    client.setUserAgent(u"Mozilla/3.0 (compatible; oxlet Library)"_s);
    client.setHeader("Content-Type", "text/html;");
    client.setHeader("content-type", "text/plain");
    client.setHeader("Accept", "text/html;");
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
    QVERIFY(!seen.has_header("Authorization"));
}

void TestHttpClient::credentialsOnlyOnChallenge_data()
{
    QTest::addColumn<RefServer::AuthScheme>("scheme");
    QTest::addColumn<bool>("https");
    QTest::addColumn<QByteArray>("answerPrefix");
    QTest::newRow("basic") << RefServer::AuthScheme::Basic << false << QByteArray("Basic ");
    QTest::newRow("digest") << RefServer::AuthScheme::Digest << false << QByteArray("Digest ");
    QTest::newRow("basic over https")
        << RefServer::AuthScheme::Basic << true << QByteArray("Basic ");
    QTest::newRow("digest over https")
        << RefServer::AuthScheme::Digest << true << QByteArray("Digest ");
}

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
    server.SetCredentials(scheme, u"jane doe"_s, u"s3cret"_s);

    // Escapes in the address stay escapes in the answer to the challenge.
    const QString target = u"/sync.htm?type=ini&os=Debian%20GNU/Linux%2012%20(x)&q=100%25"_s;
    THttpClient client;
    client.setCredentials(u"jane doe"_s, u"s3cret"_s);
    const THttpResponse response = client.Get(server.Address() + target);
    QVERIFY2(response.Answered, qPrintable(response.ErrorMessage));
    QCOMPARE(response.StatusCode, 200);
    QVERIFY(response.Text().startsWith(u"[Appliance]"_s));

    const auto requests = server.Requests(RefServer::Endpoint::ConfigurationDownload);
    QCOMPARE(requests.size(), 2);
    QVERIFY(requests[0].Authorization.isEmpty());
    QCOMPARE(requests[0].Status, 401);
    QVERIFY(requests[1].Authorization.startsWith(answerPrefix));
    QCOMPARE(requests[1].Path + '?' + requests[1].Query, target.toLatin1());

    THttpClient wrong;
    wrong.setCredentials(u"jane doe"_s, u"guess"_s);
    const THttpResponse refused = wrong.Get(server.Address() + u"/sync.htm?type=ini"_s);
    QVERIFY(refused.Answered);
    QVERIFY(refused.Text().startsWith(u"result=0"_s));

    THttpClient anonymous;
    const THttpResponse challenged = anonymous.Get(server.Address() + u"/sync.htm?type=ini"_s);
    QVERIFY(challenged.Answered);
    QCOMPARE(challenged.StatusCode, 401);
    QCOMPARE(challenged.StatusText, u"Unauthorized"_s);
}

void TestHttpClient::unauthorisedWithoutChallenge()
{
    THttpClient client;
    client.setCredentials(u"jane"_s, u"s3cret"_s);
    const THttpResponse response = client.Get(FHttp->Address(false) + u"/status?code=401"_s);
    QVERIFY(response.Answered);
    QCOMPARE(response.StatusCode, 401);
    QCOMPARE(response.StatusText, u"Unauthorized"_s);
}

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
    QTest::newRow("refused") << u"/text"_s << u"http://127.0.0.1:1"_s << qint64(1 << 20)
                             << u"connect"_s;
    QTest::newRow("TLS with a plain server")
        << u"/text"_s << u"tls"_s << qint64(1 << 20) << u"SSL"_s;
    QTest::newRow("malformed address")
        << u"/text"_s << u"http://exa mple[/"_s << qint64(1 << 20) << u"URL"_s;
    QTest::newRow("another scheme")
        << u"/text"_s << u"file:///etc"_s << qint64(1 << 20) << u"file"_s;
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
    client.setConnectTimeout(2000);
    client.setResponseTimeout(2000);
    client.setMaxBodySize(maxBody);
    const THttpResponse response = client.Get(address + page);
    QVERIFY(!response.Answered);
    QVERIFY2(response.ErrorMessage.contains(message), qPrintable(response.ErrorMessage));
    QCOMPARE(response.StatusCode, 0);
    QVERIFY(response.StatusText.isEmpty());
    QVERIFY(response.Body.isEmpty());
}

void TestHttpClient::silentServerTimesOut()
{
    THttpClient client;
    client.setResponseTimeout(200);
    const THttpResponse response = client.Get(FHttp->Address(false) + u"/slow"_s);
    QVERIFY(!response.Answered);
    QCOMPARE(response.ErrorMessage, u"No answer within 200 ms."_s);
    QVERIFY(FHttp->WaitForSlowRequest());
}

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
    canceller.join();
    QVERIFY(!response.Answered);
    QCOMPARE(response.ErrorMessage, u"The request was cancelled."_s);
}

QTEST_GUILESS_MAIN(TestHttpClient)
#include "tst_httpclient.moc"
