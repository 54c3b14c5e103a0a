// The configuration download against the reference server on loopback: what is taken over and
// written back, the sync bookkeeping, and every outcome that leaves the configuration as it was.
#include "ConfigurationDownload.h"
#include "FileSizeLimit.h"
#include "ServerKeys.h"
#include "SyncFixture.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace RefServer;
using namespace SyncFixture;

// Each test gets a fresh environment from init() and a clock fixed at Start(), so every
// "Sync/Last" value it checks is Start() plus what the test itself advanced.
class TestConfigurationDownload : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The certificate is made once for the whole case, because the https rows of the transport
    // tests need it and each test's environment is begun anew.
    void initTestCase();
    // Puts back the default transfer limits, so the lowered floor on speed set in initTestCase
    // does not outlive this test case.
    void cleanupTestCase();
    void init();
    void cleanup();
    void takesOverTheConfiguration_data();
    void takesOverTheConfiguration();
    void failuresLeaveTheConfiguration_data();
    void failuresLeaveTheConfiguration();
    void notAConfigurationLeavesTheConfiguration_data();
    void notAConfigurationLeavesTheConfiguration();
    void devicePinsSurviveTheDownload();
    void failedWriteLeavesTheConfiguration();
    void indexStaysTheDevices();
    void withoutSyncSectionHashIsEmpty();
    void recordSyncTime();
    void splitLines_data();
    void splitLines();

private:
    // Starts the server, installs the device's configuration and creates its audit object.
    bool prepare(bool https, AuthScheme scheme);

    Environment FEnv;
    // Recreated at Start() for every test and released in cleanup; recordSyncTime advances it by
    // 90 minutes and expects "Sync/Last" to move by the same amount, so the sync time written
    // comes from this clock.
    std::unique_ptr<TestSupport::FixedClock> FClock;
};

void TestConfigurationDownload::initTestCase()
{
    QVERIFY(FEnv.MakeCertificate());
    // A floor on speed that a trickle falls under within a second; loopback is far above it.
    SetSyncTransferLimitsForTesting({1000, 1, 60000});
}

void TestConfigurationDownload::cleanupTestCase()
{
    SetSyncTransferLimitsForTesting(TTransferLimits());
}

void TestConfigurationDownload::init()
{
    // Begin comes first so that the configuration, server and audit object of the previous test
    // are gone before the clock for this one is made.
    FEnv.Begin();
    FClock = std::make_unique<TestSupport::FixedClock>(Start());
}

void TestConfigurationDownload::cleanup()
{
    FEnv.End();
    // The clock is released after the environment has ended, so nothing still running in End reads
    // a clock that is already gone.
    FClock.reset();
}

bool TestConfigurationDownload::prepare(bool https, AuthScheme scheme)
{
    // The index starts with one entry naming a file that does not exist; after a successful
    // download the "Audit Headers" section is gone, which shows that such an entry is dropped
    // rather than kept.
    if (!FEnv.Start(https, scheme, u"[Audit Headers]\nH0101-24C05110000-0=/nowhere/x.nubo\n"_s))
        return false;
    // The server answers with the changed configuration, whose company differs from DemoCompany,
    // so a take-over is visible both in the file and in the object.
    FEnv.Server().SetConfigurationText(ChangedConfiguration());
    TAuditObj &audit = FEnv.Audit();
    // The device type is set to tablet so the tests can show that the downloaded file keeps the
    // device's type, whatever the server's text says.
    audit.setAccount({FEnv.Server().Address(), smVeltrane, dtTablet});
    audit.setFacility(1);
    audit.setPatientCareArea(1);
    audit.setAuditor(1);
    audit.setCurrentLoggedInUser(u"Jane Doe"_s);
    // Cleared last, so SyncLines sees only what the download writes and not the lines written
    // while setting up.
    audit.Log().Clear();
    return true;
}

void TestConfigurationDownload::takesOverTheConfiguration_data()
{
    AddTransportRows();
}

