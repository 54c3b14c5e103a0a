// The main window's drawers, summary, about and help pages as a person sees and uses them: the real
// QML offscreen, failing on any QML warning, with screenshots at the tablet's 1280 x 800.
#include "Constants.h"
#include "SessionBuilder.h"
#include "TestSupport.h"
#include "Tmain.h"
#include "UiSetup.h"
#include "ViewHarness.h"

#include <QDesktopServices>
#include <QImage>
#include <QQuickItem>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

const QDateTime Start(QDate(2026, 3, 6), QTime(14, 15, 0));

QString SaveSession(FixedClock &clock, const QDateTime &when,
                    const QList<Observation> &observations, qint32 auditor)
{
    TAuditObj audit;
    StartSession(audit, auditor, when);
    Record(audit, clock, observations);
    audit.SaveAudit(u".nubo"_s);
    return audit.StoredSessionName();
}

// Receives what the program hands to the system browser.
class BrowserStandIn : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> Opened;
public Q_SLOTS:
    void open(const QUrl &url) { Opened.append(url); }
};

bool OpenDrawer(ViewHarness &view, const QString &name)
{
    QObject *drawer = view.Find(name);
    if (!drawer || !QMetaObject::invokeMethod(drawer, "open"))
        return false;
    return QTest::qWaitFor([drawer] { return drawer->property("opened").toBool(); });
}

QPoint CentreOf(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

void Tap(ViewHarness &view, QQuickItem *item)
{
    QTest::mouseClick(view.Window(), Qt::LeftButton, Qt::NoModifier, CentreOf(item));
}

QString TextOf(ViewHarness &view, const QString &name)
{
    QObject *object = view.Find(name);
    return object ? object->property("text").toString() : u"<no "_s + name + u'>';
}

} // namespace

class TestDrawersView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void savedAuditsAndSummary();
    void settingsAndAbout();
    void helpOpensTheBrowser();

private:
    std::unique_ptr<TempHome> FHome;
    std::unique_ptr<FixedClock> FClock;
    QStringList FSessions;
};

void TestDrawersView::init()
{
    FHome = std::make_unique<TempHome>();
    FClock = std::make_unique<FixedClock>(Start.addSecs(-5400));
    QVERIFY(InstallSummaryConfiguration(FiveMoments()));
    FSessions.clear();
    TAuditObj ward;
    StartSession(ward, 0, FClock->Current());
    RecordWardAudit(ward, *FClock);
    ward.SaveAudit(u".nubo"_s);
    FSessions.append(ward.StoredSessionName());
    FSessions.append(SaveSession(
        *FClock, Start.addDays(-12),
        {{.item = 1, .hcp = 2, .moments = {1}, .rub = true}, {.item = 2, .moments = {4}}}, 1));
    FClock->Set(Start);
}

void TestDrawersView::cleanup()
{
    FClock.reset();
    FHome.reset();
}

