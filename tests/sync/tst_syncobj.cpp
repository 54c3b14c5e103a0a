// The connection check against the reference server on loopback: the report of each outcome on
// the UI thread, the placeholder address, one check at a time, and ending while one is under way.
#include "ReferenceServer.h"
#include "ServerKeys.h"
#include "SyncFixture.h"
#include "SyncObj.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include <memory>

using namespace Qt::StringLiterals;
using namespace RefServer;

namespace {

// Collects every call of the completion handler in arrival order: the status, whether it ran on
// the application's main thread, and the sender. A test can then check how many reports came,
// where they were delivered and who sent them.
struct Reports
{
    QList<TconnectionStatus> Received;
    QList<bool> OnUiThread;
    QList<TSyncObj *> Senders;

    // The lambda captures this, so the Reports object must outlive every check that can still
    // report. endingWhileACheckRuns declares it outside the block that owns the TSyncObj for that
    // reason.
    TOnConnectionCheckCompleteHandler Handler()
    {
        return [this](TSyncObj *Sender, const TconnectionStatus &status) {
            Received.append(status);
            // True when the handler runs on the thread that owns the application object, and false
            // when it runs on any other thread.
            OnUiThread.append(QThread::currentThread() == QCoreApplication::instance()->thread());
            Senders.append(Sender);
        };
    }
};

} // namespace

class TestSyncObj : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void reportsEachOutcome_data();
    void reportsEachOutcome();
    void placeholderIsNotConfigured();
    void oneCheckAtATime();
    void nextCheckFromTheHandler();
    void endingWhileACheckRuns();
    void endlessAnswerIsReportedAtItsHeaders();
    void changedServerKeyIsRefused();

private:
    // Starts a reference server that uses FCertificate when https is true. The result is null when
    // the server did not start, which each test checks with QVERIFY before going on.
    std::unique_ptr<ReferenceServer> start(bool https)
    {
        return SyncFixture::StartServer(https, FCertificate);
    }

    // Made once in initTestCase and shared by every server the tests start.
    SyncFixture::Certificate FCertificate;
};

void TestSyncObj::initTestCase()
{
    QVERIFY(FCertificate.Make());
}

void TestSyncObj::reportsEachOutcome_data()
{
    QTest::addColumn<bool>("https");
    QTest::addColumn<int>("status"); // answered by the server; 0: it works; -1: nothing listens
    QTest::addColumn<int>("connected");
    QTest::addColumn<int>("response");
    QTest::addColumn<QString>("message");
    QTest::newRow("200") << false << 0 << int(csOK) << 200 << u"OK"_s;
    QTest::newRow("200 over https") << true << 0 << int(csOK) << 200 << u"OK"_s;
    QTest::newRow("503") << false << 503 << int(csNot_Responding) << 503
                         << u"Service Unavailable"_s;
    QTest::newRow("404 over https")
        << true << 404 << int(csNot_Responding) << 404 << u"Not Found"_s;
    QTest::newRow("401 from the server")
        << false << 401 << int(csNot_Responding) << 401 << u"Unauthorized"_s;
    // For this row the server is stopped before the check, so nothing listens at the address. The
    // report is expected to carry csNot_Responding and the message "No Response".
    QTest::newRow("no response") << false << -1 << int(csNot_Responding) << 401 << u"No Response"_s;
}

