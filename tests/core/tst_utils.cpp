/*
 * Checks shared helpers through table-driven cases: elapsed-time text in its short and full forms,
 * display names from enum identifiers, http links, safe data-file names, padding, and a table of
 * constants read by index. Each _data slot lists rows that its paired slot fetches by column name
 * and passes to one helper. Tests that touch the disk run under a temporary home, so the data
 * folder is created there rather than in the real home.
 */
#include "Constants.h"
#include "TestSupport.h"
#include "Utils.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

class TestUtils : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formatElapsedTime_data();
    void formatElapsedTime();
    void formatElapsedTimeFull_data();
    void formatElapsedTimeFull();
    void enumDisplayName_data();
    void enumDisplayName();
    void isHttpUrl_data();
    void isHttpUrl();
    void isDataFileName_data();
    void isDataFileName();
    void padLeftAndDigits();
    void constantTable();
    void dataFolderCreatedOnFirstRequest();
    void deleteFilesByMask();
    void appVersion();
};

void TestUtils::formatElapsedTime_data()
{
    QTest::addColumn<double>("duration");
    QTest::addColumn<bool>("zero");
    QTest::addColumn<QString>("expected");
    // s is one second as a fraction of a day.
    const double s = 1.0 / 86400;
    // The short form has two slots joined by a space, each blank when its part is zero: 59 s gives
    // a leading space, one hour a trailing one, and 1 d 2 h 3 m drops the minutes. The flag only
    // changes the zero case, to "0 s".
    QTest::newRow("zero with flag") << 0.0 << true << u"0 s"_s;
    QTest::newRow("zero without flag") << 0.0 << false << u" "_s;
    QTest::newRow("59 s") << 59 * s << false << u" 59 s"_s;
    QTest::newRow("65 s") << 65 * s << false << u"01 m 05 s"_s;
    QTest::newRow("one hour") << 3600 * s << false << u"01 h "_s;
    QTest::newRow("1 d 2 h 3 m") << 1 + (2 * 3600 + 3 * 60) * s << false << u"01 d 02 h"_s;
    // Days are not capped at two digits, and a negative duration prints as its size.
    QTest::newRow("100 days") << 100.0 << false << u"100 d "_s;
    // This row pins that this day fraction yields only the minutes part, with no seconds.
    QTest::newRow("61 s truncated") << 61.0 / 86400 << false << u"01 m "_s;
    QTest::newRow("negative") << -65 * s << false << u"01 m 05 s"_s;
    QTest::newRow("3 minutes") << 180 * s << true << u"03 m "_s;
}

void TestUtils::formatElapsedTime()
{
    QFETCH(double, duration);
    QFETCH(bool, zero);
    QFETCH(QString, expected);
    QCOMPARE(FormatElapsedTime(duration, zero), expected);
}

void TestUtils::formatElapsedTimeFull_data()
{
    QTest::addColumn<double>("duration");
    QTest::addColumn<bool>("zero");
    QTest::addColumn<QString>("expected");
    // The full form has four slots, days to seconds, each blank when zero and joined by spaces: 65
    // s gives two leading spaces for the empty day and hour slots.
    QTest::newRow("65 s") << 65.0 / 86400 << false << u"  01 m 05 s"_s;
    QTest::newRow("zero with flag") << 0.0 << true << u"0 s"_s;
    QTest::newRow("zero without flag") << 0.0 << false << u"   "_s;
    QTest::newRow("all units") << 2 + (3 * 3600 + 4 * 60 + 5) / 86400.0 << false
                               << u"02 d 03 h 04 m 05 s"_s;
}

void TestUtils::formatElapsedTimeFull()
{
    QFETCH(double, duration);
    QFETCH(bool, zero);
    QFETCH(QString, expected);
    QCOMPARE(FormatElapsedTimeFull(duration, zero), expected);
}

void TestUtils::enumDisplayName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");
    // The last argument, 2, drops the two-letter prefix; then each search text is replaced, which
    // changes nothing when both texts are equal.
    QTest::newRow("standalone") << u"smStandalone"_s << u"_"_s << u" "_s << u"Standalone"_s;
    QTest::newRow("email") << u"smEmail"_s << u"_"_s << u" "_s << u"Email"_s;
    QTest::newRow("underscores") << u"mmFour_Moments_Method"_s << u"_"_s << u" "_s
                                 << u"Four Moments Method"_s;
    QTest::newRow("equal texts only drop the prefix")
        << u"mmFour_Moments_Method"_s << u"_"_s << u"_"_s << u"Four_Moments_Method"_s;
}

void TestUtils::enumDisplayName()
{
    QFETCH(QString, name);
    QFETCH(QString, search);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    QCOMPARE(EnumDisplayName(name, search, replacement, 2), expected);
}

void TestUtils::isHttpUrl_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    // Only http and https count, in any letter case and anywhere in the text.
    QTest::newRow("http") << u"http://server"_s << true;
    QTest::newRow("upper case") << u"HTTPS://server"_s << true;
    QTest::newRow("inside") << u"x http://y"_s << true;
    QTest::newRow("bare host") << u"server01"_s << false;
    QTest::newRow("ftp") << u"ftp://server01"_s << false;
}

