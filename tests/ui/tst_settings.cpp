// The settings drawer of the main window: its rows and pages, the choices stored by "Done", the
// log mail to support on a real SMTP server on loopback, and the help page.
#include "ConfigFile.h"
#include "Constants.h"
#include "FileSizeLimit.h"
#include "MainFixture.h"
#include "SessionBuilder.h"
#include "SmtpTestServer.h"
#include "TestSupport.h"
#include "Tmain.h"
#include "Utils.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// Builds the configuration as INI text with CRLF line ends: an Appliance section with company,
// remote URL and the two numbers passed in, an Options section whose EnableSyncLogs is 1 or 0, and
// one auditor listed under key 12 with its AUD12 section. For example, Configuration(smEmail,
// dtTablet, false) writes the numeric value of smEmail as SyncMethod and EnableSyncLogs=0. Tests
// install the text before building a Tmain, so the window reads these values when it is created
// and shown.
QString Configuration(int syncMethod, int deviceType, bool syncLogs)
{
    return u"[Appliance]\r\nCompany=Riverside "
           u"Health\r\nRemoteURL=https://veltrane.riverside.example\r\n"
           u"SyncMethod="_s +
           QString::number(syncMethod) + u"\r\nDeviceType="_s + QString::number(deviceType) +
           u"\r\n\r\n[Options]\r\nEnableSyncLogs="_s + (syncLogs ? u"1"_s : u"0"_s) +
           u"\r\n\r\n[Auditors]\r\n12=jsmith\r\n\r\n[AUD12]\r\nFullname=Jane Smith\r\n"_s;
}

// Reads the tick of every row in row order, so one list comparison states which row is marked;
// {false, true, false} means only the second of three rows is ticked.
QList<bool> Checks(TickListModel *list)
{
    QList<bool> checks;
    for (int row = 0; row < list->count(); ++row)
        checks.append(list->IsChecked(row));
    return checks;
}

// Files of every kind the data folder holds after some use, the configuration among them.
const QStringList ResetFiles = {u"H0101-26C07100000-0.nubo"_s, u"H0101-26C06100000-0.bak"_s,
                                u"H0101-26C07100000-0.corvenal"_s, u"auditsummary.htm"_s};
// Files the factory reset must leave in place, checked beside ResetFiles, which must all be gone
// afterwards.
const QStringList KeptFiles = {u"H0101-26C07110000-0.nuboautosave"_s, u"notes.txt"_s};

// Writes the same short content into each named file of the data folder, so the reset tests have
// real files whose presence or absence they can check later.
void WriteDataFiles(const QStringList &names)
{
    for (const QString &name : names)
        QVERIFY(WriteFile(DataFilePath(name), "content"));
}

// Five taps in a row on the version label.
void TapVersion(Tmain &main, int taps)
{
    // Each call is one tap; the tests vary the count, since four taps fall short of the reset
    // question and the fifth opens it.
    for (int tap = 0; tap < taps; ++tap)
        main.nuboversionClick();
}

// The sign-in label after an accepted reset; both reset tests compare against this text.
const QString ResetMessage = u"oxlet has been reset to factory default."_s;

} // namespace

// Each test gets a fresh temporary home and an installed configuration from init, so no session,
// log or setting carries over from one test to the next.
class TestSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest runs init before and cleanup after every test function, data rows included.
    void init();
    void cleanup();

    void openingPreparesTheDrawer();
    void systemLogRowFollowsTheConfiguration_data();
    void systemLogRowFollowsTheConfiguration();
    void rowsOpenTheirPages();
    void choosingMarksOneItem();
    void doneStoresTheDetectedDeviceType();
    void doneStoresTheChoices();
    void sendLogsRunsOnThePool();
    void sendLogsFailureIsLoggedAndShown_data();
    void sendLogsFailureIsLoggedAndShown();
    void helpShowsAndOpensTheAddress();
    void fourTapsAndAKeyStartOver();
    void fiveTapsThenNoDeletesNothing();
    void fiveTapsThenYesResets();
    void ctrlRAsksWithTheWaitingAudits();
    void ctrlRDoesNothingOverAnAuditWindow();
    void resetWaitsForARunningSync();
    void doneThatCannotSaveSaysSo();

