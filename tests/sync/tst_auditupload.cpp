// The audit upload against the reference server on loopback: which sessions are set aside, which
// stay listed with their files, and what reaches the server.
#include "AuditUpload.h"
#include "SyncFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <thread>

using namespace Qt::StringLiterals;
using namespace RefServer;
using namespace SyncFixture;

namespace {

// Names of the sessions the server stored, in the order Uploads() lists them. The tests compare
// them as ordered lists, so the order of upload matters.
QStringList uploadedSessions(const ReferenceServer &server)
{
    QStringList names;
    for (const StoredUpload &upload : server.Uploads())
        names << upload.SessionName;
    return names;
}

} // namespace

// Each test function gets a fresh private home from init and cleanup. The certificate is made once
// in initTestCase, so every HTTPS row shares it.
class TestAuditUpload : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void acceptRefuseAccept_data();
    void acceptRefuseAccept();
    void emptyIndexSendsNothing();
    void missingFileIsSkipped();
    void sessionWithoutObserver();
    void unreadableSessionIsSkipped_data();
    void unreadableSessionIsSkipped();
    void sessionWithoutObservationsIsSent();
    void answersOtherThanAccepted_data();
    void answersOtherThanAccepted();
    void acceptedWithALineBreakIsNotAccepted();
    void basicOverPlainHttpSendsNoPassword();
    void noAnswerEndsTheUpload();
    void addressWithoutScheme();
    void existingBackupIsKept();
    void loadAuditHeaders();
    void unreadableIndexBlocksTheDownload();
    void acceptedThenNoAnswer();
    void deviceSettingsStayAsTheyWere();

private:
    // Starts the reference server and the device with no extra configuration sections. Callers
    // wrap it in QVERIFY, so a false return ends the test.
    bool prepare(bool https = false, AuthScheme scheme = AuthScheme::Digest);

    Environment FEnv;
};

void TestAuditUpload::initTestCase()
{
    QVERIFY(FEnv.MakeCertificate());
}

void TestAuditUpload::init()
{
    FEnv.Begin();
}

void TestAuditUpload::cleanup()
{
    FEnv.End();
}

bool TestAuditUpload::prepare(bool https, AuthScheme scheme)
{
    return FEnv.Start(https, scheme);
}

void TestAuditUpload::acceptRefuseAccept_data()
{
    AddTransportRows();
}

// The middle session is refused. The two accepted sessions are moved to .bak and drop out of the
// index, while the refused one keeps its .nubo file and stays listed. The test expects true
// because one session was not accepted.
void TestAuditUpload::acceptRefuseAccept()
{
    QFETCH(bool, https);
    QFETCH(AuthScheme, scheme);
    QVERIFY(prepare(https, scheme));
    QVERIFY(SaveThreeSessions());
    FEnv.Server().RefuseUpload(Second);

    THttpClient client = SyncClient();
    QVERIFY(UploadAudits(FEnv.Audit(), client));

    QCOMPARE(uploadedSessions(FEnv.Server()), QStringList({First, Third}));
    QCOMPARE(ListedSessions(), QStringList{Second});
    for (const QString &accepted : {First, Third}) {
        QVERIFY(!QFileInfo::exists(SessionFile(accepted)));
        QVERIFY(QFileInfo::exists(SessionFile(accepted, u".bak"_s)));
    }
    QVERIFY(QFileInfo::exists(SessionFile(Second)));
    QVERIFY(!QFileInfo::exists(SessionFile(Second, u".bak"_s)));
    // Every sync file stays in the data folder.
    for (const QString &name : {First, Second, Third})
        QVERIFY(QFileInfo::exists(SessionFile(name, u".corvenal"_s)));
    // The refused session still gets its own line, so there is one line per listed session, in
    // index order.
    QCOMPARE(SyncLines(FEnv.Audit().Log()), QStringList({u"Sync'ing Audit Session "_s + First,
                                                         u"Sync'ing Audit Session "_s + Second,
                                                         u"Sync'ing Audit Session "_s + Third}));

    const QList<ReceivedRequest> posts = FEnv.Server().Requests(Endpoint::AuditUpload);
    QCOMPARE(posts.size(), 6); // each one challenged first
    // With three sessions each challenged once, posts[0] is First's try without credentials and
    // posts[1] its retry with them. That is why the body is compared with First's sync file.
    const ReceivedRequest &accepted = posts[1];
    QCOMPARE(accepted.Method, QByteArray("POST"));
    QCOMPARE(accepted.Path, QByteArray("/audit.htm"));
    QVERIFY(posts[0].Authorization.isEmpty());
    QVERIFY(!accepted.Authorization.isEmpty());
    QCOMPARE(accepted.ContentType, QByteArray("text/plain"));
    QCOMPARE(accepted.UserAgent, QByteArray("Mozilla/3.0 (compatible; oxlet Library)"));
    // The body sent is the .corvenal sync file, not the .nubo session file.
    QCOMPARE(accepted.Body, TestSupport::ReadFile(SessionFile(First, u".corvenal"_s)));
}

