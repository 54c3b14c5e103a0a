// The call-home thread against the reference server on loopback, on a clock of the test's own:
// one report at start, none more often than every 15 minutes, what a report carries, when nothing
// is sent, and a prompt end at shutdown, also while a report waits for its answer.
#include "CallHomeThread.h"
#include "ServerKeys.h"
#include "SyncFixture.h"

#include <QDeadlineTimer>
#include <QTest>

#include <atomic>

using namespace Qt::StringLiterals;
using namespace RefServer;
using namespace SyncFixture;

namespace {

// A clock that stands still until the test moves it; read from the call-home thread.
class TestClock
{
public:
    TestClock() : FMSecs(Start().toMSecsSinceEpoch()) {}
    void Reset() { FMSecs = Start().toMSecsSinceEpoch(); }
    void Advance(qint64 msecs) { FMSecs += msecs; }
    std::function<QDateTime()> Function()
    {
        return [this] {
            return QDateTime::fromMSecsSinceEpoch(FMSecs.load());
        };
    }

private:
    std::atomic<qint64> FMSecs;
};

constexpr qint64 Minute = 60 * 1000;

} // namespace

class TestCallHome : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void reportsAtStartThenEveryQuarterHour();
    void reportCarriesTheStatusQuery();
    void nothingSent_data();
    void nothingSent();
    void unreachableServerIsNotRetriedSooner();
    void withoutAuditObject();
    void stopIsPromptWhileIdle();
    void shutdownAbandonsAReportUnderWay();
    void endlessAnswerEndsTheReport();
    void changedServerKeyGetsNothing();

private:
    TCallHomeTiming timing(std::chrono::milliseconds pause = std::chrono::milliseconds(5));
    // Waits until the thread has looked at the clock n more times.
    bool waitForLooks(const TCallHomeThread &thread, int more);

    Environment FEnv;
    TestClock FClock;
};

void TestCallHome::initTestCase()
{
    QVERIFY(FEnv.MakeCertificate());
}

void TestCallHome::init()
{
    FClock.Reset();
    FEnv.Begin();
    QVERIFY(FEnv.Start());
    FEnv.Audit().setCurrentLoggedInUser(u"Jane Doe"_s);
    FEnv.Audit().setAuditor(1);
}

void TestCallHome::cleanup()
{
    FEnv.End();
}

TCallHomeTiming TestCallHome::timing(std::chrono::milliseconds pause)
{
    TCallHomeTiming result;
    result.Clock = FClock.Function();
    result.Pause = pause;
    return result;
}

bool TestCallHome::waitForLooks(const TCallHomeThread &thread, int more)
{
    const int target = thread.ClockLooks() + more;
    const QDeadlineTimer deadline(10000);
    while (thread.ClockLooks() < target && !deadline.hasExpired())
        QTest::qWait(5);
    return thread.ClockLooks() >= target;
}

void TestCallHome::reportsAtStartThenEveryQuarterHour()
{
    TCallHomeThread thread(&FEnv.Audit(), timing());
    QTRY_COMPARE(thread.Reports(), 1);
    QCOMPARE(FEnv.Server().Requests(Endpoint::CallHome).size(), 1);
    QCOMPARE(thread.LastUpdate(), DateTimeToFloat(Start()));

    FClock.Advance(14 * Minute);
    QVERIFY(waitForLooks(thread, 5));
    FClock.Advance(Minute); // exactly 15 minutes: not yet later than the interval
    QVERIFY(waitForLooks(thread, 5));
    QCOMPARE(FEnv.Server().Requests(Endpoint::CallHome).size(), 1);

    FClock.Advance(1000);
    QTRY_COMPARE(thread.Reports(), 2);
    QCOMPARE(FEnv.Server().Requests(Endpoint::CallHome).size(), 2);
    QVERIFY(waitForLooks(thread, 5));
    QCOMPARE(FEnv.Server().Requests(Endpoint::CallHome).size(), 2);
    QCOMPARE(thread.Reports(), 2);
}

void TestCallHome::reportCarriesTheStatusQuery()
{
    TCallHomeThread thread(&FEnv.Audit(), timing());
    QTRY_COMPARE(FEnv.Server().Requests(Endpoint::CallHome).size(), 1);
    const ReceivedRequest report = FEnv.Server().Requests(Endpoint::CallHome)[0];
    QCOMPARE(report.Method, QByteArray("POST"));
    QCOMPARE(report.Path, QByteArray("/nubostate.htm"));
    QCOMPARE(report.UserAgent, QByteArray("Mozilla/3.0 (compatible; oxlet Library)"));
    QCOMPARE(report.ContentType, QByteArray("application/x-www-form-urlencoded; charset=UTF-8"));
    QVERIFY(report.Body.isEmpty());
    QVERIFY(report.Authorization.isEmpty());
    QCOMPARE(
        QueryKeys(report.Query),
        QStringList({u"time"_s, u"mac"_s, u"device"_s, u"audits"_s, u"lastauditor"_s, u"lastpcid"_s,
                     u"version"_s, u"os"_s, u"lat"_s, u"long"_s, u"platform"_s, u"username"_s,
                     u"machinename"_s, u"arch"_s, u"fileformat"_s, u"auditinterface"_s}));
    // The whole address is lower-cased after encoding, escapes included.
    QCOMPARE(report.Query, report.Query.toLower());
    QVERIFY(report.Query.contains("&username=jane%20doe&"));
    QVERIFY(report.Query.contains("&lastauditor=102&"));
    QVERIFY(report.Query.contains("&audits=0&"));
}

