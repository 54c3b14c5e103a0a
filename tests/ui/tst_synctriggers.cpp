// The sync triggers of the main window against the reference server on loopback: the full sync
// from the audits-to-sync drawer, the initial sync from the sign-in page, one sync at a time, and
// the sync status panel with the time of the last sync.
#include "ConfigFile.h"
#include "Constants.h"
#include "MainFixture.h"
#include "ServerKeys.h"
#include "SessionBuilder.h"
#include "TestSupport.h"
#include "Tmain.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using RefServer::Endpoint;

namespace {

// Every test's fixed clock reads this instant, and last-sync values are written as days before it,
// so the age of the label is known exactly.
const QDateTime Start(QDate(2026, 3, 8), QTime(9, 30, 0));
// The label is red when the last sync is over two days old and dark grey when it is newer, as the
// rows of lastSyncLabel_data show: 2.01 days gives red and 1.0 day gives dark grey.
const QColor Red = QColor::fromRgba(0xFFFF0000);
const QColor DarkGrey = QColor::fromRgba(0xFFA9A9A9);

// Builds configuration text with CRLF line ends. A null lastSync leaves out the whole Sync
// section, which the window reads as never synced; accountDetails and neverKeepsTheColour rely on
// that. Any other string is written as Last.
QString Configuration(const QString &lastSync)
{
    QString text = u"[Appliance]\r\nCompany=Riverside Health\r\n"
                   u"RemoteURL=https://veltrane.riverside.example\r\n"_s;
    if (!lastSync.isNull())
        text += u"\r\n[Sync]\r\nLast="_s + lastSync + u"\r\n"_s;
    return text;
}

// What the last-sync label shows while a sync runs. The sign-in label has its own wording, which
// fullSyncUploadsAndRefreshes checks separately.
const QString InProgress = u"Sync in Progress. Please Wait...."_s;

// Saves a session recorded by the demo auditor as the audit window's Stop does; returns its file.
QString SaveSession(MainFixture &f, int minutesAgo)
{
    TAuditObj audit;
    // The session starts minutesAgo minutes before the fixed clock. For example, 90 gives 5400
    // seconds earlier, so the two calls in SignedInWithSessions give sessions with different start
    // times.
    StartSession(audit, 0, f.Clock.Current().addSecs(-60 * minutesAgo));
    // Two observations: item 1 with HCP 1, moment 1 and a rub, and item 2 with moment 4.
    Record(audit, f.Clock,
           {{.item = 1, .hcp = 1, .moments = {1}, .rub = true}, {.item = 2, .moments = {4}}});
    audit.SaveAudit(u".nubo"_s);
    // The full path of the saved file in the data folder. The sync tests later check that it is
    // gone, or that it is still there.
    return DataFilePath(audit.StoredSessionName() + u".nubo"_s);
}

// The demo auditor signed in on the status page of a server at that address, two sessions saved.
QStringList SignedInWithSessions(MainFixture &f)
{
    f.Show();
    f.SignIn(DemoUser, DemoPassword);
    const QStringList files = {SaveSession(f, 90), SaveSession(f, 60)};
    // Refreshes the list so that it holds the two sessions just saved. The tests then expect a
    // count of 2 before any sync.
    f.Main->RefreshAuditsToSync();
    return files;
}

} // namespace

// Each test function, and each data row, runs in a fresh temporary home with a fixed clock. init
// makes them and cleanup drops them.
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
    void fullSyncUploadsAndRefreshes();
    void oneSyncAtATime();
    void pullingTheListStartsASync();
    void failedSyncRefreshesTheWindow_data();
    void failedSyncRefreshesTheWindow();
    void changedCertificateStopsTheSyncAndSaysSo();
    void initialSyncSignsInAndFillsThePanel();

private:
    std::unique_ptr<TempHome> FHome;
    std::unique_ptr<FixedClock> FClock;
};

// Qt calls this before each test function and before each of its data rows, so no configuration or
// saved session carries over from one to the next.
void TestSyncTriggers::init()
{
    FHome = std::make_unique<TempHome>();
    FClock = std::make_unique<FixedClock>(Start);
}

void TestSyncTriggers::cleanup()
{
    // The clock goes before the home, the reverse of the order in which init made them.
    FClock.reset();
    FHome.reset();
}

