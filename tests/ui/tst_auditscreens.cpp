// The audit windows on the screens auditors carry: a 10-inch tablet in a window with a title bar
// (1280 x 781), the same tablet upright (800 x 1261) and a phone (412 x 915). Every control of
// every group is inside the window or reachable by scrolling, at least 44 high, with its text
// whole; a row's popup never covers the row; the keyboard reaches and works every control; a tap
// outside a popup keeps what was entered. The real QML offscreen, failing on any QML warning; a
// screenshot of each size.
#include "AuditWindowLauncher.h"
#include "ConfigFile.h"
#include "HandHygieneSession.h"
#include "TestSupport.h"
#include "Tsingleobservationauditscreen.h"
#include "ViewHarness.h"

#include <QAccessible>
#include <QFile>
#include <QFont>
#include <QHash>
#include <QPointer>
#include <QQuickWindow>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace HandHygieneTest;

namespace {

// The sample hospital with an indicator action as long as a real one.
QString longTextsConfiguration()
{
    QString text = hospitalConfiguration();
    const QString longAction = u"Provider wearing gloves between patients"_s;
    text = withLine(text, u"2=Reminder given"_s, u"2="_s + longAction);
    return withLine(text, u"Name=Reminder given"_s, u"Name="_s + longAction);
}

QString sizeName(const QSize &size)
{
    return QString::number(size.width()) + u'x' + QString::number(size.height());
}

QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// Where a popup stands in the window (popups of the grid live on the window's overlay).
QRectF popupRect(QObject *popup)
{
    return {popup->property("x").toReal(), popup->property("y").toReal(),
            popup->property("width").toReal(), popup->property("height").toReal()};
}

QString accessibleName(QQuickItem *item)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(item);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

QString focusedName(const ViewHarness &view)
{
    const QQuickItem *focused = view.Window()->activeFocusItem();
    return focused ? focused->objectName() : QString();
}

// Presses Tab (or Backtab) until the control of that name has the keyboard focus.
bool tabTo(ViewHarness &view, const QString &name, bool forward = true)
{
    for (int presses = 0; presses < 300 && focusedName(view) != name; ++presses)
        QTest::keyClick(view.Window(), Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
    return focusedName(view) == name;
}

bool focusRingShown(ViewHarness &view, const QString &name)
{
    const auto *background = view.Find(name)->property("background").value<QQuickItem *>();
    const auto *ring = background ? background->findChild<QQuickItem *>(u"focusRing"_s) : nullptr;
    return ring && ring->isVisible();
}

// The hand-hygiene window opened over a started session as the main window opens it.
struct HandHygieneWindow
{
    explicit HandHygieneWindow(const QSize &size) : Session(longTextsConfiguration(), 2, false)
    {
        Screen.Init(Session.audit.get(), ConfigFile::ReadPages());
        Window =
            OpenAuditWindow(View.Engine(), QString::fromLatin1(Tnuboauditscreen::ViewUrl), &Screen);
        Opened = Window && View.Adopt(Window, size);
    }

    // Brings the control into view as the keyboard focus does, then taps it.
    bool tap(const QString &name)
    {
        QQuickItem *item = View.Item(name);
        if (!item)
            return false;
        item->forceActiveFocus(Qt::TabFocusReason);
        return View.Click(item);
    }
    // Taps a moment on and passes over the indicator actions it offers.
    bool tapMoment(const QString &name)
    {
        if (!tap(name) || !View.WaitOpened(u"IndicatorActionPopUp"_s))
            return false;
        QTest::keyClick(Window, Qt::Key_Escape);
        return View.WaitClosed(u"IndicatorActionPopUp"_s);
    }
    // Gives group head h the provider type of row `row` by taps.
    bool chooseType(int head, int row)
    {
        return tap(u"hcptype"_s + QString::number(head)) && View.WaitOpened(u"hcptypepopup"_s) &&
               View.Click(u"hcplist"_s + QString::number(row)) &&
               View.WaitClosed(u"hcptypepopup"_s);
    }
    QQuickItem *grid() const { return View.Item(u"MasterGroupPanel"_s); }

    AuditSession Session;
    ViewHarness View;
    Tnuboauditscreen Screen;
    QPointer<QQuickWindow> Window;
    bool Opened = false;
};

const QList<TItemControl> rowButtons = {TItemControl::M1,    TItemControl::M2,   TItemControl::M3,
                                        TItemControl::M4,    TItemControl::M5,   TItemControl::Miss,
                                        TItemControl::Rub,   TItemControl::Wash, TItemControl::Attr,
                                        TItemControl::Timer, TItemControl::Note, TItemControl::Tag};

} // namespace

class TestAuditScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void handHygieneFits_data() { addSizes(); }
    void handHygieneFits();
    void keyboardDrivesTheChooserAndTheGrid();
    void dialogsAnswerReturn_data();
    void dialogsAnswerReturn();
    void tapOutsideKeepsWhatWasEntered_data();
    void tapOutsideKeepsWhatWasEntered();
    void namesAndContrast();
    void phoneWindowFits_data() { addSizes(); }
    void phoneWindowFits();

private:
    static void addSizes();
};

