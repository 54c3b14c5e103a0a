// The custom audit window rendered offscreen: a custom audit of the sample configuration opened
// as the main window opens it, its panels where the layout puts them, answers that survive a
// rebuild on resize, the running time, Stop with a required question open, the saved checklist
// and its result; Cancel with answers; and an audit without questions.
#include "AuditObj.h"
#include "AuditWindowLauncher.h"
#include "ChecklistFile.h"
#include "SessionAutosave.h"
#include "TCustomAuditsScreen.h"
#include "TestSupport.h"
#include "ViewHarness.h"

#include <QFile>
#include <QImage>
#include <QPointer>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct CustomSession
{
    // By default the session reads the sample hospital.ini from the test data; a test can pass its
    // own configuration text instead, as the audit without questions does.
    explicit CustomSession(const QString &configuration = QString::fromUtf8(
                               TestSupport::ReadFile(TestSupport::DataFile(u"hospital.ini"_s))))
        : Clock(QDateTime(QDate(2024, 3, 5), QTime(10, 30, 0)))
    {
        TestSupport::InstallConfiguration(configuration);
        Audit = std::make_unique<TAuditObj>();
        Audit->setAuditor(0);
    }

    // Members are built in declaration order, so the temporary home and the fixed clock exist
    // before the constructor body installs the configuration and creates the audit, and the audit
    // is destroyed before either of them.
    TestSupport::TempHome Home;
    TestSupport::FixedClock Clock;
    std::unique_ptr<TAuditObj> Audit;
};

// Returns the harness's load result, so callers can QVERIFY the view actually loaded.
bool loadView(ViewHarness &view, TCustomAuditsScreen &controller)
{
    // The initial properties must be set before Load, so that the root object already has its
    // controller when it is created.
    view.Engine().setInitialProperties({{u"controller"_s, QVariant::fromValue(&controller)}});
    return view.Load(QString::fromLatin1(TCustomAuditsScreen::ViewUrl));
}

// The item's position inside its group panel.
QPointF inPanel(const ViewHarness &view, const QString &item, const QString &panel)
{
    const QQuickItem *element = view.Item(item);
    const QQuickItem *group = view.Item(panel);
    // When either item is missing, the result is (-1, -1), so a position comparison fails instead
    // of dereferencing a null item.
    return element && group ? element->mapToItem(group, QPointF(0, 0)) : QPointF(-1, -1);
}

// Scrolls the checklist so that the item shows, as a person's swipe would.
void scrollTo(ViewHarness &view, const QString &item)
{
    QQuickItem *box = view.Item(u"ScrollBox1"_s);
    QQuickItem *element = view.Item(item);
    if (!box || !element)
        return;
    // The item's y is taken in the flickable's content coordinates, which is the same space
    // contentY scrolls in.
    const double y =
        element->mapToItem(box->property("contentItem").value<QQuickItem *>(), QPointF(0, 0)).y();
    // The item is left 100 px below the top edge, and the offset is clamped at zero. For example,
    // an item at y 700 gives contentY 600, and one at y 40 gives contentY 0.
    box->setProperty("contentY", std::max(0.0, y - 100));
}

} // namespace

// Each slot builds its own session, controller and view, so no test depends on another's files or
// answers.
class TestCustomAuditView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensASampleCustomAudit();
    void cancelWithAnswersSetsThemAside();
    void auditWithoutQuestions();
    void openedByTheMainWindowsEntryPoint();
};

