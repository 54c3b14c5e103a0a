// The full sync against the reference server on loopback: upload then download, the account kept
// as it was, and the threaded sync that the main window starts, one at a time, with its result
// applied on the UI thread.
#include "FullSync.h"
#include "ServerKeys.h"
#include "SyncFixture.h"
#include "SyncRunner.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

using namespace Qt::StringLiterals;
using namespace RefServer;
using namespace SyncFixture;

// Each test begins the environment in init(); prepare then starts the server and records the
// account in FAccount, and most tests compare the object and the file against that record after a
// sync.
class TestFullSync : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void withoutObject();
    void otherSyncMethodsSendNothing_data();
    void otherSyncMethodsSendNothing();
    void uploadsThenDownloads_data();
    void uploadsThenDownloads();
    void refusedSessionSkipsTheDownload();
    void httpsSyncPinsTheServerKey();
    void changedServerKeySendsNothing();
    void runnerAppliesTheResultOnTheUiThread();
    void runnerFailureKeepsTheObject();
    void runnerEndsWhenDestroyed();

private:
    // Defaults to plain HTTP with Digest, which most tests use.
    bool prepare(bool https = false, AuthScheme scheme = AuthScheme::Digest);

    Environment FEnv;
    // Set by prepare and compared after a sync, to show that the account in the object and in the
    // file stays as prepare left it.
    TAccountRec FAccount;
};

void TestFullSync::initTestCase()
{
    QVERIFY(FEnv.MakeCertificate());
}

void TestFullSync::init()
{
    FEnv.Begin();
}

void TestFullSync::cleanup()
{
    FEnv.End();
}

bool TestFullSync::prepare(bool https, AuthScheme scheme)
{
    if (!FEnv.Start(https, scheme))
        return false;
    FEnv.Server().SetConfigurationText(ChangedConfiguration());
    TAuditObj &audit = FEnv.Audit();
    // Facility 2 and auditor 0 differ from the configuration download tests, so the kept selection
    // can be told apart from the defaults.
    FAccount = {FEnv.Server().Address(), smVeltrane, dtTablet};
    audit.setAccount(FAccount);
    audit.setFacility(2);
    audit.setPatientCareArea(1);
    audit.setAuditor(0);
    audit.Log().Clear();
    return true;
}

void TestFullSync::withoutObject()
{
    // Without an audit object, RunSync reports an error instead of starting.
    QCOMPARE(RunSync(nullptr, DemoUser, DemoPassword), rcError);
}

void TestFullSync::otherSyncMethodsSendNothing_data()
{
    QTest::addColumn<int>("method");
    QTest::newRow("e-mail") << int(smEmail);
    QTest::newRow("standalone") << int(smStandalone);
}

void TestFullSync::otherSyncMethodsSendNothing()
{
    QFETCH(int, method);
    QVERIFY(prepare());
    QVERIFY(SaveThreeSessions());
    const TAccountRec account{FEnv.Server().Address(), TSyncMethod(method), dtPhone};
    FEnv.Audit().setAccount(account);
    // For these methods only "Sync Started." is logged; no request reaches the server and the
    // three sessions stay listed.
    QCOMPARE(RunSync(&FEnv.Audit(), DemoUser, DemoPassword), rcError);
    QCOMPARE(SyncLines(FEnv.Audit().Log()), QStringList{u"Sync Started."_s});
    QVERIFY(FEnv.Server().Requests().isEmpty());
    QCOMPARE(FEnv.Audit().Account(), account);
    QCOMPARE(ListedSessions().size(), 3);
}

void TestFullSync::uploadsThenDownloads_data()
{
    AddTransportRows();
}