void TestSyncObj::reportsEachOutcome()
{
    QFETCH(bool, https);
    QFETCH(int, status);
    QFETCH(int, connected);
    QFETCH(int, response);
    QFETCH(QString, message);
    auto server = start(https);
    QVERIFY(server);
    // The address is read before a possible Stop, so the check still targets the port the server
    // had.
    QString address = server->Address();
    // A positive status makes the connection-check endpoint answer with that code, a negative one
    // stops the server, and 0 leaves it answering normally. For example, the "503" row makes the
    // server answer 503, and the report then carries response 503 with csNot_Responding.
    if (status > 0) {
        server->SetFailure(Endpoint::ConnectionCheck, Failure::Status);
        server->SetStatus(status);
    } else if (status < 0) {
        server->Stop();
    }

    TSyncObj sync;
    Reports reports;
    sync.setOnConnectionCheckCompleteHandler(reports.Handler());
    // A true return means a check started. ConnectionCheckRunning stays true until the handler has
    // been called and is false afterwards.
    QVERIFY(sync.CheckCorvenalConnection(address));
    QVERIFY(sync.ConnectionCheckRunning());
    // QTRY_COMPARE runs the event loop until the report arrives or its timeout passes, so delivery
    // is asynchronous.
    QTRY_COMPARE(reports.Received.size(), 1);
    QVERIFY(!sync.ConnectionCheckRunning());

    const TconnectionStatus &report = reports.Received[0];
    QCOMPARE(int(report.ConnectedStatus), connected);
    QCOMPARE(report.response, response);
    QCOMPARE(report.ErrorMessage, message);
    // The report echoes back unchanged the address that was passed in.
    QCOMPARE(report.Account.HostName, address);
    QVERIFY(reports.OnUiThread[0]);
    QCOMPARE(reports.Senders[0], &sync);
    QCOMPARE(int(sync.ConnectionStatus().ConnectedStatus), connected);

    // The request log is checked only when a server was answering; with status -1 it was stopped
    // and logged nothing.
    if (status >= 0) {
        const QList<ReceivedRequest> seen = server->Requests(Endpoint::ConnectionCheck);
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].Method, QByteArray("GET"));
        QCOMPARE(seen[0].Path, QByteArray("/auth.login.html"));
        QCOMPARE(seen[0].UserAgent, QByteArray("oxlet / oxlet (compatible;)"));
        QCOMPARE(seen[0].ContentType, QByteArray("text/html;"));
        QVERIFY(seen[0].Authorization.isEmpty());
    }
}

// An address with no port is reported as csNot_Configured rather than as a network outcome, yet
// the report still comes through the event loop like any other.
void TestSyncObj::placeholderIsNotConfigured()
{
    TSyncObj sync;
    Reports reports;
    sync.setOnConnectionCheckCompleteHandler(reports.Handler());
    QVERIFY(sync.CheckCorvenalConnection(u"http://127.0.0.1"_s));
    // Reported from the event loop, not inside the call.
    QVERIFY(reports.Received.isEmpty());
    QTRY_COMPARE(reports.Received.size(), 1);
    QCOMPARE(reports.Received[0].ConnectedStatus, csNot_Configured);
    QCOMPARE(reports.Received[0].Account.HostName, u"http://127.0.0.1"_s);
    QVERIFY(reports.OnUiThread[0]);
    // The check is idle again: the next one starts.
    QVERIFY(!sync.ConnectionCheckRunning());
    QVERIFY(sync.CheckCorvenalConnection(u"http://127.0.0.1"_s));
    QTRY_COMPARE(reports.Received.size(), 2);
}

// The server delays its answer by 300 ms, so the first check is still running while the next two
// calls are made. Both calls return false, and the server logs a single request.
void TestSyncObj::oneCheckAtATime()
{
    auto server = start(false);
    QVERIFY(server);
    server->SetFailure(Failure::Delay);
    server->SetDelayMSecs(300);
    TSyncObj sync;
    Reports reports;
    sync.setOnConnectionCheckCompleteHandler(reports.Handler());
    QVERIFY(sync.CheckCorvenalConnection(server->Address()));
    QVERIFY(!sync.CheckCorvenalConnection(server->Address()));
    QVERIFY(!sync.CheckCorvenalConnection(u"http://127.0.0.1"_s));
    QTRY_COMPARE(reports.Received.size(), 1);
    QCOMPARE(reports.Received[0].ConnectedStatus, csOK);
    QCOMPARE(server->Requests(Endpoint::ConnectionCheck).size(), 1);
    // Once the report has been delivered the check is idle again, and a new check is accepted.
    QVERIFY(sync.CheckCorvenalConnection(server->Address()));
    QTRY_COMPARE(reports.Received.size(), 2);
}

