// The sync status panel of the main window: the organisation, the server address and the time of
// the last sync.
#include "ConfigFile.h"
#include "TestSupport.h"
#include "Tmain.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

const QDateTime Start(QDate(2026, 3, 8), QTime(9, 30, 0));
const QColor Red = QColor::fromRgba(0xFFFF0000);
const QColor DarkGrey = QColor::fromRgba(0xFFA9A9A9);

QString Configuration(const QString &lastSync)
{
    QString text = u"[Appliance]\r\nCompany=Riverside Health\r\n"
                   u"RemoteURL=https://veltrane.riverside.example\r\n"_s;
    if (!lastSync.isNull())
        text += u"\r\n[Sync]\r\nLast="_s + lastSync + u"\r\n"_s;
    return text;
}

} // namespace

class TestSyncTriggers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void lastSyncText_data();
    void lastSyncText();
    void lastSyncLabel_data();
    void lastSyncLabel();
    void neverKeepsTheColour();
    void invalidLastSyncLeavesTheLabel();
    void accountDetails();

private:
    std::unique_ptr<TempHome> FHome;
    std::unique_ptr<FixedClock> FClock;
};

void TestSyncTriggers::init()
{
    FHome = std::make_unique<TempHome>();
    FClock = std::make_unique<FixedClock>(Start);
}

void TestSyncTriggers::cleanup()
{
    FClock.reset();
    FHome.reset();
}

void TestSyncTriggers::lastSyncText_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("text");
    QTest::newRow("afternoon") << QDateTime(QDate(2026, 3, 6), QTime(14, 15))
                               << u"Fri Mar 06, 2026 02:15 PM"_s;
    QTest::newRow("after midnight")
        << QDateTime(QDate(2025, 12, 31), QTime(0, 5)) << u"Wed Dec 31, 2025 12:05 AM"_s;
    QTest::newRow("noon") << QDateTime(QDate(2026, 1, 1), QTime(12, 0))
                          << u"Thu Jan 01, 2026 12:00 PM"_s;
}

void TestSyncTriggers::lastSyncText()
{
    QFETCH(QDateTime, when);
    QFETCH(QString, text);
    QCOMPARE(Tmain::LastSyncText(DateTimeToFloat(when)), text);
}

void TestSyncTriggers::lastSyncLabel_data()
{
    QTest::addColumn<double>("daysAgo");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("three days") << 3.0 << Red;
    QTest::newRow("just over two days") << 2.01 << Red;
    QTest::newRow("one day") << 1.0 << DarkGrey;
    QTest::newRow("an hour") << 1.0 / 24 << DarkGrey;
}

void TestSyncTriggers::lastSyncLabel()
{
    QFETCH(double, daysAgo);
    QFETCH(QColor, colour);
    const TDateTime last = DateTimeToFloat(Start) - daysAgo;
    QVERIFY(InstallConfiguration(Configuration(FloatToText(last))));
    Tmain main;
    main.FormShow();
    QCOMPARE(main.lastsynclabel(), Tmain::LastSyncText(last));
    QCOMPARE(main.lastsynclabelColor(), colour);
}

void TestSyncTriggers::neverKeepsTheColour()
{
    QVERIFY(InstallConfiguration(Configuration(FloatToText(DateTimeToFloat(Start) - 3))));
    Tmain main;
    main.FormShow();
    QCOMPARE(main.lastsynclabelColor(), Red);
    QVERIFY(ConfigFile::Update([](IniDocument &ini) { ini.WriteFloat(u"Sync"_s, u"Last"_s, 0); }));
    main.ShowLastSync();
    QCOMPARE(main.lastsynclabel(), u"Never"_s);
    QCOMPARE(main.lastsynclabelColor(), Red);

    // No "Sync" section at all reads as never.
    QVERIFY(InstallConfiguration(Configuration(QString())));
    Tmain fresh;
    fresh.FormShow();
    QCOMPARE(fresh.lastsynclabel(), u"Never"_s);
}

void TestSyncTriggers::invalidLastSyncLeavesTheLabel()
{
    QVERIFY(InstallConfiguration(Configuration(FloatToText(DateTimeToFloat(Start) - 1))));
    Tmain main;
    main.FormShow();
    const QString shown = main.lastsynclabel();
    QSignalSpy changed(&main, &Tmain::lastsynclabelChanged);
    // A value that names no date.
    QVERIFY(ConfigFile::Update(
        [](IniDocument &ini) { ini.WriteString(u"Sync"_s, u"Last"_s, u"1e300"_s); }));
    main.ShowLastSync();
    QCOMPARE(main.lastsynclabel(), shown);
    QCOMPARE(changed.size(), 0);
}

void TestSyncTriggers::accountDetails()
{
    QVERIFY(InstallConfiguration(Configuration(QString())));
    Tmain main;
    main.FormShow();
    QCOMPARE(main.corvenalurllabel(), u"https://veltrane.riverside.example"_s);
    QCOMPARE(main.licensedtoorganization(), u"Riverside Health"_s);
    QCOMPARE(main.lastsynclabel(), u"Never"_s);
}

QTEST_MAIN(TestSyncTriggers)
#include "tst_synctriggers.moc"