void TestCustomAuditView::opensASampleCustomAudit()
{
    CustomSession session;
    TCustomAuditsScreen controller;
    QString error;
    // The error out-parameter is printed as the failure message if Init refuses the audit.
    QVERIFY2(controller.Init(*session.Audit, 1, 0, Now(), Now(), &error), qPrintable(error));
    ViewHarness view;
    QVERIFY(loadView(view, controller));
    // Waits until the scroll box has taken the window's width, because every position checked
    // below depends on the finished layout.
    QTRY_COMPARE(view.Item(u"ScrollBox1"_s)->width(), 1280.0);

    QCOMPARE(view.Window()->flags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);
    QCOMPARE(view.Find(u"auditnameandlocation"_s)->property("text").toString(),
             u"Environmental Cleanliness Audit"_s);
    QVERIFY(view.Item(u"stopButton"_s)->isVisible());
    QVERIFY(view.Item(u"cancelButton"_s)->isVisible());
    QVERIFY(view.Item(u"stopButton"_s)->height() >= 44);
    // The duration shows from the first tick of the window's one-second timer on.
    controller.Timer1Timer();
    QTRY_VERIFY(view.Item(u"auditruntime"_s)->isVisible());
    QVERIFY(!view.Item(u"noquestions"_s)->isVisible());
    // Without action, the page buttons are not part of the window.
    QVERIFY(!view.Find(u"page1"_s));

    // Groups 10, 2, 3 in that order, each control where the layout puts it.
    const TCustomAuditLayout &layout = controller.groups()->Layout();
    // The panel width is the scroll box's 1280 minus a 5 px margin on each side, which matches
    // GroupBox0 at (5, 5). At 1000 px it becomes 990.
    QCOMPARE(layout.PanelWidth, 1270.0);
    QCOMPARE(view.Find(u"GroupHeader0"_s)->objectName(), u"GroupHeader0"_s);
    QCOMPARE(view.Item(u"GroupBox0"_s)->position(), QPointF(5, 5));
    QCOMPARE(view.Item(u"GroupBox0"_s)->width(), 1270.0);
    QVERIFY(view.Item(u"GroupBox1"_s)->y() > view.Item(u"GroupBox0"_s)->y());
    QCOMPARE(inPanel(view, u"dropdown102"_s, u"GroupBox0"_s), QPointF(335, 50));
    QCOMPARE(inPanel(view, u"comment102"_s, u"GroupBox0"_s), QPointF(10, 110));
    QCOMPARE(inPanel(view, u"question104"_s, u"GroupBox0"_s).x(), 85.0);
    QCOMPARE(view.Find(u"sequence105"_s)->property("text").toString(), u"3.5"_s);
    QCOMPARE(view.Find(u"switch101_0"_s)->property("text").toString(), QString());

    // Nothing is chosen until the auditor chooses.
    QCOMPARE(view.Find(u"dropdown102"_s)->property("currentIndex").toInt(), -1);

    // What the auditor enters survives a rebuild of the panels, as on a resize or a rotation.
    QVERIFY(view.Click(u"switch104_1"_s));
    QVERIFY(view.Find(u"switch104_1"_s)->property("checked").toBool());
    QVERIFY(view.ChooseInComboBox(u"dropdown102"_s, 1));
    QVERIFY(view.Type(u"textbox103"_s, u"By the door"_s));
    QVERIFY(view.Type(u"comment101"_s, u"Rail wiped"_s));
    QTest::qWait(200); // the knob's slide
    view.Screenshot(u"custom-audit"_s);
    // The build count is noted first, so the wait below proves the panels were really rebuilt and
    // not just stretched.
    const int builds = controller.BuildCount();
    view.Window()->resize(1000, 800);
    QTRY_VERIFY(controller.BuildCount() > builds);
    QTRY_COMPARE(view.Item(u"GroupBox0"_s)->width(), 990.0);
    QVERIFY(view.Find(u"switch104_1"_s)->property("checked").toBool());
    // The question's other switch must still be off after the rebuild.
    QVERIFY(!view.Find(u"switch104_0"_s)->property("checked").toBool());
    QCOMPARE(view.Find(u"dropdown102"_s)->property("currentText").toString(), u"Dusty"_s);
    QCOMPARE(view.Find(u"textbox103"_s)->property("text").toString(), u"By the door"_s);
    QCOMPARE(view.Find(u"comment101"_s)->property("text").toString(), u"Rail wiped"_s);
    // Switched off again, it stays off.
    QVERIFY(view.Click(u"switch104_1"_s));
    QVERIFY(view.Resize(QSize(1280, 800)));
    QTRY_COMPARE(view.Item(u"GroupBox0"_s)->width(), 1270.0);
    QVERIFY(!view.Find(u"switch104_1"_s)->property("checked").toBool());
    QVERIFY(view.Click(u"switch104_1"_s));
    QVERIFY(view.Resize(QSize(1000, 800)));

    controller.Timer1Timer();
    QVERIFY(view.Item(u"auditruntime"_s)->isVisible());
    // With the session's fixed clock, the expected running time is 0 s.
    QCOMPARE(view.Find(u"auditruntime"_s)->property("text").toString(), u"Duration : 0 s"_s);
    view.Screenshot(u"custom-audit-1000"_s);

    // A portrait tablet and a phone: the panels fit the width, each question's controls under its
    // text, every control of the first panel inside the window's width.
    for (const QSize &size : {QSize(800, 1261), QSize(412, 915)}) {
        QVERIFY(view.Resize(size));
        QTRY_COMPARE(view.Item(u"GroupBox0"_s)->width(), size.width() - 10.0);
        QCOMPARE(view.Find(u"ScrollBox1"_s)->property("contentWidth").toDouble(),
                 double(size.width()));
        // Every element the layout lists for the first panel must exist in the view. Its scene
        // rectangle must lie between 0 and the window width; for 412 px the panel itself is 402 px
        // wide.
        for (const TLayoutElement &element : controller.groups()->Layout().Panels.at(0).Elements) {
            const QQuickItem *item = view.Item(element.Name);
            QVERIFY2(item, qPrintable(element.Name));
            const QRectF shown = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            QVERIFY2(shown.left() >= 0 && shown.right() <= size.width(), qPrintable(element.Name));
        }
        view.Screenshot(u"custom-audit-"_s + QString::number(size.width()) + u'x' +
                        QString::number(size.height()));
    }

    // Stop names the required question left open; Back returns to the checklist.
    QVERIFY(view.Resize(QSize(1280, 800)));
    // The spy is attached before Stop, so any early emission of finished would be counted.
    QSignalSpy finished(&controller, &TCustomAuditsScreen::finished);
    QVERIFY(view.Click(u"stopButton"_s));
    QVERIFY(view.WaitOpened(u"confirmationDialog"_s));
    const QString prompt = view.Find(u"dialogText"_s)->property("text").toString();
    QVERIFY2(prompt.contains(u"3.1 Is the bed rail free of visible soil?"_s), qPrintable(prompt));
    // The question numbered 10.4 must not appear in the prompt.
    QVERIFY(!prompt.contains(u"10.4"_s));
    view.Screenshot(u"custom-audit-required"_s);
    QVERIFY(view.Click(u"dialogReject"_s));
    QVERIFY(view.WaitClosed(u"confirmationDialog"_s));
    QCOMPARE(finished.count(), 0);
    // Going back from the dialog must not have written the finished checklist file.
    QVERIFY(!QFile::exists(session.Home.DataFolder() + u"/"_s +
                           controller.CustomAuditObj()->SessionName() + u".checklist"_s));

    // Stop anyway saves the checklist and shows its result; Done closes the window.
    QVERIFY(view.Click(u"stopButton"_s));
    QVERIFY(view.WaitOpened(u"confirmationDialog"_s));
    QVERIFY(view.Click(u"dialogAccept"_s));
    QVERIFY(view.WaitOpened(u"checklistResultCard"_s));
    // After the accepted Stop, the saved file must exist and load as a finished checklist.
    QVERIFY(QFile::exists(controller.SavedPath()));
    TChecklist saved;
    QString loadError;
    QVERIFY2(LoadChecklistFile(controller.SavedPath(), &saved, &loadError), qPrintable(loadError));
    QVERIFY(saved.Finished);
    // The first question of the first group holds the choice made in the dropdown at index 1.
    QCOMPARE(AnswerText(saved.Groups[0].Questions[0]), u"Dusty"_s);
    // Dusty 1 and the call bell 1 of 6; the call bell is correct, Dusty is not.
    QCOMPARE(view.Find(u"checklistScore"_s)->property("text").toString(), u"Score 2 of 6 (33 %)"_s);
    QCOMPARE(view.Find(u"checklistCorrect"_s)->property("text").toString(),
             u"Correct 1 of 2, 50 % (9-91 %)"_s);
    view.Screenshot(u"custom-audit-result"_s);
    // The result card is showing, but finished is emitted only once Done is pressed.
    QCOMPARE(finished.count(), 0);
    QVERIFY(view.Click(u"checklistDoneButton"_s));
    QCOMPARE(finished.count(), 1);
    // The first argument of finished carries the modal result, which is mrOk for a completed
    // audit.
    QCOMPARE(finished.first().first().toInt(), int(mrOk));
    QTRY_VERIFY(!view.Window()->isVisible());
    // The harness collects QML warnings; the run must have produced none.
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

// Every answer reaches the autosave; Cancel asks first and keeps the answers aside.
void TestCustomAuditView::cancelWithAnswersSetsThemAside()
{
    CustomSession session;
    // A zero interval makes each answer reach the autosave file without waiting. The default is
    // restored at the end of the test.
    TSessionAutosave::setInterval(0);
    TCustomAuditsScreen controller;
    QVERIFY(controller.Init(*session.Audit, 1, 0, Now(), Now()));
    ViewHarness view;
    QVERIFY(loadView(view, controller));
    const QString name = controller.CustomAuditObj()->SessionName();
    const QString autosave = session.Home.DataFolder() + u"/"_s + name + u".checklistautosave"_s;
    // The switch has to be scrolled into view before it can be clicked.
    scrollTo(view, u"switch101_0"_s);
    QVERIFY(view.Click(u"switch101_0"_s));
    QTRY_VERIFY(QFile::exists(autosave));
    TChecklist kept;
    QVERIFY(LoadChecklistFile(autosave, &kept));
    QVERIFY(!kept.Finished);
    // The autosave is unfinished, and the first question of the third group holds Yes from the
    // switch just clicked.
    QCOMPARE(AnswerText(kept.Groups[2].Questions[0]), u"Yes"_s);

    QSignalSpy finished(&controller, &TCustomAuditsScreen::finished);
    QVERIFY(view.Click(u"cancelButton"_s));
    QVERIFY(view.WaitOpened(u"confirmationDialog"_s));
    // Rejecting the Cancel dialog keeps the window open and emits nothing.
    QVERIFY(view.Click(u"dialogReject"_s));
    QVERIFY(view.WaitClosed(u"confirmationDialog"_s));
    QCOMPARE(finished.count(), 0);
    QVERIFY(view.Click(u"cancelButton"_s));
    QVERIFY(view.WaitOpened(u"confirmationDialog"_s));
    QVERIFY(view.Click(u"dialogAccept"_s));
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toInt(), int(mrCancel));
    // After an accepted Cancel, the autosave file is gone and the answers are found in the
    // .checklistbak file under the same session name.
    QVERIFY(!QFile::exists(autosave));
    QVERIFY(
        LoadChecklistFile(session.Home.DataFolder() + u"/"_s + name + u".checklistbak"_s, &kept));
    QCOMPARE(AnswerText(kept.Groups[2].Questions[0]), u"Yes"_s);
    TSessionAutosave::setInterval(TSessionAutosave::DefaultInterval);
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

void TestCustomAuditView::auditWithoutQuestions()
{
    // The configuration defines audit 3 with a name section but no question entries.
    CustomSession session(u"[Custom Audits]\r\n3=Empty\r\n[CADHID3]\r\nName=Empty audit\r\n"_s);
    TCustomAuditsScreen controller;
    QVERIFY(controller.Init(*session.Audit, 3, 0, Now(), Now()));
    ViewHarness view;
    QVERIFY(loadView(view, controller));
    controller.Timer1Timer();
    // No group panel is created, yet the placeholder text, header, footer and running time all
    // show.
    QVERIFY(!view.Find(u"GroupBox0"_s));
    QVERIFY(view.Item(u"noquestions"_s)->isVisible());
    QVERIFY(view.Item(u"headerpanel"_s)->isVisible());
    QVERIFY(view.Item(u"footerpanel"_s)->isVisible());
    QVERIFY(view.Item(u"auditruntime"_s)->isVisible());
    view.Screenshot(u"custom-audit-empty"_s);
    QSignalSpy finished(&controller, &TCustomAuditsScreen::finished);
    QVERIFY(view.Click(u"cancelButton"_s));
    // No dialog is awaited here: right after the click, finished already holds mrCancel.
    QCOMPARE(finished.first().first().toInt(), int(mrCancel));
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

void TestCustomAuditView::openedByTheMainWindowsEntryPoint()
{
    CustomSession session;
    ViewHarness view;
    // The controller is made on the heap and deleted by the test itself, only after the window has
    // been destroyed.
    auto *controller = new TCustomAuditsScreen;
    QVERIFY(controller->Init(*session.Audit, 2, 0, Now(), Now()));
    QString error;
    // A QPointer turns null when the window is destroyed, which the wait after close relies on.
    QPointer<QQuickWindow> window =
        OpenAuditWindow(view.Engine(), QString::fromLatin1(TCustomAuditsScreen::ViewUrl),
                        controller, nullptr, &error);
    QVERIFY2(window, qPrintable(error));
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->modality(), Qt::ApplicationModal);
    QCOMPARE(window->title(), u"Central Line Insertion Bundle"_s);
    // Audit 2 yields two groups in the controller's model.
    QCOMPARE(controller->groups()->count(), 2);
    window->close();
    // Closing the window without Stop or Cancel leaves mrCancel as the controller's modal result.
    QCOMPARE(controller->ModalResult(), int(mrCancel));
    QTRY_VERIFY(window.isNull());
    delete controller;
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

// QTEST_MAIN creates the application object and runs every private slot as a test.
QTEST_MAIN(TestCustomAuditView)
#include "tst_customauditview.moc"