void TestFullSync::uploadsThenDownloads()
{
    QFETCH(bool, https);
    QFETCH(AuthScheme, scheme);
    QVERIFY(prepare(https, scheme));
    QVERIFY(SaveThreeSessions());

    QCOMPARE(RunSync(&FEnv.Audit(), DemoUser, DemoPassword), rcOK);

    QStringList expected(
        {u"Sync Started."_s, u"Sync'ing Audit Session "_s + First,
         u"Sync'ing Audit Session "_s + Second, u"Sync'ing Audit Session "_s + Third,
         u"Updating Sync Configuration from "_s + DemoCompany + u'.', u"Sync Successful."_s});
    // Over https the pin line comes after "Sync Successful.", as the last line of the log.
    if (https)
        expected << u"Pinned the certificate key of "_s + FEnv.Server().Address() + u'.';
    QCOMPARE(SyncLines(FEnv.Audit().Log()), expected);
    // All three sessions reach the server and leave the index before the download replaces the
    // configuration.
    QCOMPARE(FEnv.Server().Uploads().size(), 3);
    QVERIFY(ListedSessions().isEmpty());
    QCOMPARE(FEnv.Audit().Company(), ChangedCompany);
    // The account is as it was, in the object and in the file, whatever the server sent.
    QCOMPARE(FEnv.Audit().Account(), FAccount);
    const IniDocument ini = ConfigFile::Read();
    QCOMPARE(ini.ReadString(u"Appliance"_s, u"RemoteURL"_s), FAccount.HostName);
    QCOMPARE(ini.ReadInteger(u"Appliance"_s, u"SyncMethod"_s, -1), int(smVeltrane));
    QCOMPARE(ini.ReadInteger(u"Appliance"_s, u"DeviceType"_s, -1), int(dtTablet));
    QCOMPARE(ini.ReadInteger(u"Appliance"_s, u"Facility"_s, -1), 2);
    QCOMPARE(ini.ReadInteger(u"Appliance"_s, u"PatientCareArea"_s, -1), 1);
    QVERIFY(ini.ReadFloat(u"Sync"_s, u"Last"_s, 0) > 0);
    QCOMPARE(ini.ReadString(u"Sync"_s, u"Hash"_s), u"3F6C2B9E0D41A7758C1E92D4B06A3F19"_s);
}

void TestFullSync::refusedSessionSkipsTheDownload()
{
    QVERIFY(prepare());
    QVERIFY(SaveThreeSessions());
    // Only the second session is refused; the test shows that the sync still goes on to the third.
    FEnv.Server().RefuseUpload(Second);
    const QByteArray before = TestSupport::ReadFile(ConfigFile::Path());

    QCOMPARE(RunSync(&FEnv.Audit(), DemoUser, DemoPassword), rcError);

    // The last line is the third session's, with no download line after it: a refused session
    // keeps the configuration download from running.
    QCOMPARE(SyncLines(FEnv.Audit().Log()).last(), u"Sync'ing Audit Session "_s + Third);
    QVERIFY(FEnv.Server().Requests(Endpoint::ConfigurationDownload).isEmpty());
    // The uploaded sessions are renamed to .bak and leave the index, while the refused one keeps
    // its file and its entry.
    QCOMPARE(ListedSessions(), QStringList{Second});
    QVERIFY(QFileInfo::exists(SessionFile(Second)));
    QVERIFY(QFileInfo::exists(SessionFile(First, u".bak"_s)));
    QVERIFY(QFileInfo::exists(SessionFile(Third, u".bak"_s)));
    QCOMPARE(FEnv.Audit().Company(), DemoCompany);
    QCOMPARE(FEnv.Audit().Account(), FAccount);
    QVERIFY(before.size() > 0);
}

void TestFullSync::httpsSyncPinsTheServerKey()
{
    QVERIFY(prepare(true, AuthScheme::Basic));
    const QString origin = FEnv.Server().Address();
    // The server cannot plant a key of its choosing in the device's section.
    FEnv.Server().SetConfigurationText(ChangedConfiguration().replace(
        u"[Appliance]\n"_s, u"[Appliance]\nServerKey "_s + origin + u"=forged\n"_s));

    // The first https sync stores a pin for the origin, and the "forged" value the server put in
    // its own text is not the one stored.
    QCOMPARE(RunSync(&FEnv.Audit(), DemoUser, DemoPassword), rcOK);
    const QByteArray pinned = ServerKeys::Read().value(origin);
    // The stored pin decodes to 32 bytes, the length of the SHA-256 value the next test stores as
    // a pin for comparison.
    QCOMPARE(QByteArray::fromBase64(pinned).size(), 32);
    QCOMPARE(SyncLines(FEnv.Audit().Log()).last(),
             u"Pinned the certificate key of "_s + origin + u'.');

    // The next sync downloads the configuration again: the pin stays, and holds.
    FEnv.Audit().Log().Clear();
    QCOMPARE(RunSync(&FEnv.Audit(), DemoUser, DemoPassword), rcOK);
    // After the second sync the pin list still holds only this origin, with the same value.
    QCOMPARE(ServerKeys::Read(), (ServerKeys::TPins{{origin, pinned}}));
    QCOMPARE(SyncLines(FEnv.Audit().Log()).last(), u"Sync Successful."_s);
}