private:
    // Owns the temporary home holding the data folder and configuration file for one test;
    // dropping it in cleanup ends that home.
    std::unique_ptr<TempHome> FHome;
};

void TestSettings::init()
{
    // The home is made first so the configuration written next lands inside it; the default is
    // smVeltrane sync, a tablet and sync logs on, which single tests replace when they need other
    // values.
    FHome = std::make_unique<TempHome>();
    QVERIFY(InstallConfiguration(Configuration(smVeltrane, dtTablet, true)));
}

void TestSettings::cleanup()
{
    // Resetting the pointer releases the test's home together with every file written into it.
    FHome.reset();
}

void TestSettings::openingPreparesTheDrawer()
{
    // Replaces init's configuration with e-mail sync, so the mode row can be seen to follow the
    // stored method and not a default.
    QVERIFY(InstallConfiguration(Configuration(smEmail, dtTablet, true)));
    Tmain main;
    main.FormShow();
    // Moving to the about page and checking that Restore is shown first lets the checks below
    // prove that opening the drawer goes back to settingstab and hides both the back button and
    // Restore.
    main.aboutlistitemClick();
    QVERIFY(main.restoreVisible());
    // A line logged before the drawer opens must appear in the log memo, so the memo is filled
    // from the whole log text at opening.
    main.AddLog(u"a line before the drawer opens"_s);

    main.setuppopupStartShowing();
    QCOMPARE(main.setuptabcontroller(), u"settingstab"_s);
    QVERIFY(!main.aboutbackbuttonVisible());
    QVERIFY(!main.restoreVisible());
    QCOMPARE(main.aboutlistitemDetail(), GetAppVersion());
    QVERIFY(!main.modelistitemVisible());
    QCOMPARE(main.modelistitemDetail(), u"Email"_s);
    QCOMPARE(main.SyncmodelistboxTag(), int(smEmail));
    QCOMPARE(Checks(main.syncmodelistbox()), QList<bool>({false, true, false}));
    QCOMPARE(main.syncmodelistbox()->Caption(2), u"Standalone"_s);
    // The configuration says tablet, yet the row shows Desktop and is disabled: the drawer starts
    // from the detected device type, not the stored one.
    QCOMPARE(main.devicetypelistitemDetail(), u"Desktop"_s);
    QVERIFY(!main.devicetypelistitemEnabled());
    QCOMPARE(main.DevicetypeTag(), int(dtDesktop));
    QCOMPARE(Checks(main.devicetype()), QList<bool>({true, false, false}));
    QCOMPARE(main.devicetype()->Caption(1), u"Phone"_s);
    // Visible because the configuration holds EnableSyncLogs=1; the data-driven test below checks
    // the off case.
    QVERIFY(main.SyncLogItemVisible());
    QCOMPARE(main.synclogmemo(), main.AuditObj().Log().Text());
    QVERIFY(main.synclogmemo().contains(u"a line before the drawer opens"_s));
    QVERIFY(main.sendtologbuttonVisible());
    QVERIFY(main.sendtologbuttonEnabled());
    QCOMPARE(main.sendtologbuttonText(), u"Send Logs to Support"_s);

    // "Restore" stays hidden for the rest of the run.
    main.RefreshAuditsToSync();
    main.setuppopupStartShowing();
    // Neither refreshing the list nor opening the drawer a second time brings Restore back.
    QVERIFY(!main.restoreVisible());
}

void TestSettings::systemLogRowFollowsTheConfiguration_data()
{
    // One row per value of EnableSyncLogs; each row installs its own configuration.
    QTest::addColumn<bool>("syncLogs");
    QTest::newRow("enabled") << true;
    QTest::newRow("disabled") << false;
}

