// The full sync against the reference server on loopback: upload then download, the account kept
// as it was, and the threaded sync that the main window starts, one at a time, with its result
// applied on the UI thread.
#include "FullSync.h"
#include "SyncFixture.h"
#include "SyncRunner.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

using namespace Qt::StringLiterals;
using namespace RefServer;
using namespace SyncFixture;

Q_DECLARE_METATYPE(RefServer::AuthScheme)

namespace {

const QString First = u"H0101-24C05090000-0"_s;
const QString Second = u"H0102-24C05100000-0"_s;
const QString Third = u"H0103-24C05110000-0"_s;

QString sessionFile(const QString &name, const QString &extension = u".nubo"_s)
{
    return DataFilePath(name + extension);
}

} // namespace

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
    void runnerAppliesTheResultOnTheUiThread();
    void runnerFailureKeepsTheObject();
    void runnerEndsWhenDestroyed();

private:
    bool prepare(bool https = false, AuthScheme scheme = AuthScheme::Basic);
    bool saveThree();

    Certificate FCertificate;
    std::unique_ptr<TestSupport::TempHome> FHome;
    std::unique_ptr<ReferenceServer> FServer;
    std::unique_ptr<TAuditObj> FAudit;
    TAccountRec FAccount;
};

void TestFullSync::initTestCase()
{
    QVERIFY(FCertificate.Make());
}

void TestFullSync::init()
{
    FHome = std::make_unique<TestSupport::TempHome>();
}

void TestFullSync::cleanup()
{
    FAudit.reset();
    FServer.reset();
    FHome.reset();
}

bool TestFullSync::prepare(bool https, AuthScheme scheme)
{
    FServer = StartServer(https, FCertificate);
    if (!FServer || !InstallLocalConfiguration(FServer->Address()))
        return false;
    FServer->SetCredentials(scheme, DemoUser, DemoPassword);
    FServer->SetConfigurationText(ChangedConfiguration());
    FAudit = std::make_unique<TAuditObj>();
    FAccount = {FServer->Address(), smVeltrane, dtTablet};
    FAudit->setAccount(FAccount);
    FAudit->setFacility(2);
    FAudit->setPatientCareArea(1);
    FAudit->setAuditor(0);
    FAudit->Log().Clear();
    return FAudit->Company() == DemoCompany;
}

bool TestFullSync::saveThree()
{
    return !SaveSession(First, 0).isEmpty() && !SaveSession(Second, 1).isEmpty() &&
           !SaveSession(Third, 2).isEmpty() &&
           ListedSessions() == QStringList({First, Second, Third});
}

void TestFullSync::withoutObject()
{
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
    QVERIFY(saveThree());
    const TAccountRec account{FServer->Address(), TSyncMethod(method), dtPhone};
    FAudit->setAccount(account);
    QCOMPARE(RunSync(FAudit.get(), DemoUser, DemoPassword), rcError);
    QCOMPARE(SyncLines(FAudit->Log()), QStringList{u"Sync Started."_s});
    QVERIFY(FServer->Requests().isEmpty());
    QCOMPARE(FAudit->Account(), account);
    QCOMPARE(ListedSessions().size(), 3);
}

void TestFullSync::uploadsThenDownloads_data()
{
    QTest::addColumn<bool>("https");
    QTest::addColumn<AuthScheme>("scheme");
    QTest::newRow("http, basic") << false << AuthScheme::Basic;
    QTest::newRow("https, digest") << true << AuthScheme::Digest;
}

void TestFullSync::uploadsThenDownloads()
{
    QFETCH(bool, https);
    QFETCH(AuthScheme, scheme);
    QVERIFY(prepare(https, scheme));
    QVERIFY(saveThree());

    QCOMPARE(RunSync(FAudit.get(), DemoUser, DemoPassword), rcOK);

    QCOMPARE(
        SyncLines(FAudit->Log()),
        QStringList({u"Sync Started."_s, u"Sync'ing Audit Session "_s + First,
                     u"Sync'ing Audit Session "_s + Second, u"Sync'ing Audit Session "_s + Third,
                     u"Updating Sync Configuration from "_s + DemoCompany + u'.',
                     u"Sync Successful."_s}));
    QCOMPARE(FServer->Uploads().size(), 3);
    QVERIFY(ListedSessions().isEmpty());
    QCOMPARE(FAudit->Company(), ChangedCompany);
    // The account is as it was, in the object and in the file, whatever the server sent.
    QCOMPARE(FAudit->Account(), FAccount);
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
    QVERIFY(saveThree());
    FServer->RefuseUpload(Second);
    const QByteArray before = TestSupport::ReadFile(ConfigFile::Path());

    QCOMPARE(RunSync(FAudit.get(), DemoUser, DemoPassword), rcError);

    QCOMPARE(SyncLines(FAudit->Log()).last(), u"Sync'ing Audit Session "_s + Third);
    QVERIFY(FServer->Requests(Endpoint::ConfigurationDownload).isEmpty());
    QCOMPARE(ListedSessions(), QStringList{Second});
    QVERIFY(QFileInfo::exists(sessionFile(Second)));
    QVERIFY(QFileInfo::exists(sessionFile(First, u".bak"_s)));
    QVERIFY(QFileInfo::exists(sessionFile(Third, u".bak"_s)));
    QCOMPARE(FAudit->Company(), DemoCompany);
    QCOMPARE(FAudit->Account(), FAccount);
    QVERIFY(before.size() > 0);
}

