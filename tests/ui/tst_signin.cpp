// The sign-in page's controller: the sign-in outcomes, the URL completion, the connection check
// and its timer, the initial sync and the logout, and the device-state report the window starts
// with, against the reference server on loopback.
#include "Constants.h"
#include "MainFixture.h"
#include "PasswordHash.h"
#include "SessionBuilder.h"
#include "TmainTexts.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using RefServer::Endpoint;

namespace {

// Expected sign-in label for a rejected password when auditors are published; the signIn rows and
// failedSignInStaysSignedOutAfterTheSync compare against it, while noAuditorsPublished expects a
// different text.
const QString FailedMessage = u"Login Failed. Check username and/or password."_s;

// Auditors with odd entries: a lower-case hash, a non-ASCII password, an entry without a name, a
// key that is not a number, and a user name listed twice.
QString OddAuditorsConfiguration()
{
    // Passwords are hashed with the same HashPassword the window checks against, so only the odd
    // parts vary. signIn_data expects Auditor() to be the zero-based position in the [Auditors]
    // list, with the blank entry counted: alice is 0, bob 1, dora 2, eve (key x, fifth) 4. Eve has
    // no [AUD] section, so she has no password, and the second alice owns [AUD5]. Bob's hash is
    // lowered to show that the comparison ignores hex case.
    return u"[Appliance]\nCompany=Test Hospital\nRemoteURL=http://127.0.0.1\n\n"
           "[Auditors]\n1=alice\n2=bob\n3=dora\n4=\nx=eve\n5=alice\n\n"
           "[AUD1]\nPassword="_s +
           HashPassword(u"secret"_s) + u"\n\n[AUD2]\nPassword="_s +
           HashPassword(u"Passw0rd"_s).toLower() + u"\n\n[AUD3]\nPassword="_s +
           HashPassword(u"Grüße!"_s) + u"\n\n[AUD5]\nPassword="_s + HashPassword(u"other"_s) +
           u"\n\n[FACILITIES]\n1=General\n\n[PCA]\n10=Ward A\n\n[PCA10]\nFID=1\n"_s;
}

} // namespace

// Each slot builds its own MainFixture, and some build a DemoServer, so no window or server state
// carries from one test to the next. Each _data slot feeds rows to the slot of the same name.
class TestSignIn : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signIn_data();
    void signIn();
    void noAuditorsPublished();
    void buttonsFollowTheFields_data();
    void buttonsFollowTheFields();
    void enterInThePasswordField();
    void passwordMasking();
    void normalizeURL_data();
    void normalizeURL();
    void completeURLAtSignIn_data();
    void completeURLAtSignIn();
    void doubleClickCompletion_data();
    void doubleClickCompletion();
    void connectionCheck_data();
    void connectionCheck();
    void messageRewrittenOnlyWhenItChanges();
    void periodicCheckOnlyOnTheSignInPage();
    void anotherServerStartsAFullSync();
    void failedSignInStaysSignedOutAfterTheSync();
    void initialSyncSignsIn();
    void failedInitialSyncCanBeRunAgain();
    void logout();
    void signedOutReachesOnlySignInLogAndHelp_data();
    void signedOutReachesOnlySignInLogAndHelp();
    void windowReportsTheDeviceState();
};

// The auditor column is -1 when the name is not found. It is still filled when the password is
// wrong: a known name with a bad password keeps its index, as "wrong password" with 0 shows.
void TestSignIn::signIn_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<int>("auditor");

    QTest::newRow("right password") << u"alice"_s << u"secret"_s << true << 0;
    QTest::newRow("wrong password") << u"alice"_s << u"Secret"_s << false << 0;
    QTest::newRow("user name differs only in case") << u"Alice"_s << u"secret"_s << false << -1;
    QTest::newRow("stored hash in lower case") << u"bob"_s << u"Passw0rd"_s << true << 1;
    QTest::newRow("non-ASCII password") << u"dora"_s << u"Grüße!"_s << true << 2;
    QTest::newRow("non-ASCII password spelt in ASCII") << u"dora"_s << u"Grusse!"_s << false << 2;
    QTest::newRow("unknown user") << u"zed"_s << u"secret"_s << false << -1;
    QTest::newRow("auditor without a password") << u"eve"_s << u"anything"_s << false << 4;
    // With "other", which matches [AUD5], the sign-in still fails and the index stays 0: the first
    // entry of a duplicated name is the one checked.
    QTest::newRow("second entry of a name does not count")
        << u"alice"_s << u"other"_s << false << 0;
}

