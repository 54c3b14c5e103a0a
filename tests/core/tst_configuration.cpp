/*
 * Checks how TAuditObj and ConfigFile read, write and guard the configuration file, each test
 * inside a TestSupport::TempHome. A test installs a file, constructs a TAuditObj, which reads
 * settings on construction and saves them on destruction, then reads the file back through
 * ConfigFile or IniDocument. The tests pin the file's form: UTF-16 LE with its mark and CRLF
 * lines. Section and key names match in any letter case, and saving keeps sections the object does
 * not own. A file that cannot be read, or that holds no section, is never overwritten.
 */
#include "AuditObj.h"
#include "ConfigFile.h"
#include "Constants.h"
#include "FileSizeLimit.h"
#include "TestSupport.h"

#include <QDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestConfiguration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstStartWritesApplianceKeys();
    void reloadReadsSettings();
    void reloadKeepsSelectionInMemory();
    void clearAll_data();
    void clearAll();
    void saveKeepsOtherSections();
    void pagesKey_data();
    void pagesKey();
    void windowKeysDefaults();
    void failedSaveReachesCaller();
    void unreadableFileIsNotOverwritten();
    void textWithoutSectionIsNotOverwritten();
    void everyUtf16FormIsRead_data();
    void everyUtf16FormIsRead();
    void unrecognisedFileIsKeptAside();
    void destructionSavesSettings();
    void readSectionsReadsThoseWhole();
};

void TestConfiguration::firstStartWritesApplianceKeys()
{
    TestSupport::TempHome home;
    QVERIFY(!QFile::exists(ConfigurationFilePath()));
    {
        TAuditObj audit;
        QCOMPARE(audit.Account().AuditDeviceType, dtDesktop);
    }
    const QString text =
        IniDocument::Load(ConfigurationFilePath(), IniDocument::Encoding::Utf16LE).ToText();
    // The exact text fixes the key order, the default values and the CRLF line ends, with a blank
    // line closing the section.
    QCOMPARE(text, u"[Appliance]\r\nRemoteURL=\r\nMomentMethod=0\r\nFacility=0\r\n"
                   u"PatientCareArea=0\r\nLast User=-1\r\nCurrent User=\r\nSyncMethod=0\r\n"
                   u"DeviceType=0\r\n\r\n"_s);
    // The file starts with the UTF-16 LE byte order mark.
    QVERIFY(TestSupport::ReadFile(ConfigurationFilePath()).startsWith("\xFF\xFE"));
}

void TestConfiguration::reloadReadsSettings()
{
    TestSupport::TempHome home;
    // Names as the server may spell them: another letter case must be found.
    QVERIFY(TestSupport::InstallConfiguration(
        u"[APPLIANCE]\r\nremoteurl=https://veltrane.example\r\nsyncmethod=2\r\n"
        u"DeviceType=1\r\nCompany=St. Example\r\nMomentMethod=1\r\nLast User=3\r\n"
        u"Current User=nurse1\r\n[options]\r\nenablesynclogs=1\r\nIndicatorActions=5\r\n"
        u"AllowDelete=1\r\n"_s));
    TAuditObj audit;
    QCOMPARE(audit.Account().HostName, u"https://veltrane.example"_s);
    // syncmethod=2 reads as smStandalone and MomentMethod=1 as mmFive_Moments_Method.
    // IndicatorActions=5 counts as set, and the absent AllowRestore and AuditsTokeep fall back to
    // false and 0.
    QCOMPARE(audit.Account().SyncMethod, smStandalone);
    QCOMPARE(audit.Company(), u"St. Example"_s);
    QCOMPARE(audit.MomentMethod(), mmFive_Moments_Method);
    QCOMPARE(audit.Auditor(), 3);
    QCOMPARE(audit.CurrentLoggedInUser(), u"nurse1"_s);
    QVERIFY(audit.SyncLogs());
    QVERIFY(audit.IndicatorActions());
    QVERIFY(audit.GetOptions().AllowDelete);
    QVERIFY(!audit.GetOptions().AllowRestore);
    QCOMPARE(audit.GetOptions().AuditsTokeep, 0);
    // The detected device type is stored at construction.
    QCOMPARE(audit.Account().AuditDeviceType, dtDesktop);
    // The file's DeviceType=1 does not survive: construction writes the detected type, 0, back to
    // the file.
    QCOMPARE(ConfigFile::ReadInteger(u"Appliance"_s, u"DeviceType"_s, -1), 0);
}