// The handler starts the next check through Sender while the previous report is still being
// delivered. Reports 1 and 2 each start another check and report 3 starts none, so the server sees
// three requests.
void TestSyncObj::nextCheckFromTheHandler()
{
    auto server = start(false);
    QVERIFY(server);
    TSyncObj sync;
    int reports = 0;
    sync.setOnConnectionCheckCompleteHandler([&](TSyncObj *Sender, const TconnectionStatus &) {
        if (++reports < 3)
            QVERIFY(Sender->CheckCorvenalConnection(server->Address()));
    });
    QVERIFY(sync.CheckCorvenalConnection(server->Address()));
    QTRY_COMPARE(reports, 3);
    QCOMPARE(server->Requests(Endpoint::ConnectionCheck).size(), 3);
}

// The server holds its answer for 60 s, so the check is still waiting when sync is destroyed at
// the end of the block. WaitForRequests first makes sure the request has reached the server,
// waiting up to 10 s. After processEvents, no report may have been delivered.
void TestSyncObj::endingWhileACheckRuns()
{
    auto server = start(false);
    QVERIFY(server);
    server->SetFailure(Failure::Delay);
    server->SetDelayMSecs(60000);
    Reports reports;
    {
        TSyncObj sync;
        sync.setOnConnectionCheckCompleteHandler(reports.Handler());
        QVERIFY(sync.CheckCorvenalConnection(server->Address()));
        QVERIFY(server->WaitForRequests(Endpoint::ConnectionCheck, 1, 10000));
    }
    QCoreApplication::processEvents();
    QVERIFY(reports.Received.isEmpty());
}

// With an answer whose body never ends, the check is expected to report csOK and 200 as soon as
// the headers arrive.
void TestSyncObj::endlessAnswerIsReportedAtItsHeaders()
{
    auto server = start(false);
    QVERIFY(server);
    server->SetFailure(Endpoint::ConnectionCheck, Failure::Endless);
    TSyncObj sync;
    Reports reports;
    sync.setOnConnectionCheckCompleteHandler(reports.Handler());
    QVERIFY(sync.CheckCorvenalConnection(server->Address()));
    QTRY_COMPARE(reports.Received.size(), 1);
    QCOMPARE(reports.Received[0].ConnectedStatus, csOK);
    QCOMPARE(reports.Received[0].response, 200);
}

// A different key is stored for this address before the check. The check reports csNot_Responding
// with the verdict kvChanged, and the server logs no request at all.
void TestSyncObj::changedServerKeyIsRefused()
{
    // The temporary home keeps the stored key in a private location for this test.
    TestSupport::TempHome home;
    auto server = start(true);
    QVERIFY(server);
    QVERIFY(ServerKeys::Store(server->Address(), "a key this server never had"));
    TSyncObj sync;
    Reports reports;
    sync.setOnConnectionCheckCompleteHandler(reports.Handler());
    QVERIFY(sync.CheckCorvenalConnection(server->Address()));
    QTRY_COMPARE(reports.Received.size(), 1);
    const TconnectionStatus &report = reports.Received[0];
    QCOMPARE(report.ConnectedStatus, csNot_Responding);
    QCOMPARE(report.ErrorMessage, u"No Response"_s);
    QCOMPARE(report.ServerKey.Verdict, TServerKeySeen::kvChanged);
    QCOMPARE(report.ServerKey.Origin, server->Address());
    QVERIFY(server->Requests().isEmpty());
    // A check pins nothing.
    QCOMPARE(ServerKeys::Read().value(server->Address()),
             QByteArray("a key this server never had"));
}

QTEST_GUILESS_MAIN(TestSyncObj)
#include "tst_syncobj.moc"