void TestSignIn::signIn()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, signedIn);
    QFETCH(int, auditor);

    // Show runs before SignIn, and the configured RemoteURL is already in the address field by
    // then. The sign-in therefore targets the configured server and starts no sync.
    MainFixture f(OddAuditorsConfiguration());
    f.Show();
    QCOMPARE(f.Main->loginurl(), u"http://127.0.0.1"_s);
    f.SignIn(user, password);

    QCOMPARE(f.Main->currentPage(), signedIn ? StatusPage : LoginPage);
    QCOMPARE(f.Main->drawersEnabled(), signedIn);
    // On success the label is emptied, so no earlier message stays on screen.
    QCOMPARE(f.Main->loginlabel(), signedIn ? QString() : FailedMessage);
    // Success and failure both write one log line stamped from the fixture clock, with the name as
    // typed, so "Alice" is logged as typed, not as the stored "alice".
    const QString logLine = u"03/07/2026 02:05:09 PM User "_s + user +
                            (signedIn ? u" logged in."_s : u" login attempt failed."_s);
    QCOMPARE(f.Main->AuditObj().Log().Lines().last(), logLine);
    // Name, password and current user are kept even after a failed attempt.
    QCOMPARE(f.Main->USername(), user);
    QCOMPARE(f.Main->Password(), password);
    QCOMPARE(f.Main->AuditObj().CurrentLoggedInUser(), user);
    QCOMPARE(f.Main->AuditObj().Auditor(), auditor);
    // A sign-in keeps the configured server and the buttons follow the fields again.
    QCOMPARE(f.Main->AuditObj().Account().HostName, u"http://127.0.0.1"_s);
    // All three fields stay filled after the attempt, so the button is enabled again whichever way
    // it went.
    QVERIFY(f.Main->loginButtonEnabled());
}

void TestSignIn::noAuditorsPublished()
{
    // A configuration with no [Auditors] section gets its own message rather than FailedMessage.
    // The attempt is still logged as a failure, and the drawers stay locked.
    MainFixture f(u"[Appliance]\nCompany=Test Hospital\nRemoteURL=http://127.0.0.1\n"_s);
    f.Show();
    f.SignIn(u"alice"_s, u"secret"_s);
    QCOMPARE(f.Main->currentPage(), LoginPage);
    QCOMPARE(f.Main->loginlabel(), u"No Auditors Published.  Contact Administrator."_s);
    QVERIFY(
        f.Main->AuditObj().Log().Lines().last().endsWith(u" User alice login attempt failed."_s));
    QVERIFY(!f.Main->drawersEnabled());
}

void TestSignIn::buttonsFollowTheFields_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("enabled");
    // Each failing row leaves exactly one of the three fields empty; all three are needed.
    QTest::newRow("all filled") << u"demo"_s << u"pw"_s << u"server01"_s << true;
    QTest::newRow("no user name") << QString() << u"pw"_s << u"server01"_s << false;
    QTest::newRow("no password") << u"demo"_s << QString() << u"server01"_s << false;
    QTest::newRow("no address") << u"demo"_s << u"pw"_s << QString() << false;
}

void TestSignIn::buttonsFollowTheFields()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, url);
    QFETCH(bool, enabled);
    MainFixture f;
    f.Show();
    // With the fields empty Login starts disabled. The default fixture, unlike a demo
    // configuration (see enterInThePasswordField), shows the initial sync button.
    QVERIFY(!f.Main->loginButtonEnabled());
    QVERIFY(f.Main->initalSyncButtonVisible());
    f.Fill(user, password, url);
    QCOMPARE(f.Main->loginButtonEnabled(), enabled);
    QCOMPARE(f.Main->initalSyncButtonEnabled(), enabled);
    // Filling the fields must not raise ResetCount.
    QCOMPARE(f.Main->ResetCount(), 0);
}