// With nothing listed, no request reaches the server and nothing is logged. The test expects
// false.
void TestAuditUpload::emptyIndexSendsNothing()
{
    QVERIFY(prepare());
    THttpClient client = SyncClient();
    QVERIFY(!UploadAudits(FEnv.Audit(), client));
    QVERIFY(FEnv.Server().Requests().isEmpty());
    QVERIFY(FEnv.Audit().Log().IsEmpty());
}

// A listed session whose file is gone is skipped without a log line and stays listed. Only two
// lines are logged, and the test still expects false.
void TestAuditUpload::missingFileIsSkipped()
{
    QVERIFY(prepare());
    QVERIFY(SaveThreeSessions());
    QVERIFY(QFile::remove(SessionFile(Second)));
    THttpClient client = SyncClient();
    QVERIFY(!UploadAudits(FEnv.Audit(), client));
    QCOMPARE(uploadedSessions(FEnv.Server()), QStringList({First, Third}));
    QCOMPARE(ListedSessions(), QStringList{Second});
    QCOMPARE(SyncLines(FEnv.Audit().Log()).size(), 2);
}

// The second session is saved with auditor -1. It gets the observer line in place of the sync
// line, keeps its file, and makes the result true.
void TestAuditUpload::sessionWithoutObserver()
{
    QVERIFY(prepare());
    QVERIFY(SaveThreeSessions(-1));
    THttpClient client = SyncClient();
    QVERIFY(UploadAudits(FEnv.Audit(), client));
    QCOMPARE(uploadedSessions(FEnv.Server()), QStringList({First, Third}));
    QCOMPARE(ListedSessions(), QStringList{Second});
    QVERIFY(QFileInfo::exists(SessionFile(Second)));
    QCOMPARE(SyncLines(FEnv.Audit().Log()), QStringList({u"Sync'ing Audit Session "_s + First,
                                                         u"Unable to determine Observer. Audit not "
                                                         u"Sync'd"_s,
                                                         u"Sync'ing Audit Session "_s + Third}));
}

void TestAuditUpload::unreadableSessionIsSkipped_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("line"); // <path> stands for the second session's file
    QTest::newRow("not a session file")
        << u"garbage"_s
        << u"Unable to read <path> (The file is not an audit session). Audit not Sync'd"_s;
    QTest::newRow("empty file") << u"empty"_s
                                << u"Unable to read <path> (The file is empty). Audit not Sync'd"_s;
    QTest::newRow("cut short") << u"cut"_s
                               << u"Unable to read <path> (The file is cut short). Audit not "
                                  u"Sync'd"_s;
    QTest::newRow("later layout")
        << u"version"_s
        << u"Unable to read <path> (Layout version 1.2 is newer than this program reads). Audit "
           u"not Sync'd"_s;
    // In this row the log line names the session and its listed path instead of a read error.
    QTest::newRow("outside the data folder")
        << u"outside"_s
        << u"Audit Session "_s + Second +
               u" is listed with <path>, outside the data folder. Audit not Sync'd"_s;
}