// Rows of a date-time and the text LastSyncText must give: weekday, month, zero-padded day, year
// and a 12-hour time. 00:05 shows as 12:05 AM and 12:00 shows as 12:00 PM, the two edges of the
// 12-hour clock.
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
    // LastSyncText takes the stored day-count value, so the date-time goes through DateTimeToFloat
    // first.
    QCOMPARE(Tmain::LastSyncText(DateTimeToFloat(when)), text);
}

// Rows of age in days and the colour expected: anything past two days is red, while one day or one
// hour is dark grey.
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
    // Three days ago is the stored value of Start minus 3.0. The configuration is installed before
    // the window exists, so FormShow reads it.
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
    // Writes 0 as Last into the file behind the live window. ShowLastSync reads it again, shows
    // Never and leaves the red from before.
    QVERIFY(ConfigFile::Update([](IniDocument &ini) { ini.WriteFloat(u"Sync"_s, u"Last"_s, 0); }));
    main.ShowLastSync();
    QCOMPARE(main.lastsynclabel(), u"Never"_s);
    QCOMPARE(main.lastsynclabelColor(), Red);

    // No "Sync" section at all reads as never.
    QVERIFY(InstallConfiguration(Configuration(QString())));
    // A new window is needed, because the one above was shown with the earlier configuration.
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
    // Counting the change signal shows that ShowLastSync announced no change at all, beyond the
    // text staying the same.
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
    // The URL and the organisation come from the Appliance section of the configuration, with no
    // sign-in and no server.
    QCOMPARE(main.corvenalurllabel(), u"https://veltrane.riverside.example"_s);
    QCOMPARE(main.licensedtoorganization(), u"Riverside Health"_s);
    QCOMPARE(main.lastsynclabel(), u"Never"_s);
}

void TestSyncTriggers::fullSyncUploadsAndRefreshes()
{
    DemoServer server(true);
    QVERIFY(server.Started);
    MainFixture f(DemoConfiguration(server.Address()), Start);
    const QStringList files = SignedInWithSessions(f);
    QCOMPARE(f.Main->auditstosynclist()->count(), 2);
    QCOMPARE(f.Main->lastsynclabel(), u"Never"_s);
    // The spy is made before the click, so it catches the drawer closing as the sync starts.
    QSignalSpy closed(f.Main.get(), &Tmain::closeDrawer);

    // The click starts the sync and returns while it runs. The checks that follow see the
    // in-progress state: sync and quick-new disabled, and the status page shown.
    f.Main->syncButtonClick();
    QVERIFY(f.Main->SyncRunning());
    QVERIFY(!f.Main->syncButtonEnabled());
    QVERIFY(!f.Main->quicknewEnabled());
    QVERIFY(f.Main->syncinprogress());
    QCOMPARE(f.Main->syncinprogressPage(), u"statuspage"_s);
    QCOMPARE(f.Main->currentPage(), u"statuspage"_s);
    QCOMPARE(f.Main->loginlabel(), u"Sync In Progress. Please Wait...."_s);
    QCOMPARE(f.Main->lastsynclabel(), InProgress);
    // Exactly one closeDrawer signal, whose first argument names the split view.
    QCOMPARE(closed.size(), 1);
    QCOMPARE(closed.at(0).at(0).toString(), u"splitview"_s);

    // QTRY_VERIFY_WITH_TIMEOUT processes events and polls until the sync has ended, failing after
    // 20 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!f.Main->SyncRunning(), 20000);
    // One upload for each of the two saved sessions.
    QCOMPARE(server.Server.Uploads().size(), 2);
    for (const QString &file : files) {
        QVERIFY(!QFileInfo::exists(file));
        // Each uploaded file is renamed to .bak. For example, "name.nubo".chopped(4) is "name.",
        // and adding "bak" gives "name.bak".
        QVERIFY(QFileInfo::exists(file.chopped(4) + u"bak"_s));
    }
    // The window refreshed: the list is empty, the sync time shows, the buttons are back.
    QCOMPARE(f.Main->auditstosynclist()->count(), 0);
    QVERIFY(!f.Main->auditstosynclistVisible());
    // The sync time is the fixed clock's reading, so its text is known exactly. Being fresh, it is
    // dark grey.
    QCOMPARE(f.Main->lastsynclabel(), Tmain::LastSyncText(DateTimeToFloat(f.Clock.Current())));
    QCOMPARE(f.Main->lastsynclabelColor(), DarkGrey);
    // The organisation and the URL now match what the server sent and the server's address.
    QCOMPARE(f.Main->licensedtoorganization(), u"St. Brigid Regional Health"_s);
    QCOMPARE(f.Main->corvenalurllabel(), server.Address());
    QVERIFY(f.Main->syncButtonEnabled());
    QVERIFY(f.Main->quicknewEnabled());
    QVERIFY(!f.Main->syncinprogress());
    QCOMPARE(f.Main->currentPage(), u"statuspage"_s);
    // The drawer's log memo is a copy of the audit object's log text.
    QCOMPARE(f.Main->synclogmemo(), f.Main->AuditObj().Log().Text());
    QVERIFY(f.Main->synclogmemo().contains(u" Sync Successful."_s));
}