void TestSignIn::enterInThePasswordField()
{
    MainFixture f(DemoConfiguration(u"http://127.0.0.1"_s));
    f.Show();
    // A configured window hides the initial sync button.
    QVERIFY(!f.Main->initalSyncButtonVisible());
    f.Main->setLoginusername(DemoUser);
    // Any other key signs nothing in; Enter signs in even with a field empty, and fails.
    f.Main->loginpasswordKeyDown(Qt::Key_A);
    // The last log line is still the startup entry, so a plain key made no attempt.
    QVERIFY(f.Main->AuditObj().Log().Lines().last().endsWith(u" Veltrane Startup"_s));
    // Return with the password empty still tries to sign in, and the failure is logged.
    f.Main->loginpasswordKeyDown(Qt::Key_Return);
    QVERIFY(
        f.Main->AuditObj().Log().Lines().last().endsWith(u" User demo login attempt failed."_s));
    f.Main->setLoginpassword(DemoPassword);
    // The keypad Enter key signs in like Return.
    f.Main->loginpasswordKeyDown(Qt::Key_Enter);
    QCOMPARE(f.Main->currentPage(), StatusPage);
}

void TestSignIn::passwordMasking()
{
    MainFixture f;
    f.Show();
    QVERIFY(f.Main->loginpasswordMasked());
    // The spy is attached after Show, so it counts only the two clicks below; each toggle emits
    // once.
    QSignalSpy spy(f.Main.get(), &Tmain::loginpasswordMaskedChanged);
    f.Main->viewPasswordClick();
    QVERIFY(!f.Main->loginpasswordMasked());
    f.Main->viewPasswordClick();
    QVERIFY(f.Main->loginpasswordMasked());
    QCOMPARE(spy.count(), 2);
}

void TestSignIn::normalizeURL_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("normalized");
    QTest::newRow("host name") << u"server01"_s << u"https://server01"_s;
    QTest::newRow("upper-case scheme") << u"HTTP://server01"_s << u"HTTP://server01"_s;
    QTest::newRow("other scheme") << u"ftp://server01"_s << u"ftp://server01"_s;
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("address with port") << u"10.0.0.5:8080"_s << u"https://10.0.0.5:8080"_s;
}

void TestSignIn::normalizeURL()
{
    QFETCH(QString, text);
    QFETCH(QString, normalized);
    // NormalizeURL is static, so no window is built for these rows.
    QCOMPARE(Tmain::NormalizeURL(text), normalized);
}

void TestSignIn::completeURLAtSignIn_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("completed");
    // Loopback addresses where nothing listens: the show's connection check fails at once.
    QTest::newRow("host name") << u"127.0.0.1:9"_s << u"https://127.0.0.1:9"_s;
    QTest::newRow("upper-case scheme") << u"HTTP://127.0.0.1:9"_s << u"HTTP://127.0.0.1:9"_s;
    QTest::newRow("other scheme") << u"ftp://127.0.0.1:9"_s << u"ftp://127.0.0.1:9"_s;
}

void TestSignIn::completeURLAtSignIn()
{
    QFETCH(QString, typed);
    QFETCH(QString, completed);
    // Configured as completed, so the sign-in starts no sync of another server.
    MainFixture f(DemoConfiguration(completed));
    f.Show();
    // The typed text replaces the configured address after Show, so the sign-in path itself must
    // complete it.
    f.Main->setLoginurl(typed);
    f.SignIn(DemoUser, DemoPassword);
    // The field now holds the normalized form. Because it equals the configured address, no sync
    // of another server starts.
    QCOMPARE(f.Main->loginurl(), completed);
    QCOMPARE(f.Main->currentPage(), StatusPage);
    QVERIFY(!f.Main->SyncRunning());
}

void TestSignIn::doubleClickCompletion_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("completed");
    QTest::newRow("host name") << u"server01"_s << u"https://server01."_s + DefaultDomain();
    QTest::newRow("blanks around") << u" server01 "_s << u"https://server01."_s + DefaultDomain();
    QTest::newRow("full address") << u"https://server01"_s << u"https://server01"_s;
    QTest::newRow("contains http") << u"myhttphost"_s << u"myhttphost"_s;
    QTest::newRow("empty") << QString() << QString();
}

void TestSignIn::doubleClickCompletion()
{
    QFETCH(QString, typed);
    QFETCH(QString, completed);
    MainFixture f;
    f.Show();
    f.Main->setLoginurl(typed);
    f.Main->loginurlDblClick();
    QCOMPARE(f.Main->loginurl(), completed);
}