void TestFullSync::runnerAppliesTheResultOnTheUiThread()
{
    QVERIFY(prepare(true, AuthScheme::Digest));
    QVERIFY(saveThree());
    TSyncRunner runner;
    bool onUiThread = false;
    connect(&runner, &TSyncRunner::finished, this, [&] {
        onUiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    });
    QSignalSpy finished(&runner, &TSyncRunner::finished);

    QVERIFY(runner.start(*FAudit, DemoUser, DemoPassword));
    QVERIFY(runner.running());
    // A sync requested while one runs does not start a second.
    QVERIFY(!runner.start(*FAudit, DemoUser, DemoPassword));
    QVERIFY(finished.wait(20000));

    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished[0][0].value<TResultCode>(), rcOK);
    QVERIFY(onUiThread);
    QVERIFY(!runner.running());
    // The program's object took the new configuration over and kept its account and selection.
    QCOMPARE(FAudit->Company(), ChangedCompany);
    QCOMPARE(FAudit->ObserverList().size(), size_t(5));
    QCOMPARE(FAudit->Account(), FAccount);
    QCOMPARE(FAudit->Facility(), 2);
    QCOMPARE(FAudit->PatientCareArea(), 1);
    QCOMPARE(FServer->Uploads().size(), 3);
    QCOMPARE(FServer->Requests(Endpoint::ConfigurationDownload).size(), 2);
    // The worker wrote into the program's log.
    QCOMPARE(SyncLines(FAudit->Log()).last(), u"Sync Successful."_s);
    const IniDocument ini = ConfigFile::Read();
    QCOMPARE(ini.ReadString(u"Appliance"_s, u"RemoteURL"_s), FAccount.HostName);
    QCOMPARE(ini.ReadInteger(u"Appliance"_s, u"DeviceType"_s, -1), int(dtTablet));

    // Idle again: the next sync starts.
    QVERIFY(runner.start(*FAudit, DemoUser, DemoPassword));
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.size(), 2);
}

void TestFullSync::runnerFailureKeepsTheObject()
{
    QVERIFY(prepare());
    QVERIFY(saveThree());
    FServer->SetFailure(Endpoint::ConfigurationDownload, Failure::ServerError);
    TSyncRunner runner;
    QSignalSpy finished(&runner, &TSyncRunner::finished);
    QVERIFY(runner.start(*FAudit, DemoUser, DemoPassword));
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished[0][0].value<TResultCode>(), rcError);
    QCOMPARE(FAudit->Company(), DemoCompany);
    QCOMPARE(FAudit->Account(), FAccount);
    QVERIFY(ListedSessions().isEmpty());
    QCOMPARE(SyncLines(FAudit->Log()).mid(4),
             QStringList({u"Updating Sync Configuration from "_s + DemoCompany + u'.',
                          u"Internal Server Error (500)"_s, u"Sync Failed."_s}));
}

void TestFullSync::runnerEndsWhenDestroyed()
{
    QVERIFY(prepare());
    QVERIFY(saveThree());
    FServer->SetFailure(Endpoint::AuditUpload, Failure::Delay);
    FServer->SetDelayMSecs(60000);
    int finishedCount = 0;
    {
        TSyncRunner runner;
        connect(&runner, &TSyncRunner::finished, this, [&] { ++finishedCount; });
        QVERIFY(runner.start(*FAudit, DemoUser, DemoPassword));
        QVERIFY(FServer->WaitForRequests(Endpoint::AuditUpload, 2, 20000));
    }
    QCoreApplication::processEvents();
    QCOMPARE(finishedCount, 0);
    QCOMPARE(ListedSessions(), QStringList({First, Second, Third}));
    QVERIFY(QFileInfo::exists(sessionFile(First)));
}

QTEST_GUILESS_MAIN(TestFullSync)
#include "tst_fullsync.moc"