void TestConfiguration::reloadKeepsSelectionInMemory()
{
    TestSupport::TempHome home;
    QVERIFY(TestSupport::InstallConfiguration(
        u"[Appliance]\r\nFacility=0\r\nPatientCareArea=0\r\nLast User=4\r\n"_s));
    TAuditObj audit;
    audit.setFacility(2);
    audit.setPatientCareArea(1);
    audit.setAuditor(7);
    // Reload keeps the facility and care area set in memory over the 0s in the file. The auditor
    // is taken again from Last User, so 7 becomes 4.
    audit.Reload();
    QCOMPARE(audit.Facility(), 2);
    QCOMPARE(audit.PatientCareArea(), 1);
    QCOMPARE(audit.Auditor(), 4);
}

void TestConfiguration::clearAll_data()
{
    QTest::addColumn<bool>("keep");
    QTest::addColumn<int>("facility");
    QTest::addColumn<int>("careArea");
    QTest::addColumn<int>("auditor");
    // The keep flag alone decides whether facility and care area survive ClearAll or go back to 0.
    QTest::newRow("keep configuration") << true << 2 << 1 << 6;
    QTest::newRow("reset configuration") << false << 0 << 0 << 6;
}

void TestConfiguration::clearAll()
{
    QFETCH(bool, keep);
    QFETCH(int, facility);
    QFETCH(int, careArea);
    QFETCH(int, auditor);
    TestSupport::TempHome home;
    QVERIFY(TestSupport::InstallConfiguration(u"[Appliance]\r\nLast User=6\r\n"_s));
    TestSupport::FixedClock clock(QDateTime(QDate(2026, 5, 4), QTime(9, 30)));
    TAuditObj audit;
    audit.setFacility(2);
    audit.setPatientCareArea(1);
    audit.setID(77);
    audit.setRestored(true);
    audit.setActivePage(4);
    audit.setAutoStopDuration(60);
    audit.setPositionRec({1.5, 2.5, true});
    // Moving the clock after construction lets the checks below show that ClearAll stamps date,
    // time, start and modification with the time of the clear, not of construction.
    clock.Set(QDateTime(QDate(2026, 5, 5), QTime(10, 0)));
    audit.ClearAll(keep);
    QCOMPARE(audit.Facility(), facility);
    QCOMPARE(audit.PatientCareArea(), careArea);
    // The auditor always comes back from the file's "Last User" with the reload.
    QCOMPARE(audit.Auditor(), auditor);
    QCOMPARE(audit.ID(), 0);
    QVERIFY(!audit.Restored());
    QCOMPARE(audit.ActivePage(), 1);
    QCOMPARE(audit.AutoStopDuration(), 0);
    QCOMPARE(audit.PositionRec().Latitude, 0.0);
    QVERIFY(!audit.PositionRec().Fix);
    QCOMPARE(audit.Instance(), 0);
    QCOMPARE(audit.Comment(), QString());
    const double now = DateTimeToFloat(clock.Current());
    QCOMPARE(audit.Date(), now);
    QCOMPARE(audit.Time(), now);
    QCOMPARE(audit.StartTime(), now);
    QCOMPARE(audit.LastModified(), now);
    QVERIFY(audit.Transactions().empty());
    QVERIFY(audit.CustomLabels() == TCustomLabels{});
}