void TestAuditScreens::addSizes()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("tablet with title bar") << QSize(1280, 781);
    QTest::newRow("tablet upright") << QSize(800, 1261);
    QTest::newRow("phone") << QSize(412, 915);
}

void TestAuditScreens::handHygieneFits()
{
    QFETCH(QSize, size);
    HandHygieneWindow w(size);
    QVERIFY(w.Opened);
    ViewHarness &view = w.View;
    QCOMPARE(view.Window()->size(), size);
    // Every group with a provider, so that every control can be used (the chooser's taps are
    // another test's).
    for (int head : {1, 5, 9, 13}) {
        w.Screen.hcptypeClick(u"hcptype"_s + QString::number(head));
        w.Screen.hcplistClick(head == 13 ? 4 : 1);
    }
    QCOMPARE(view.Find(u"hcptype13"_s)->property("text").toString(), u"Environmental Services"_s);

    QQuickItem *grid = w.grid();
    const QRectF viewport = sceneRect(grid);
    QVERIFY(QRectF(QPointF(0, 0), size).contains(viewport));
    const QSizeF content(grid->property("contentWidth").toReal(),
                         grid->property("contentHeight").toReal());
    auto *contentItem = grid->property("contentItem").value<QQuickItem *>();
    // The tablet shows all four groups without scrolling.
    if (size.width() == 1280)
        QVERIFY(content.height() <= grid->height() && content.width() <= grid->width());

    // A caption wraps alike in every row, and the moments share one text size.
    QHash<QString, QSet<int>> lines;
    QSet<int> momentSizes;
    for (int n = 1; n <= ItemSlots; ++n) {
        QList<QRectF> buttons;
        for (int c = 0; c < ItemControlCount; ++c) {
            const auto kind = static_cast<TItemControl>(c);
            if (!TAuditItemModel::HasControl(n, kind))
                continue;
            const QString name = TAuditItemModel::ControlName(n, kind);
            QQuickItem *item = view.Item(name);
            QVERIFY2(item && item->isVisible(), qPrintable(name));
            // Inside the scrolled grid, and so reachable by scrolling.
            const QRectF inGrid = item->mapRectToItem(contentItem, item->boundingRect());
            QVERIFY2(QRectF(QPointF(0, 0), content).contains(inGrid), qPrintable(name));
            if (kind == TItemControl::Scratchpad)
                continue;
            QVERIFY2(item->height() >= 44,
                     qPrintable(name + u' ' + QString::number(item->height())));
            if (const auto *text = item->property("contentItem").value<QQuickItem *>();
                text && text->property("truncated").isValid()) {
                QVERIFY2(!text->property("truncated").toBool(),
                         qPrintable(name + u": "_s + text->property("text").toString()));
                lines[TAuditItemModel::Prefix(kind)].insert(text->property("lineCount").toInt());
                if (kind <= TItemControl::M5)
                    momentSizes.insert(text->property("font").value<QFont>().pixelSize());
            }
            if (rowButtons.contains(kind))
                buttons.append(inGrid);
        }
        // Neighbouring buttons of a row stand at least 8 apart.
        std::sort(buttons.begin(), buttons.end(),
                  [](const QRectF &a, const QRectF &b) { return a.left() < b.left(); });
        for (qsizetype i = 1; i < buttons.size(); ++i)
            QVERIFY2(buttons[i].left() - buttons[i - 1].right() >= 8,
                     qPrintable(u"row "_s + QString::number(n)));
    }
    // The status line shows whole, in the header or the footer.
    QQuickItem *status = view.Item(u"auditruntime"_s);
    QVERIFY(!status->property("truncated").toBool());
    QVERIFY(QRectF(QPointF(0, 0), size).contains(sceneRect(status)));
    for (auto kind = lines.cbegin(); kind != lines.cend(); ++kind)
        QVERIFY2(kind.value().size() == 1, qPrintable(kind.key()));
    QCOMPARE(momentSizes.size(), 1);
    QVERIFY(!view.Screenshot(u"handhygiene-"_s + sizeName(size)).isEmpty());

    // The last control of the last group is reached from the keyboard and scrolled into view.
    view.Item(u"hcptype13"_s)->forceActiveFocus(Qt::TabFocusReason);
    QVERIFY(tabTo(view, u"note16"_s));
    QVERIFY(QRectF(QPointF(0, 0), size).contains(sceneRect(view.Item(u"note16"_s))));

    // The popups of the bottom row open where they leave that row uncovered, inside the window.
    const struct
    {
        QString control;
        QString popup;
    } popups[] = {{u"m216"_s, u"IndicatorActionPopUp"_s},
                  {u"attr16"_s, u"AttributePopup"_s},
                  {u"note16"_s, u"ObservationNotePopup"_s},
                  {u"hcptype13"_s, u"hcptypepopup"_s}};
    for (const auto &[control, popupName] : popups) {
        QVERIFY2(w.tap(control), qPrintable(control));
        QVERIFY2(view.WaitOpened(popupName), qPrintable(popupName));
        QObject *popup = view.Find(popupName);
        QQuickItem *anchor = view.Item(control);
        const QRectF row =
            sceneRect(control.startsWith(u"hcptype"_s) ? anchor : anchor->parentItem());
        const QRectF placed = popupRect(popup);
        QVERIFY2(!placed.intersects(row.intersected(viewport)), qPrintable(popupName));
        QVERIFY2(QRectF(QPointF(0, 0), size).contains(placed), qPrintable(popupName));
        if (popupName == u"IndicatorActionPopUp"_s) {
            // As tall as its list ("n/a" and two actions), every action whole.
            QCOMPARE(placed.height(), 3 * 44 + 8.0);
            for (int entry = 0; entry < 3; ++entry) {
                auto *text = view.Item(u"IndicatorActionsListBox"_s + QString::number(entry))
                                 ->property("contentItem")
                                 .value<QQuickItem *>();
                QVERIFY(!text->property("truncated").toBool());
                QCOMPARE(text->property("lineCount").toInt(), 1);
            }
            QVERIFY(!view.Screenshot(u"handhygiene-indicators-"_s + sizeName(size)).isEmpty());
        }
        QTest::keyClick(view.Window(), Qt::Key_Escape);
        QVERIFY2(view.WaitClosed(popupName), qPrintable(popupName));
    }
    // Escape left every popup without storing: the indicator action is no choice to store.
    QVERIFY(!w.Session.audit->AnyAttributeSelected(16));
    QVERIFY(!w.Session.audit->HasNotes(16));
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

void TestAuditScreens::keyboardDrivesTheChooserAndTheGrid()
{
    HandHygieneWindow w(QSize(1280, 781));
    QVERIFY(w.Opened);
    ViewHarness &view = w.View;
    TAuditObj &audit = *w.Session.audit;
    QWindow *window = view.Window();

    // Tab reaches the type chooser; Space opens it with the current type picked out.
    QVERIFY(tabTo(view, u"hcptype1"_s));
    QVERIFY(focusRingShown(view, u"hcptype1"_s));
    QTest::keyClick(window, Qt::Key_Space);
    QVERIFY(view.WaitOpened(u"hcptypepopup"_s));
    QVERIFY(view.Item(u"hcplist"_s)->hasActiveFocus());
    QCOMPARE(view.Item(u"hcplist"_s)->property("currentIndex").toInt(), 0);
    // Arrows and Tab move, Return chooses.
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Tab);
    QTest::keyClick(window, Qt::Key_Up);
    QTest::keyClick(window, Qt::Key_Return);
    QVERIFY(view.WaitClosed(u"hcptypepopup"_s));
    QCOMPARE(audit.GetHCP(1), 2);
    QCOMPARE(view.Find(u"hcptype1"_s)->property("text").toString(), u"Physician"_s);

    // A moment by Space: selected, and its focus ring still shows on the filled button.
    QVERIFY(tabTo(view, u"m11"_s));
    QTest::keyClick(window, Qt::Key_Space);
    QVERIFY(audit.GetMomentState(1, 1));
    QVERIFY(view.WaitOpened(u"IndicatorActionPopUp"_s));
    QVERIFY(view.Item(u"IndicatorActionsListBox"_s)->hasActiveFocus());
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Return);
    QVERIFY(view.WaitClosed(u"IndicatorActionPopUp"_s));
    view.Item(u"m11"_s)->forceActiveFocus(Qt::TabFocusReason);
    QVERIFY(view.Find(u"m11"_s)->property("stylePressed").toBool());
    QVERIFY(focusRingShown(view, u"m11"_s));
    QVERIFY(!view.Screenshot(u"handhygiene-keyboard-focus"_s).isEmpty());
    // Return works a grid button as Space does.
    QVERIFY(tabTo(view, u"rub1"_s));
    QTest::keyClick(window, Qt::Key_Return);
    QVERIFY(audit.Record(1, 1).RUB);

    // Attributes from the keyboard: Space ticks, Return is Done.
    QVERIFY(tabTo(view, u"attr1"_s));
    QTest::keyClick(window, Qt::Key_Return);
    QVERIFY(view.WaitOpened(u"AttributePopup"_s));
    QTest::keyClick(window, Qt::Key_Tab);
    QTest::keyClick(window, Qt::Key_Space);
    QTest::keyClick(window, Qt::Key_Return);
    QVERIFY(view.WaitClosed(u"AttributePopup"_s));
    QVERIFY(audit.NailSelected(1));
    QVERIFY(!audit.GloveSelected(1));

    // No provider type for a group that holds an observation asks first; No is the default.
    for (bool yes : {false, true}) {
        view.Item(u"hcptype1"_s)->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Return);
        QVERIFY(view.WaitOpened(u"hcptypepopup"_s));
        QTest::keyClick(window, Qt::Key_Home);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(window, Qt::Key_Up);
        QTest::keyClick(window, Qt::Key_Return);
        QVERIFY(view.WaitOpened(u"confirmationDialog"_s));
        QVERIFY(view.Find(u"dialogText"_s)
                    ->property("text")
                    .toString()
                    .contains(u"provider 1 (Physician) on this page: 1 observation, the "
                              u"attributes of 1 row and a running timer"_s));
        if (yes)
            QTest::keyClick(window, Qt::Key_Tab, Qt::ShiftModifier);
        QTest::keyClick(window, Qt::Key_Return);
        QVERIFY(view.WaitClosed(u"confirmationDialog"_s));
        QTRY_COMPARE(audit.GetHCP(1), yes ? 0 : 2);
        QCOMPARE(audit.GetMomentState(1, 1), !yes);
    }

    // The page buttons: a focus ring on them too, Return turns the page.
    QVERIFY(tabTo(view, u"page2"_s));
    QVERIFY(focusRingShown(view, u"page2"_s));
    QTest::keyClick(window, Qt::Key_Return);
    QCOMPARE(audit.ActivePage(), 2);
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