void TestConfigurationDownload::takesOverTheConfiguration()
{
    QFETCH(bool, https);
    QFETCH(AuthScheme, scheme);
    QVERIFY(prepare(https, scheme));
    // Looked up before the download, because the expected "lastpcid" value in the query is built
    // from this ID and the configuration is replaced afterwards.
    const qint32 careAreaID = FEnv.Audit().FindPCAIDByIndex(1, 1);
    QVERIFY(careAreaID > 0);

    THttpClient client = SyncClient();
    // On failure, the log text is printed with the message, because the log is where the download
    // records why it stopped.
    const TResultCode result = DownloadConfiguration(FEnv.Audit(), client);
    QVERIFY2(result == rcOK, qPrintable(FEnv.Audit().Log().Text()));

    QCOMPARE(SyncLines(FEnv.Audit().Log()),
             QStringList({u"Updating Sync Configuration from "_s + DemoCompany + u'.',
                          u"Sync Successful."_s}));
    // The file is read back from disk, so these checks see what was written and not only the
    // object's state.
    const IniDocument ini = ConfigFile::Read();
    QCOMPARE(ini.ReadString(u"Appliance"_s, u"Company"_s), ChangedCompany);
    // The device's own keys, whatever the server sent.
    QCOMPARE(ini.ReadString(u"Appliance"_s, u"RemoteURL"_s), FEnv.Server().Address());
    QCOMPARE(ini.ReadInteger(u"Appliance"_s, u"DeviceType"_s, -1), int(dtTablet));
    QCOMPARE(ini.ReadInteger(u"Appliance"_s, u"Last User"_s, -1), 1);
    QCOMPARE(ini.ReadInteger(u"Appliance"_s, u"Facility"_s, -1), 1);
    QCOMPARE(ini.ReadInteger(u"Appliance"_s, u"PatientCareArea"_s, -1), 1);
    // The index is what the server sent: none.
    QVERIFY(!ini.HasSection(u"Audit Headers"_s));
    QCOMPARE(ini.ReadString(u"Sync"_s, u"Last"_s), FloatToText(DateTimeToFloat(Start())));
    // The expected value is given as it stands; withoutSyncSectionHashIsEmpty shows that it comes
    // from the server's text, because without a "Sync" section the hash is left empty.
    QCOMPARE(ini.ReadString(u"Sync"_s, u"Hash"_s), u"3F6C2B9E0D41A7758C1E92D4B06A3F19"_s);
    // The object reloaded.
    QCOMPARE(FEnv.Audit().Company(), ChangedCompany);
    QCOMPARE(FEnv.Audit().ObserverList().size(), size_t(5));
    QCOMPARE(FEnv.Audit().Facility(), 1);
    QCOMPARE(FEnv.Audit().PatientCareArea(), 1);

    const QList<ReceivedRequest> seen = FEnv.Server().Requests(Endpoint::ConfigurationDownload);
    QCOMPARE(seen.size(), 2); // the challenge, then the answer to it
    QVERIFY(seen[0].Authorization.isEmpty());
    QCOMPARE(seen[1].Status, 200);
    QCOMPARE(seen[1].Method, QByteArray("GET"));
    QCOMPARE(seen[1].UserAgent, QByteArray("Mozilla/3.0 (compatible; oxlet Library)"));
    // The keys are compared in order, so the query must keep this exact sequence, with "type"
    // first.
    QCOMPARE(QueryKeys(seen[1].Query),
             QStringList({u"type"_s, u"time"_s, u"mac"_s, u"device"_s, u"audits"_s,
                          u"lastauditor"_s, u"lastpcid"_s, u"version"_s, u"os"_s, u"lat"_s,
                          u"long"_s, u"platform"_s, u"username"_s, u"machinename"_s, u"arch"_s,
                          u"fileformat"_s, u"auditinterface"_s}));
    QVERIFY(seen[1].Query.startsWith("type=ini&time=03052024120000&mac="));
    // Values go out as they are, percent-encoded; the download does not lower-case them.
    QVERIFY(seen[1].Query.contains("&username=Jane%20Doe&"));
    // "audits=1" counts the single index entry that prepare installed. Auditor 1 goes out as 102,
    // the same value the call-home report carries.
    const QByteArray selection =
        "&audits=1&lastauditor=102&lastpcid=" + QByteArray::number(careAreaID) +
        "&version=5.9.5.0&";
    QVERIFY(seen[1].Query.contains(selection));
    QVERIFY(seen[1].Query.contains("&lat=0&long=0&"));
    QVERIFY(seen[1].Query.contains("&fileformat=2&auditinterface="));
}