void TestSignIn::connectionCheck_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("initalSyncEnabled");
    // Only a server that answers turns the strip green and enables the initial sync. An address
    // that is not configured is orange, and every other failure is red.
    QTest::newRow("server answers") << u"ok"_s << StripGreen << true;
    QTest::newRow("server error") << u"error"_s << StripRed << false;
    QTest::newRow("nothing listens") << u"unreachable"_s << StripRed << false;
    QTest::newRow("malformed address") << u"malformed"_s << StripRed << false;
    QTest::newRow("not configured") << u"unconfigured"_s << StripOrange << false;
}

void TestSignIn::connectionCheck()
{
    QFETCH(QString, kind);
    QFETCH(QColor, colour);
    QFETCH(bool, initalSyncEnabled);

    DemoServer server;
    QVERIFY(server.Started);
    // The failure is set on the server side, so the request reaches a listening server and
    // receives an error reply.
    if (kind == u"error"_s)
        server.Server.SetFailure(Endpoint::ConnectionCheck, RefServer::Failure::ServerError);
    QString url = server.Address();
    if (kind == u"unreachable"_s)
        url = UnusedAddress();
    else if (kind == u"malformed"_s)
        url = u"http://exa mple:99999"_s;
    else if (kind == u"unconfigured"_s)
        url = UnconfiguredURL;

    MainFixture f;
    f.Show();
    // The default fixture has no configured address, so Show starts no check and the strip starts
    // red.
    QVERIFY(!f.Main->ConnectionCheckRunning());
    QCOMPARE(f.Main->corvenalconnected(), StripRed);
    f.Fill(u"anyone"_s, u"pw"_s, url);
    // The timer slot is called directly rather than waiting up to 5 s. The check runs
    // asynchronously, so QTRY_VERIFY polls until it ends.
    f.Main->VeltraneServerConnectionTimerTimer();
    QVERIFY(f.Main->ConnectionCheckRunning());
    QTRY_VERIFY(!f.Main->ConnectionCheckRunning());

    QCOMPARE(f.Main->corvenalconnected(), colour);
    // The check never disables Login: all three fields are filled whatever the outcome.
    QVERIFY(f.Main->loginButtonEnabled());
    QCOMPARE(f.Main->initalSyncButtonEnabled(), initalSyncEnabled);
    QString message;
    if (kind == u"ok"_s)
        message = u"Veltrane Server Connection Established."_s;
    else if (kind == u"unconfigured"_s)
        message = u"oxlet Not Configured. Required URL/IP for Astrelle"_s;
    else
        message = u"Veltrane not responding, or the URL ("_s + url + u") is incorrect."_s;
    QCOMPARE(f.Main->loginlabel(), message);
}

void TestSignIn::messageRewrittenOnlyWhenItChanges()
{
    DemoServer server;
    QVERIFY(server.Started);
    MainFixture f(DemoConfiguration(server.Address()));
    f.Show();
    // Show with a configured address starts the first check on its own, and the label is set when
    // it ends.
    QTRY_VERIFY(!f.Main->ConnectionCheckRunning());
    QCOMPARE(f.Main->loginlabel(), u"Veltrane Server Connection Established."_s);

    // The spy starts after the first message is set, so it counts only later rewrites.
    QSignalSpy spy(f.Main.get(), &Tmain::loginlabelChanged);
    f.Main->VeltraneServerConnectionTimerTimer();
    QTRY_VERIFY(!f.Main->ConnectionCheckRunning());
    // Two requests: the one from Show and the one from this tick. The result is the same, so the
    // label is not rewritten and the spy stays at 0.
    QCOMPARE(server.Server.Requests(Endpoint::ConnectionCheck).size(), 2);
    QCOMPARE(spy.count(), 0);

    // Refusing the connection changes the outcome, so the label is rewritten exactly once and the
    // strip turns red.
    server.Server.SetFailure(Endpoint::ConnectionCheck, RefServer::Failure::Refuse);
    f.Main->VeltraneServerConnectionTimerTimer();
    QTRY_VERIFY(!f.Main->ConnectionCheckRunning());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(f.Main->corvenalconnected(), StripRed);
}

