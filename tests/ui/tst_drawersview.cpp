// The main window's audits-to-sync and settings drawers, the summary, about and help pages and the
// factory reset as a person sees and uses them: the real QML offscreen, failing on any QML
// warning, signed in and synchronised against the reference server on loopback, with screenshots
// at the tablet's 1280 x 800.
#include "ConfigFile.h"
#include "Constants.h"
#include "MainFixture.h"
#include "SessionBuilder.h"
#include "SmtpTestServer.h"
#include "TestSupport.h"
#include "Tmain.h"
#include "Tnuboauditscreen.h"
#include "UiSetup.h"
#include "ViewHarness.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using TestSupport::SmtpTestServer;

namespace {

// Fixed moment the tests run around. init sets the clock 5400 s earlier, records the ward audit
// there and then moves the clock here. So the ward audit's time reads 12:45 PM, 90 minutes before
// this moment, and a sync run during a test stamps this moment as its last sync.
const QDateTime Start(QDate(2026, 3, 6), QTime(14, 15, 0));

// Receives what the program hands to the system browser.
class BrowserStandIn : public QObject
{
    Q_OBJECT
public:
    // URLs in the order open received them; tests compare the whole list, so each call must append
    // exactly once.
    QList<QUrl> Opened;
public Q_SLOTS:
    // Found by the method name "open" given to QDesktopServices::setUrlHandler, which calls it
    // with each https URL passed to openUrl.
    void open(const QUrl &url) { Opened.append(url); }
};

QString TextOf(const ViewHarness &view, const QString &name)
{
    QObject *object = view.Find(name);
    // A missing object yields "<no name>" instead of an empty string, so a failed QCOMPARE names
    // the object that could not be found, and an empty text stays distinct from an absent item.
    return object ? object->property("text").toString() : u"<no "_s + name + u'>';
}

QPoint CentreOf(QQuickItem *item)
{
    // Centre in scene coordinates, the space QTest's window events use; a 400 x 80 item placed at
    // scene (0, 100) gives (200, 140).
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// The list item whose "SessionName" text object shows the first item.
QQuickItem *FirstItem(const ViewHarness &view)
{
    QQuickItem *name = view.Item(u"SessionName"_s);
    // The name text's grandparent is taken as the list item; null comes back only when no
    // SessionName item exists, as on an empty list.
    return name ? name->parentItem()->parentItem() : nullptr;
}

// Swipes a finger in from one edge of the window towards its middle, as a drawer is pulled out.
void EdgeSwipe(const ViewHarness &view, Qt::Edge edge)
{
    // One touch device for the whole run, created on first use, because QTest touch events need a
    // registered device and each createTouchDevice call registers another.
    static QPointingDevice *finger = QTest::createTouchDevice();
    QQuickWindow *window = view.Window();
    const int y = window->height() / 2;
    // The finger starts 2 px inside the left edge or 3 px inside the right one and moves 15 steps
    // of 20 px toward the middle, 300 px in all; on a 1280-wide window a right-edge swipe runs
    // from x 1277 to 977 at half height.
    const int step = edge == Qt::LeftEdge ? 20 : -20;
    QPoint at(edge == Qt::LeftEdge ? 2 : window->width() - 3, y);
    QTest::touchEvent(window, finger).press(0, at, window);
    for (int n = 0; n < 15; ++n) {
        at.rx() += step;
        QTest::touchEvent(window, finger).move(0, at, window);
    }
    // The release ends the touch sequence, so the next EdgeSwipe call starts a fresh press rather
    // than continuing this one.
    QTest::touchEvent(window, finger).release(0, at, window);
}

// Drags the list down from its first item and lets go, as a thumb pulls a list to refresh it.
void PullDown(const ViewHarness &view, QQuickItem *list)
{
    // Press 40 px below the list's top on its centre line, then 20 moves of 12 px with 16 ms
    // between each: 240 px downward over about 320 ms, which makes it a drag rather than a tap.
    QPoint at = list->mapToScene(QPointF(list->width() / 2, 40)).toPoint();
    QTest::mousePress(view.Window(), Qt::LeftButton, Qt::NoModifier, at);
    for (int step = 0; step < 20; ++step) {
        at.ry() += 12;
        QTest::mouseMove(view.Window(), at, 16);
    }
    QTest::mouseRelease(view.Window(), Qt::LeftButton, Qt::NoModifier, at, 16);
}

} // namespace

// Each test builds its own ViewHarness, and init and cleanup rebuild the server, home and clock
// around it, so only FSessions and the files init saves carry into a test.
class TestDrawersView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void statusPageSaysWhereThingsStand();
    void savedAuditsAndSummary();
    void unreadableAuditIsSetAside();
    void pullingTheListSyncs();
    void failedSyncSaysSoInTheDrawer();
    void settingsAndAbout();
    void helpOpensTheBrowser();
    void factoryResetByTaps();
    void swipeDeletesTheSession();
    void signedOutOpensNoDrawer_data();
    void signedOutOpensNoDrawer();
    void ctrlRAsksThenSignsInAgain();
    void interruptedAuditIsOffered_data();
    void interruptedAuditIsOffered();

private:
    // Loads the window, signs the demo auditor in as a person would and waits for the status page.
    bool SignIn(ViewHarness &view);
    // Signs in and opens the audits-to-sync drawer; its list, or null.
    QQuickItem *OpenAuditsToSync(ViewHarness &view);