void TestConfigurationDownload::failuresLeaveTheConfiguration_data()
{
    // Each row names the server's failure mode, the password the client uses and the log lines
    // expected after the opening one. The scheme column decides the authentication that prepare
    // sets up.
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("lines"); // after the first; "*" ends a line's fixed part
    QTest::addColumn<AuthScheme>("scheme");
    const QString first = u"Updating Sync Configuration from "_s + DemoCompany + u'.';
    QTest::newRow("refused") << Failure::Refuse << DemoPassword
                             << QStringList(
                                    {u"result=0 Refused by the server."_s, u"Sync Failed."_s})
                             << AuthScheme::Digest;
    QTest::newRow("wrong password")
        << Failure::None << u"wrong"_s
        << QStringList({u"result=0 Invalid user name or password."_s, u"Sync Failed."_s})
        << AuthScheme::Digest;
    QTest::newRow("empty body") << Failure::EmptyBody << DemoPassword
                                << QStringList({u"OK (200)"_s, u"Sync Failed."_s})
                                << AuthScheme::Digest;
    QTest::newRow("500") << Failure::ServerError << DemoPassword
                         << QStringList({u"Internal Server Error (500)"_s, u"Sync Failed."_s})
                         << AuthScheme::Digest;
    QTest::newRow("503") << Failure::Status << DemoPassword
                         << QStringList({u"Service Unavailable (503)"_s, u"Sync Failed."_s})
                         << AuthScheme::Digest;
    // The server holds its answer for 60000 ms while the client waits only 300 ms, so the client's
    // timeout ends the request and its message names 300 ms.
    QTest::newRow("no answer in time")
        << Failure::Delay << DemoPassword
        << QStringList({u"Updating Sync Configuration : No answer within 300 ms."_s,
                        u"No Response from "_s + GetVariable(8) + u" Server."_s, u"Sync Failed."_s})
        << AuthScheme::Digest;
    // The null password marks this row: the test stops the server and signs in with DemoPassword.
    // The first line ends in "*" because the text after the fixed part is a connection error that
    // can differ.
    QTest::newRow("no server") << Failure::None << QString()
                               << QStringList(
                                      {u"Updating Sync Configuration : *"_s,
                                       u"No Response from "_s + GetVariable(8) + u" Server."_s,
                                       u"Sync Failed."_s})
                               << AuthScheme::Digest;
    // Only this row uses Basic, and prepare(false, ...) serves it over plain HTTP; the client
    // refuses to answer the challenge, and the 401 is logged after that refusal.
    QTest::newRow("Basic challenge over plain HTTP")
        << Failure::None << DemoPassword
        << QStringList({BasicRefusedMessage(), u"Unauthorized (401)"_s, u"Sync Failed."_s})
        << AuthScheme::Basic;
    // The limits from initTestCase set a floor of 1000 bytes in 1 s; a trickle stays below it, so
    // the download stops long before the 60000 ms delay has passed.
    QTest::newRow("trickling under the floor on speed")
        << Failure::Trickle << DemoPassword
        << QStringList({u"Updating Sync Configuration : The answer came too slowly: less than "
                        u"1000 bytes in 1 s."_s,
                        u"No Response from "_s + GetVariable(8) + u" Server."_s, u"Sync Failed."_s})
        << AuthScheme::Digest;
}