void TestSignIn::periodicCheckOnlyOnTheSignInPage()
{
    DemoServer server;
    QVERIFY(server.Started);
    MainFixture f(DemoConfiguration(server.Address()));
    f.Show();
    QVERIFY(f.Main->ConnectionTimerActive());
    QCOMPARE(f.Main->ConnectionTimerInterval(), 5000);

    // The show started a check; a tick while it is outstanding starts none.
    QVERIFY(f.Main->ConnectionCheckRunning());
    // This tick falls while the first check is outstanding and adds nothing, so the server sees
    // one request, not two.
    f.Main->VeltraneServerConnectionTimerTimer();
    QTRY_VERIFY(!f.Main->ConnectionCheckRunning());
    QCOMPARE(server.Server.Requests(Endpoint::ConnectionCheck).size(), 1);

    // Signed in: the timer stops, and a tick that still arrives checks nothing.
    f.SignIn(DemoUser, DemoPassword);
    QCOMPARE(f.Main->currentPage(), StatusPage);
    QVERIFY(!f.Main->ConnectionTimerActive());
    // The tick is called by hand after the timer stopped. The page itself must block the check,
    // not only the stopped timer.
    f.Main->VeltraneServerConnectionTimerTimer();
    QVERIFY(!f.Main->ConnectionCheckRunning());

    // Back on the sign-in page the timer runs again: the next check is at most 5 s away.
    f.Main->LogoutClick();
    // Logging out restarts the timer at the same 5000 ms interval. The next tick checks again,
    // bringing the total to two requests.
    QVERIFY(f.Main->ConnectionTimerActive());
    QCOMPARE(f.Main->ConnectionTimerInterval(), 5000);
    f.Main->VeltraneServerConnectionTimerTimer();
    QVERIFY(f.Main->ConnectionCheckRunning());
    QTRY_VERIFY(!f.Main->ConnectionCheckRunning());
    QCOMPARE(server.Server.Requests(Endpoint::ConnectionCheck).size(), 2);
}

void TestSignIn::anotherServerStartsAFullSync()
{
    DemoServer server;
    QVERIFY(server.Started);
    MainFixture f(DemoConfiguration(server.Address()));
    f.Show();
    // The address differs from the configured one by its trailing slash.
    f.Main->setLoginurl(server.Address() + u'/');
    f.SignIn(DemoUser, DemoPassword);
    // The sign-in completes at once: the status page and drawers are reached while the sync still
    // runs. Quick-new is disabled and the label shows the sync message until the sync finishes.
    QVERIFY(f.Main->SyncRunning());
    QCOMPARE(f.Main->currentPage(), StatusPage);
    QVERIFY(f.Main->drawersEnabled());
    QVERIFY(f.Main->syncinprogress());
    QVERIFY(!f.Main->quicknewEnabled());
    QCOMPARE(f.Main->loginlabel(), u"Sync In Progress. Please Wait...."_s);
    QTRY_VERIFY(!f.Main->SyncRunning());
    QVERIFY(!f.Main->syncinprogress());
    QVERIFY(f.Main->quicknewEnabled());
    QCOMPARE(f.Main->currentPage(), StatusPage);
    QVERIFY(f.Main->AuditObj().Log().Text().contains(u" Sync Started."_s));
    // The full sync downloads the configuration exactly once.
    QCOMPARE(server.Server.Requests(Endpoint::ConfigurationDownload).size(), 1);
}

void TestSignIn::failedSignInStaysSignedOutAfterTheSync()
{
    DemoServer server;
    QVERIFY(server.Started);
    MainFixture f(DemoConfiguration(server.Address()));
    f.Show();
    f.Main->setLoginurl(server.Address() + u'/');
    // The address differs, so the sync starts even though the password is wrong.
    f.SignIn(DemoUser, u"wrong"_s);
    QCOMPARE(f.Main->currentPage(), LoginPage);
    QCOMPARE(f.Main->loginlabel(), FailedMessage);
    QTRY_VERIFY(!f.Main->SyncRunning());
    QCOMPARE(server.Server.Requests(Endpoint::ConfigurationDownload).size(), 1);
    // The sync succeeded, but it signs nobody in: only the initial sync does.
    QCOMPARE(f.Main->currentPage(), LoginPage);
    QVERIFY(!f.Main->drawersEnabled());
}