void TestSettings::systemLogRowFollowsTheConfiguration()
{
    QFETCH(bool, syncLogs);
    // Installed over init's configuration before the window exists, so the log row's visibility
    // must equal the flag.
    QVERIFY(InstallConfiguration(Configuration(smVeltrane, dtTablet, syncLogs)));
    Tmain main;
    main.FormShow();
    main.setuppopupStartShowing();
    QCOMPARE(main.SyncLogItemVisible(), syncLogs);
}

void TestSettings::rowsOpenTheirPages()
{
    Tmain main;
    main.FormShow();
    main.setuppopupStartShowing();
    // Counts page changes from here on only, leaving out those made by opening the drawer.
    QSignalSpy pages(&main, &Tmain::setuptabcontrollerChanged);
    // Each pair holds a row's click handler as a member pointer and the page it must open; calling
    // through (main.*click)() lets one loop cover all four rows.
    const QList<std::pair<void (Tmain::*)(), QString>> rows = {
        {&Tmain::aboutlistitemClick, u"abouttab"_s},
        {&Tmain::modelistitemClick, u"modetab"_s},
        {&Tmain::devicetypelistitemClick, u"devicetypetab"_s},
        {&Tmain::SyncLogItemClick, u"SyncLog"_s}};
    // Every row must open its page with the back button shown, and back must return to settingstab
    // with the button hidden again.
    for (const auto &[click, page] : rows) {
        (main.*click)();
        QCOMPARE(main.setuptabcontroller(), page);
        QVERIFY(main.aboutbackbuttonVisible());
        main.aboutbackbuttonClick();
        QCOMPARE(main.setuptabcontroller(), u"settingstab"_s);
        QVERIFY(!main.aboutbackbuttonVisible());
    }
    // Four rows with two page changes each (into the page and back) give 8; a missing or extra
    // signal at any step changes the count.
    QCOMPARE(pages.size(), 8);
}

void TestSettings::choosingMarksOneItem()
{
    Tmain main;
    main.FormShow();
    main.setuppopupStartShowing();
    main.modelistitemClick();
    // Row 2 is Standalone: only that row is ticked, the tag takes the row number, the detail shows
    // its caption and the drawer returns to settingstab.
    main.syncmodedirectClick(2);
    QCOMPARE(Checks(main.syncmodelistbox()), QList<bool>({false, false, true}));
    QCOMPARE(main.SyncmodelistboxTag(), 2);
    QCOMPARE(main.modelistitemDetail(), u"Standalone"_s);
    QCOMPARE(main.setuptabcontroller(), u"settingstab"_s);

    main.devicetypelistitemClick();
    // Row 1 is Phone; the same four effects follow for the device-type list.
    main.devicetypephoneClick(1);
    QCOMPARE(Checks(main.devicetype()), QList<bool>({false, true, false}));
    QCOMPARE(main.DevicetypeTag(), 1);
    QCOMPARE(main.devicetypelistitemDetail(), u"Phone"_s);
    QCOMPARE(main.setuptabcontroller(), u"settingstab"_s);

    // A tap outside the list changes nothing.
    main.devicetypelistitemClick();
    // Index 3 is past the three device types, so the tag stays 1 and the page stays open instead
    // of going back to settingstab.
    main.devicetypephoneClick(3);
    QCOMPARE(main.DevicetypeTag(), 1);
    QCOMPARE(main.setuptabcontroller(), u"devicetypetab"_s);

    // Opening the drawer again starts from the stored account and the detected device type.
    main.setuppopupStartShowing();
    // Choices not stored with Done are dropped on reopening: the mode goes back to the first row
    // (the stored smVeltrane) and the device type to the first row (the detected Desktop).
    QCOMPARE(Checks(main.syncmodelistbox()), QList<bool>({true, false, false}));
    QCOMPARE(Checks(main.devicetype()), QList<bool>({true, false, false}));
    QCOMPARE(main.modelistitemDetail(), u"Veltrane"_s);
}