void TestConfigurationDownload::failuresLeaveTheConfiguration()
{
    QFETCH(Failure, failure);
    QFETCH(QString, password);
    QFETCH(QStringList, lines);
    QFETCH(AuthScheme, scheme);
    QVERIFY(prepare(false, scheme));
    FEnv.Server().SetFailure(Endpoint::ConfigurationDownload, failure);
    FEnv.Server().SetDelayMSecs(60000);
    // isNull is used rather than isEmpty, so only the row built with QString() stops the server.
    if (password.isNull())
        FEnv.Server().Stop();
    // Compared byte for byte at the end, so any rewrite of the file, even one with the same
    // content, would fail the test.
    const QByteArray before = TestSupport::ReadFile(ConfigFile::Path());

    THttpClient client = SyncClient(password.isNull() ? DemoPassword : password);
    // 300 ms is short enough that the delay row ends quickly, and it is the number that the delay
    // row's expected message names.
    client.setResponseTimeout(300);
    QCOMPARE(DownloadConfiguration(FEnv.Audit(), client), rcError);

    const QStringList logged = SyncLines(FEnv.Audit().Log());
    // The expected list leaves out the opening line, hence the extra one here.
    QCOMPARE(logged.size(), lines.size() + 1);
    QCOMPARE(logged[0], u"Updating Sync Configuration from "_s + DemoCompany + u'.');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A trailing "*" turns the comparison into a prefix match on the text before it; every
        // other line must match exactly.
        if (lines[i].endsWith(u'*'))
            QVERIFY2(logged[i + 1].startsWith(lines[i].chopped(1)), qPrintable(logged[i + 1]));
        else
            QCOMPARE(logged[i + 1], lines[i]);
    }
    QCOMPARE(TestSupport::ReadFile(ConfigFile::Path()), before);
    QCOMPARE(FEnv.Audit().Company(), DemoCompany);
    QCOMPARE(FEnv.Audit().Facility(), 1);
}

void TestConfigurationDownload::notAConfigurationLeavesTheConfiguration_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QString>("why");
    // Used for the rows whose bytes are a well-formed configuration text, so those rows fail on
    // what the text names and not on its content type.
    const QByteArray utf16 = ConfigurationContentType;
    // An empty body selects the server's Nonsense failure below instead of sending bytes; the
    // check still expects "organisation" as the reason.
    QTest::newRow("HTML page") << QByteArray() << QByteArray() << u"organisation"_s;
    // The length is given explicitly because the bytes contain NULs, and QByteArray built from a
    // plain char pointer would stop at the first of them.
    QTest::newRow("binary bytes") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xd8", 18)
                                  << QByteArray("application/octet-stream") << u"organisation"_s;
    QTest::newRow("a lone line end")
        << QByteArray("\r\n") << QByteArray(TextContentType) << u"organisation"_s;
    QTest::newRow("no auditor")
        << ConfigurationBody(u"[Appliance]\nCompany=Small Clinic\n\n[FACILITIES]\nA=Ward\n"_s)
        << utf16 << u"auditor"_s;
    QTest::newRow("no organisation")
        << ConfigurationBody(u"[Appliance]\nCompany= \n\n[Auditors]\n7=solo\n"_s) << utf16
        << u"organisation"_s;
}

// An answer of 200 that is not a configuration would leave nobody able to sign in: the file and
// the object stay as they were, and the sync fails.
void TestConfigurationDownload::notAConfigurationLeavesTheConfiguration()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    QFETCH(QString, why);
    QVERIFY(prepare(false, AuthScheme::Digest));
    // The empty-body row relies on the server's own non-configuration answer; every other row
    // sends its bytes with the given content type.
    if (body.isEmpty())
        FEnv.Server().SetFailure(Endpoint::ConfigurationDownload, Failure::Nonsense);
    else
        FEnv.Server().SetConfigurationBytes(body, contentType);
    const QByteArray before = TestSupport::ReadFile(ConfigFile::Path());

    THttpClient client = SyncClient();
    QCOMPARE(DownloadConfiguration(FEnv.Audit(), client), rcError);
    QCOMPARE(SyncLines(FEnv.Audit().Log()),
             QStringList({u"Updating Sync Configuration from "_s + DemoCompany + u'.',
                          u"The server's answer is not a configuration: it names no "_s + why +
                              u". The configuration stays as it was."_s,
                          u"Sync Failed."_s}));
    QCOMPARE(TestSupport::ReadFile(ConfigFile::Path()), before);
    QCOMPARE(FEnv.Audit().Company(), DemoCompany);
    // The object still lists the five observers of the configuration installed before the
    // download.
    QCOMPARE(FEnv.Audit().ObserverList().size(), size_t(5));
}