void TestSignIn::initialSyncSignsIn()
{
    DemoServer server(true);
    QVERIFY(server.Started);
    MainFixture f;
    f.Show();
    QVERIFY(f.Main->NeedsInitialSync());
    QVERIFY(f.Main->initalSyncButtonVisible());
    f.Fill(DemoUser, DemoPassword, server.Address());
    // While NeedsInitialSync holds, Login runs the initial sync instead of a plain password check.
    // The sign-in waits for that sync to finish.
    f.Main->LoginButtonClick();
    QVERIFY(f.Main->InitialSyncStarted());
    QVERIFY(f.Main->SyncRunning());
    QCOMPARE(f.Main->loginlabel(), u"Please Wait... Sync'ing with Veltrane"_s);
    QVERIFY(!f.Main->loginButtonEnabled());
    QVERIFY(f.Main->syncinprogress());
    // The sync-in-progress indicator is tied to the sign-in page, where the auditor waits.
    QCOMPARE(f.Main->syncinprogressPage(), LoginPage);
    // The host name is taken from the field before the sync starts, and it is still the same once
    // the sync has finished.
    QCOMPARE(f.Main->AuditObj().Account().HostName, server.Address());

    QTRY_VERIFY(!f.Main->SyncRunning());
    // On failure, the whole audit log is printed to help find where the sync stopped.
    QVERIFY2(f.Main->currentPage() == StatusPage, qPrintable(f.Main->AuditObj().Log().Text()));
    QVERIFY(f.Main->drawersEnabled());
    QVERIFY(!f.Main->syncinprogress());
    // The company comes from the configuration just downloaded, not from any local file.
    QCOMPARE(f.Main->AuditObj().Company(), u"St. Brigid Regional Health"_s);
    QCOMPARE(f.Main->AuditObj().Account().HostName, server.Address());
}

void TestSignIn::failedInitialSyncCanBeRunAgain()
{
    DemoServer server(true);
    QVERIFY(server.Started);
    MainFixture f;
    f.Show();
    f.Fill(DemoUser, u"wrong"_s, server.Address());
    f.Main->LoginButtonClick();
    QVERIFY(f.Main->SyncRunning());
    // A second press while the sync runs starts nothing.
    f.Main->initalSyncButtonClick();
    QTRY_VERIFY(!f.Main->SyncRunning());
    // One download, asked twice: without credentials, then answering the challenge.
    QCOMPARE(server.Server.Requests(Endpoint::ConfigurationDownload).size(), 2);
    QCOMPARE(f.Main->currentPage(), LoginPage);
    QVERIFY(!f.Main->drawersEnabled());
    QVERIFY(f.Main->NeedsInitialSync());
    // After the failure Login stays disabled until a field is edited, as the enabled button after
    // setLoginpassword shows.
    QVERIFY(!f.Main->loginButtonEnabled());
    // The auditor is told, not left with the waiting message.
    QCOMPARE(f.Main->loginlabel(), InitialSyncFailedMessage);

    // The corrected password enables Login, which runs the initial sync again and signs in.
    f.Main->setLoginpassword(DemoPassword);
    QVERIFY(f.Main->loginButtonEnabled());
    f.Main->LoginButtonClick();
    QVERIFY(f.Main->SyncRunning());
    QTRY_VERIFY(!f.Main->SyncRunning());
    // The retry makes the same two requests as the failed attempt, 2 + 2 = 4 in all. Success
    // clears NeedsInitialSync.
    QCOMPARE(server.Server.Requests(Endpoint::ConfigurationDownload).size(), 4);
    QCOMPARE(f.Main->currentPage(), StatusPage);
    QVERIFY(f.Main->drawersEnabled());
    QVERIFY(!f.Main->NeedsInitialSync());
}

void TestSignIn::logout()
{
    MainFixture f(DemoConfiguration(u"http://127.0.0.1"_s));
    f.Show();
    f.SignIn(DemoUser, DemoPassword);
    QCOMPARE(f.Main->currentPage(), StatusPage);
    // The spy is attached only for the logout, so its first emission carries the drawer closed by
    // logging out.
    QSignalSpy closed(f.Main.get(), &Tmain::closeDrawer);
    f.Main->LogoutClick();
    QCOMPARE(f.Main->currentPage(), LoginPage);
    QCOMPARE(closed.first().first().toString(), SettingsDrawer);
    // Logout empties the password and the label but keeps the name and address for the next
    // sign-in.
    QVERIFY(f.Main->loginpassword().isEmpty());
    QVERIFY(f.Main->loginlabel().isEmpty());
    QCOMPARE(f.Main->loginusername(), DemoUser);
    QCOMPARE(f.Main->loginurl(), u"http://127.0.0.1"_s);
    // Signed out: the drawers are locked until the next sign-in.
    QVERIFY(!f.Main->drawersEnabled());
    // The stored name and password survive the logout even though the password field was cleared.
    QCOMPARE(f.Main->USername(), DemoUser);
    QCOMPARE(f.Main->Password(), DemoPassword);
}