void TestAuditScreens::dialogsAnswerReturn_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("saved");
    QTest::newRow("stop") << u"stopButton"_s << int(mrOk) << true;
    QTest::newRow("cancel") << u"cancelButton"_s << int(mrCancel) << false;
}

// Stop and Cancel from the keyboard: Return on the button asks, Return again answers Yes (and
// after Stop, Return on Done closes the result).
void TestAuditScreens::dialogsAnswerReturn()
{
    QFETCH(QString, button);
    QFETCH(int, result);
    QFETCH(bool, saved);
    HandHygieneWindow w(QSize(1280, 781));
    QVERIFY(w.Opened);
    QSignalSpy finished(&w.Screen, &Tnuboauditscreen::finished);
    QVERIFY(tabTo(w.View, button));
    QTest::keyClick(w.Window, Qt::Key_Return);
    QVERIFY(w.View.WaitOpened(u"confirmationDialog"_s));
    QTest::keyClick(w.Window, Qt::Key_Return);
    if (saved) {
        // The session's result, read before Return on Done closes the window.
        QVERIFY(w.View.WaitOpened(u"sessionResultCard"_s));
        QCOMPARE(finished.size(), 0);
        QTest::keyClick(w.Window, Qt::Key_Return);
    }
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toInt(), result);
    QCOMPARE(QFile::exists(w.Session.file(u".nubo"_s)), saved);
    QTRY_VERIFY(!w.Window);
}