void TestFullSync::changedServerKeySendsNothing()
{
    QVERIFY(prepare(true, AuthScheme::Basic));
    QVERIFY(SaveThreeSessions());
    const QString origin = FEnv.Server().Address();
    // The key of the server this device synced with before; another one answers now.
    const QByteArray before =
        QCryptographicHash::hash("the server before", QCryptographicHash::Sha256).toBase64();
    // A different pin is stored for the same origin, so the key the server presents does not match
    // it.
    QVERIFY(ServerKeys::Store(origin, before));

    TServerKeySeen refused;
    // Passing the structure makes RunSync fill in the verdict, the origin and the key it refused.
    QCOMPARE(RunSync(&FEnv.Audit(), DemoUser, DemoPassword, nullptr, &refused), rcError);
    QCOMPARE(refused.Verdict, TServerKeySeen::kvChanged);
    QCOMPARE(refused.Origin, origin);
    QVERIFY(!refused.Key.isEmpty() && refused.Key != before);
    // Neither the password nor a session reached it.
    QVERIFY(FEnv.Server().Requests().isEmpty());
    QCOMPARE(ListedSessions(), QStringList({First, Second, Third}));
    QCOMPARE(SyncLines(FEnv.Audit().Log()).last(),
             u"Refused the certificate of "_s + origin + u": its key "_s +
                 QString::fromLatin1(refused.Key) + u" is not the one pinned for it. "_s +
                 ServerKeyChangedMessage());
    // The old pin is kept; the refused key is not stored in its place.
    QCOMPARE(ServerKeys::Read(), (ServerKeys::TPins{{origin, before}}));
}

void TestFullSync::runnerAppliesTheResultOnTheUiThread()
{
    QVERIFY(prepare(true, AuthScheme::Digest));
    QVERIFY(SaveThreeSessions());
    TSyncRunner runner;
    bool onUiThread = false;
    connect(&runner, &TSyncRunner::finished, this, [&] {
        // Records the thread the slot runs on, so the test can show that finished is delivered on
        // the UI thread.
        onUiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    });
    QSignalSpy finished(&runner, &TSyncRunner::finished);
    // The program's object writes the device block; a sync adds none.
    const auto deviceBlocks = [this] {
        return FEnv.Audit().Log().Lines().filter(u"Device Name : "_s).size();
    };
    // Counted before the sync, so the count after two syncs can show that no device block was
    // added.
    const qsizetype devices = deviceBlocks();

    QVERIFY(runner.start(FEnv.Audit(), DemoUser, DemoPassword));
    // running() is true as soon as start returns, so a second start can be refused at once.
    QVERIFY(runner.running());
    // A sync requested while one runs does not start a second.
    QVERIFY(!runner.start(FEnv.Audit(), DemoUser, DemoPassword));
    // Waits up to 20 s; QSignalSpy::wait runs the event loop, which is how the finished signal is
    // delivered to this thread.
    QVERIFY(finished.wait(20000));

    QCOMPARE(finished.size(), 1);
    // The first argument of the first emission carries the result code.
    QCOMPARE(finished[0][0].value<TResultCode>(), rcOK);
    QVERIFY(onUiThread);
    QVERIFY(!runner.running());
    // The program's object took the new configuration over and kept its account and selection.
    QCOMPARE(FEnv.Audit().Company(), ChangedCompany);
    QCOMPARE(FEnv.Audit().ObserverList().size(), size_t(5));
    QCOMPARE(FEnv.Audit().Account(), FAccount);
    QCOMPARE(FEnv.Audit().Facility(), 2);
    QCOMPARE(FEnv.Audit().PatientCareArea(), 1);
    QCOMPARE(FEnv.Server().Uploads().size(), 3);
    // Two configuration requests: the Digest challenge, then the answer to it.
    QCOMPARE(FEnv.Server().Requests(Endpoint::ConfigurationDownload).size(), 2);
    // The worker wrote into the program's log.
    QVERIFY(SyncLines(FEnv.Audit().Log()).contains(u"Sync Successful."_s));
    // With no key change, no refused key is recorded in the result.
    QCOMPARE(runner.LastResult().RefusedKey.Verdict, TServerKeySeen::kvNone);
    const IniDocument ini = ConfigFile::Read();
    QCOMPARE(ini.ReadString(u"Appliance"_s, u"RemoteURL"_s), FAccount.HostName);
    QCOMPARE(ini.ReadInteger(u"Appliance"_s, u"DeviceType"_s, -1), int(dtTablet));

    // Idle again: the next sync starts.
    QVERIFY(runner.start(FEnv.Audit(), DemoUser, DemoPassword));
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.size(), 2);
    // After two syncs the number of device blocks is the same as before the first one.
    QCOMPARE(deviceBlocks(), devices);
}