void TestSettings::doneStoresTheDetectedDeviceType()
{
    Tmain main;
    main.FormShow();
    // The show stores a tablet for any device that is not a phone.
    QCOMPARE(ConfigFile::ReadInteger(u"Appliance"_s, u"DeviceType"_s, -1), int(dtTablet));
    main.setuppopupStartShowing();
    // Done must close the setup drawer exactly once, naming it in the signal's first argument.
    QSignalSpy closed(&main, &Tmain::closeDrawer);
    main.doneButtonClick();
    QCOMPARE(closed.size(), 1);
    QCOMPARE(closed.at(0).at(0).toString(), u"setuppopup"_s);
    // Done without any choice stores the detected Desktop over the tablet written at show, in the
    // account and in the configuration file alike.
    QCOMPARE(main.AuditObj().Account().AuditDeviceType, dtDesktop);
    QCOMPARE(main.AuditObj().Account().SyncMethod, smVeltrane);
    QCOMPARE(ConfigFile::ReadInteger(u"Appliance"_s, u"DeviceType"_s, -1), int(dtDesktop));
    QCOMPARE(ConfigFile::ReadInteger(u"Appliance"_s, u"SyncMethod"_s, -1), int(smVeltrane));
    // Both labels are taken from the configuration's RemoteURL and Company.
    QCOMPARE(main.corvenalurllabel(), u"https://veltrane.riverside.example"_s);
    QCOMPARE(main.licensedtoorganization(), u"Riverside Health"_s);
}

void TestSettings::doneStoresTheChoices()
{
    Tmain main;
    main.FormShow();
    main.setuppopupStartShowing();
    // Row positions equal the enum values (Standalone is row 2 and Phone row 1, as the test above
    // shows), so the enums serve directly as row indices.
    main.syncmodedirectClick(smStandalone);
    main.devicetypephoneClick(dtPhone);
    main.doneButtonClick();
    QCOMPARE(main.AuditObj().Account().SyncMethod, smStandalone);
    QCOMPARE(main.AuditObj().Account().AuditDeviceType, dtPhone);
    QCOMPARE(ConfigFile::ReadInteger(u"Appliance"_s, u"SyncMethod"_s, -1), int(smStandalone));
    QCOMPARE(ConfigFile::ReadInteger(u"Appliance"_s, u"DeviceType"_s, -1), int(dtPhone));
    // Done writes only the method and device type; the remote URL stays as installed.
    QCOMPARE(ConfigFile::ReadString(u"Appliance"_s, u"RemoteURL"_s, QString()),
             u"https://veltrane.riverside.example"_s);
}

void TestSettings::sendLogsRunsOnThePool()
{
    // A real SMTP server on loopback; Start reports why it failed through error, which QVERIFY2
    // prints.
    SmtpTestServer smtp;
    QString error;
    QVERIFY2(smtp.Start({true, {}, false, {}, {}}, &error), qPrintable(error));
    Tmain main;
    main.FormShow();
    // Points the support mail at the test server, with the server's own certificate as CA so TLS
    // can be verified, and a total timeout matching the wait below.
    TSmtpServer server;
    server.Host = u"127.0.0.1"_s;
    server.Port = smtp.Port();
    server.CaFile = smtp.CertificateFile();
    server.TotalTimeoutMs = 20000;
    main.setSupportMailServer(server);
    // This line must arrive in the mail body, proving the mail carries the current log.
    main.AddLog(u"the line support needs to see"_s);
    main.setuppopupStartShowing();

    // The mail is sent on the pool, so the button changes its text and is disabled at once, before
    // the mail is done.
    main.sendtologbuttonClick();
    QCOMPARE(main.sendtologbuttonText(), u"Sending Logs...."_s);
    QVERIFY(!main.sendtologbuttonEnabled());
    // A second tap while the mail is on its way sends nothing more.
    main.sendtologbuttonClick();
    // QTRY runs the event loop until the button is enabled again, for up to 20 s; exactly one
    // received message then proves the second tap sent nothing.
    QTRY_VERIFY_WITH_TIMEOUT(main.sendtologbuttonEnabled(), 20000);
    QCOMPARE(main.sendtologbuttonText(), u"Tap to send logs to support."_s);
    QCOMPARE(main.sendtologstatus(), u"The logs were sent to support."_s);
    QCOMPARE(smtp.Messages().size(), 1);
    QVERIFY(smtp.Messages().first().value(u"body"_s).toString().contains(
        u"the line support needs to see"_s));
}