void TestDrawersView::savedAuditsAndSummary()
{
    ViewHarness view;
    QVERIFY(view.Load(QString::fromLatin1(UiSetup::MainViewUrl)));
    auto *controller = qobject_cast<Tmain *>(view.Find(u"controller"_s));
    QVERIFY(controller);
    controller->nubostatusChange(u"statuspage"_s);

    QVERIFY(OpenDrawer(view, u"splitview"_s));
    QQuickItem *list = view.Item(u"auditstosynclist"_s);
    QVERIFY(list && list->isVisible());
    QCOMPARE(list->property("count").toInt(), 2);
    QVERIFY(!view.Item(u"noauditstosync"_s)->isVisible());
    QCOMPARE(TextOf(view, u"SessionName"_s), FSessions.first());
    QCOMPARE(TextOf(view, u"HospitalAndUnit"_s), u"Riverside General | Ward 3 <ICU>"_s);
    QCOMPARE(TextOf(view, u"auditorName"_s), u"jsmith"_s);
    QCOMPARE(TextOf(view, u"date"_s), u"12:45 PM"_s);
    QVERIFY(view.Item(u"restore"_s)->isVisible());
    QVERIFY(!view.Item(u"restore"_s)->isEnabled());

    // A tap selects the item; a double tap opens its summary.
    QQuickItem *first = view.Item(u"SessionName"_s)->parentItem()->parentItem();
    Tap(view, first);
    QCOMPARE(controller->auditstosynclistItemIndex(), 0);
    QVERIFY(view.Item(u"restore"_s)->isEnabled());
    QVERIFY(!view.Screenshot(u"saved-audits-drawer"_s).isEmpty());
    QTest::mouseDClick(view.Window(), Qt::LeftButton, Qt::NoModifier, CentreOf(first));
    QTRY_COMPARE(controller->currentPage(), u"summarypage"_s);
    QTRY_VERIFY(!view.Find(u"splitview"_s)->property("visible").toBool());
    QQuickItem *summary = view.Item(u"summarybrowser"_s);
    QVERIFY(summary && summary->isVisible());
    QVERIFY(
        summary->property("text").toString().contains(u"Audit Summary for "_s + FSessions.first()));
    QVERIFY(!view.Item(u"toolbar"_s)->isVisible());
    QTest::qWait(50);
    const QImage shot(view.Screenshot(u"summary-page"_s));
    QVERIFY(!shot.isNull());
    // The document stands on a white page.
    QCOMPARE(shot.pixelColor(shot.width() - 40, shot.height() - 40), QColor(Qt::white));

    QVERIFY(view.Click(u"auditSummaryBackButton"_s));
    QCOMPARE(controller->currentPage(), u"statuspage"_s);
    QVERIFY(!summary->isVisible());

    // "Restore" takes the selected session out of the list.
    QVERIFY(OpenDrawer(view, u"splitview"_s));
    Tap(view, view.Item(u"SessionName"_s)->parentItem()->parentItem());
    QVERIFY(view.Click(u"restore"_s));
    QCOMPARE(list->property("count").toInt(), 1);
    // The removed item's delegate goes at the next turn of the event loop.
    QTRY_COMPARE(TextOf(view, u"SessionName"_s), FSessions.last());
    QCOMPARE(TextOf(view, u"date"_s), u"02/2026"_s);
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

void TestDrawersView::settingsAndAbout()
{
    ViewHarness view;
    QVERIFY(view.Load(QString::fromLatin1(UiSetup::MainViewUrl)));
    auto *controller = qobject_cast<Tmain *>(view.Find(u"controller"_s));
    controller->nubostatusChange(u"statuspage"_s);

    QVERIFY(OpenDrawer(view, u"setuppopup"_s));
    QVERIFY(view.Item(u"settingstab"_s)->isVisible());
    QVERIFY(view.Item(u"aboutlistitem"_s)->isVisible());
    QVERIFY(!view.Item(u"modelistitem"_s)->isVisible());
    QVERIFY(!view.Item(u"devicetypelistitem"_s)->isEnabled());
    QVERIFY(view.Item(u"syncStatusPanel"_s)->isVisible());
    QCOMPARE(TextOf(view, u"licensedtoorganization"_s), u"Riverside Health"_s);
    QCOMPARE(TextOf(view, u"lastsynclabel"_s), u"Never"_s);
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
    QVERIFY(qAbs(top->height() - bottom->height()) <= 1);
    QVERIFY(!view.Screenshot(u"about-page"_s).isEmpty());

    QVERIFY(view.Click(u"aboutbackbutton"_s));
    QVERIFY(view.Item(u"settingstab"_s)->isVisible());
    QVERIFY(view.Click(u"doneButton"_s));
    QTRY_VERIFY(!view.Find(u"setuppopup"_s)->property("visible").toBool());
    QCOMPARE(controller->AuditObj().Account().AuditDeviceType, dtDesktop);
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

void TestDrawersView::helpOpensTheBrowser()
{
    BrowserStandIn browser;
    QDesktopServices::setUrlHandler(u"https"_s, &browser, "open");
    ViewHarness view;
    QVERIFY(view.Load(QString::fromLatin1(UiSetup::MainViewUrl)));
    auto *controller = qobject_cast<Tmain *>(view.Find(u"controller"_s));
    controller->nubostatusChange(u"statuspage"_s);
    QVERIFY(view.Click(u"helpButton"_s));
    QCOMPARE(controller->currentPage(), u"helpitem"_s);
    QCOMPARE(browser.Opened, QList<QUrl>{QUrl(HelpPageAddress())});
    QCOMPARE(TextOf(view, u"helpBrowser"_s), HelpPageAddress());
    QVERIFY(view.Click(u"helpOpenButton"_s));
    QCOMPARE(browser.Opened.size(), 2);
    QVERIFY(!view.Screenshot(u"help-page"_s).isEmpty());
    QVERIFY(view.Click(u"helpBackButton"_s));
    QCOMPARE(controller->currentPage(), u"statuspage"_s);
    QDesktopServices::unsetUrlHandler(u"https"_s);
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

QTEST_MAIN(TestDrawersView)
#include "tst_drawersview.moc"