void TestCallHome::nothingSent_data()
{
    QTest::addColumn<QString>("address"); // "server": the reference server's
    QTest::addColumn<int>("method");
    QTest::newRow("placeholder address") << u"http://127.0.0.1"_s << int(smVeltrane);
    QTest::newRow("e-mail sync") << u"server"_s << int(smEmail);
    QTest::newRow("standalone") << u"server"_s << int(smStandalone);
}

void TestCallHome::nothingSent()
{
    QFETCH(QString, address);
    QFETCH(int, method);
    FEnv.Audit().setAccount(
        {address == u"server" ? FEnv.Server().Address() : address, TSyncMethod(method), dtDesktop});
    TCallHomeThread thread(&FEnv.Audit(), timing());
    QTRY_COMPARE(thread.Reports(), 1);
    QCOMPARE(thread.LastUpdate(), DateTimeToFloat(Start()));
    // The rhythm goes on; still nothing is sent.
    FClock.Advance(16 * Minute);
    QTRY_COMPARE(thread.Reports(), 2);
    QCOMPARE(thread.LastUpdate(), DateTimeToFloat(Start().addSecs(16 * 60)));
    QVERIFY(FEnv.Server().Requests().isEmpty());
}

void TestCallHome::unreachableServerIsNotRetriedSooner()
{
    FEnv.Server().Stop();
    TCallHomeThread thread(&FEnv.Audit(), timing());
    QTRY_COMPARE(thread.Reports(), 1);
    QVERIFY(waitForLooks(thread, 20));
    FClock.Advance(10 * Minute);
    QVERIFY(waitForLooks(thread, 20));
    QCOMPARE(thread.Reports(), 1);
    FClock.Advance(6 * Minute);
    QTRY_COMPARE(thread.Reports(), 2);
}

void TestCallHome::withoutAuditObject()
{
    TCallHomeThread thread(nullptr, timing());
    QTRY_COMPARE(thread.Reports(), 1);
    QVERIFY(waitForLooks(thread, 3));
    QVERIFY(FEnv.Server().Requests().isEmpty());
}

void TestCallHome::stopIsPromptWhileIdle()
{
    // A pause far longer than the test may wait: only the stop request ends it.
    TCallHomeThread thread(&FEnv.Audit(), timing(std::chrono::hours(1)));
    QTRY_COMPARE(FEnv.Server().Requests(Endpoint::CallHome).size(), 1);
    QTRY_COMPARE(thread.ClockLooks(), 1);
    thread.Stop();
    QVERIFY(thread.WaitForEnd(10000));
}

void TestCallHome::shutdownAbandonsAReportUnderWay()
{
    // A server that answers only long after the program has been closed.
    FEnv.Server().SetFailure(Endpoint::CallHome, Failure::Delay);
    FEnv.Server().SetDelayMSecs(120000);
    {
        TCallHomeThread thread(&FEnv.Audit(), timing());
        // The report's values are read on this thread: the event loop runs until it is sent.
        QTRY_COMPARE(FEnv.Server().Requests(Endpoint::CallHome).size(), 1);
        QCOMPARE(FEnv.Server().Requests(Endpoint::CallHome)[0].Status, 0);
    }
    // The thread ended without waiting for the answer, which is still to come.
    const QList<ReceivedRequest> reports = FEnv.Server().Requests(Endpoint::CallHome);
    QCOMPARE(reports.size(), 1);
    QCOMPARE(reports[0].Status, 0);
}

void TestCallHome::endlessAnswerEndsTheReport()
{
    FEnv.Server().SetFailure(Endpoint::CallHome, Failure::Endless);
    TCallHomeThread thread(&FEnv.Audit(), timing());
    QTRY_COMPARE(thread.Reports(), 1);
    QCOMPARE(FEnv.Server().Requests(Endpoint::CallHome).size(), 1);
}

void TestCallHome::changedServerKeyGetsNothing()
{
    const std::unique_ptr<ReferenceServer> https = StartServer(true, FEnv.Certificates());
    QVERIFY(https);
    FEnv.Audit().setAccount({https->Address(), smVeltrane, dtDesktop});
    QVERIFY(ServerKeys::Store(https->Address(), "a key this server never had"));
    TCallHomeThread thread(&FEnv.Audit(), timing());
    QTRY_COMPARE(thread.Reports(), 1);
    QVERIFY(https->Requests().isEmpty());
}

QTEST_GUILESS_MAIN(TestCallHome)
#include "tst_callhome.moc"