// A session that cannot be read is left where it is, listed, and holds up nothing: the others are
// sent and the configuration download may follow.
void TestAuditUpload::unreadableSessionIsSkipped()
{
    QFETCH(QString, damage);
    QFETCH(QString, line);
    QVERIFY(prepare());
    QVERIFY(SaveThreeSessions());
    QString path = SessionFile(Second);
    QByteArray bytes = TestSupport::ReadFile(path);
    if (damage == u"garbage"_s) {
        bytes = "not a session file";
    } else if (damage == u"empty"_s) {
        bytes.clear();
    } else if (damage == u"cut"_s) {
        // Only the first 200 bytes are kept, so the reader reaches the end of the data early.
        bytes.truncate(200);
    } else if (damage == u"version"_s) {
        // The session's layout version is stored as these six bytes. The check that they appear
        // past the start comes before they are replaced in place with bytes of the same size that
        // claim a newer layout, so the rest of the file keeps its offsets.
        const QByteArray layout = QByteArray("1\0.\0"
                                             "1\0",
                                             6);
        QVERIFY(bytes.indexOf(layout) > 0);
        bytes.replace(bytes.indexOf(layout), layout.size(),
                      QByteArray("1\0.\0"
                                 "2\0",
                                 6));
    } else {
        // The file is moved out of the data folder: the session is listed with a path one level
        // above the data folder, and the file is written there at the next step.
        QVERIFY(QFile::remove(path));
        path = QDir(DataFolder()).absoluteFilePath(u"../"_s + Second + u".nubo"_s);
        FEnv.Audit().WriteAuditHeader(Second, path);
    }
    // For the "empty" row this leaves a zero-length file.
    QVERIFY(TestSupport::WriteFile(path, bytes));

    THttpClient client = SyncClient();
    QVERIFY(!UploadAudits(FEnv.Audit(), client));
    QCOMPARE(uploadedSessions(FEnv.Server()), QStringList({First, Third}));
    QCOMPARE(ListedSessions(), QStringList{Second});
    // The damaged file is left byte for byte as written, neither renamed nor removed.
    QCOMPARE(TestSupport::ReadFile(path), bytes);
    // Entry [1] is the second session's line, between the sync lines of First and Third.
    QCOMPARE(SyncLines(FEnv.Audit().Log())[1], QString(line).replace(u"<path>"_s, path));
}

// The session holds only an auditor and a name, with no staff or observations. It is still
// accepted, set aside as .bak and dropped from the index.
void TestAuditUpload::sessionWithoutObservationsIsSent()
{
    QVERIFY(prepare());
    TAuditObj audit;
    audit.setAuditor(0);
    audit.setSessionName(First);
    QVERIFY(audit.SaveAudit(u".nubo"_s));
    THttpClient client = SyncClient();
    QVERIFY(!UploadAudits(FEnv.Audit(), client));
    QCOMPARE(uploadedSessions(FEnv.Server()), QStringList{First});
    QVERIFY(ListedSessions().isEmpty());
    QVERIFY(QFileInfo::exists(SessionFile(First, u".bak"_s)));
}

void TestAuditUpload::answersOtherThanAccepted_data()
{
    QTest::addColumn<Failure>("failure");
    QTest::newRow("refused") << Failure::Refuse;
    QTest::newRow("HTML page") << Failure::Nonsense;
    QTest::newRow("empty body") << Failure::EmptyBody;
    QTest::newRow("500") << Failure::ServerError;
    QTest::newRow("503") << Failure::Status;
}

void TestAuditUpload::answersOtherThanAccepted()
{
    QFETCH(Failure, failure);
    QVERIFY(prepare());
    QVERIFY(SaveThreeSessions());
    FEnv.Server().SetFailure(Endpoint::AuditUpload, failure);
    THttpClient client = SyncClient();
    // The result is true because no session was accepted.
    QVERIFY(UploadAudits(FEnv.Audit(), client));
    // Each session was tried, and each stays listed with its file.
    QCOMPARE(SyncLines(FEnv.Audit().Log()).size(), 3);
    QCOMPARE(ListedSessions(), QStringList({First, Second, Third}));
    for (const QString &name : {First, Second, Third})
        QVERIFY(QFileInfo::exists(SessionFile(name)));
}

// A bare server whose answer is "result=1" followed by CR LF. The test expects that answer not to
// count as acceptance: the session stays listed and the result is true.
void TestAuditUpload::acceptedWithALineBreakIsNotAccepted()
{
    // No reference server is started here. The device's account is set directly on the audit
    // object further down.
    QVERIFY(TestSupport::InstallConfiguration(DemoConfiguration()));
    httplib::Server server;
    server.Post("/audit.htm", [](const httplib::Request &, httplib::Response &res) {
        res.set_content("result=1\r\n", "text/plain");
    });
    // bind_to_any_port picks a free loopback port. The loop that waits for is_running keeps the
    // post from being sent before the server listens.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::yield();

    QVERIFY(!SaveSession(First, 0).isEmpty());
    TAuditObj audit;
    audit.setAccount({u"http://127.0.0.1:"_s + QString::number(port), smVeltrane, dtDesktop});
    THttpClient client = SyncClient();
    const bool failed = UploadAudits(audit, client);
    // The server is stopped and the thread joined before any check. A failing QVERIFY returns from
    // the function, and destroying a joinable std::thread calls std::terminate.
    server.stop();
    thread.join();
    QVERIFY(failed);
    QCOMPARE(ListedSessions(), QStringList{First});
    QVERIFY(QFileInfo::exists(SessionFile(First)));
}