void TestSyncTriggers::oneSyncAtATime()
{
    DemoServer server;
    QVERIFY(server.Started);
    MainFixture f(DemoConfiguration(server.Address()), Start);
    SignedInWithSessions(f);
    f.Main->syncButtonClick();
    // Requests while the sync runs start nothing: the button, a pull of the list.
    f.Main->syncButtonClick();
    f.Main->auditstosynclistPullRefresh();
    QTRY_VERIFY_WITH_TIMEOUT(!f.Main->SyncRunning(), 20000);
    // One configuration download, two uploads and a single "Sync Started" line show that the
    // second click and the pull started nothing.
    QCOMPARE(server.Server.Requests(Endpoint::ConfigurationDownload).size(), 1);
    QCOMPARE(server.Server.Requests(Endpoint::AuditUpload).size(), 2);
    QCOMPARE(f.Main->AuditObj().Log().Text().count(u" Sync Started."_s), 1);

    // Once it has ended, the next one runs.
    f.Main->syncButtonClick();
    // Once the first sync has ended, the button starts a new one, and the download count rises to
    // 2.
    QVERIFY(f.Main->SyncRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!f.Main->SyncRunning(), 20000);
    QCOMPARE(server.Server.Requests(Endpoint::ConfigurationDownload).size(), 2);
}

void TestSyncTriggers::pullingTheListStartsASync()
{
    DemoServer server;
    QVERIFY(server.Started);
    MainFixture f(DemoConfiguration(server.Address()), Start);
    SignedInWithSessions(f);
    // Pulling the list starts a sync just as the button does, and the button is disabled while it
    // runs.
    f.Main->auditstosynclistPullRefresh();
    QVERIFY(f.Main->SyncRunning());
    QVERIFY(!f.Main->syncButtonEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!f.Main->SyncRunning(), 20000);
    QCOMPARE(f.Main->auditstosynclist()->count(), 0);
}

// -1 is no failure mode. That row points the window at an unused address instead, so no server
// answers at all.
void TestSyncTriggers::failedSyncRefreshesTheWindow_data()
{
    QTest::addColumn<int>("failure");
    QTest::newRow("uploads refused") << int(RefServer::Failure::Refuse);
    QTest::newRow("server error") << int(RefServer::Failure::ServerError);
    QTest::newRow("no server") << -1;
}

void TestSyncTriggers::failedSyncRefreshesTheWindow()
{
    QFETCH(int, failure);
    DemoServer server;
    QVERIFY(server.Started);
    // Only uploads fail; the server's other endpoints answer normally.
    if (failure >= 0)
        server.Server.SetFailure(Endpoint::AuditUpload, RefServer::Failure(failure));
    const QString address = failure >= 0 ? server.Address() : UnusedAddress();
    MainFixture f(DemoConfiguration(address), Start);
    const QStringList files = SignedInWithSessions(f);
    // The number of log lines before the sync, used to show that the failed sync added some.
    const qsizetype linesBefore = f.Main->AuditObj().Log().Count();
    f.Main->syncButtonClick();
    QTRY_VERIFY_WITH_TIMEOUT(!f.Main->SyncRunning(), 20000);
    // Nothing was taken over and nothing was lost; the window is as after any sync.
    for (const QString &file : files)
        QVERIFY(QFileInfo::exists(file));
    QCOMPARE(f.Main->auditstosynclist()->count(), 2);
    // No configuration download in any row. The sync ends before the download once an upload fails
    // or the address does not answer.
    QCOMPARE(server.Server.Requests(Endpoint::ConfigurationDownload).size(), 0);
    // A failed sync records no sync time, so the label stays Never.
    QCOMPARE(f.Main->lastsynclabel(), u"Never"_s);
    QVERIFY(f.Main->syncButtonEnabled());
    QVERIFY(f.Main->quicknewEnabled());
    QVERIFY(!f.Main->syncinprogress());
    QCOMPARE(f.Main->currentPage(), u"statuspage"_s);
    // The outcome is in the log, and the drawer's copy shows it.
    QVERIFY(f.Main->AuditObj().Log().Count() > linesBefore);
    QVERIFY(f.Main->synclogmemo().contains(u" Sync Started."_s));
    QVERIFY(!f.Main->synclogmemo().contains(u" Sync Successful."_s));
    QCOMPARE(f.Main->synclogmemo(), f.Main->AuditObj().Log().Text());
}