void TestConfigurationDownload::devicePinsSurviveTheDownload()
{
    QVERIFY(prepare(false, AuthScheme::Digest));
    const QString ours = u"https://veltrane.hospital.example:443"_s;
    // This pin is stored before the download, so the check below shows that it survives with its
    // value unchanged.
    QVERIFY(ServerKeys::Store(ours, "b3VyIGtleQ=="));
    // The server's text names keys of its own, one for the same server.
    FEnv.Server().SetConfigurationText(ChangedConfiguration().replace(
        u"[Appliance]\n"_s, u"[Appliance]\nServerKey "_s + ours + u"=dGhlaXIga2V5\n"_s +
                                u"ServerKey https://elsewhere.example:443=ZWxzZXdoZXJl\n"_s));
    THttpClient client = SyncClient();
    QCOMPARE(DownloadConfiguration(FEnv.Audit(), client), rcOK);
    QCOMPARE(ConfigFile::ReadString(u"Appliance"_s, u"Company"_s, QString()), ChangedCompany);
    // Only the pin stored on the device remains, with its old value: neither server-sent entry,
    // for the same origin or for another, is taken over, while the rest of the configuration is.
    QCOMPARE(ServerKeys::Read(), (ServerKeys::TPins{{ours, "b3VyIGtleQ=="}}));
}

void TestConfigurationDownload::failedWriteLeavesTheConfiguration()
{
    QVERIFY(prepare(false, AuthScheme::Digest));
    const QByteArray before = TestSupport::ReadFile(ConfigFile::Path());
    THttpClient client = SyncClient();
    TResultCode result = rcOK;
    {
        // While this object exists, files are capped at 1024 bytes, so writing the new
        // configuration fails. The scope ends before the checks, so reading the file back is not
        // limited.
        const TestSupport::FileSizeLimit diskFull(1024);
        result = DownloadConfiguration(FEnv.Audit(), client);
    }
    QCOMPARE(result, rcError);
    const QStringList logged = SyncLines(FEnv.Audit().Log());
    // Three lines: the opening one, the save error and "Sync Failed.".
    QCOMPARE(logged.size(), 3);
    QVERIFY2(logged[1].startsWith(u"Error Saving Configuration file : "_s), qPrintable(logged[1]));
    // The error line must carry a reason after its fixed prefix, not the prefix alone.
    QVERIFY(logged[1].size() > u"Error Saving Configuration file : "_s.size());
    QCOMPARE(logged[2], u"Sync Failed."_s);
    QCOMPARE(TestSupport::ReadFile(ConfigFile::Path()), before);
    QCOMPARE(FEnv.Audit().Company(), DemoCompany);
}

void TestConfigurationDownload::withoutSyncSectionHashIsEmpty()
{
    // No authentication, so this test looks only at how the "Sync" section is written.
    QVERIFY(prepare(false, AuthScheme::None));
    // The server's text has no "Sync" section at all, yet one is still written with the sync time
    // and an empty hash.
    FEnv.Server().SetConfigurationText(
        u"[Appliance]\nCompany=Small Clinic\n\n[Auditors]\n7=solo\n"_s);
    THttpClient client = SyncClient();
    QCOMPARE(DownloadConfiguration(FEnv.Audit(), client), rcOK);
    const IniDocument ini = ConfigFile::Read();
    QCOMPARE(ini.ReadString(u"Sync"_s, u"Last"_s), FloatToText(DateTimeToFloat(Start())));
    // HasKey is checked separately because an empty string is also what ReadString would give for
    // a missing key.
    QVERIFY(ini.HasKey(u"Sync"_s, u"Hash"_s));
    QVERIFY(ini.ReadString(u"Sync"_s, u"Hash"_s).isEmpty());
    QCOMPARE(FEnv.Audit().Company(), u"Small Clinic"_s);
}