void TestAuditScreens::tapOutsideKeepsWhatWasEntered_data()
{
    QTest::addColumn<QString>("popup");
    QTest::newRow("attributes") << u"AttributePopup"_s;
    QTest::newRow("note") << u"ObservationNotePopup"_s;
}

// Escape leaves what was entered unstored; a tap outside keeps it, as Done or OK would.
void TestAuditScreens::tapOutsideKeepsWhatWasEntered()
{
    QFETCH(QString, popup);
    HandHygieneWindow w(QSize(1280, 781));
    QVERIFY(w.Opened);
    QVERIFY(w.chooseType(1, 1));
    QVERIFY(w.tapMoment(u"m12"_s));
    const bool attributes = popup == u"AttributePopup"_s;
    TAuditObj &audit = *w.Session.audit;
    for (bool tapOutside : {false, true}) {
        QVERIFY(w.tap(attributes ? u"attr2"_s : u"note2"_s));
        QVERIFY(w.View.WaitOpened(popup));
        if (attributes)
            QVERIFY(w.View.Click(u"Gloves"_s));
        else
            QVERIFY(w.View.Type(u"observationnote"_s, u"Sink"_s));
        if (tapOutside)
            QVERIFY(w.View.Click(u"FACILITYANDPCANAME"_s));
        else
            QTest::keyClick(w.Window, Qt::Key_Escape);
        QVERIFY(w.View.WaitClosed(popup));
        QCOMPARE(attributes ? audit.GloveSelected(2) : audit.GetNotes(2) == u"Sink"_s, tapOutside);
    }
    if (attributes)
        QVERIFY(w.View.Find(u"attr2"_s)->property("stylePressed").toBool());
    QVERIFY2(w.View.Warnings().isEmpty(), qPrintable(w.View.Warnings().join(u'\n')));
}