void TestConfiguration::saveKeepsOtherSections()
{
    TestSupport::TempHome home;
    QVERIFY(TestSupport::InstallConfiguration(
        u"[Sync]\r\nMethod=0\r\nLatestHash=abc\r\n[Appliance]\r\nCompany=Org\r\n"
        u"[Audit Headers]\r\nS1=/x/S1.nubo\r\n"_s));
    TAuditObj audit;
    audit.setFacility(3);
    TAccountRec account = audit.Account();
    account.HostName = u"https://server.example"_s;
    // setAccount saves at once and reports the result. The save writes the facility set only in
    // memory, while Sync and Audit Headers keep their keys and all sections keep their order.
    QVERIFY(audit.setAccount(account));
    const IniDocument ini = ConfigFile::Read();
    QCOMPARE(ini.Sections(), QStringList({u"Sync"_s, u"Appliance"_s, u"Audit Headers"_s}));
    QCOMPARE(ini.ReadString(u"Sync"_s, u"LatestHash"_s), u"abc"_s);
    QCOMPARE(ini.ReadString(u"Appliance"_s, u"Company"_s), u"Org"_s);
    QCOMPARE(ini.ReadString(u"Appliance"_s, u"RemoteURL"_s), u"https://server.example"_s);
    QCOMPARE(ini.ReadInteger(u"Appliance"_s, u"Facility"_s, -1), 3);
    QCOMPARE(ini.ReadString(u"Audit Headers"_s, u"S1"_s), u"/x/S1.nubo"_s);
}

void TestConfiguration::pagesKey_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("pages");
    // The rows show Pages read as written within 1 to 10; 0, 11 or text fall back to 10.
    QTest::newRow("zero") << u"0"_s << 10;
    QTest::newRow("eleven") << u"11"_s << 10;
    QTest::newRow("text") << u"many"_s << 10;
    QTest::newRow("one") << u"1"_s << 1;
    QTest::newRow("ten") << u"10"_s << 10;
    QTest::newRow("four") << u"4"_s << 4;
}

void TestConfiguration::pagesKey()
{
    QFETCH(QString, value);
    QFETCH(int, pages);
    TestSupport::TempHome home;
    QVERIFY(TestSupport::InstallConfiguration(u"[Audit Configuration]\r\nPages="_s + value));
    QCOMPARE(ConfigFile::ReadPages(), pages);
}

void TestConfiguration::windowKeysDefaults()
{
    TestSupport::TempHome home;
    // With no file, every reader returns its default; ShowTimer defaults to on.
    QCOMPARE(ConfigFile::ReadPages(), 10);
    QCOMPARE(ConfigFile::ReadAutoStopTimer(), 0);
    QCOMPARE(ConfigFile::ReadAuditMomentMethod(), 0);
    QVERIFY(ConfigFile::ReadShowTimer());
    QCOMPARE(ConfigFile::ReadSyncMethodKey(), 0);
    QCOMPARE(ConfigFile::ReadLastSync(), 0.0);
    QVERIFY(TestSupport::InstallConfiguration(
        u"[Audit Configuration]\r\nAutoStopTimer=45\r\nShowTimer=0\r\nMomentMethod=2\r\n"
        u"[Sync]\r\nMethod=1\r\nLast=46000.5\r\n"_s));
    QCOMPARE(ConfigFile::ReadAutoStopTimer(), 45);
    QVERIFY(!ConfigFile::ReadShowTimer());
    QCOMPARE(ConfigFile::ReadAuditMomentMethod(), 2);
    QCOMPARE(ConfigFile::ReadSyncMethodKey(), 1);
    QCOMPARE(ConfigFile::ReadLastSync(), 46000.5);
}