void TestFullSync::runnerFailureKeepsTheObject()
{
    QVERIFY(prepare());
    QVERIFY(SaveThreeSessions());
    // Only the download fails; the uploads before it succeed.
    FEnv.Server().SetFailure(Endpoint::ConfigurationDownload, Failure::ServerError);
    TSyncRunner runner;
    QSignalSpy finished(&runner, &TSyncRunner::finished);
    QVERIFY(runner.start(FEnv.Audit(), DemoUser, DemoPassword));
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished[0][0].value<TResultCode>(), rcError);
    QCOMPARE(FEnv.Audit().Company(), DemoCompany);
    QCOMPARE(FEnv.Audit().Account(), FAccount);
    // The sessions have already left the index because their uploads succeeded, even though the
    // sync as a whole failed.
    QVERIFY(ListedSessions().isEmpty());
    // mid(4) skips "Sync Started." and the three session lines, leaving the download's own lines.
    QCOMPARE(SyncLines(FEnv.Audit().Log()).mid(4),
             QStringList({u"Updating Sync Configuration from "_s + DemoCompany + u'.',
                          u"Internal Server Error (500)"_s, u"Sync Failed."_s}));
}

void TestFullSync::runnerEndsWhenDestroyed()
{
    QVERIFY(prepare());
    QVERIFY(SaveThreeSessions());
    // Each upload is held for 60 s, so the worker is still inside an upload when the runner is
    // destroyed.
    FEnv.Server().SetFailure(Endpoint::AuditUpload, Failure::Delay);
    FEnv.Server().SetDelayMSecs(60000);
    int finishedCount = 0;
    {
        TSyncRunner runner;
        connect(&runner, &TSyncRunner::finished, this, [&] { ++finishedCount; });
        QVERIFY(runner.start(FEnv.Audit(), DemoUser, DemoPassword));
        // Waits until the server has seen two upload requests, so the worker is sure to be under
        // way before the scope ends.
        QVERIFY(FEnv.Server().WaitForRequests(Endpoint::AuditUpload, 2, 20000));
    }
    // Delivers any finished signal that might still be queued; none arrives, so the count stays at
    // 0.
    QCoreApplication::processEvents();
    QCOMPARE(finishedCount, 0);
    // The interrupted sync leaves all three sessions listed, and the first session's file is not
    // renamed to .bak.
    QCOMPARE(ListedSessions(), QStringList({First, Second, Third}));
    QVERIFY(QFileInfo::exists(SessionFile(First)));
}

QTEST_GUILESS_MAIN(TestFullSync)
#include "tst_fullsync.moc"