    // Reference server on loopback, made in init and reset in cleanup, so failures and delays one
    // test sets on it do not reach the next.
    std::unique_ptr<DemoServer> FServer;
    // Created in init and reset in cleanup, so each test gets its own instance.
    std::unique_ptr<TempHome> FHome;
    // Clock the saved audits and the controller read; tests move it with Set to change what "now"
    // is.
    std::unique_ptr<FixedClock> FClock;
    // Stored names of the two sessions init saves, the ward audit first and the older one last;
    // tests match list texts and data file names against them.
    QStringList FSessions;
    // Found by object name in the loaded view and not owned here; each view is local to its test
    // and gone before cleanup runs.
    Tmain *FController = nullptr;
};

void TestDrawersView::init()
{
    // A QVERIFY that fails in init fails the test function before it starts.
    FServer = std::make_unique<DemoServer>(true);
    QVERIFY(FServer->Started);
    FHome = std::make_unique<TempHome>();
    FClock = std::make_unique<FixedClock>(Start.addSecs(-5400));
    // The configuration carries this run's server address, so SignIn types no server URL.
    QVERIFY(InstallConfiguration(DemoConfiguration(FServer->Address())));
    FSessions.clear();
    TAuditObj ward;
    // The ward session starts at the early clock time, 5400 s before Start; the comment and
    // observations are saved with it as a .nubo session.
    StartSession(ward, 0, FClock->Current());
    RecordWardAudit(ward, *FClock);
    ward.setComment(u"Morning round on the surgical ward."_s);
    ward.SaveAudit(u".nubo"_s);
    FSessions.append(ward.StoredSessionName());
    TAuditObj older;
    // The older session is 12 days before Start. savedAuditsAndSummary shows it as month and year
    // ("02/2026"), where the ward one shows a clock time.
    StartSession(older, 2, Start.addDays(-12));
    Record(older, *FClock,
           {{.item = 1, .hcp = 2, .moments = {1}, .rub = true}, {.item = 2, .moments = {4}}});
    older.SaveAudit(u".nubo"_s);
    FSessions.append(older.StoredSessionName());
    // The clock moves to Start only after both sessions are saved, so during the tests "now" is 90
    // minutes after the ward audit.
    FClock->Set(Start);
}

void TestDrawersView::cleanup()
{
    // The pointed-to controller belonged to a view already destroyed, so the pointer is cleared
    // first; the rest is reset in the reverse order of creation.
    FController = nullptr;
    FClock.reset();
    FHome.reset();
    FServer.reset();
}

bool TestDrawersView::SignIn(ViewHarness &view)
{
    // Each step returns false at the first failure, so callers need only QVERIFY a single bool.
    if (!view.Load(QString::fromLatin1(UiSetup::MainViewUrl)))
        return false;
    FController = qobject_cast<Tmain *>(view.Find(u"controller"_s));
    if (!FController || !view.Replace(u"loginusername"_s, DemoUser) ||
        !view.Replace(u"loginpassword"_s, DemoPassword) || !view.Click(u"LoginButton"_s))
        return false;
    // qWaitFor keeps processing events while it polls, up to its default 5 s, so the login reply
    // from the loopback server can arrive.
    return QTest::qWaitFor([this] { return FController->currentPage() == u"statuspage"_s; });
}