void TestConfiguration::failedSaveReachesCaller()
{
    TestSupport::TempHome home;
    TAuditObj audit;
    const QByteArray before = TestSupport::ReadFile(ConfigurationFilePath());
    QVERIFY(!before.isEmpty());
    audit.setFacility(5);
    QString error;
    {
        // Limiting writes to 16 bytes, as a full disk would, makes the save fail. It must return
        // false with an error and leave the earlier file exactly as it was.
        const TestSupport::FileSizeLimit diskFull(16);
        QVERIFY(!audit.SaveConfigurationSettings(&error));
    }
    QVERIFY(!error.isEmpty());
    QCOMPARE(TestSupport::ReadFile(ConfigurationFilePath()), before);
}

void TestConfiguration::unreadableFileIsNotOverwritten()
{
    TestSupport::TempHome home;
    // A folder in the configuration file's place cannot be read; writing must not pretend.
    QVERIFY(QDir().mkpath(ConfigurationFilePath()));
    QString error;
    QVERIFY(
        !ConfigFile::Update([](IniDocument &ini) { ini.WriteInteger(u"A"_s, u"b"_s, 1); }, &error));
    QVERIFY(!error.isEmpty());
    // Update fails with an error, and the folder stays in place rather than being replaced by a
    // file.
    QVERIFY(QFileInfo(ConfigurationFilePath()).isDir());
}

void TestConfiguration::textWithoutSectionIsNotOverwritten()
{
    TestSupport::TempHome home;
    const QByteArray page = TestSupport::Utf16File(u"<html><body>Maintenance</body></html>"_s);
    QVERIFY(TestSupport::WriteFile(ConfigurationFilePath(), page));
    QString error;
    QVERIFY(
        !ConfigFile::Update([](IniDocument &ini) { ini.WriteInteger(u"A"_s, u"b"_s, 1); }, &error));
    // Text with no section is refused with this message and left byte for byte, so whatever it
    // holds is not lost.
    QCOMPARE(error, u"The configuration file holds no section."_s);
    QCOMPARE(TestSupport::ReadFile(ConfigurationFilePath()), page);
}

// A configuration in any form of UTF-16 is read, and what it lists survives the start.
void TestConfiguration::everyUtf16FormIsRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // A line with characters beyond ASCII first, as a hand-edited file may begin.
    const QString text = u"\u0141\u00F3d\u017A\r\n"_s +
                         TestSupport::DataFileText(u"hospital.ini"_s) +
                         u"\r\n[Audit Headers]\r\nH0012-24C05140709-0=/data/x.nubo\r\n"_s;
    const QByteArray little = TestSupport::Utf16File(text);
    QByteArray big = little;
    // Big-endian forms come from swapping each byte pair of the little-endian bytes, which begin
    // with the mark. mid(2) drops the mark, and mid(1) leaves an odd count that starts inside a
    // character.
    for (qsizetype i = 0; i + 1 < big.size(); i += 2)
        std::swap(big[i], big[i + 1]);
    QTest::newRow("LE with mark") << little;
    QTest::newRow("LE without mark, first character not ASCII") << little.mid(2);
    QTest::newRow("BE with mark") << big;
    QTest::newRow("BE without mark") << big.mid(2);
    QTest::newRow("LE that lost its first byte") << little.mid(1);
}

void TestConfiguration::everyUtf16FormIsRead()
{
    QFETCH(QByteArray, bytes);
    TestSupport::TempHome home;
    QVERIFY(TestSupport::WriteFile(ConfigurationFilePath(), bytes));
    {
        TAuditObj audit;
        QCOMPARE(audit.Company(), u"St. Brennan Regional Health"_s);
        QVERIFY(audit.CanAudit());
        // AuditsToSync counts the single Audit Headers entry appended to the text, so the index
        // survived the read in every form.
        QCOMPARE(audit.AuditsToSync(), 1);
    }
    // Written back as the program writes: UTF-16 LE with its mark, the index kept.
    const QByteArray written = TestSupport::ReadFile(ConfigurationFilePath());
    QVERIFY(written.startsWith("\xFF\xFE"));
    QCOMPARE(ConfigFile::Read().Keys(u"Audit Headers"_s), QStringList{u"H0012-24C05140709-0"_s});
    // No copy is set aside, because each form was recognised.
    QVERIFY(!QFileInfo::exists(ConfigurationFilePath() + u".unreadable"_s));
}