void TestAuditScreens::namesAndContrast()
{
    HandHygieneWindow w(QSize(1280, 781));
    QVERIFY(w.Opened);
    ViewHarness &view = w.View;
    QVERIFY(w.chooseType(5, 1));
    QVERIFY(w.tapMoment(u"m16"_s));

    // What a screen reader says: what the control does, and whose it is.
    const struct
    {
        QString control;
        QString name;
    } names[] = {{u"rub6"_s, u"Hand Rub, provider 2, row 2"_s},
                 {u"m16"_s, u"Before Patient Contact, provider 2, row 2"_s},
                 {u"miss6"_s, u"Missed, provider 2, row 2"_s},
                 {u"attr7"_s, u"Attributes, provider 2, row 3"_s},
                 {u"hcptype5"_s, u"Provider type Nurse, provider 2"_s},
                 {u"tag6"_s, u"Result, provider 2, row 2: fail"_s},
                 {u"note6"_s, u"Note, provider 2, row 2: add a note"_s},
                 {u"page2"_s, u"Page 2"_s}};
    for (const auto &[control, name] : names)
        QCOMPARE(accessibleName(view.Item(control)), name);
    // Every control a person can reach by Tab has a name.
    for (QQuickItem *item : view.Items())
        if (item->isVisible() && item->activeFocusOnTab())
            QVERIFY2(!accessibleName(item).isEmpty(), item->metaObject()->className());

    // Selected and unselected texts read at 4.5:1 or more, usable or not.
    for (const QString &control : {u"m16"_s, u"m26"_s, u"miss6"_s, u"rub6"_s, u"m11"_s, u"miss1"_s,
                                   u"page1"_s, u"page2"_s}) {
        QQuickItem *button = view.Item(control);
        const QColor text = button->property("contentItem")
                                .value<QQuickItem *>()
                                ->property("color")
                                .value<QColor>();
        const QColor fill =
            button->property("background").value<QQuickItem *>()->property("color").value<QColor>();
        QVERIFY2(
            ViewHarness::ContrastRatio(text, fill) >= 4.5,
            qPrintable(control + u' ' + QString::number(ViewHarness::ContrastRatio(text, fill))));
    }
    QVERIFY(view.Find(u"m16"_s)->property("stylePressed").toBool());
    QVERIFY(view.Find(u"miss1"_s)->property("stylePressed").toBool());
    QVERIFY(!view.Item(u"miss1"_s)->isEnabled());
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

void TestAuditScreens::phoneWindowFits()
{
    QFETCH(QSize, size);
    TestSupport::TempHome home;
    TestSupport::FixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    TestSupport::InstallConfiguration(longTextsConfiguration());
    TAuditObj audit;
    audit.ClearAll(true);
    audit.setAuditor(0);
    audit.setSessionName(audit.SessionName());
    Tsingleobservationauditscreen screen;
    screen.Init(&audit);
    ViewHarness view;
    QPointer<QQuickWindow> window = OpenAuditWindow(
        view.Engine(), QString::fromLatin1(Tsingleobservationauditscreen::ViewUrl), &screen);
    QVERIFY(window);
    QVERIFY(view.Adopt(window, size));
    const QRectF shown(QPointF(0, 0), size);

    // The session page: its actions within reach, as big as a thumb.
    for (const QString &name : {u"AddObservation"_s, u"CloseSession"_s}) {
        QVERIFY2(shown.contains(sceneRect(view.Item(name))), qPrintable(name));
        QVERIFY(view.Item(name)->height() >= 44);
    }
    QVERIFY(!view.Screenshot(u"phone-"_s + sizeName(size)).isEmpty());
    // From the keyboard: Tab to Add Observation, Return; the provider rows fit the width.
    QVERIFY(tabTo(view, u"AddObservation"_s));
    QTest::keyClick(window, Qt::Key_Return);
    QTRY_VERIFY(view.Item(u"HCPType"_s)->isVisible());
    for (int row = 0; row < 4; ++row) {
        QQuickItem *item = view.Item(u"hcp"_s + QString::number(row));
        QVERIFY(item->height() >= 44);
        QVERIFY(sceneRect(item).left() >= 0 && sceneRect(item).right() <= size.width());
    }
    QVERIFY(tabTo(view, u"hcp3"_s));
    QTest::keyClick(window, Qt::Key_Return);
    QTRY_VERIFY(view.Item(u"HCPNumber"_s)->isVisible());
    QVERIFY(tabTo(view, u"letterB"_s));
    QTest::keyClick(window, Qt::Key_Return);
    QTRY_VERIFY(view.Item(u"Observation"_s)->isVisible());
    QVERIFY(!view.Screenshot(u"phone-observation-"_s + sizeName(size)).isEmpty());
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

QTEST_MAIN(TestAuditScreens)
#include "tst_auditscreens.moc"
