/*
 * Checks the helpers that describe the device: the platform and architecture names for each code,
 * the user part of an e-mail address, and the dotted device name. That name is built from the OS,
 * the device type, the computer name and the auditor. The test also checks the information block
 * that a new TAuditObj's log already holds. Expected names are rebuilt from CurrentOSVersion, so
 * they hold on whatever host runs the test.
 */
#include "AuditObj.h"
#include "Constants.h"
#include "DeviceInfo.h"
#include "TestSupport.h"
#include "Utils.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestDeviceInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init before and cleanup after every test function. Each test therefore sees
    // COMPUTERNAME as "WARD PC", and none leaves it set.
    void init() { qputenv("COMPUTERNAME", "WARD PC"); }
    void cleanup() { qunsetenv("COMPUTERNAME"); }
    void names_data();
    void names();
    void userPart();
    void deviceNameWithAuditor();
    void deviceNameWithoutAuditor();
    void deviceInfoBlock();
};

void TestDeviceInfo::names_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("architecture");
    QTest::newRow("0") << 0 << u"Windows"_s << u"Intel"_s;
    QTest::newRow("1") << 1 << u"macOS"_s << u"Intel"_s;
    QTest::newRow("2") << 2 << u"IOS"_s << u"ARM"_s;
    QTest::newRow("3") << 3 << u"Android"_s << u"ARM"_s;
    QTest::newRow("4") << 4 << u"winrt"_s << QString();
    QTest::newRow("5") << 5 << u"Linux"_s << QString();
    // Code -1 has no platform or architecture, so both names come back empty. Codes 4 and 5 have a
    // platform but no architecture.
    QTest::newRow("-1") << -1 << QString() << QString();
}

void TestDeviceInfo::names()
{
    QFETCH(int, code);
    QFETCH(QString, platform);
    QFETCH(QString, architecture);
    QCOMPARE(PlatformName(code), platform);
    QCOMPARE(ArchitectureName(code), architecture);
}

void TestDeviceInfo::userPart()
{
    QCOMPARE(UserPart(u"nurse@hospital.example"_s), u"nurse"_s);
    QCOMPARE(UserPart(u"nurse"_s), u"nurse"_s);
    // Only the text before the first "@" is kept, and text without any "@" is returned whole.
    QCOMPARE(UserPart(u"a@b@c"_s), u"a"_s);
}

namespace {
QString expectedPrefix()
{
    // The expected name starts with "ca.oxlet.", then the lower-cased platform and architecture, a
    // literal "64", and the OS major and minor numbers.
    const OSVersionInfo os = CurrentOSVersion();
    return (u"ca.oxlet."_s + PlatformName(os.Platform) + u'.' + ArchitectureName(os.Architecture) +
            u".64."_s + QString::number(os.Major) + u'.' + QString::number(os.Minor))
        .toLower();
}
} // namespace

void TestDeviceInfo::deviceNameWithAuditor()
{
    TestSupport::TempHome home;
    QVERIFY(TestSupport::InstallConfiguration(
        u"[Appliance]\r\nLast User=1\r\n[Auditors]\r\n5=nurse\r\n6=Auditor1@Hospital.example\r\n"_s));
    TAuditObj audit;
    // PlatformDescription, lower-cased, is that prefix without its first nine characters,
    // "ca.oxlet.".
    QCOMPARE(PlatformDescription().toLower(), expectedPrefix().mid(9));
    // The Auditors section has no key 1, so Last User=1 picks the second entry. The name ends with
    // that entry's user part in lower case, "auditor1", after "desktop" and the computer name,
    // where "WARD PC" becomes "ward.pc".
    QCOMPARE(DeviceName(audit), expectedPrefix() + u".desktop.ward.pc.auditor1"_s);
}

void TestDeviceInfo::deviceNameWithoutAuditor()
{
    TestSupport::TempHome home;
    TAuditObj audit;
    // With no auditor configured, the name ends in "auditor." followed by the audit's ID. That is
    // 0 for a new audit and 42 after setID(42).
    QCOMPARE(DeviceName(audit), expectedPrefix() + u".desktop.ward.pc.auditor.0"_s);
    audit.setID(42);
    QVERIFY(DeviceName(audit).endsWith(u".auditor.42"_s));
}

void TestDeviceInfo::deviceInfoBlock()
{
    TestSupport::TempHome home;
    QVERIFY(TestSupport::InstallConfiguration(u"[Appliance]\r\nDeviceType=1\r\n"_s));
    TAuditObj audit;
    const QStringList lines = audit.Log().Lines();
    // Thirteen lines in three groups, each group followed by a blank line, at indexes 3, 7 and 12.
    QCOMPARE(lines.size(), 13);
    const OSVersionInfo os = CurrentOSVersion();
    QCOMPARE(lines[0], u"App Version : 5.9.5.0"_s);
    QCOMPARE(lines[1], u"Architecture : "_s + ArchitectureName(os.Architecture));
    QCOMPARE(lines[2], u"Platform : "_s + PlatformName(os.Platform));
    QCOMPARE(lines[3], QString());
    QCOMPARE(lines[4], u"OS Version Major : "_s + QString::number(os.Major));
    QCOMPARE(lines[5], u"OS Version Minor : "_s + QString::number(os.Minor));
    QCOMPARE(lines[6], u"OS Build : "_s + QString::number(os.Build));
    QCOMPARE(lines[7], QString());
    QCOMPARE(lines[8], u"MAC : "_s + GetMACAddress());
    // The block is written before the detected type is stored: it shows the file's type.
    QCOMPARE(lines[9], u"Device Name : "_s + expectedPrefix() + u".phone.ward.pc.auditor.0"_s);
    QCOMPARE(lines[10], u"Device Type : Phone"_s);
    QCOMPARE(lines[11], u"OS : 64 bit"_s);
    QCOMPARE(lines[12], QString());
    // The configuration said DeviceType=1, a phone. The stored type is nevertheless the detected
    // one, desktop here because no screen is described in this test.
    QCOMPARE(audit.Account().AuditDeviceType, dtDesktop);
}

QTEST_GUILESS_MAIN(TestDeviceInfo)
#include "tst_deviceinfo.moc"
