// The sign-in page, the new-audit drawer and the log page as a person uses them: the real QML
// offscreen, typed into and clicked, against the reference server on loopback. Screenshots of
// each page, drawer and selection page are saved at the tablet's and a desktop's size.
#include "Constants.h"
#include "MainFixture.h"
#include "ServerKeyCheck.h"
#include "ServerKeys.h"
#include "TCustomAuditsScreen.h"
#include "TestSupport.h"
#include "Tnuboauditscreen.h"
#include "Tsingleobservationauditscreen.h"
#include "UiSetup.h"
#include "ViewHarness.h"

#include <QFileInfo>
#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A window size for the screenshot passes; Name() builds the "1280x800" form that ends each
// screenshot's file name.
struct Size
{
    int Width;
    int Height;
    QString Name() const { return QString::number(Width) + u'x' + QString::number(Height); }
};
// The two sizes every screenshot pass visits; tests that resize return to Tablet afterwards, so
// later screenshots named with Tablet.Name() really are at that size.
const Size Tablet{1280, 800};
const Size Desktop{1920, 1080};

// Runs the connection check that the page's timer runs every five seconds, and waits for its end.
bool CheckConnection(Tmain *controller)
{
    // Calls the timer's slot directly, so a test need not wait up to five seconds. QTest::qWaitFor
    // polls the condition while processing events and returns false if the check is still running
    // after its default timeout of five seconds.
    controller->VeltraneServerConnectionTimerTimer();
    return QTest::qWaitFor([controller] { return !controller->ConnectionCheckRunning(); });
}

QString Text(const ViewHarness &view, const QString &name)
{
    // Returns an empty string when no object has that name, so a comparison fails with a readable
    // message instead of dereferencing null.
    QObject *object = view.Find(name);
    return object ? object->property("text").toString() : QString();
}

} // namespace

// Each slot is a separate test that QTest runs in declaration order. Each builds its own server,
// temporary home and view, so no state carries from one test to the next.
class TestSignInView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signInReachesTheStatusPage();
    void wrongPasswordShowsTheFailure();
    void initialSyncSignsInFromAFreshStart();
    void changedCertificateIsShownThenAccepted();
    void refusedFirstSyncKeepsItsMessage();
    void newAuditDrawer();
    void logPage();
};