void TestConfigurationDownload::recordSyncTime()
{
    // Installed directly, without a server, so only RecordSyncTime writes the file; "LatestHash"
    // is the value that must end up in "Hash".
    QVERIFY(TestSupport::InstallConfiguration(u"[Sync]\nLatestHash=ABC123\nHash=old\n"_s));
    TAuditObj audit;
    audit.Log().Clear();
    // 90 * 60 * 1000 ms is 5400000 ms, which is why the expected "Last" is Start() plus 5400 s.
    FClock->AdvanceMSecs(90 * 60 * 1000);
    QVERIFY(RecordSyncTime(audit));
    const IniDocument ini = ConfigFile::Read();
    QCOMPARE(ini.ReadFloat(u"Sync"_s, u"Last"_s, 0), DateTimeToFloat(Start().addSecs(90 * 60)));
    QCOMPARE(ini.ReadString(u"Sync"_s, u"Hash"_s), u"ABC123"_s);
    // A successful record writes nothing to the log; only the failure below does.
    QVERIFY(audit.Log().IsEmpty());

    {
        // A 16-byte cap is too small for the file, so RecordSyncTime returns false and logs one
        // line.
        const TestSupport::FileSizeLimit diskFull(16);
        QVERIFY(!RecordSyncTime(audit));
    }
    QCOMPARE(SyncLines(audit.Log()), QStringList{u"Error Setting Last Sync Time."_s});
}

void TestConfigurationDownload::splitLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty") << QString() << QStringList();
    // A lone break yields one empty line while empty text yields none; compare "final break",
    // where a break after the last line adds no empty element.
    QTest::newRow("one line break") << u"\r\n"_s << QStringList{QString()};
    QTest::newRow("CR LF, CR and LF")
        << u"a\r\nb\rc\nd"_s << QStringList({u"a"_s, u"b"_s, u"c"_s, u"d"_s});
    QTest::newRow("final break") << u"a\r\nb\r\n"_s << QStringList({u"a"_s, u"b"_s});
    QTest::newRow("blank lines kept")
        << u"a\n\n\nb"_s << QStringList({u"a"_s, QString(), QString(), u"b"_s});
    // CR followed by LF counts as one break, but LF followed by CR counts as two, leaving an empty
    // line between them.
    QTest::newRow("LF CR is two breaks") << u"a\n\rb"_s << QStringList({u"a"_s, QString(), u"b"_s});
}

void TestConfigurationDownload::splitLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(SplitLines(text), lines);
}

// "Audit Headers" is the device's. A session finished after the upload had read the index (its
// file on disk, its entry in the index) stays listed; an entry naming a file that does not exist
// goes; what the server sends there, which would name files to open and post, is dropped.
void TestConfigurationDownload::indexStaysTheDevices()
{
    QVERIFY(prepare(false, AuthScheme::Digest));
    // A session finished after the upload has read the index: its file is written and its entry
    // added to the index here, before the download runs.
    const QString name = u"H0101-24C05111500-0"_s;
    const QString path = DataFilePath(name + u".nubo"_s);
    QVERIFY(TestSupport::WriteFile(path, "session"));
    FEnv.Audit().WriteAuditHeader(name, path);
    // A .bak file that is present on disk, which the server's section below also names.
    const QString planted = DataFilePath(u"H0102-24C05111600-0.bak"_s);
    QVERIFY(TestSupport::WriteFile(planted, "uploaded before"));
    // The server's own "Audit Headers" section points the device's session at another path and
    // adds an entry for the .bak file; neither may reach the device's index.
    FEnv.Server().SetConfigurationText(ChangedConfiguration() + u"\n[Audit Headers]\n"_s + name +
                                       u"=/etc/passwd\nH0102-24C05111600-0="_s + planted + u"\n"_s);

    THttpClient client = SyncClient();
    QCOMPARE(DownloadConfiguration(FEnv.Audit(), client), rcOK);
    const IniDocument ini = ConfigFile::Read();
    QCOMPARE(ini.ReadString(u"Appliance"_s, u"Company"_s), ChangedCompany);
    // Only the device's session stays. The entry from prepare goes because its file does not
    // exist, and the server's entries are dropped.
    QCOMPARE(ini.Keys(u"Audit Headers"_s), QStringList{name});
    // The path is the one the device wrote, not the one the server sent for the same name.
    QCOMPARE(ini.ReadString(u"Audit Headers"_s, name), path);
    // One session is counted as waiting, matching the single entry left.
    QCOMPARE(FEnv.Audit().AuditsToSync(), 1);
}

QTEST_GUILESS_MAIN(TestConfigurationDownload)
#include "tst_configurationdownload.moc"