// A file that yields no section is kept aside under a new name, never overwritten; the program
// starts as on a fresh device and says so.
void TestConfiguration::unrecognisedFileIsKeptAside()
{
    TestSupport::TempHome home;
    const QByteArray first("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    const QByteArray second = TestSupport::Utf16File(u"<html>Maintenance</html>"_s);
    const QString aside = ConfigurationFilePath() + u".unreadable"_s;
    // Each pass constructs a TAuditObj on bytes that yield no section. The first file is set aside
    // as ".unreadable", so the second finds that name taken and uses ".unreadable.1", keeping the
    // first copy.
    for (const QByteArray &bytes : {first, second}) {
        QVERIFY(TestSupport::WriteFile(ConfigurationFilePath(), bytes));
        TAuditObj audit;
        QVERIFY(audit.Company().isEmpty());
        const QString keptAs = bytes == first ? aside : aside + u".1"_s;
        QVERIFY2(
            audit.Log().Lines().contains(u"The configuration file "_s + ConfigurationFilePath() +
                                         u" holds no readable section. It was kept as "_s + keptAs +
                                         u"; the program starts without a configuration."_s),
            qPrintable(audit.Log().Text()));
        QCOMPARE(TestSupport::ReadFile(keptAs), bytes);
        // A fresh device's file.
        QCOMPARE(ConfigFile::Read().Sections(), QStringList{u"Appliance"_s});
    }
}

void TestConfiguration::destructionSavesSettings()
{
    TestSupport::TempHome home;
    {
        TAuditObj audit;
        audit.setAuditor(2);
        audit.setCurrentLoggedInUser(u"nurse2"_s);
        audit.setMomentMethod(mmTwo_Moments_Method);
    }
    const IniDocument ini = ConfigFile::Read();
    QCOMPARE(ini.ReadInteger(u"Appliance"_s, u"Last User"_s, 0), 2);
    QCOMPARE(ini.ReadString(u"Appliance"_s, u"Current User"_s), u"nurse2"_s);
    QCOMPARE(ini.ReadInteger(u"Appliance"_s, u"MomentMethod"_s, 0), 2);
}

void TestConfiguration::readSectionsReadsThoseWhole()
{
    TestSupport::TempHome home;
    QVERIFY(TestSupport::InstallConfiguration(TestSupport::DataFileText(u"hospital.ini"_s)));
    const IniDocument whole = ConfigFile::Read();
    QString error;
    // Section names match in any case: "auditors" finds Auditors, and the result keeps the file's
    // spelling. Each section comes back whole, with the same keys and values as a full read.
    const IniDocument part = ConfigFile::ReadSections({u"auditors"_s, u"HCP Types"_s}, &error);
    QVERIFY(error.isEmpty());
    QCOMPARE(part.Sections(), QStringList({u"Auditors"_s, u"HCP Types"_s}));
    for (const QString &section : part.Sections()) {
        QCOMPARE(part.Keys(section), whole.Keys(section));
        for (const QString &key : part.Keys(section))
            QCOMPARE(part.ReadString(section, key), whole.ReadString(section, key));
    }

    QVERIFY(QFile::remove(ConfigurationFilePath()));
    QVERIFY(QDir().mkpath(ConfigurationFilePath()));
    // With a folder in the file's place, the partial read returns no sections and sets an error.
    QVERIFY(ConfigFile::ReadSections({u"Auditors"_s}, &error).Sections().isEmpty());
    QVERIFY(!error.isEmpty());
}

QTEST_GUILESS_MAIN(TestConfiguration)
#include "tst_configuration.moc"