void TestSettings::sendLogsFailureIsLoggedAndShown_data()
{
    // Two failures: nothing listening on the port, or a server that refuses STARTTLS; reason is
    // text the status and log must contain.
    QTest::addColumn<bool>("refuseStartTls");
    QTest::addColumn<QString>("reason");
    QTest::newRow("server gone") << false << u"connect"_s;
    QTest::newRow("STARTTLS refused") << true << u"refused STARTTLS"_s;
}

void TestSettings::sendLogsFailureIsLoggedAndShown()
{
    QFETCH(bool, refuseStartTls);
    QFETCH(QString, reason);
    SmtpTestServer smtp;
    QString error;
    // The server offers LOGIN; the row decides whether it refuses STARTTLS.
    SmtpTestServer::Options options{false, {u"LOGIN"_s}, false, {}, {}};
    options.RefuseStartTls = refuseStartTls;
    QVERIFY2(smtp.Start(options, &error), qPrintable(error));
    // The port is kept before Stop, so in the first row the mail goes to a loopback port where
    // nothing listens anymore and the connection fails.
    const quint16 port = smtp.Port();
    if (!refuseStartTls)
        smtp.Stop();
    Tmain main;
    main.FormShow();
    TSmtpServer server;
    server.Host = u"127.0.0.1"_s;
    server.Port = port;
    server.UserName = u"support@mail.test"_s;
    server.Password = u"Mailbox-Pw-0426"_s;
    // Short timeouts keep either failure well inside the 10 s wait below.
    server.ConnectTimeoutMs = 2000;
    server.TotalTimeoutMs = 5000;
    main.setSupportMailServer(server);
    main.sendtologbuttonClick();
    QVERIFY(!main.sendtologbuttonEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(main.sendtologbuttonEnabled(), 10000);
    QCOMPARE(main.sendtologbuttonText(), u"Tap to send logs to support."_s);
    // The status must start with the fixed failure text and name the row's reason; QVERIFY2 prints
    // the status when either part is missing.
    QVERIFY2(main.sendtologstatus().startsWith(u"The logs could not be sent to support. "_s) &&
                 main.sendtologstatus().contains(reason),
             qPrintable(main.sendtologstatus()));
    // The last log line carries the same reason, and the server received no message.
    QVERIFY(main.AuditObj().Log().Lines().last().contains(u"Logs not sent to support: "_s));
    QVERIFY(main.AuditObj().Log().Lines().last().contains(reason));
    QCOMPARE(smtp.Messages().size(), 0);
}

void TestSettings::helpShowsAndOpensTheAddress()
{
    Tmain main;
    main.FormShow();
    // The help page shows the address from HelpPageAddress, which must end in the sync method's
    // help path.
    main.helpButtonClick();
    QCOMPARE(main.currentPage(), u"helpitem"_s);
    QCOMPARE(main.helpBrowserAddress(), HelpPageAddress());
    QVERIFY(main.helpBrowserAddress().endsWith(u"/help/veltrane/index.html"_s));
    // The offscreen platform has no browser to open the address in.
    QVERIFY(main.helpmessage().startsWith(u"oxlet could not open a web browser"_s));
    // Signed out, the way back leads to the sign-in page.
    main.auditSummaryBackButtonClick();
    QCOMPARE(main.currentPage(), u"Login"_s);
}

void TestSettings::fourTapsAndAKeyStartOver()
{
    // A window on the demo configuration pointing at loopback; Show brings it to the sign-in page
    // where the version label is tapped.
    MainFixture f(DemoConfiguration(u"http://127.0.0.1"_s));
    f.Show();
    TapVersion(*f.Main, 4);
    // A key press in the password field between taps starts the count again, so four taps, a key
    // and one more tap do not ask.
    f.Main->loginpasswordKeyDown(Qt::Key_A);
    TapVersion(*f.Main, 1);
    QVERIFY(!f.Main->resetconfirmationVisible());
    // Any change of a field starts the count again too.
    TapVersion(*f.Main, 2);
    // Changing the user name also starts the count again; only five taps after it open the
    // question, and showing the question resets nothing yet.
    f.Main->setLoginusername(u"d"_s);
    TapVersion(*f.Main, 4);
    QVERIFY(!f.Main->resetconfirmationVisible());
    TapVersion(*f.Main, 1);
    QVERIFY(f.Main->resetconfirmationVisible());
    QCOMPARE(f.Main->ResetCount(), 0);
}

void TestSettings::fiveTapsThenNoDeletesNothing()
{
    MainFixture f(DemoConfiguration(u"http://127.0.0.1"_s));
    f.Show();
    // Files are written after show, and a failed sign-in fills the sign-in label, so answering No
    // can be seen to clear it.
    WriteDataFiles(ResetFiles);
    f.Main->setLoginusername(DemoUser);
    f.Main->setLoginpassword(u"wrong"_s);
    f.Main->LoginButtonClick();
    QVERIFY(!f.Main->loginlabel().isEmpty());
    // The question must appear exactly once, on the fifth tap.
    QSignalSpy asked(f.Main.get(), &Tmain::resetconfirmationChanged);
    TapVersion(*f.Main, 5);
    QCOMPARE(asked.size(), 1);
    QVERIFY(f.Main->resetconfirmationVisible());
    // No hides the question and clears the label, while every file, the configuration, the typed
    // user name and the loaded company stay.
    f.Main->resetconfirmationClosed(false);
    QVERIFY(!f.Main->resetconfirmationVisible());
    QVERIFY(f.Main->loginlabel().isEmpty());
    for (const QString &name : ResetFiles)
        QVERIFY2(QFileInfo::exists(DataFilePath(name)), qPrintable(name));
    QVERIFY(QFileInfo::exists(ConfigurationFilePath()));
    QCOMPARE(f.Main->loginusername(), DemoUser);
    QCOMPARE(f.Main->AuditObj().Company(), u"St. Brigid Regional Health"_s);
}

void TestSettings::fiveTapsThenYesResets()
{
    MainFixture f(DemoConfiguration(u"https://veltrane.stbrigid.example"_s));
    f.Show();
    // Both lists are written: Yes must remove every file of ResetFiles and leave those of
    // KeptFiles.
    WriteDataFiles(ResetFiles + KeptFiles);
    f.Main->setLoginpassword(u"typed"_s);
    TapVersion(*f.Main, 5);
    f.Main->resetconfirmationClosed(true);
    QCOMPARE(f.Main->loginlabel(), ResetMessage);
    QCOMPARE(f.Main->currentPage(), u"Login"_s);
    QVERIFY(f.Main->loginusername().isEmpty());
    QVERIFY(f.Main->loginpassword().isEmpty());
    QVERIFY(f.Main->loginurl().isEmpty());
    QVERIFY(!f.Main->loginButtonEnabled());
    QCOMPARE(f.Main->corvenalconnected(), QColor::fromRgba(0xFFFF0000));
    for (const QString &name : ResetFiles)
        QVERIFY2(!QFileInfo::exists(DataFilePath(name)), qPrintable(name));
    for (const QString &name : KeptFiles)
        QVERIFY2(QFileInfo::exists(DataFilePath(name)), qPrintable(name));
    // The object holds defaults only: no server, no organisation, no auditors.
    QVERIFY(f.Main->AuditObj().Company().isEmpty());
    QVERIFY(f.Main->AuditObj().Account().HostName.isEmpty());
    QVERIFY(f.Main->AuditObj().ObserverList().empty());
    QVERIFY(f.Main->AuditObj().FacilityList().empty());
    // With the configuration gone the window needs an initial sync again.
    QVERIFY(f.Main->NeedsInitialSync());
}

void TestSettings::ctrlRAsksWithTheWaitingAudits()
{
    MainFixture f(DemoConfiguration(u"http://127.0.0.1"_s));
    f.Show();
    f.SignIn(DemoUser, DemoPassword);
    QCOMPARE(f.Main->currentPage(), u"statuspage"_s);
    QStringList sessions;
    // Two sessions of one observation each, saved 10 and 20 minutes before the fixture's clock;
    // their paths are kept, and the refresh lists them for the question.
    for (int minutes : {10, 20}) {
        TAuditObj recorder;
        StartSession(recorder, 0, f.Clock.Current().addSecs(-60 * minutes));
        Record(recorder, f.Clock, {{.item = 1, .hcp = 1, .moments = {1}, .rub = true}});
        QVERIFY(recorder.SaveAudit(u".nubo"_s));
        sessions << DataFilePath(recorder.StoredSessionName() + u".nubo"_s);
    }
    f.Main->RefreshAuditsToSync();

    // Asked as the fifth tap asks, with what the reset would delete; No keeps everything.
    const QString question = u"Are you sure you want to proceed with the factory reset?\n\n"_s;
    f.Main->resetapplicationShortcut();
    QVERIFY(f.Main->resetconfirmationVisible());
    // The question counts the waiting audits; the count follows the session files at asking time,
    // since no refresh runs between removing one file and asking again, and the wording turns
    // singular for 1 and becomes "No audit" for none.
    QCOMPARE(f.Main->resetconfirmationText(),
             question + u"2 audits waiting for upload will be deleted."_s);
    f.Main->resetconfirmationClosed(false);
    QVERIFY(QFileInfo::exists(sessions.first()));
    QCOMPARE(f.Main->currentPage(), u"statuspage"_s);
    QVERIFY(QFile::remove(sessions.last()));
    f.Main->resetapplicationShortcut();
    QCOMPARE(f.Main->resetconfirmationText(),
             question + u"1 audit waiting for upload will be deleted."_s);

    // Yes: a fresh installation, signed out.
    f.Main->resetconfirmationClosed(true);
    // Yes deletes the remaining session and the configuration file, signs out, disables the
    // drawers and clears the credentials.
    QVERIFY(!QFileInfo::exists(sessions.first()));
    QCOMPARE(f.Main->loginlabel(), ResetMessage);
    QCOMPARE(f.Main->currentPage(), u"Login"_s);
    QVERIFY(!f.Main->drawersEnabled());
    QVERIFY(f.Main->USername().isEmpty());
    QVERIFY(f.Main->Password().isEmpty());
    QVERIFY(f.Main->AuditObj().Company().isEmpty());
    // What the window shows follows: no sessions, no organisation, no server.
    QCOMPARE(f.Main->auditstosynclist()->count(), 0);
    QVERIFY(!f.Main->auditstosynclistVisible());
    QVERIFY(f.Main->licensedtoorganization().isEmpty());
    QVERIFY(f.Main->corvenalurllabel().isEmpty());
    QVERIFY(f.Main->initalSyncButtonVisible());
    QVERIFY(!QFileInfo::exists(ConfigurationFilePath()));
    f.Main->resetapplicationShortcut();
    // Asking again after the reset still works and reports that nothing waits.
    QCOMPARE(f.Main->resetconfirmationText(), question + u"No audit is waiting for upload."_s);
}

void TestSettings::ctrlRDoesNothingOverAnAuditWindow()
{
    MainFixture f(DemoConfiguration(u"http://127.0.0.1"_s));
    f.Show();
    f.SignIn(DemoUser, DemoPassword);
    // Starting an audit from the new-audit popup opens the tablet audit window over the main
    // window.
    f.Main->newAuditPopupShown();
    f.Main->startAuditClick();
    QVERIFY(f.Main->TabletAuditScreen());
    QVERIFY(f.Main->auditWindowOpen());
    // Both the shortcut and the system-log action are tried while the audit window is open;
    // neither asks, the page stays and the configuration is kept.
    f.Main->resetapplicationShortcut();
    f.Main->actionssystemlogExecute();
    QVERIFY(!f.Main->resetconfirmationVisible());
    QCOMPARE(f.Main->currentPage(), u"statuspage"_s);
    QVERIFY(QFileInfo::exists(ConfigurationFilePath()));

    // Cancel and then confirming the dialog close the audit window; QTRY waits because the close
    // completes through the event loop, after which the shortcut asks again.
    f.Main->TabletAuditScreen()->cancelButtonClick();
    f.Main->TabletAuditScreen()->DialogResult(true);
    QTRY_VERIFY(!f.Main->auditWindowOpen());
    f.Main->resetapplicationShortcut();
    QVERIFY(f.Main->resetconfirmationVisible());
}

void TestSettings::resetWaitsForARunningSync()
{
    // The configuration download is delayed, so the sync is still running when the reset is
    // requested.
    DemoServer server;
    QVERIFY(server.Started);
    server.Server.SetDelayMSecs(300);
    server.Server.SetFailure(RefServer::Endpoint::ConfigurationDownload, RefServer::Failure::Delay);
    MainFixture f(DemoConfiguration(server.Address()));
    f.Show();
    f.SignIn(DemoUser, DemoPassword);
    f.Main->syncButtonClick();
    QVERIFY(f.Main->SyncRunning());
    // A reset requested during a sync is only marked pending; the configuration file stays until
    // the sync ends.
    f.Main->resetapplicationExecute();
    QVERIFY(f.Main->ResetPending());
    QVERIFY(QFileInfo::exists(ConfigurationFilePath()));
    // Once the sync is over, it has made its one download and the pending reset has run: company
    // and host are empty, in the object and the file, and the sign-in page shows.
    QTRY_VERIFY_WITH_TIMEOUT(!f.Main->SyncRunning(), 10000);
    // The sync took its configuration over; the reset that followed removed it again.
    QCOMPARE(server.Server.Requests(RefServer::Endpoint::ConfigurationDownload).size(), 1);
    QVERIFY(!f.Main->ResetPending());
    QVERIFY(f.Main->AuditObj().Company().isEmpty());
    QVERIFY(f.Main->AuditObj().Account().HostName.isEmpty());
    QVERIFY(ConfigFile::Read().ReadString(u"Appliance"_s, u"Company"_s).isEmpty());
    QCOMPARE(f.Main->currentPage(), u"Login"_s);
}

// The settings could not be written: the drawer says so, and the program goes on with the settings
// the file still holds instead of showing choices that were not kept.
void TestSettings::doneThatCannotSaveSaysSo()
{
    MainFixture f(DemoConfiguration(u"http://127.0.0.1"_s));
    f.Show();
    f.SignIn(DemoUser, DemoPassword);
    // Kept to prove that a failed save leaves the account's method and device type as they were.
    const TAccountRec before = f.Main->AuditObj().Account();
    f.Main->setuppopupStartShowing();
    f.Main->syncmodedirectClick(int(smStandalone));
    QCOMPARE(f.Main->modelistitemDetail(), u"Standalone"_s);
    // The file's bytes before Done, compared byte for byte after the failed save.
    const QByteArray configuration = ReadFile(ConfigurationFilePath());
    {
        // The limit object lives only for this block, so only Done's write runs under it, with
        // half the configuration's size as its argument.
        FileSizeLimit limit(static_cast<rlim_t>(configuration.size() / 2));
        f.Main->doneButtonClick();
    }
    QVERIFY(f.Main->messageDialogVisible());
    QCOMPARE(f.Main->messageDialogText(),
             u"The settings could not be saved. They stay as they were."_s);
    // The file is unchanged, the account keeps its old method and device type, and the failure is
    // logged.
    QCOMPARE(ReadFile(ConfigurationFilePath()), configuration);
    QCOMPARE(f.Main->AuditObj().Account().SyncMethod, before.SyncMethod);
    QCOMPARE(f.Main->AuditObj().Account().AuditDeviceType, before.AuditDeviceType);
    QVERIFY(f.Main->AuditObj().Log().Lines().last().contains(u"Error Saving Configuration "_s));
    // Reopening the drawer shows the stored method again, not the choice that could not be saved.
    f.Main->setuppopupStartShowing();
    QCOMPARE(f.Main->modelistitemDetail(), u"Veltrane"_s);
}

// Creates the application and runs every private slot of TestSettings, with init and cleanup
// around each.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