// The server holds each answer for 60 s while the client waits only 300 ms. After the first post
// times out, nothing more is tried, and the result is true.
void TestAuditUpload::noAnswerEndsTheUpload()
{
    QVERIFY(prepare());
    QVERIFY(SaveThreeSessions());
    FEnv.Server().SetFailure(Endpoint::AuditUpload, Failure::Delay);
    FEnv.Server().SetDelayMSecs(60000);
    THttpClient client = SyncClient();
    client.setResponseTimeout(300);
    QVERIFY(UploadAudits(FEnv.Audit(), client));
    // The first post got no answer: nothing after it was tried.
    QCOMPARE(SyncLines(FEnv.Audit().Log()), QStringList{u"Sync'ing Audit Session "_s + First});
    QCOMPARE(ListedSessions(), QStringList({First, Second, Third}));
    for (const QString &name : {First, Second, Third})
        QVERIFY(QFileInfo::exists(SessionFile(name)));
}

// The server asks for Basic, and the client does not answer Basic over plain HTTP. Each session
// gets one post with no Authorization header, nothing is stored, and all three are logged with the
// refusal message.
void TestAuditUpload::basicOverPlainHttpSendsNoPassword()
{
    QVERIFY(prepare(false, AuthScheme::Basic));
    QVERIFY(SaveThreeSessions());
    THttpClient client = SyncClient();
    QVERIFY(UploadAudits(FEnv.Audit(), client));
    // Each session was offered once, without credentials, and stays listed.
    const QList<ReceivedRequest> posts = FEnv.Server().Requests(Endpoint::AuditUpload);
    QCOMPARE(posts.size(), 3);
    for (const ReceivedRequest &post : posts)
        QVERIFY(post.Authorization.isEmpty());
    QVERIFY(FEnv.Server().Uploads().isEmpty());
    QCOMPARE(ListedSessions(), QStringList({First, Second, Third}));
    QCOMPARE(SyncLines(FEnv.Audit().Log()).filter(BasicRefusedMessage()).size(), 3);
}

// The host has no scheme and uses mixed case, yet the post reaches the server and the session is
// accepted.
void TestAuditUpload::addressWithoutScheme()
{
    QVERIFY(prepare());
    QVERIFY(!SaveSession(First, 0).isEmpty());
    FEnv.Audit().setAccount(
        {u"LocalHost:"_s + QString::number(FEnv.Server().Port()), smVeltrane, dtDesktop});
    THttpClient client = SyncClient();
    QVERIFY(!UploadAudits(FEnv.Audit(), client));
    QCOMPARE(uploadedSessions(FEnv.Server()), QStringList{First});
    QVERIFY(ListedSessions().isEmpty());
}

// A .bak file already holds other bytes, so the accepted session must go to .1.bak rather than
// overwrite it.
void TestAuditUpload::existingBackupIsKept()
{
    QVERIFY(prepare());
    QVERIFY(!SaveSession(First, 0).isEmpty());
    const QByteArray session = TestSupport::ReadFile(SessionFile(First));
    QVERIFY(TestSupport::WriteFile(SessionFile(First, u".bak"_s), "older"));
    THttpClient client = SyncClient();
    QVERIFY(!UploadAudits(FEnv.Audit(), client));
    QVERIFY(ListedSessions().isEmpty());
    // Set aside under the next free name: the accepted session is not found again as a session
    // waiting for upload, and the older backup stays.
    QVERIFY(!QFileInfo::exists(SessionFile(First)));
    QCOMPARE(TestSupport::ReadFile(SessionFile(First, u".1.bak"_s)), session);
    QCOMPARE(TestSupport::ReadFile(SessionFile(First, u".bak"_s)), QByteArray("older"));
}

// Entries come back as "key=value" in file order, and a value may itself contain '='. Only the
// [Audit Headers] section is read, and the stale entry shows the list is cleared first. A missing
// configuration file is not an error: the result is true and the list is empty.
void TestAuditUpload::loadAuditHeaders()
{
    QVERIFY(TestSupport::InstallConfiguration(
        u"[Audit Headers]\nb=/data/b.nubo\na=/data/a=1.nubo\n\n[Other]\nx=y\n"_s));
    QStringList list{u"stale"_s};
    QVERIFY(LoadAuditHeaders(list));
    QCOMPARE(list, QStringList({u"b=/data/b.nubo"_s, u"a=/data/a=1.nubo"_s}));

    QVERIFY(QFile::remove(ConfigurationFilePath()));
    QVERIFY(LoadAuditHeaders(list));
    QVERIFY(list.isEmpty());
}

