// The log page's controller: opened by Ctrl+L with every line of the log, Back, Clear, and the
// 12-hour stamp of the main window's lines.
#include "MainFixture.h"
#include "TmainTexts.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Each test builds its own fixture with a demo configuration, so logs and pages start fresh in
// every test.
class TestLogPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensWithEveryLine();
    void emptyLogLeavesThePage();
    void clearEmptiesViewAndLog();
    void backShowsTheSignInPage();
    void stampOnTheTwelveHourClock_data();
    void stampOnTheTwelveHourClock();
};

// The page text must equal the log's lines joined with newlines, the new line coming after the
// startup line written at show.
void TestLogPage::opensWithEveryLine()
{
    MainFixture f(DemoConfiguration(u"http://127.0.0.1"_s));
    f.Show();
    f.Main->AddLog(u"second line"_s);
    f.Main->actionssystemlogExecute();
    QCOMPARE(f.Main->currentPage(), LogsPage);
    QCOMPARE(f.Main->systemlogs(), f.Main->AuditObj().Log().Lines().join(u'\n'));
    QVERIFY(
        f.Main->systemlogs().endsWith(u" Veltrane Startup\n03/07/2026 02:05:09 PM second line"_s));
    // The view is filled afresh at every opening.
    f.Main->AddLog(u"third line"_s);
    f.Main->actionssystemlogExecute();
    QVERIFY(f.Main->systemlogs().endsWith(u"PM third line"_s));
}

// With the log emptied after sign-in, the log action stays on the status page and sets no text.
void TestLogPage::emptyLogLeavesThePage()
{
    MainFixture f(DemoConfiguration(u"http://127.0.0.1"_s));
    f.Show();
    f.SignIn(DemoUser, DemoPassword);
    f.Main->AuditObj().Log().Clear();
    f.Main->actionssystemlogExecute();
    QCOMPARE(f.Main->currentPage(), StatusPage);
    QVERIFY(f.Main->systemlogs().isEmpty());
}

// Clear empties both the shown text and the stored log but stays on the logs page.
void TestLogPage::clearEmptiesViewAndLog()
{
    MainFixture f(DemoConfiguration(u"http://127.0.0.1"_s));
    f.Show();
    f.Main->actionssystemlogExecute();
    QVERIFY(!f.Main->systemlogs().isEmpty());
    f.Main->ClearLogButtonClick();
    QVERIFY(f.Main->systemlogs().isEmpty());
    QVERIFY(f.Main->AuditObj().Log().IsEmpty());
    QCOMPARE(f.Main->currentPage(), LogsPage);

    // Until a new line is written Ctrl+L does nothing.
    f.Main->LogBackButtonClick();
    f.Main->actionssystemlogExecute();
    QCOMPARE(f.Main->currentPage(), LoginPage);
    f.SignIn(DemoUser, u"wrong"_s);
    f.Main->actionssystemlogExecute();
    QCOMPARE(f.Main->currentPage(), LogsPage);
    QCOMPARE(f.Main->systemlogs(), u"03/07/2026 02:05:09 PM User demo login attempt failed."_s);
}

// Back after a sign-in shows the sign-in page again with the connection timer active.
void TestLogPage::backShowsTheSignInPage()
{
    MainFixture f(DemoConfiguration(u"http://127.0.0.1"_s));
    f.Show();
    f.SignIn(DemoUser, DemoPassword);
    f.Main->actionssystemlogExecute();
    QCOMPARE(f.Main->currentPage(), LogsPage);
    f.Main->LogBackButtonClick();
    QCOMPARE(f.Main->currentPage(), LoginPage);
    QVERIFY(f.Main->ConnectionTimerActive());
}

// Rows show hour 0 as 12 AM, 12 as 12 PM and 23 as 11 PM, with leading zeros, so 9:05:07 becomes
// "09:05:07 AM".
void TestLogPage::stampOnTheTwelveHourClock_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("stamp");
    QTest::newRow("half past midnight") << QTime(0, 30, 0) << u"03/07/2026 12:30:00 AM"_s;
    QTest::newRow("morning") << QTime(9, 5, 7) << u"03/07/2026 09:05:07 AM"_s;
    QTest::newRow("half past noon") << QTime(12, 30, 0) << u"03/07/2026 12:30:00 PM"_s;
    QTest::newRow("evening") << QTime(23, 59, 59) << u"03/07/2026 11:59:59 PM"_s;
}

void TestLogPage::stampOnTheTwelveHourClock()
{
    QFETCH(QTime, time);
    QFETCH(QString, stamp);
    // The fixture runs at this date and time, so the sign-in line that ends the log carries
    // exactly this stamp.
    MainFixture f(DemoConfiguration(u"http://127.0.0.1"_s), QDateTime(QDate(2026, 3, 7), time));
    f.Show();
    f.SignIn(DemoUser, DemoPassword);
    QCOMPARE(f.Main->AuditObj().Log().Lines().last(), stamp + u" User demo logged in."_s);
}

QTEST_MAIN(TestLogPage)
#include "tst_logpage.moc"