void TestSignIn::signedOutReachesOnlySignInLogAndHelp_data()
{
    // The two rows reach the sign-in page in two ways, by logging out or by leaving the log page.
    QTest::addColumn<bool>("logout"); // else the log page and its way back
    QTest::newRow("logout") << true;
    QTest::newRow("log page, then back") << false;
}

void TestSignIn::signedOutReachesOnlySignInLogAndHelp()
{
    QFETCH(bool, logout);
    MainFixture f(DemoConfiguration(u"http://127.0.0.1"_s));
    TAuditObj recorder;
    // A separate TAuditObj saves one recorded audit, started 600 s before the fixture clock's
    // time, before the window shows. The list at index 0 then has an entry for the double-click
    // below.
    TestSupport::StartSession(recorder, 0, f.Clock.Current().addSecs(-600));
    TestSupport::Record(recorder, f.Clock, {{.item = 1, .hcp = 1, .moments = {1}, .rub = true}});
    QVERIFY(recorder.SaveAudit(u".nubo"_s));
    f.Show();
    f.SignIn(DemoUser, DemoPassword);
    QVERIFY(f.Main->drawersEnabled());
    if (logout) {
        f.Main->LogoutClick();
    } else {
        f.Main->actionssystemlogExecute();
        QCOMPARE(f.Main->currentPage(), LogsPage);
        f.Main->LogBackButtonClick();
    }
    QCOMPARE(f.Main->currentPage(), LoginPage);
    QVERIFY(!f.Main->drawersEnabled());

    // The summary and status pages stay out of reach, whatever asks for them.
    const qsizetype logLines = f.Main->AuditObj().Log().Count();
    f.Main->setAuditstosynclistItemIndex(0);
    f.Main->auditstosynclistDblClick();
    QCOMPARE(f.Main->currentPage(), LoginPage);
    f.Main->auditSummaryBackButtonClick();
    QCOMPARE(f.Main->currentPage(), LoginPage);
    QCOMPARE(f.Main->AuditObj().Log().Count(), logLines);
    // Help stays reachable while signed out, and going back from it returns to the sign-in page.
    f.Main->helpButtonClick();
    QCOMPARE(f.Main->currentPage(), u"helpitem"_s);
    f.Main->auditSummaryBackButtonClick();
    QCOMPARE(f.Main->currentPage(), LoginPage);
    // The log page opens while signed out, but the drawers stay locked there.
    f.Main->actionssystemlogExecute();
    QCOMPARE(f.Main->currentPage(), LogsPage);
    QVERIFY(!f.Main->drawersEnabled());

    // Leaving the log page and signing in reopens the status page and the drawers, so the lock
    // lasts only until the next sign-in.
    f.Main->LogBackButtonClick();
    f.SignIn(DemoUser, DemoPassword);
    QCOMPARE(f.Main->currentPage(), StatusPage);
    QVERIFY(f.Main->drawersEnabled());
}

void TestSignIn::windowReportsTheDeviceState()
{
    DemoServer server;
    QVERIFY(server.Started);
    {
        MainFixture f(DemoConfiguration(server.Address()));
        // Reported once at start, before anyone signs in.
        QTRY_COMPARE(server.Server.Requests(Endpoint::CallHome).size(), 1);
        QVERIFY(server.Server.Requests(Endpoint::CallHome)[0].Query.contains("&audits=0&"));
    }
    // The window's end ended the reports: a new window reports once more, nothing else does.
    MainFixture again(DemoConfiguration(server.Address()));
    QTRY_COMPARE(server.Server.Requests(Endpoint::CallHome).size(), 2);
    // Waiting 200 ms while the count stays at 2 shows that the destroyed window sent nothing more
    // and the new one reported only once.
    QTest::qWait(200);
    QCOMPARE(server.Server.Requests(Endpoint::CallHome).size(), 2);
}

// QTEST_MAIN builds main() to run every private slot, each with its _data rows. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestSignIn)
#include "tst_signin.moc"