// A folder in place of the configuration file makes LoadAuditHeaders return false and still clear
// the list. UploadAudits then returns true and logs a single line. No server is started, so a
// fresh audit object is used.
void TestAuditUpload::unreadableIndexBlocksTheDownload()
{
    // A folder where the configuration file should be: it exists but cannot be read.
    QVERIFY(QDir().mkpath(ConfigurationFilePath()));
    QStringList list{u"stale"_s};
    QVERIFY(!LoadAuditHeaders(list));
    QVERIFY(list.isEmpty());

    TAuditObj audit;
    audit.Log().Clear();
    THttpClient client = SyncClient();
    QVERIFY(UploadAudits(audit, client));
    QCOMPARE(SyncLines(audit.Log()), QStringList{u"Unable to read the list of audits to sync."_s});
}

// The handler counts posts under the mutex. The first post is answered at once. Each later post
// waits up to 30 s for the release flag, and wait_for gives up the lock while it waits, while the
// client gives up after 300 ms.
void TestAuditUpload::acceptedThenNoAnswer()
{
    // The server accepts the first session, then stops answering.
    QVERIFY(TestSupport::InstallConfiguration(DemoConfiguration()));
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    int posts = 0;
    httplib::Server server;
    server.Post("/audit.htm", [&](const httplib::Request &, httplib::Response &res) {
        std::unique_lock lock(mutex);
        if (++posts > 1)
            released.wait_for(lock, std::chrono::seconds(30), [&] { return release; });
        res.set_content("result=1", "text/plain");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::yield();

    QVERIFY(SaveThreeSessions());
    TAuditObj audit;
    audit.setAccount({u"http://127.0.0.1:"_s + QString::number(port), smVeltrane, dtDesktop});
    THttpClient client = SyncClient();
    client.setResponseTimeout(300);
    const bool failed = UploadAudits(audit, client);
    {
        // The flag is set under the lock and every waiting handler is woken, so the blocked
        // handler threads return and stop() and join() finish without the 30 s wait.
        const std::lock_guard lock(mutex);
        release = true;
    }
    released.notify_all();
    server.stop();
    thread.join();

    QVERIFY(failed);
    // The accepted session left the index even though the upload ended early.
    QCOMPARE(ListedSessions(), QStringList({Second, Third}));
    // Only First was set aside. The files of the later sessions, posted after the server stopped
    // answering, are left in place.
    QVERIFY(QFileInfo::exists(SessionFile(First, u".bak"_s)));
    QVERIFY(QFileInfo::exists(SessionFile(Second)));
    QVERIFY(QFileInfo::exists(SessionFile(Third)));
}

// The Appliance values are changed after the sessions are saved. After the upload, the entries are
// compared one by one with their keys and values in order, so a reordered or rewritten section
// also fails the test.
void TestAuditUpload::deviceSettingsStayAsTheyWere()
{
    QVERIFY(prepare());
    QVERIFY(SaveThreeSessions());
    // The objects that load the sessions leave the device settings in the file alone.
    QVERIFY(ConfigFile::Update([](IniDocument &ini) {
        ini.WriteInteger(u"Appliance"_s, u"Facility"_s, 2);
        ini.WriteInteger(u"Appliance"_s, u"PatientCareArea"_s, 1);
        ini.WriteInteger(u"Appliance"_s, u"Last User"_s, 3);
    }));
    const QList<IniDocument::Entry> before = ConfigFile::Read().Entries(u"Appliance"_s);
    THttpClient client = SyncClient();
    QVERIFY(!UploadAudits(FEnv.Audit(), client));
    QCOMPARE(uploadedSessions(FEnv.Server()), QStringList({First, Second, Third}));
    QVERIFY(ListedSessions().isEmpty());
    const QList<IniDocument::Entry> after = ConfigFile::Read().Entries(u"Appliance"_s);
    QCOMPARE(after.size(), before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        QCOMPARE(after[i].Key, before[i].Key);
        QCOMPARE(after[i].Value, before[i].Value);
    }
}

// Runs the tests with a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestAuditUpload)
#include "tst_auditupload.moc"