void TestUtils::isHttpUrl()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(IsHTTPURL(text), expected);
}

// Names a file of the data folder may have: a session's name read from a damaged file is checked
// before any file is named after it.
void TestUtils::isDataFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("expected");
    // Rejected names are empty ones, dot names, names with either path separator, and names with
    // control characters such as NUL, line feed and DEL.
    QTest::newRow("session") << u"H0101-20240305-103000-0"_s << true;
    QTest::newRow("with extension") << u"H0101-20240305-103000-0.nubo"_s << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("dot") << u"."_s << false;
    QTest::newRow("dot dot") << u".."_s << false;
    QTest::newRow("slash") << u"../oxlet.ini"_s << false;
    QTest::newRow("backslash") << u"..\\oxlet.ini"_s << false;
    QTest::newRow("nul") << QString(3, QChar(0)) << false;
    QTest::newRow("line feed") << u"a\nb"_s << false;
    QTest::newRow("delete") << u"a\u007fb"_s << false;
}

void TestUtils::isDataFileName()
{
    QFETCH(QString, name);
    QFETCH(bool, expected);
    QCOMPARE(IsDataFileName(name), expected);
}

void TestUtils::padLeftAndDigits()
{
    // PadLeft never cuts a longer text, and FormatElapsedPart returns an empty string for zero and
    // keeps every digit beyond the width.
    QCOMPARE(PadLeft(u"7"_s, 3, u'0'), u"007"_s);
    QCOMPARE(PadLeft(u"1234"_s, 3, u'0'), u"1234"_s);
    QCOMPARE(BoolToDigit(true), u"1"_s);
    QCOMPARE(BoolToDigit(false), u"0"_s);
    QCOMPARE(FormatElapsedPart(0, 2, u"m"_s), QString());
    QCOMPARE(FormatElapsedPart(123, 2, u"d"_s), u"123 d"_s);
}

void TestUtils::constantTable()
{
    TestSupport::TempHome home;
    // Entries are pinned by index: 1 equals 2, 10 is 11 and 12 joined by a comma and space, 18 has
    // 15 characters, and indexes 0, 23 and 255 give empty strings.
    QCOMPARE(GetVariable(2), u"oxlet"_s);
    QCOMPARE(GetVariable(1), GetVariable(2));
    QCOMPARE(GetVariable(6), u"oxlet.ini"_s);
    QCOMPARE(GetVariable(8), u"Astrelle"_s);
    QCOMPARE(GetVariable(15), u"Veltrane"_s);
    QCOMPARE(GetVariable(22), u"Veltrane is a product of Astrelle"_s);
    QCOMPARE(GetVariable(10), GetVariable(11) + u", "_s + GetVariable(12));
    QCOMPARE(GetVariable(18).size(), 16 - 1);
    QVERIFY(GetVariable(0).isEmpty());
    QVERIFY(GetVariable(23).isEmpty());
    QVERIFY(GetVariable(255).isEmpty());
    QVERIFY(HelpPageAddress().endsWith(u"/help/veltrane/index.html"_s));
}

void TestUtils::dataFolderCreatedOnFirstRequest()
{
    TestSupport::TempHome home;
    const QString expected = QDir::toNativeSeparators(home.Path() + u"/Documents/oxlet"_s);
    QVERIFY(!QDir(expected).exists());
    // The first request for entry 7 creates the data folder under Documents in the temporary home
    // and returns it with native separators; a second request returns the same path.
    QCOMPARE(GetVariable(7), expected);
    QVERIFY(QDir(expected).exists());
    QCOMPARE(GetVariable(7), expected);
    QCOMPARE(ConfigurationFilePath(), expected + QDir::separator() + u"oxlet.ini"_s);
}

void TestUtils::deleteFilesByMask()
{
    TestSupport::TempHome home;
    const QString folder = DataFolder();
    // a.nuboautosave shows that the mask must match the whole extension, not just its start.
    for (const QString &name : {u"a.nubo"_s, u"b.nubo"_s, u"c.bak"_s, u"a.nuboautosave"_s})
        QVERIFY(TestSupport::WriteFile(folder + u'/' + name, "x"));
    DeleteFilesByMask(folder, u"*.nubo"_s);
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name),
             QStringList({u"a.nuboautosave"_s, u"c.bak"_s}));
    // A folder that does not exist is passed to show that the call returns without failing the
    // test.
    DeleteFilesByMask(folder + u"/missing"_s, u"*"_s);
}

void TestUtils::appVersion()
{
    QCOMPARE(GetAppVersion(), u"5.9.5.0"_s);
    QCOMPARE(GetDeviceType(), dtDesktop);
    const QString mac = GetMACAddress();
    // The MAC address must be six upper-case hex pairs joined by colons.
    QVERIFY2(QRegularExpression(u"^([0-9A-F]{2}:){5}[0-9A-F]{2}$"_s).match(mac).hasMatch(),
             qPrintable(mac));
}

QTEST_GUILESS_MAIN(TestUtils)
#include "tst_utils.moc"