void TestDrawersView::statusPageSaysWhereThingsStand()
{
    ViewHarness view;
    QVERIFY(SignIn(view));
    QCOMPARE(TextOf(view, u"statusSignedIn"_s), u"Signed in as demo (Demo Auditor)"_s);
    // Two waiting audits: the two sessions init saved.
    QCOMPARE(TextOf(view, u"statusWaiting"_s), u"2 audits wait for upload."_s);
    QCOMPARE(TextOf(view, u"statusLastSync"_s), u"Last Sync : Never"_s);
    // The new-audit button must be at least 44 px tall.
    QVERIFY(view.Item(u"statusNew"_s)->height() >= 44);
    QVERIFY(!view.Screenshot(u"status-page"_s).isEmpty());

    // Its buttons open the drawers as the toolbar's do; the count follows the list.
    QVERIFY(view.Click(u"statusAudits"_s));
    QVERIFY(view.WaitOpened(u"splitview"_s));
    // Selecting and restoring the first item leaves one waiting audit, and the text turns
    // singular: "1 audit waits".
    QVERIFY(view.Click(FirstItem(view)));
    QVERIFY(view.Click(u"restore"_s));
    QCOMPARE(TextOf(view, u"statusWaiting"_s), u"1 audit waits for upload."_s);
    // Escape closes the open drawer.
    QTest::keyClick(view.Window(), Qt::Key_Escape);
    QVERIFY(view.WaitClosed(u"splitview"_s));
    QVERIFY(view.Click(u"statusSetup"_s));
    QVERIFY(view.WaitOpened(u"setuppopup"_s));
    QVERIFY(view.Click(u"doneButton"_s));
    QVERIFY(view.WaitClosed(u"setuppopup"_s));
    QVERIFY(view.Click(u"statusNew"_s));
    QVERIFY(view.WaitOpened(u"newAuditPopup"_s));
    // Checked last, so a QML warning raised by any step above fails the test.
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

QQuickItem *TestDrawersView::OpenAuditsToSync(ViewHarness &view)
{
    // Short-circuits at the first failing step and returns null; the list item is looked up only
    // once the drawer reports open.
    if (!SignIn(view) || !view.Click(u"Show"_s) || !view.WaitOpened(u"splitview"_s))
        return nullptr;
    return view.Item(u"auditstosynclist"_s);
}

void TestDrawersView::savedAuditsAndSummary()
{
    ViewHarness view;
    QQuickItem *list = OpenAuditsToSync(view);
    QVERIFY(list && list->isVisible());
    // The two sessions init saved.
    QCOMPARE(list->property("count").toInt(), 2);
    QVERIFY(!view.Item(u"noauditstosync"_s)->isVisible());
    // The ward session, saved first in init, is the first row.
    QCOMPARE(TextOf(view, u"SessionName"_s), FSessions.first());
    QCOMPARE(TextOf(view, u"HospitalAndUnit"_s),
             u"St. Brigid General Hospital | Intensive Care Unit"_s);
    QCOMPARE(TextOf(view, u"auditorName"_s), u"demo"_s);
    // The ward audit was recorded at Start minus 5400 s, so it shows 14:15 less 1:30, which is
    // 12:45 PM.
    QCOMPARE(TextOf(view, u"date"_s), u"12:45 PM"_s);
    QVERIFY(view.Item(u"syncButton"_s)->isEnabled());
    QVERIFY(view.Item(u"restore"_s)->isVisible());
    // Restore is shown but stays disabled until an item is selected.
    QVERIFY(!view.Item(u"restore"_s)->isEnabled());

    // A tap selects the item; a double tap opens its summary.
    QQuickItem *first = FirstItem(view);
    QVERIFY(view.Click(first));
    // The tap sets the controller's selected index to the first row, 0.
    QCOMPARE(FController->auditstosynclistItemIndex(), 0);
    QVERIFY(view.Item(u"restore"_s)->isEnabled());
    QVERIFY(!view.Screenshot(u"saved-audits-drawer"_s).isEmpty());
    // The double tap goes to the centre of the same item that was tapped before.
    QTest::mouseDClick(view.Window(), Qt::LeftButton, Qt::NoModifier, CentreOf(first));
    // Waits until the page turns to the summary.
    QTRY_COMPARE(FController->currentPage(), u"summarypage"_s);
    QVERIFY(view.WaitClosed(u"splitview"_s));
    QQuickItem *summary = view.Item(u"summarybrowser"_s);
    QVERIFY(summary && summary->isVisible());
    QVERIFY(
        summary->property("text").toString().contains(u"Audit Summary for "_s + FSessions.first()));
    // The toolbar is hidden while the summary shows.
    QVERIFY(!view.Item(u"toolbar"_s)->isVisible());
    QTest::qWait(50);
    const QImage shot(view.Screenshot(u"summary-page"_s));
    QVERIFY(!shot.isNull());
    // The document stands on a white page.
    QCOMPARE(shot.pixelColor(shot.width() - 40, shot.height() - 40), QColor(Qt::white));

    // The summary saved as a PDF in the data folder; the window says where.
    QVERIFY(view.Click(u"summaryPdfButton"_s));
    // The PDF is written to the data folder under the session's stored name.
    const QString pdf = DataFilePath(FSessions.first() + u".pdf"_s);
    // Every PDF file begins with "%PDF-", so this checks that real PDF content was written, not
    // just that a file exists.
    QVERIFY(ReadFile(pdf).startsWith("%PDF-"));
    QVERIFY(view.WaitOpened(u"messageDialog"_s));
    QCOMPARE(TextOf(view, u"messageDialogText"_s), u"The summary was saved as "_s + pdf);
    // The dialog's OK button is found by its text inside the footer item that the dialog exposes
    // as a property.
    QVERIFY(view.Click(ViewHarness::ItemWithText(
        view.Find(u"messageDialog"_s)->property("footer").value<QQuickItem *>(), u"OK"_s)));
    QVERIFY(view.WaitClosed(u"messageDialog"_s));

    QVERIFY(view.Click(u"auditSummaryBackButton"_s));
    QCOMPARE(FController->currentPage(), u"statuspage"_s);
    // The summary item outlives the page change; it is hidden and stays the same object.
    QVERIFY(!summary->isVisible());

    // "Restore" takes the selected session out of the list.
    QVERIFY(view.Click(u"Show"_s));
    QVERIFY(view.WaitOpened(u"splitview"_s));
    QVERIFY(view.Click(FirstItem(view)));
    QVERIFY(view.Click(u"restore"_s));
    // The model count drops as soon as Restore is clicked.
    QCOMPARE(list->property("count").toInt(), 1);
    // The removed item's delegate goes at the next turn of the event loop.
    QTRY_COMPARE(TextOf(view, u"SessionName"_s), FSessions.last());
    // The older session, 12 days back, now heads the list with its month and year.
    QCOMPARE(TextOf(view, u"date"_s), u"02/2026"_s);
    // Restoring leaves a .bak copy of the ward session in the data folder.
    QVERIFY(QFileInfo::exists(DataFilePath(FSessions.first() + u".bak"_s)));
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

// A session file that cannot be read is listed with why, and set aside by its own button.
void TestDrawersView::unreadableAuditIsSetAside()
{
    TAuditObj broken;
    StartSession(broken, 1, Start.addSecs(-60));
    Record(broken, *FClock, {{.item = 1, .hcp = 1, .moments = {1}, .rub = true}});
    QVERIFY(broken.SaveAudit(u".nubo"_s));
    const QString name = broken.StoredSessionName();
    const QString path = DataFilePath(name + u".nubo"_s);
    // Only the first 150 bytes are kept, so the session file ends partway through.
    const QByteArray cut = ReadFile(path).left(150);
    QVERIFY(WriteFile(path, cut));

    ViewHarness view;
    QQuickItem *list = OpenAuditsToSync(view);
    QVERIFY(list);
    // The broken session is listed with the two from init: 3 rows.
    QCOMPARE(list->property("count").toInt(), 3);
    // Per-row controls carry the row index as a suffix; the broken session is row 2, and the test
    // waits for its delegate to exist.
    QTRY_VERIFY(view.Item(u"setaside2"_s));
    QCOMPARE(TextOf(view, u"problem2"_s), u"Unreadable: The file is cut short"_s);
    QVERIFY(view.Item(u"problem2"_s)->isVisible());
    QVERIFY(view.Item(u"setaside2"_s)->isVisible());
    // A readable row, here row 0, shows neither the problem text nor the set-aside button.
    QVERIFY(!view.Item(u"setaside0"_s)->isVisible());
    QVERIFY(!view.Item(u"problem0"_s)->isVisible());
    QVERIFY(!view.Screenshot(u"saved-audits-unreadable"_s).isEmpty());

    QVERIFY(view.Click(u"setaside2"_s));
    QTRY_COMPARE(list->property("count").toInt(), 2);
    // The .bak holds the truncated bytes unchanged.
    QCOMPARE(ReadFile(DataFilePath(name + u".bak"_s)), cut);
    QVERIFY(!QFileInfo::exists(path));
    // After set-aside, only the two init sessions remain under "Audit Headers", in their saved
    // order.
    QCOMPARE(ConfigFile::Read().Keys(u"Audit Headers"_s), FSessions);
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

void TestDrawersView::pullingTheListSyncs()
{
    // The configuration download waits a moment, so that the running sync can be seen.
    FServer->Server.SetDelayMSecs(400);
    // Only the configuration download is delayed, by the 400 ms set above.
    FServer->Server.SetFailure(RefServer::Endpoint::ConfigurationDownload,
                               RefServer::Failure::Delay);
    ViewHarness view;
    QQuickItem *list = OpenAuditsToSync(view);
    QVERIFY(list);
    QCOMPARE(list->property("count").toInt(), 2);

    PullDown(view, list);
    // Waits until the sync has started; pulling the list down starts it without the sync button.
    QTRY_VERIFY(FController->SyncRunning());
    QVERIFY(view.WaitClosed(u"splitview"_s));
    QCOMPARE(FController->currentPage(), u"statuspage"_s);
    QVERIFY(view.Item(u"syncinprogress"_s)->isVisible());
    // Image4 is dimmed to half opacity while the sync runs and is back at 1.0 once it ends.
    QCOMPARE(view.Item(u"Image4"_s)->opacity(), 0.5);
    QVERIFY(!view.Item(u"quicknew"_s)->isEnabled());
    QVERIFY(!view.Item(u"syncButton"_s)->isEnabled());
    QVERIFY(!view.Screenshot(u"sync-in-progress"_s).isEmpty());

    // Allows up to 20 s for the whole sync, delay included.
    QTRY_VERIFY_WITH_TIMEOUT(!FController->SyncRunning(), 20000);
    // Both saved audits reached the server.
    QCOMPARE(FServer->Server.Uploads().size(), 2);
    QTRY_VERIFY(!view.Item(u"syncinprogress"_s)->isVisible());
    QCOMPARE(view.Item(u"Image4"_s)->opacity(), 1.0);
    QVERIFY(view.Item(u"quicknew"_s)->isEnabled());

    QVERIFY(view.Click(u"Show"_s));
    QVERIFY(view.WaitOpened(u"splitview"_s));
    // With nothing left, the list is hidden and its placeholder shown, while the sync button stays
    // enabled.
    QCOMPARE(list->property("count").toInt(), 0);
    QVERIFY(!list->isVisible());
    QVERIFY(view.Item(u"noauditstosync"_s)->isVisible());
    QVERIFY(view.Item(u"syncButton"_s)->isEnabled());
    QVERIFY(!view.Screenshot(u"saved-audits-empty"_s).isEmpty());
    QTest::keyClick(view.Window(), Qt::Key_Escape);
    QVERIFY(view.WaitClosed(u"splitview"_s));

    QVERIFY(view.Click(u"openMenu"_s));
    QVERIFY(view.WaitOpened(u"setuppopup"_s));
    // The sync ran with the clock at Start, so the label matches the controller's own formatting
    // of that time.
    QCOMPARE(TextOf(view, u"lastsynclabel"_s), Tmain::LastSyncText(DateTimeToFloat(Start)));
    QCOMPARE(TextOf(view, u"licensedtoorganization"_s), u"St. Brigid Regional Health"_s);
    QCOMPARE(TextOf(view, u"corvenalurllabel"_s), FServer->Address());

    // The last sync reads at arm's length on its panel, dark grey while recent and red once old.
    const auto lastSyncContrast = [&view] {
        return ViewHarness::ContrastRatio(
            view.Find(u"lastsynclabel"_s)->property("color").value<QColor>(),
            view.Find(u"syncStatusPanelBackground"_s)->property("color").value<QColor>());
    };
    // Opaque grey while the last sync is recent.
    QCOMPARE(view.Find(u"lastsynclabel"_s)->property("color").value<QColor>(),
             QColor::fromRgba(0xFFA9A9A9));
    QVERIFY2(lastSyncContrast() >= 4.5, qPrintable(QString::number(lastSyncContrast())));
    // Three days forward; the popup is closed and reopened before the colour is read again.
    FClock->Set(Start.addDays(3));
    QVERIFY(view.Click(u"doneButton"_s));
    QVERIFY(view.WaitClosed(u"setuppopup"_s));
    QVERIFY(view.Click(u"openMenu"_s));
    QVERIFY(view.WaitOpened(u"setuppopup"_s));
    QCOMPARE(view.Find(u"lastsynclabel"_s)->property("color").value<QColor>(),
             QColor::fromRgba(0xFFFF0000));
    // The red must keep the same 4.5 contrast against the panel as the grey did.
    QVERIFY2(lastSyncContrast() >= 4.5, qPrintable(QString::number(lastSyncContrast())));
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

void TestDrawersView::failedSyncSaysSoInTheDrawer()
{
    // Audit uploads are refused by the server; other endpoints answer as usual.
    FServer->Server.SetFailure(RefServer::Endpoint::AuditUpload, RefServer::Failure::Refuse);
    ViewHarness view;
    QVERIFY(SignIn(view));
    QVERIFY(view.Click(u"Show"_s));
    QVERIFY(view.WaitOpened(u"splitview"_s));
    // No failure message shows before any sync has run.
    QVERIFY(!view.Item(u"syncfailed"_s)->isVisible());
    QVERIFY(view.Click(u"syncButton"_s));
    QVERIFY(view.WaitClosed(u"splitview"_s));
    // The sync ends, failed, within 20 s.
    QTRY_VERIFY_WITH_TIMEOUT(!FController->SyncRunning(), 20000);

    // The drawer says so, and the audits stay listed.
    QVERIFY(view.Click(u"Show"_s));
    QVERIFY(view.WaitOpened(u"splitview"_s));
    QVERIFY(view.Item(u"syncfailed"_s)->isVisible());
    QVERIFY(TextOf(view, u"syncfailedtext"_s).startsWith(u"The last sync failed."_s));
    // Nothing was uploaded, so both audits are still listed.
    QCOMPARE(view.Item(u"auditstosynclist"_s)->property("count").toInt(), 2);
    QVERIFY(!view.Screenshot(u"saved-audits-sync-failed"_s).isEmpty());

    // A sync that succeeds takes the message away.
    FServer->Server.SetFailure(RefServer::Failure::None);
    QVERIFY(view.Click(u"syncButton"_s));
    QVERIFY(view.WaitClosed(u"splitview"_s));
    QTRY_VERIFY_WITH_TIMEOUT(!FController->SyncRunning(), 20000);
    QVERIFY(view.Click(u"Show"_s));
    QVERIFY(view.WaitOpened(u"splitview"_s));
    QVERIFY(!view.Item(u"syncfailed"_s)->isVisible());
    // The successful sync uploads both audits and empties the list.
    QCOMPARE(view.Item(u"auditstosynclist"_s)->property("count").toInt(), 0);
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

void TestDrawersView::settingsAndAbout()
{
    ViewHarness view;
    QVERIFY(SignIn(view));
    QVERIFY(view.Click(u"openMenu"_s));
    QVERIFY(view.WaitOpened(u"setuppopup"_s));
    QVERIFY(view.Item(u"settingstab"_s)->isVisible());
    QVERIFY(view.Item(u"aboutlistitem"_s)->isVisible());
    // On this setup the mode item is hidden and the device-type item disabled.
    QVERIFY(!view.Item(u"modelistitem"_s)->isVisible());
    QVERIFY(view.Item(u"SyncLogItem"_s)->isVisible());
    QVERIFY(!view.Item(u"devicetypelistitem"_s)->isEnabled());
    QVERIFY(view.Item(u"Logout"_s)->isVisible());
    QVERIFY(view.Item(u"syncStatusPanel"_s)->isVisible());
    QCOMPARE(TextOf(view, u"licensedtoorganization"_s), u"St. Brigid Regional Health"_s);
    QCOMPARE(TextOf(view, u"corvenalurllabel"_s), FServer->Address());
    // No sync has run in this test.
    QCOMPARE(TextOf(view, u"lastsynclabel"_s), u"Never"_s);
    // The About back button is fully transparent while the settings tab shows.
    QCOMPARE(view.Item(u"aboutbackbutton"_s)->opacity(), 0.0);
    QVERIFY(!view.Screenshot(u"settings-drawer"_s).isEmpty());

    QVERIFY(view.Click(u"aboutlistitem"_s));
    QVERIFY(view.Item(u"abouttab"_s)->isVisible());
    QCOMPARE(TextOf(view, u"labelVersion"_s), u"Version : 5.9.5.0"_s);
    QVERIFY(TextOf(view, u"labelTelephone"_s).startsWith(u"tel : "_s));
    // The content sits in the middle: the spacers above and below it are of one height.
    QQuickItem *top = view.Item(u"aboutTopSpacer"_s);
    QQuickItem *bottom = view.Item(u"aboutBottomSpacer"_s);
    QVERIFY(top->height() > 20);
    // The two spacers may differ by 1 px at most, to allow for rounding.
    QVERIFY(qAbs(top->height() - bottom->height()) <= 1);
    QVERIFY(!view.Screenshot(u"about-page"_s).isEmpty());

    QVERIFY(view.Click(u"aboutbackbutton"_s));
    QVERIFY(view.Click(u"SyncLogItem"_s));
    QVERIFY(view.Item(u"SyncLog"_s)->isVisible());
    QVERIFY(TextOf(view, u"synclogmemo"_s).contains(u"User demo logged in."_s));
    QCOMPARE(TextOf(view, u"sendtologbutton"_s), u"Send Logs to Support"_s);
    QVERIFY(!view.Item(u"sendtologstatus"_s)->isVisible());
    QVERIFY(!view.Screenshot(u"system-log-page"_s).isEmpty());

    // A mail server that refuses STARTTLS gets nothing, and the page says why.
    SmtpTestServer smtp;
    QString error;
    // The options are built in one aggregate, and then only RefuseStartTls is switched on.
    SmtpTestServer::Options refusing{false, {u"LOGIN"_s}, false, {}, {}};
    refusing.RefuseStartTls = true;
    QVERIFY2(smtp.Start(refusing, &error), qPrintable(error));
    TSmtpServer mail;
    mail.Host = u"127.0.0.1"_s;
    mail.Port = smtp.Port();
    mail.UserName = u"support@mail.test"_s;
    mail.Password = u"Mailbox-Pw-0426"_s;
    // Support mail is pointed at the loopback server's port with test credentials.
    FController->setSupportMailServer(mail);
    QVERIFY(view.Click(u"sendtologbutton"_s));
    // Sending runs asynchronously; the status text appears within 20 s.
    QTRY_VERIFY_WITH_TIMEOUT(view.Item(u"sendtologstatus"_s)->isVisible(), 20000);
    QVERIFY2(TextOf(view, u"sendtologstatus"_s).contains(u"refused STARTTLS"_s),
             qPrintable(TextOf(view, u"sendtologstatus"_s)));
    // The log page also records that the logs were not sent.
    QVERIFY(TextOf(view, u"synclogmemo"_s).contains(u"Logs not sent to support: "_s));
    // The refusing server received no message.
    QCOMPARE(smtp.Messages().size(), 0);
    QVERIFY(!view.Screenshot(u"system-log-mail-refused"_s).isEmpty());
    QVERIFY(view.Click(u"aboutbackbutton"_s));

    QVERIFY(view.Click(u"doneButton"_s));
    QVERIFY(view.WaitClosed(u"setuppopup"_s));
    // Closing setup leaves the account's device type as desktop.
    QCOMPARE(FController->AuditObj().Account().AuditDeviceType, dtDesktop);

    // Logout leaves the drawer for the sign-in page.
    QVERIFY(view.Click(u"openMenu"_s));
    QVERIFY(view.WaitOpened(u"setuppopup"_s));
    QVERIFY(view.Click(u"Logout"_s));
    QVERIFY(view.WaitClosed(u"setuppopup"_s));
    // The setup drawer closes, and the controller's page becomes the sign-in page.
    QCOMPARE(FController->currentPage(), u"Login"_s);
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

void TestDrawersView::helpOpensTheBrowser()
{
    BrowserStandIn browser;
    // QDesktopServices::openUrl hands every https URL to browser.open instead of a system browser.
    QDesktopServices::setUrlHandler(u"https"_s, &browser, "open");
    ViewHarness view;
    QVERIFY(SignIn(view));
    QVERIFY(view.Click(u"helpButton"_s));
    QCOMPARE(FController->currentPage(), u"helpitem"_s);
    // Opening the help page hands its address to the browser once, straight away.
    QCOMPARE(browser.Opened, QList<QUrl>{QUrl(HelpPageAddress())});
    QCOMPARE(TextOf(view, u"helpBrowser"_s), HelpPageAddress());
    QVERIFY(view.Click(u"helpOpenButton"_s));
    // The open button hands the same address over again, making 2.
    QCOMPARE(browser.Opened.size(), 2);
    // No message shows while something accepted the URL.
    QVERIFY(!view.Item(u"helpmessage"_s)->isVisible());
    QVERIFY(!view.Screenshot(u"help-page"_s).isEmpty());
    QVERIFY(view.Click(u"helpBackButton"_s));
    QCOMPARE(FController->currentPage(), u"statuspage"_s);

    // Without a browser (the offscreen platform opens none) the page says so and shows the
    // address to type elsewhere.
    QDesktopServices::unsetUrlHandler(u"https"_s);
    QVERIFY(view.Click(u"helpButton"_s));
    QCOMPARE(FController->currentPage(), u"helpitem"_s);
    QVERIFY(view.Item(u"helpmessage"_s)->isVisible());
    QCOMPARE(TextOf(view, u"helpmessage"_s),
             u"oxlet could not open a web browser on this device. Open this address in a "
             u"browser:"_s);
    QCOMPARE(TextOf(view, u"helpBrowser"_s), HelpPageAddress());
    QVERIFY(!view.Screenshot(u"help-page-no-browser"_s).isEmpty());
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

void TestDrawersView::factoryResetByTaps()
{
    ViewHarness view;
    // No sign-in: the reset is reached from the sign-in page.
    QVERIFY(view.Load(QString::fromLatin1(UiSetup::MainViewUrl)));
    FController = qobject_cast<Tmain *>(view.Find(u"controller"_s));
    QObject *dialog = view.Find(u"resetconfirmation"_s);
    QVERIFY(dialog);
    // Five taps on the version label open the confirmation.
    for (int tap = 0; tap < 5; ++tap)
        QVERIFY(view.Click(u"nuboversion"_s));
    QTRY_VERIFY(dialog->property("opened").toBool());
    QVERIFY(!view.Screenshot(u"factory-reset-confirmation"_s).isEmpty());
    QVERIFY(view.Click(u"resetconfirmationNo"_s));
    QTRY_VERIFY(!dialog->property("visible").toBool());
    // Answering No leaves the configuration file in place.
    QVERIFY(QFileInfo::exists(ConfigurationFilePath()));

    for (int tap = 0; tap < 5; ++tap)
        QVERIFY(view.Click(u"nuboversion"_s));
    QTRY_VERIFY(dialog->property("opened").toBool());
    QVERIFY(view.Click(u"resetconfirmationYes"_s));
    QTRY_VERIFY(!dialog->property("visible").toBool());
    // Yes clears the sign-in fields, deletes the ward session file and removes the configuration
    // file.
    QCOMPARE(TextOf(view, u"loginlabel"_s), u"oxlet has been reset to factory default."_s);
    QVERIFY(TextOf(view, u"loginusername"_s).isEmpty());
    QVERIFY(TextOf(view, u"loginurl"_s).isEmpty());
    QVERIFY(!QFileInfo::exists(DataFilePath(FSessions.first() + u".nubo"_s)));
    QVERIFY(!QFileInfo::exists(ConfigurationFilePath()));
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

void TestDrawersView::swipeDeletesTheSession()
{
    // Deleting is switched on in the configuration before the view loads.
    QVERIFY(ConfigFile::Update(
        [](IniDocument &ini) { ini.WriteBool(u"Options"_s, u"AllowDelete"_s, true); }));
    ViewHarness view;
    QVERIFY(SignIn(view));
    QVERIFY(view.Click(u"Show"_s));
    QVERIFY(view.WaitOpened(u"splitview"_s));
    QQuickItem *list = view.Item(u"auditstosynclist"_s);
    QCOMPARE(list->property("count").toInt(), 2);

    // A thumb drags the first item to the left: Delete shows at its right end.
    QQuickItem *first = FirstItem(view);
    // The press is 20 px inside the item's right edge at half height. Then 15 moves of 12 px, 16
    // ms apart, drag it 180 px to the left.
    QPoint at = first->mapToScene(QPointF(first->width() - 20, first->height() / 2)).toPoint();
    QTest::mousePress(view.Window(), Qt::LeftButton, Qt::NoModifier, at);
    for (int step = 0; step < 15; ++step) {
        at.rx() -= 12;
        QTest::mouseMove(view.Window(), at, 16);
    }
    QTest::mouseRelease(view.Window(), Qt::LeftButton, Qt::NoModifier, at, 16);
    QQuickItem *remove = nullptr;
    // The assignment inside QTRY_VERIFY keeps the Delete item once it exists, for the click below.
    QTRY_VERIFY((remove = view.Item(u"auditstosynclistDelete"_s)) && remove->isVisible());
    QObject *swipe = first->property("swipe").value<QObject *>();
    // A SwipeDelegate position of -1.0 means the item is fully swiped to the left.
    QTRY_COMPARE(swipe->property("position").toReal(), -1.0);
    QVERIFY(!view.Screenshot(u"saved-audits-swipe-delete"_s).isEmpty());

    QVERIFY(view.Click(remove));
    QTRY_COMPARE(list->property("count").toInt(), 1);
    QTRY_COMPARE(TextOf(view, u"SessionName"_s), FSessions.last());
    // Deleting keeps a .bak copy, removes the .nubo file and drops the session's "Audit Headers"
    // entry.
    QVERIFY(QFileInfo::exists(DataFilePath(FSessions.first() + u".bak"_s)));
    QVERIFY(!QFileInfo::exists(DataFilePath(FSessions.first() + u".nubo"_s)));
    QVERIFY(ConfigFile::Read().ReadString(u"Audit Headers"_s, FSessions.first()).isEmpty());
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

void TestDrawersView::signedOutOpensNoDrawer_data()
{
    // A false value takes Ctrl+L to the log page and then its back button.
    QTest::addColumn<bool>("logout"); // else Ctrl+L and the log page's way back
    QTest::newRow("logout") << true;
    QTest::newRow("log page, then back") << false;
}

void TestDrawersView::signedOutOpensNoDrawer()
{
    QFETCH(bool, logout);
    ViewHarness view;
    QVERIFY(SignIn(view));
    // How far any drawer is out: 0 for none, 1 for one fully open.
    const auto drawerOut = [&] {
        // Drawer positions run from 0 for closed to 1 for open, so the largest of the three
        // drawers tells whether any of them is out.
        qreal out = 0;
        for (const QString &drawer : {u"splitview"_s, u"newAuditPopup"_s, u"setuppopup"_s})
            out = qMax(out, view.Find(drawer)->property("position").toReal());
        return out;
    };
    // Signed in, a swipe in from the left edge pulls out the saved audits, and nothing else.
    EdgeSwipe(view, Qt::LeftEdge);
    // Right after the swipe some drawer is already moving out; the test then waits for splitview
    // to be fully open, with newAuditPopup still at 0.
    QVERIFY(drawerOut() > 0);
    QTRY_VERIFY(view.Find(u"splitview"_s)->property("opened").toBool());
    QCOMPARE(view.Find(u"newAuditPopup"_s)->property("position").toReal(), 0.0);
    // A tap beside it puts it away.
    QTest::mouseClick(view.Window(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(view.Window()->width() - 40, view.Window()->height() / 2));
    QVERIFY(view.WaitClosed(u"splitview"_s));

    if (logout) {
        QVERIFY(view.Click(u"openMenu"_s));
        QVERIFY(view.WaitOpened(u"setuppopup"_s));
        QVERIFY(view.Click(u"Logout"_s));
    } else {
        QTest::keyClick(view.Window(), Qt::Key_L, Qt::ControlModifier);
        QTRY_VERIFY(view.Item(u"Logs"_s)->isVisible());
        QVERIFY(view.Click(u"LogBackButton"_s));
    }
    // Both paths end on the sign-in page.
    QTRY_VERIFY(view.Item(u"Login"_s)->isVisible());
    // Waits for any closing drawer to reach position 0 before trying the swipes.
    QTRY_COMPARE(drawerOut(), 0.0);
    // A swipe from each edge must leave every drawer at 0 while signed out.
    for (const Qt::Edge edge : {Qt::LeftEdge, Qt::RightEdge}) {
        EdgeSwipe(view, edge);
        QVERIFY2(drawerOut() == 0, edge == Qt::LeftEdge ? "left edge" : "right edge");
    }
    QVERIFY(view.Item(u"Login"_s)->isVisible());
    QVERIFY(!view.Item(u"toolbar"_s)->isVisible());
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

void TestDrawersView::ctrlRAsksThenSignsInAgain()
{
    // A device set up by its first sign-in in this run, with one audit waiting.
    QVERIFY(QFile::remove(ConfigurationFilePath()));
    for (const QString &session : FSessions)
        QVERIFY(QFile::remove(DataFilePath(session + u".nubo"_s)));
    ViewHarness view;
    QVERIFY(view.Load(QString::fromLatin1(UiSetup::MainViewUrl)));
    FController = qobject_cast<Tmain *>(view.Find(u"controller"_s));
    QVERIFY(FController);
    // The server URL is typed too, since no configuration supplies it; the same sequence is used
    // again after the reset.
    const auto signIn = [&] {
        return view.Replace(u"loginusername"_s, DemoUser) &&
               view.Replace(u"loginpassword"_s, DemoPassword) &&
               view.Replace(u"loginurl"_s, FServer->Address()) && view.Click(u"LoginButton"_s) &&
               QTest::qWaitFor([this] { return FController->currentPage() == u"statuspage"_s; });
    };
    QVERIFY(signIn());
    // Saved after the first sign-in, so the reset dialog counts exactly 1 waiting audit.
    TAuditObj waiting;
    StartSession(waiting, 0, FClock->Current());
    Record(waiting, *FClock, {{.item = 1, .hcp = 1, .moments = {1}, .rub = true}});
    QVERIFY(waiting.SaveAudit(u".nubo"_s));

    QObject *dialog = view.Find(u"resetconfirmation"_s);
    QTest::keyClick(view.Window(), Qt::Key_R, Qt::ControlModifier);
    QTRY_VERIFY(dialog->property("opened").toBool());
    // The dialog states how many waiting audits the reset will delete.
    QCOMPARE(TextOf(view, u"resetconfirmationText"_s),
             u"Are you sure you want to proceed with the factory reset?\n\n"
             u"1 audit waiting for upload will be deleted."_s);
    QVERIFY(!view.Screenshot(u"factory-reset-confirmation-count"_s).isEmpty());
    QVERIFY(view.Click(u"resetconfirmationYes"_s));
    QTRY_VERIFY(!dialog->property("visible").toBool());
    QVERIFY(view.Item(u"Login"_s)->isVisible());
    QCOMPARE(TextOf(view, u"loginlabel"_s), u"oxlet has been reset to factory default."_s);
    QVERIFY(!QFileInfo::exists(DataFilePath(waiting.StoredSessionName() + u".nubo"_s)));

    // Signing in works again without a restart: the first sign-in of a fresh device.
    QVERIFY(signIn());
    QVERIFY(FController->drawersEnabled());
    QVERIFY(!FController->AuditObj().Company().isEmpty());
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

void TestDrawersView::interruptedAuditIsOffered_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("byKeyboard");
    // The Return row still expects a resume, so Return must choose recoveryResume.
    QTest::newRow("resume") << u"recoveryResume"_s << false;
    QTest::newRow("resume by Return") << u"recoveryResume"_s << true;
    QTest::newRow("save") << u"recoverySave"_s << false;
    QTest::newRow("discard") << u"recoveryDiscard"_s << false;
}

void TestDrawersView::interruptedAuditIsOffered()
{
    QFETCH(QString, choice);
    QFETCH(bool, byKeyboard);
    TAuditObj interrupted;
    StartSession(interrupted, 0, FClock->Current());
    Record(interrupted, *FClock,
           {{.item = 1, .hcp = 2, .moments = {1}, .rub = true}, {.item = 2, .moments = {4}}});
    // Saved only as an autosave, not as a .nubo session, which is what makes it an interrupted
    // audit.
    QVERIFY(interrupted.SaveAutosave());
    const QString name = interrupted.StoredSessionName();
    const QString autosave = DataFilePath(name + u".nuboautosave"_s);
    // The autosave bytes are kept so that later checks can compare the .bak with them.
    const QByteArray bytes = ReadFile(autosave);

    ViewHarness view;
    QVERIFY(SignIn(view));
    QVERIFY(view.WaitOpened(u"recoverydialog"_s));
    QCOMPARE(TextOf(view, u"recoverySessionName"_s), name);
    // Two observations were recorded above.
    QVERIFY(TextOf(view, u"recoveryDetails"_s).contains(u"2 observations"_s));
    QVERIFY(!view.Screenshot(u"recovery-offer"_s).isEmpty());
    if (byKeyboard)
        QTest::keyClick(view.Window(), Qt::Key_Return);
    else
        QVERIFY(view.Click(choice));
    QVERIFY(view.WaitClosed(u"recoverydialog"_s));

    if (choice == u"recoveryResume"_s) {
        // The hand-hygiene window opens on the recovered session.
        QPointer<Tnuboauditscreen> screen = FController->TabletAuditScreen();
        QVERIFY(screen);
        QPointer<QWindow> window;
        QTRY_VERIFY(window = ViewHarness::ControllerWindow(screen));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(FController->AuditObj().StoredSessionName(), name);
        // The recorded moments came back: moment 1 of item 1 and moment 4 of item 2.
        QCOMPARE(screen->items()->Control(1, TItemControl::M1).Pressed, true);
        QCOMPARE(screen->items()->Control(2, TItemControl::M4).Pressed, true);
        // Cancel and then confirm close the audit window; the test waits until the window has been
        // deleted.
        screen->cancelButtonClick();
        screen->DialogResult(true);
        QTRY_VERIFY(window.isNull());
        // Resuming and then cancelling leaves the autosave bytes unchanged in a .bak file.
        QCOMPARE(ReadFile(DataFilePath(name + u".bak"_s)), bytes);
    } else if (choice == u"recoverySave"_s) {
        QVERIFY(QFileInfo::exists(DataFilePath(name + u".nubo"_s)));
        // Saving adds a .nubo session: the two from init plus this one, 3.
        QCOMPARE(FController->auditstosynclist()->count(), 3);
    } else {
        // Discarding keeps the autosave bytes in a .bak file.
        QCOMPARE(ReadFile(DataFilePath(name + u".bak"_s)), bytes);
    }
    // Every choice removes the autosave file.
    QVERIFY(!QFileInfo::exists(autosave));
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

QTEST_MAIN(TestDrawersView)
#include "tst_drawersview.moc"