void TestSyncTriggers::changedCertificateStopsTheSyncAndSaysSo()
{
    DemoServer server(false, true);
    QVERIFY(server.Started);
    MainFixture f(DemoConfiguration(server.Address()), Start);
    const QStringList files = SignedInWithSessions(f);
    // A check of the sign-in page still under way would report the key pinned before this one.
    QTRY_VERIFY_WITH_TIMEOUT(!f.Main->ConnectionCheckRunning(), 20000);
    // Pins a different key for the server's address than the one the server presents, so the next
    // connection sees a changed certificate.
    QVERIFY(ServerKeys::Store(server.Address(), "dGhlIGtleSBvZiB0aGUgc2VydmVyIGJlZm9yZQ=="));
    f.Main->syncButtonClick();
    QTRY_VERIFY_WITH_TIMEOUT(!f.Main->SyncRunning(), 20000);
    // Neither an upload nor a download reached the server, and both sessions stay listed for a
    // later sync.
    QVERIFY(server.Server.Requests(Endpoint::AuditUpload).isEmpty());
    QVERIFY(server.Server.Requests(Endpoint::ConfigurationDownload).isEmpty());
    QCOMPARE(f.Main->auditstosynclist()->count(), 2);
    QVERIFY(f.Main->messageDialogVisible());
    QCOMPARE(f.Main->messageDialogText(), ServerKeyChangedMessage());
    QVERIFY(f.Main->serverkeyRefused());
    // The refusal is written to the log with the server's address, and the drawer's memo shows it.
    QVERIFY(f.Main->synclogmemo().contains(u"Refused the certificate of "_s + server.Address()));
}

void TestSyncTriggers::initialSyncSignsInAndFillsThePanel()
{
    DemoServer server(true);
    QVERIFY(server.Started);
    // Empty configuration text: the window starts unconfigured, with no organisation and the last
    // sync shown as Never.
    MainFixture f(QString(), Start);
    f.Show();
    QVERIFY(f.Main->licensedtoorganization().isEmpty());
    QCOMPARE(f.Main->lastsynclabel(), u"Never"_s);
    // Fills the user, the password and the server address on the sign-in page.
    f.Fill(DemoUser, DemoPassword, server.Address());
    f.Main->initalSyncButtonClick();
    QVERIFY(f.Main->SyncRunning());
    // The initial sync runs from the Login page, not from the status page as the full sync does.
    QCOMPARE(f.Main->syncinprogressPage(), u"Login"_s);
    QTRY_VERIFY_WITH_TIMEOUT(!f.Main->SyncRunning(), 20000);
    QCOMPARE(f.Main->currentPage(), u"statuspage"_s);
    // On success the window moves to the status page, enables the drawers and fills the panel from
    // the server.
    QVERIFY(f.Main->drawersEnabled());
    QCOMPARE(f.Main->licensedtoorganization(), u"St. Brigid Regional Health"_s);
    QCOMPARE(f.Main->corvenalurllabel(), server.Address());
    QCOMPARE(f.Main->lastsynclabel(), Tmain::LastSyncText(DateTimeToFloat(f.Clock.Current())));
    QVERIFY(!f.Main->auditstosynclistVisible());
}

// QTEST_MAIN makes the main function that creates the application and runs every private slot as a
// test.
QTEST_MAIN(TestSyncTriggers)
#include "tst_synctriggers.moc"