void TestSignInView::signInReachesTheStatusPage()
{
    // Declared first, so by C++ destruction order it outlives the home and the view built after it
    // and is still answering while the view shuts down.
    DemoServer server;
    QVERIFY(server.Started);
    // The view is destroyed before this home because it is declared later, so the page never
    // outlives the folder its configuration and logs live in.
    TestSupport::TempHome home;
    // Installed before Load, so the page's first connection check already targets this server; the
    // green strip asserted below depends on that order.
    QVERIFY(TestSupport::InstallConfiguration(DemoConfiguration(server.Address())));
    ViewHarness view;
    QVERIFY(view.Load(QString::fromLatin1(UiSetup::MainViewUrl)));

    // The configured server answers: green strip and its message.
    QTRY_COMPARE(view.Find(u"corvenalconnected"_s)->property("color").value<QColor>(),
                 QColor::fromRgba(0xFF72B654));
    QCOMPARE(Text(view, u"loginlabel"_s), u"Veltrane Server Connection Established."_s);
    // With both credential fields still empty, Login stays disabled even though the server
    // answers.
    QVERIFY(!view.Item(u"LoginButton"_s)->isEnabled());

    QVERIFY(view.Type(u"loginusername"_s, DemoUser));
    QVERIFY(view.Type(u"loginpassword"_s, DemoPassword));
    // Replace clears the field first because it already shows the configured address; on a fresh
    // start (the initial-sync test) Type is used on the empty field instead.
    QVERIFY(view.Replace(u"loginurl"_s, server.Address()));
    QCOMPARE(Text(view, u"loginusername"_s), DemoUser);
    QCOMPARE(Text(view, u"loginurl"_s), server.Address());
    QVERIFY(view.Item(u"LoginButton"_s)->isEnabled());
    // The sign-in page with filled fields is captured at both sizes, then the window goes back to
    // tablet size before the click so the status screenshot matches its name.
    for (const Size &size : {Tablet, Desktop}) {
        view.Resize(size.Width, size.Height);
        view.Screenshot(u"signin-"_s + size.Name());
    }
    view.Resize(Tablet.Width, Tablet.Height);

    // The page change is asynchronous, so QTRY_VERIFY polls until the status page is shown; the
    // Login panel must be hidden by then and the drawer's quick-new button enabled.
    QVERIFY(view.Click(u"LoginButton"_s));
    QTRY_VERIFY(view.Shown(u"statuspage"_s));
    QVERIFY(!view.Item(u"Login"_s)->isVisible());
    QVERIFY(view.Item(u"quicknew"_s)->isEnabled());
    view.Screenshot(u"signin-status-"_s + Tablet.Name());
    // The harness collects QML warnings; any warning fails the test and prints them one per line.
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

void TestSignInView::wrongPasswordShowsTheFailure()
{
    DemoServer server;
    QVERIFY(server.Started);
    TestSupport::TempHome home;
    QVERIFY(TestSupport::InstallConfiguration(DemoConfiguration(server.Address())));
    ViewHarness view;
    QVERIFY(view.Load(QString::fromLatin1(UiSetup::MainViewUrl)));
    // Waits until the first connection check has written its message, so the label read after the
    // sign-in attempt holds that attempt's outcome.
    QTRY_VERIFY(!Text(view, u"loginlabel"_s).isEmpty());

    QVERIFY(view.Type(u"loginusername"_s, DemoUser));
    // Any password other than DemoPassword is refused by the demo server.
    QVERIFY(view.Type(u"loginpassword"_s, u"demo4321"_s));
    // Enter in the password field signs in, as the Login button does.
    QTest::keyClick(view.Window(), Qt::Key_Return);
    // Compared at once with no QTRY: the failure message is already set when the key press has
    // been delivered.
    QCOMPARE(Text(view, u"loginlabel"_s), u"Login Failed. Check username and/or password."_s);
    QVERIFY(view.Item(u"loginlabel"_s)->isVisible());
    QVERIFY(view.Item(u"Login"_s)->isVisible());
    QVERIFY(!view.Shown(u"statuspage"_s));
    // While signed out, the new-audit drawer cannot be pulled open.
    QCOMPARE(view.Find(u"newAuditPopup"_s)->property("interactive").toBool(), false);
    // The password stays masked until the eye is tapped.
    QCOMPARE(view.Find(u"loginpassword"_s)->property("echoMode").toInt(), 2);
    // The next connection check shows in the strip; the failure stays until the auditor acts.
    auto *controller = qobject_cast<Tmain *>(view.Find(u"controller"_s));
    // The server still answers, so the strip turns green, yet the label keeps the failure because
    // the auditor has not acted since.
    QVERIFY(CheckConnection(controller));
    QCOMPARE(view.Find(u"corvenalconnected"_s)->property("color").value<QColor>(),
             QColor::fromRgba(0xFF72B654));
    QCOMPARE(Text(view, u"loginlabel"_s), u"Login Failed. Check username and/or password."_s);
    view.Screenshot(u"signin-failed-"_s + Tablet.Name());
    // Tapping the eye counts as the auditor acting; the echo mode becomes 0 (TextInput.Normal).
    QVERIFY(view.Click(u"viewPassword"_s));
    QCOMPARE(view.Find(u"loginpassword"_s)->property("echoMode").toInt(), 0);
    // After that action, the next check is allowed to replace the failure with its own message.
    QVERIFY(CheckConnection(controller));
    QCOMPARE(Text(view, u"loginlabel"_s), u"Veltrane Server Connection Established."_s);
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

void TestSignInView::initialSyncSignsInFromAFreshStart()
{
    // Without InstallConfiguration the home holds no configuration, so the page offers the initial
    // sync instead of a plain sign-in.
    DemoServer server(true);
    QVERIFY(server.Started);
    TestSupport::TempHome home;
    ViewHarness view;
    QVERIFY(view.Load(QString::fromLatin1(UiSetup::MainViewUrl)));
    // On a fresh start the initial sync button is visible even before any field is filled.
    QVERIFY(view.Item(u"initalSyncButton"_s)->isVisible());

    QVERIFY(view.Type(u"loginusername"_s, DemoUser));
    QVERIFY(view.Type(u"loginpassword"_s, DemoPassword));
    QVERIFY(view.Type(u"loginurl"_s, server.Address()));
    QVERIFY(view.Item(u"initalSyncButton"_s)->isEnabled());
    view.Screenshot(u"signin-first-start-"_s + Tablet.Name());
    // The sync starts synchronously: the wait message and the progress indicator are checked
    // without polling, before the status page appears.
    QVERIFY(view.Click(u"LoginButton"_s));
    QCOMPARE(Text(view, u"loginlabel"_s), u"Please Wait... Sync'ing with Veltrane"_s);
    QVERIFY(view.Item(u"syncinprogress"_s)->isVisible());
    QTRY_VERIFY(view.Shown(u"statuspage"_s));
    QVERIFY(!view.Item(u"syncinprogress"_s)->isVisible());
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

void TestSignInView::changedCertificateIsShownThenAccepted()
{
    // The server this device synced with now shows another certificate.
    DemoServer demo(false, true);
    QVERIFY(demo.Started);
    // A reference rather than a copy, so the request log read later is the running server's own.
    RefServer::ReferenceServer &server = demo.Server;
    TestSupport::TempHome home;
    const QString origin = server.Address();
    // The key recorded for this origin before the server changed; the test later requires the key
    // the server now shows to differ from it.
    const QByteArray before = "dGhlIGtleSBvZiB0aGUgc2VydmVyIGJlZm9yZQ==";
    // Inserts a "ServerKey <origin>=<key>" line right after the [Appliance] section header of the
    // demo configuration, so the pin is present before the first check.
    QVERIFY(TestSupport::InstallConfiguration(DemoConfiguration(origin).replace(
        u"[Appliance]\n"_s,
        u"[Appliance]\nServerKey "_s + origin + u'=' + QString::fromLatin1(before) + u'\n')));

    ViewHarness view;
    QVERIFY(view.Load(QString::fromLatin1(UiSetup::MainViewUrl)));
    auto *controller = qobject_cast<Tmain *>(view.Find(u"controller"_s));
    QVERIFY(controller);
    // The first connection check finds a key other than the pinned one, shows the changed-key
    // message and turns the strip opaque red.
    QTRY_COMPARE(Text(view, u"loginlabel"_s), ServerKeyChangedMessage());
    QCOMPARE(view.Find(u"corvenalconnected"_s)->property("color").value<QColor>(),
             QColor::fromRgba(0xFFFF0000));
    // The server's request log is still empty: the refused key stops the check before any request
    // reaches it.
    QVERIFY(server.Requests().isEmpty());
    view.Screenshot(u"signin-certificate-changed-"_s + Tablet.Name());

    // Signed in against the configuration as it stands, the auditor can take the new key.
    QVERIFY(view.Type(u"loginusername"_s, DemoUser));
    QVERIFY(view.Type(u"loginpassword"_s, DemoPassword));
    QVERIFY(view.Click(u"LoginButton"_s));
    QTRY_VERIFY(view.Shown(u"statuspage"_s));
    QVERIFY(view.Click(u"openMenu"_s));
    QVERIFY(view.WaitOpened(u"setuppopup"_s));
    QVERIFY(view.Item(u"serverkeypanel"_s)->isVisible());
    // The key the server presented, as the controller kept it when refusing; it must be non-empty,
    // differ from the pin and appear in the settings message.
    const QByteArray shown = controller->RefusedServerKey().Key;
    QVERIFY(!shown.isEmpty() && shown != before);
    QVERIFY(Text(view, u"serverkeymessage"_s).contains(QString::fromLatin1(shown)));
    view.Screenshot(u"settings-certificate-changed-"_s + Tablet.Name());
    // Accepting hides the panel and replaces the pin: Read() must return exactly one entry, origin
    // to the new key, so the old key is gone rather than kept beside it.
    QVERIFY(view.Click(u"acceptserverkey"_s));
    QVERIFY(!view.Item(u"serverkeypanel"_s)->isVisible());
    QCOMPARE(ServerKeys::Read(), (ServerKeys::TPins{{origin, shown}}));
    QVERIFY(controller->AuditObj().Log().Text().contains(u"Accepted the new certificate of "_s +
                                                         origin));

    // The server is trusted again: a sync reaches it.
    QVERIFY(view.Click(u"doneButton"_s));
    // The settings popup must be fully closed before the split view can be opened from the status
    // page.
    QVERIFY(view.WaitClosed(u"setuppopup"_s));
    QVERIFY(view.Click(u"Show"_s));
    QVERIFY(view.WaitOpened(u"splitview"_s));
    QVERIFY(view.Click(u"syncButton"_s));
    // A full sync can take longer than QTRY's default five seconds, hence the 20-second limit.
    QTRY_VERIFY_WITH_TIMEOUT(!controller->SyncRunning(), 20000);
    // Exactly one configuration download proves the sync reached the server now that the key is
    // trusted, and the refusal flag is cleared.
    QCOMPARE(server.Requests(RefServer::Endpoint::ConfigurationDownload).size(), 1);
    QVERIFY(!controller->serverkeyRefused());
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

void TestSignInView::refusedFirstSyncKeepsItsMessage()
{
    // The same constructor argument as the initial-sync test, with no configuration installed, so
    // the Login button runs a first sync.
    DemoServer server(true);
    QVERIFY(server.Started);
    TestSupport::TempHome home;
    ViewHarness view;
    QVERIFY(view.Load(QString::fromLatin1(UiSetup::MainViewUrl)));
    auto *controller = qobject_cast<Tmain *>(view.Find(u"controller"_s));
    QVERIFY(view.Type(u"loginusername"_s, DemoUser));
    QVERIFY(view.Type(u"loginpassword"_s, u"demo4321"_s));
    QVERIFY(view.Type(u"loginurl"_s, server.Address()));
    QVERIFY(view.Click(u"LoginButton"_s));
    // The sync is asynchronous; QTRY waits until its failure message appears, and by then no sync
    // may still be running.
    QTRY_COMPARE(Text(view, u"loginlabel"_s), u"Sync Failed. Check username, password and URL."_s);
    QVERIFY(!controller->SyncRunning());

    // The server answers the checks: green strip, and the failure stays readable.
    QVERIFY(CheckConnection(controller));
    // The server answers the check, so the strip is green, yet the sync failure is not
    // overwritten.
    QCOMPARE(view.Find(u"corvenalconnected"_s)->property("color").value<QColor>(),
             QColor::fromRgba(0xFF72B654));
    QCOMPARE(Text(view, u"loginlabel"_s), u"Sync Failed. Check username, password and URL."_s);
    view.Screenshot(u"signin-sync-failed-"_s + Tablet.Name());

    // Once the password is corrected, the checks speak again.
    QVERIFY(view.Replace(u"loginpassword"_s, DemoPassword));
    QVERIFY(CheckConnection(controller));
    QCOMPARE(Text(view, u"loginlabel"_s), u"Veltrane Server Connection Established."_s);
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

void TestSignInView::newAuditDrawer()
{
    TestSupport::TempHome home;
    // No server is started here; the configuration names the loopback address without a port,
    // which the page treats as not configured.
    QVERIFY(TestSupport::InstallConfiguration(DemoConfiguration(u"http://127.0.0.1"_s)));
    ViewHarness view;
    QVERIFY(view.Load(QString::fromLatin1(UiSetup::MainViewUrl)));
    // The placeholder address names no server: orange strip and the "Not Configured" message.
    QTRY_COMPARE(view.Find(u"corvenalconnected"_s)->property("color").value<QColor>(),
                 QColor::fromRgba(0xFFFFA500));
    // The message text is compared character for character as the page produces it.
    QCOMPARE(Text(view, u"loginlabel"_s), u"oxlet Not Configured. Required URL/IP for Astrelle"_s);
    view.Screenshot(u"signin-not-configured-"_s + Tablet.Name());
    QVERIFY(view.Type(u"loginusername"_s, DemoUser));
    QVERIFY(view.Type(u"loginpassword"_s, DemoPassword));
    // Sign-in succeeds here with no server running at all.
    QVERIFY(view.Click(u"LoginButton"_s));
    QTRY_VERIFY(view.Shown(u"statuspage"_s));

    // The drawer is opened, explored and closed once at each size, so every screenshot below
    // exists in both sizes.
    for (const Size &size : {Tablet, Desktop}) {
        view.Resize(size.Width, size.Height);
        QVERIFY(view.Click(u"quicknew"_s));
        QVERIFY(view.WaitOpened(u"newAuditPopup"_s));
        QCOMPARE(Text(view, u"newAuditTitle"_s), u"New Audit"_s);
        QVERIFY(view.Item(u"startauditbutton"_s)->isVisible());
        // Each row must be at least 44 pixels high to remain a comfortable touch target at both
        // sizes.
        QVERIFY(view.Item(u"facilityitem"_s)->height() >= 44);
        view.Screenshot(u"newaudit-"_s + size.Name());

        // Each selection page, then back to the rows.
        for (const QString &row :
             {u"facilityitem"_s, u"pcaitem"_s, u"auditoritem"_s, u"audittypeitem"_s}) {
            // Each row opens its selection page, which hides the start button; pcaback returns to
            // the rows. The row name is printed if the click fails.
            QVERIFY2(view.Click(row), qPrintable(row));
            QTRY_VERIFY(!view.Item(u"startauditbutton"_s)->isVisible());
            view.Screenshot(u"newaudit-"_s + row + u'-' + size.Name());
            QVERIFY(view.Click(u"pcaback"_s));
            QTRY_VERIFY(view.Item(u"startauditbutton"_s)->isVisible());
        }

        // ListBoxItem2 opens the date picker, and Escape must close it without choosing a day.
        QVERIFY(view.Click(u"ListBoxItem2"_s));
        QVERIFY(view.WaitOpened(u"DateEdit1"_s));
        view.Screenshot(u"newaudit-date-"_s + size.Name());
        QTest::keyClick(view.Window(), Qt::Key_Escape);
        QVERIFY(view.WaitClosed(u"DateEdit1"_s));
        // ListBoxItem1 opens the time picker; its hour and minute wheels start at the controller's
        // time, so each wheel's index equals the hour (0 to 23) or the minute (0 to 59).
        QVERIFY(view.Click(u"ListBoxItem1"_s));
        QVERIFY(view.WaitOpened(u"TimeEdit1"_s));
        auto *controller = qobject_cast<Tmain *>(view.Find(u"controller"_s));
        QCOMPARE(view.Find(u"TimeEdit1Hour"_s)->property("currentIndex").toInt(),
                 controller->TimeEdit1().hour());
        QCOMPARE(view.Find(u"TimeEdit1Minute"_s)->property("currentIndex").toInt(),
                 controller->TimeEdit1().minute());
        view.Screenshot(u"newaudit-time-"_s + size.Name());
        QVERIFY(view.Click(u"TimeEdit1Cancel"_s));
        QVERIFY(view.WaitClosed(u"TimeEdit1"_s));

        // pcaback on the drawer's main page closes the drawer itself, leaving it closed for the
        // next size.
        QVERIFY(view.Click(u"pcaback"_s));
        QVERIFY(view.WaitClosed(u"newAuditPopup"_s));
    }
    // Back to tablet size for the rest of the test and its later clicks.
    view.Resize(Tablet.Width, Tablet.Height);

    // A facility chosen on its page shows in its row, with the check mark on the list.
    QVERIFY(view.Click(u"quicknew"_s));
    QVERIFY(view.WaitOpened(u"newAuditPopup"_s));
    QVERIFY(view.Click(u"facilityitem"_s));
    // The list item is created only once the facility page has loaded, so QTRY first checks that
    // Item() is not null before asking about visibility.
    QTRY_VERIFY(view.Item(u"facilitylistItem1"_s) &&
                view.Item(u"facilitylistItem1"_s)->isVisible());
    QVERIFY(view.Click(u"facilitylistItem1"_s));
    QTRY_VERIFY(view.Item(u"startauditbutton"_s)->isVisible());
    QCOMPARE(view.Find(u"facilityitem"_s)->property("detail").toString(),
             u"Lakeview Community Hospital"_s);

    // A day picked on the calendar dates the session.
    QVERIFY(view.Click(u"ListBoxItem2"_s));
    QVERIFY(view.WaitOpened(u"DateEdit1"_s));
    // DateEdit1Day1 is the first day of the shown month, which opens at the current month.
    QVERIFY(view.Click(u"DateEdit1Day1"_s));
    QVERIFY(view.WaitClosed(u"DateEdit1"_s));
    // The expected text uses the C locale, so day and month names are English whatever the system
    // locale is; the format is weekday, month, two-digit day and four-digit year.
    const QDate first(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    QCOMPARE(view.Find(u"ListBoxItem2"_s)->property("detail").toString(),
             QLocale::c().toString(first, u"ddd MMM dd, yyyy"_s));

    // Start: the drawer closes and the session starts.
    QVERIFY(view.Click(u"startauditbutton"_s));
    // Starting closes the drawer before any audit window is looked for.
    QVERIFY(view.WaitClosed(u"newAuditPopup"_s));
    auto *controller = qobject_cast<Tmain *>(view.Find(u"controller"_s));
    QVERIFY(controller);
    // The account's default device type leads to the tablet window, and the log's last line
    // records a new tablet audit.
    QCOMPARE(controller->StartedAuditWindow(), Tmain::awTablet);
    QVERIFY(controller->AuditObj().Log().Lines().last().contains(u" New Tablet Audit H0101-"_s));
    // Ctrl+R and Ctrl+L pressed in an audit window: the main window's shortcuts stay out of it.
    const auto shortcutsStayOut = [&](QWindow *window) {
        // Keys go to the active window only, so the lambda first activates the audit window and
        // gives up with false if it never becomes active.
        window->requestActivate();
        if (!QTest::qWaitForWindowActive(window))
            return false;
        QTest::keyClick(window, Qt::Key_R, Qt::ControlModifier);
        QTest::keyClick(window, Qt::Key_L, Qt::ControlModifier);
        // Neither shortcut may have reached the main window: no reset confirmation, the status
        // page still current and the configuration file still present.
        return !controller->resetconfirmationVisible() &&
               controller->currentPage() == u"statuspage"_s &&
               QFileInfo::exists(ConfigurationFilePath());
    };

    // The hand-hygiene window opens over the main window; cancelled, it goes again.
    QPointer<Tnuboauditscreen> tablet = controller->TabletAuditScreen();
    // QPointer is set to null when the screen object is destroyed, which the QTRY checks after the
    // cancel rely on.
    QVERIFY(tablet);
    QPointer<QWindow> tabletWindow;
    // The assignment inside QTRY_VERIFY is repeated until the window exists.
    QTRY_VERIFY(tabletWindow = ViewHarness::ControllerWindow(tablet));
    QVERIFY(QTest::qWaitForWindowExposed(tabletWindow));
    // The audit window must sit over the main view's window and block input to the rest of the
    // application.
    QCOMPARE(tabletWindow->transientParent(), view.Window());
    QCOMPARE(tabletWindow->modality(), Qt::ApplicationModal);
    QVERIFY(shortcutsStayOut(tabletWindow));
    // Cancel asks for confirmation; answering true closes the window, and both the window and its
    // screen are deleted.
    tablet->cancelButtonClick();
    tablet->DialogResult(true);
    QTRY_VERIFY(tabletWindow.isNull());
    QTRY_VERIFY(tablet.isNull());

    // On a phone the start opens the single-observation window over the main window.
    TAccountRec account = controller->AuditObj().Account();
    // Changes the device type on a copy of the account and stores it back; setAccount must succeed
    // before the next start will pick the phone window.
    account.AuditDeviceType = dtPhone;
    QVERIFY(controller->AuditObj().setAccount(account));
    QVERIFY(view.Click(u"quicknew"_s));
    QVERIFY(view.WaitOpened(u"newAuditPopup"_s));
    QVERIFY(view.Click(u"startauditbutton"_s));
    // The start has already set the phone screen by the time the click returns.
    QPointer<Tsingleobservationauditscreen> screen = controller->PhoneAuditScreen();
    QVERIFY(screen);
    QPointer<QWindow> phone;
    QTRY_VERIFY(phone = ViewHarness::ControllerWindow(screen));
    QVERIFY(QTest::qWaitForWindowExposed(phone));
    QCOMPARE(phone->transientParent(), view.Window());
    QCOMPARE(phone->modality(), Qt::ApplicationModal);
    QVERIFY(shortcutsStayOut(phone));
    // The drawer is closed only once the phone window is up.
    QVERIFY(view.WaitClosed(u"newAuditPopup"_s));
    // Closing the session shows its result; Done on that result closes the window, and the log's
    // last line reports the session completed.
    screen->CloseSessionClick();
    screen->result()->doneButtonClick();
    QTRY_VERIFY(phone.isNull());
    QTRY_VERIFY(screen.isNull());
    QVERIFY(controller->AuditObj().Log().Lines().last().endsWith(u" completed."_s));

    // A custom audit chosen as the audit type opens the custom audit window.
    QVERIFY(view.Click(u"quicknew"_s));
    // The drawer is opened a third time to choose a custom audit type.
    QVERIFY(view.WaitOpened(u"newAuditPopup"_s));
    QVERIFY(view.Click(u"audittypeitem"_s));
    QTRY_VERIFY(view.Item(u"audittypelistItem2"_s) &&
                view.Item(u"audittypelistItem2"_s)->isVisible());
    // Choosing the third row of the audit-type list sets the controller's AuditType to 2, and the
    // drawer row shows that type's name.
    QVERIFY(view.Click(u"audittypelistItem2"_s));
    QCOMPARE(controller->AuditType(), 2);
    QVERIFY(view.Click(u"pcaback"_s));
    QTRY_VERIFY(view.Item(u"startauditbutton"_s)->isVisible());
    QCOMPARE(view.Find(u"audittypeitem"_s)->property("detail").toString(),
             u"Central Line Insertion Bundle"_s);
    // With a custom audit type chosen, the start opens the custom audit window instead of a
    // hand-hygiene one.
    QVERIFY(view.Click(u"startauditbutton"_s));
    QPointer<TCustomAuditsScreen> custom = controller->CustomAuditScreen();
    QVERIFY(custom);
    QPointer<QWindow> customWindow;
    QTRY_VERIFY(customWindow = ViewHarness::ControllerWindow(custom));
    QVERIFY(QTest::qWaitForWindowExposed(customWindow));
    QCOMPARE(customWindow->transientParent(), view.Window());
    QVERIFY(shortcutsStayOut(customWindow));
    // Its required questions are left open: stopped anyway, then its result read.
    custom->stopButtonClick();
    // Stopping with required questions unanswered first asks for confirmation; answering true
    // stops anyway and shows the result.
    QVERIFY(custom->dialogVisible());
    custom->DialogResult(true);
    QVERIFY(custom->result()->shown());
    custom->result()->doneButtonClick();
    QTRY_VERIFY(customWindow.isNull());
    QTRY_VERIFY(custom.isNull());
    // After Done the window, its screen and the controller's custom audit are all gone.
    QVERIFY(!controller->CustomAudit());
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

void TestSignInView::logPage()
{
    TestSupport::TempHome home;
    QVERIFY(TestSupport::InstallConfiguration(DemoConfiguration(u"http://127.0.0.1"_s)));
    ViewHarness view;
    QVERIFY(view.Load(QString::fromLatin1(UiSetup::MainViewUrl)));
    // Ctrl+L on the sign-in page opens the log page while the log holds the startup line.
    QTest::keyClick(view.Window(), Qt::Key_L, Qt::ControlModifier);
    QTRY_VERIFY(view.Shown(u"Logs"_s));
    // The log view is read-only.
    QVERIFY(Text(view, u"systemlogs"_s).contains(u" Veltrane Startup"_s));
    QCOMPARE(view.Find(u"systemlogs"_s)->property("readOnly").toBool(), true);
    view.Screenshot(u"logs-"_s + Tablet.Name());

    // Clearing empties the view; back returns to the sign-in panel.
    QVERIFY(view.Click(u"ClearLogButton"_s));
    QVERIFY(Text(view, u"systemlogs"_s).isEmpty());
    QVERIFY(view.Click(u"LogBackButton"_s));
    QTRY_VERIFY(view.Item(u"Login"_s)->isVisible());
    // Nothing in the log: Ctrl+L leaves the page as it is.
    QTest::keyClick(view.Window(), Qt::Key_L, Qt::ControlModifier);
    // With the log empty, Ctrl+L is ignored, so the sign-in panel stays visible.
    QVERIFY(view.Item(u"Login"_s)->isVisible());
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

QTEST_MAIN(TestSignInView)
#include "tst_signinview.moc"
