// The hand-hygiene audit window as a person uses it: the real QML offscreen, opened as the main
// window opens it over a started session; every step is a click or a key press.
#include "AuditWindowLauncher.h"
#include "ConfigFile.h"
#include "HandHygieneSession.h"
#include "ViewHarness.h"

#include <QFile>
#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace HandHygieneTest;

namespace {

const QList<QSize> screenshotSizes = {QSize(1280, 800), QSize(1920, 1080)};

// Builds the suffix of each screenshot name from a size, so QSize(1280, 800) gives "1280x800" and
// the first page shot is named "handhygiene-page-1280x800".
QString sizeName(const QSize &size)
{
    return QString::number(size.width()) + u'x' + QString::number(size.height());
}

// False both when no object of that name is found and when it exists with a false visible
// property, so a popup that was never made counts as closed.
bool popupVisible(ViewHarness &view, const QString &name)
{
    QObject *popup = view.Find(name);
    return popup && popup->property("visible").toBool();
}

// Sends each character as its own key click through toLatin1, so only Latin-1 text such as "tall"
// or "Busy" arrives as written.
void typeText(QWindow *window, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

// A press where nothing reacts to it (the status line) closes a popup as a person would; true
// once no popup of the window is shown any more.
bool pressOutside(ViewHarness &view)
{
    view.Click(u"auditruntime"_s);
    // Waits, within QTest::qWaitFor's default timeout, until none of the four named popups is
    // visible; returns false if one of them stays open.
    return QTest::qWaitFor([&view] {
        for (const QString &name : {u"hcptypepopup"_s, u"AttributePopup"_s,
                                    u"ObservationNotePopup"_s, u"IndicatorActionPopUp"_s})
            if (popupVisible(view, name))
                return false;
        return true;
    });
}

// The texts the item and everything below it show, in the order they stand.
QStringList shownTexts(QQuickItem *item)
{
    QStringList texts;
    // A null or hidden item gives an empty list, so a hidden item's children are skipped too,
    // whatever their own visibility.
    if (!item || !item->isVisible())
        return texts;
    // Depth first: an item's own text comes before its children's, and the children follow
    // childItems order, which gives the top-to-bottom order the card checks rely on.
    const QString text = item->property("text").toString();
    if (!text.isEmpty())
        texts.append(text);
    for (QQuickItem *child : item->childItems())
        texts += shownTexts(child);
    return texts;
}

QString imageOf(ViewHarness &view, const QString &name)
{
    // The named object must exist, since the result of Find is used at once; an empty string comes
    // back when it has no content item.
    auto *content = view.Find(name)->property("contentItem").value<QQuickItem *>();
    return content ? content->property("source").toUrl().toString() : QString();
}

} // namespace

// Each slot builds its own session, harness and screen, so the two tests share no state.
class TestHandHygieneView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recordsThreeObservationsAndStops();
    void pagesCommentAndCancel();
};

// Runs one session end to end: a provider type, three observations with an indicator action,
// attributes, notes and a scratch pad remark, two timed hand actions, then Stop with save and the
// result card, whose Done ends it with mrOk.
void TestHandHygieneView::recordsThreeObservationsAndStops()
{
    AuditSession s(hospitalConfiguration(), 2, false);
    ViewHarness view;
    Tnuboauditscreen screen;
    // The screen gets the audit and the pages before the window is opened with it, since the
    // window is built over this screen.
    screen.Init(s.audit.get(), ConfigFile::ReadPages());
    // Attached before any click, so the test can show that finished is not emitted at save time,
    // only after Done.
    QSignalSpy completed(&screen, &Tnuboauditscreen::finished);
    QString error;
    // error receives the text printed by QVERIFY2 when no window comes back; the QPointer turns
    // null once the window is destroyed, which the last steps wait for.
    QPointer<QQuickWindow> window = OpenAuditWindow(
        view.Engine(), QString::fromLatin1(Tnuboauditscreen::ViewUrl), &screen, nullptr, &error);
    QVERIFY2(window, qPrintable(error));
    QCOMPARE(window->modality(), Qt::ApplicationModal);
    // From here the harness finds, clicks and screenshots items of this window.
    QVERIFY(view.Adopt(window));

    QCOMPARE(window->title(), u"Audit (St. Brennan General Hospital | Medical Ward 4B)"_s);
    // Starts at "12 of 60"; after the three observations below the same label reads "15 of 60".
    QCOMPARE(view.Find(u"audittarget"_s)->property("text").toString(), u"12 of 60"_s);
    for (const QString &group : {u"Group1"_s, u"Group2"_s, u"group3"_s, u"Group4"_s})
        QVERIFY2(view.Item(group)->isVisible(), qPrintable(group));
    QVERIFY(view.Item(u"page6"_s)->isVisible());
    QVERIFY(!view.Item(u"page7"_s)->isVisible());
    QVERIFY(!view.Item(u"modebutton"_s)->isVisible());
    // Click returns false: an observation button of a group with no provider type chosen does not
    // take the press.
    QVERIFY2(!view.Click(u"m11"_s), "no provider type yet");
    // Touch targets: at least 44 high with four groups shown at 1280 x 800.
    QVERIFY(view.Item(u"m116"_s)->height() >= 44);
    QVERIFY(view.Item(u"rub16"_s)->width() >= 44);

    // The provider of group 1 is a nurse.
    QVERIFY(view.Click(u"hcptype1"_s));
    QVERIFY(view.WaitOpened(u"hcptypepopup"_s));
    QVERIFY(view.Click(u"hcplist1"_s));
    QTRY_VERIFY(!popupVisible(view, u"hcptypepopup"_s));
    QCOMPARE(view.Find(u"hcptype1"_s)->property("text").toString(), u"Nurse"_s);

    // 1: before patient contact, hand rub; the indicator actions are offered and passed over.
    QVERIFY(view.Click(u"m11"_s));
    // Pressing m11 opens the indicator action popup; choosing the first entry of its list closes
    // it again.
    QVERIFY(view.WaitOpened(u"IndicatorActionPopUp"_s));
    QVERIFY(view.Click(u"IndicatorActionsListBox0"_s));
    QTRY_VERIFY(!popupVisible(view, u"IndicatorActionPopUp"_s));
    QVERIFY(view.Click(u"rub1"_s));
    // 2: after patient contact, soap and water.
    QVERIFY(view.Click(u"m42"_s));
    // Here the indicator action popup is closed by a press outside instead of a choice.
    QVERIFY(pressOutside(view));
    QVERIFY(view.Click(u"wash2"_s));
    // 3: after contact with the surroundings, no hand hygiene, with a predefined note.
    QVERIFY(view.Click(u"m53"_s));
    QVERIFY(pressOutside(view));
    // Entry 6 of the dropdown fills the note field with "Sink obstructed"; QTRY waits because the
    // field changes after the choice.
    QVERIFY(view.Click(u"note3"_s));
    QVERIFY(view.WaitOpened(u"ObservationNotePopup"_s));
    QVERIFY(view.ChooseInComboBox(u"predefinedobservationdropdown"_s, 6));
    QTRY_COMPARE(view.Find(u"observationnote"_s)->property("text").toString(),
                 u"Sink obstructed"_s);
    // OK stores the note, which GetNotes(3) returns further down.
    QVERIFY(view.Click(u"observationnoteokbutton"_s));
    QTRY_VERIFY(!popupVisible(view, u"ObservationNotePopup"_s));
    // Gloves on the first, a remark in the scratch pad.
    QVERIFY(view.Click(u"attr1"_s));
    QVERIFY(view.WaitOpened(u"AttributePopup"_s));
    QVERIFY(view.Click(u"Gloves"_s));
    QVERIFY(view.Click(u"Done"_s));
    QTRY_VERIFY(!popupVisible(view, u"AttributePopup"_s));
    // The click gives the scratch pad focus, so the keys typed next go into it.
    QVERIFY(view.Click(u"scratchpad1"_s));
    typeText(window, u"tall"_s);
    // Tab leaves the memo rather than typing into it.
    QTest::keyClick(window, Qt::Key_Tab);
    QVERIFY(!view.Item(u"scratchpad1"_s)->hasActiveFocus());

    // The session is read directly: three completed observations, the first two passing and the
    // third failing.
    QCOMPARE(s.audit->CompletedObservations(), 3);
    QCOMPARE(s.audit->GetHCP(1), 1);
    QCOMPARE(s.audit->GetPassFailState(1, iAll), pfPass);
    QCOMPARE(s.audit->GetPassFailState(2, iAll), pfPass);
    QCOMPARE(s.audit->GetPassFailState(3, iAll), pfFail);
    QVERIFY(s.audit->Record(1, 1).RUB && s.audit->Record(1, 2).WASH);
    // Groups 1 and 2 have timers running after their rub and wash, which the timer1 and timer2
    // clicks further down use.
    QVERIFY(s.audit->IsTimerRunning(1) && s.audit->IsTimerRunning(2));
    QCOMPARE(s.audit->GetNotes(3), u"Sink obstructed"_s);
    QVERIFY(s.audit->GloveSelected(1));
    QCOMPARE(s.audit->GetScratchPadNote(1), u"tall"_s);
    QCOMPARE(view.Find(u"audittarget"_s)->property("text").toString(), u"15 of 60"_s);
    // What the auditor sees: pressed buttons, shapes of pass and fail, the note.
    QCOMPARE(view.Find(u"rub1"_s)->property("stylePressed").toBool(), true);
    QCOMPARE(view.Find(u"miss3"_s)->property("stylePressed").toBool(), true);
    QCOMPARE(view.Find(u"attr1"_s)->property("stylePressed").toBool(), true);
    QVERIFY(imageOf(view, u"tag1"_s).endsWith(u"images/audit.success32px.svg"_s));
    QVERIFY(imageOf(view, u"tag3"_s).endsWith(u"images/audit.failed32px.svg"_s));
    // tag4 shows the incomplete image because group 4 has nothing recorded.
    QVERIFY(imageOf(view, u"tag4"_s).endsWith(u"images/audit.incomplete.svg"_s));
    QVERIFY(imageOf(view, u"note3"_s).endsWith(u"images/audit.note.filled.svg"_s));
    // note2, of a group with an observation but no note, and note4, of a group with nothing
    // recorded, show different images.
    QVERIFY(imageOf(view, u"note2"_s).endsWith(u"images/audit.note.svg"_s));
    QVERIFY(imageOf(view, u"note4"_s).endsWith(u"images/audit.note.empty.svg"_s));

    // Each pass toggles an attribute and adds a note on group 2, so the checks compare with values
    // read just before each pass rather than fixed ones.
    for (const QSize &size : screenshotSizes) {
        QVERIFY(view.Resize(size));
        QCOMPARE(view.Window()->size(), size);
        QVERIFY(!QImage(view.Screenshot(u"handhygiene-page-"_s + sizeName(size))).isNull());

        QVERIFY(view.Click(u"hcptype1"_s));
        QVERIFY(view.WaitOpened(u"hcptypepopup"_s));
        QVERIFY(!QImage(view.Screenshot(u"handhygiene-typechooser-"_s + sizeName(size))).isNull());
        QVERIFY(pressOutside(view));

        const bool rings = s.audit->RingSelected(2);
        QVERIFY(view.Click(u"attr2"_s));
        QVERIFY(view.WaitOpened(u"AttributePopup"_s));
        QVERIFY(view.Click(u"Rings"_s));
        QVERIFY(!QImage(view.Screenshot(u"handhygiene-attributes-"_s + sizeName(size))).isNull());
        QVERIFY(pressOutside(view));
        // Rings flips on every pass, so after both sizes it is back where it started; only the
        // change within a pass is checked.
        QVERIFY2(s.audit->RingSelected(2) != rings, "a tap outside stores as Done does");

        const QString note = s.audit->GetNotes(2);
        QVERIFY(view.Click(u"note2"_s));
        QVERIFY(view.WaitOpened(u"ObservationNotePopup"_s));
        QVERIFY(view.ChooseInComboBox(u"predefinedobservationdropdown"_s, 3));
        QVERIFY(!QImage(view.Screenshot(u"handhygiene-note-"_s + sizeName(size))).isNull());
        QVERIFY(pressOutside(view));
        // A tap outside stores the note as OK does.
        QCOMPARE(s.audit->GetNotes(2),
                 note + (note.isEmpty() ? u""_s : u"\r\n"_s) + u"Interrupted by an emergency"_s);
    }
    // Back at 1280 x 800 for the timing and stop steps and for the stop and result screenshots
    // named after that size.
    QVERIFY(view.Resize(screenshotSizes.first()));

    // The nurse's rub is timed at 12 s, the wash at 22 s.
    s.clock.AdvanceMSecs(12000);
    // 12000 ms on the session's clock before timer1 and another 10000 ms before timer2 give the 12
    // s and 22 s the card reports.
    QVERIFY(view.Click(u"timer1"_s));
    s.clock.AdvanceMSecs(10000);
    QVERIFY(view.Click(u"timer2"_s));

    // Stop, and yes.
    QVERIFY(view.Click(u"stopButton"_s));
    // The same confirmation dialog object serves Stop here and both Close and Cancel in the other
    // test; its text tells which question is asked.
    QObject *dialog = view.Find(u"confirmationDialog"_s);
    QTRY_VERIFY(dialog->property("opened").toBool());
    QCOMPARE(view.Find(u"dialogText"_s)->property("text").toString(),
             u"Do you want to stop and save this session ?"_s);
    QVERIFY(!QImage(view.Screenshot(u"handhygiene-stop-1280x800"_s)).isNull());
    // The Yes button is looked up by its text inside the dialog's footer.
    QQuickItem *yes =
        ViewHarness::ItemWithText(dialog->property("footer").value<QQuickItem *>(), u"Yes"_s);
    QVERIFY(yes);
    QVERIFY(view.Click(yes));

    // Saved first, then the result stays on the window for the feedback to the staff.
    QVERIFY(view.WaitOpened(u"sessionResultCard"_s));
    // Checked while the card is still open: the .nubo and .corvenal files exist, the autosave file
    // is gone and one audit waits to sync.
    QVERIFY(QFile::exists(s.file(u".nubo"_s)));
    QVERIFY(QFile::exists(s.file(u".corvenal"_s)));
    QVERIFY(!QFile::exists(s.file(u".nuboautosave"_s)));
    QCOMPARE(s.audit->AuditsToSync(), 1);
    // finished is still not emitted while the result card is shown.
    QCOMPARE(completed.size(), 0);
    // The card's visible texts joined by newlines, so each expected block below must appear as
    // consecutive texts in that order.
    const QString card =
        shownTexts(view.Find(u"sessionResultCard"_s)->property("contentItem").value<QQuickItem *>())
            .join(u'\n');
    // Worked numbers: 2 passes of 3 shows as 67 %; the 12 s rub and 22 s wash give a median of 17
    // s, and only the 22 s one reaches 20 s, hence "1 of 2".
    for (const QString &shown :
         {u"St. Brennan General Hospital | Medical Ward 4B"_s,
          u"Overall compliance\n2 of 3, 67 % (21-94 %)\nfew opportunities"_s,
          u"Bef-Pat\nfew opportunities\nBefore Patient Contact\n1 of 1, 100 % (21-100 %)"_s,
          u"Aft-Pat\nfew opportunities\nAfter Patient Contact\n1 of 1, 100 % (21-100 %)"_s,
          u"Aft-Sur\nfew opportunities\nAfter Contact with Patient Surroundings\n"
          u"0 of 1, 0 % (0-79 %)"_s,
          u"Per provider type\nNurse\nfew opportunities\n2 of 3, 67 % (21-94 %)"_s,
          u"Hand-action time\n2 timed, median 17 s, 1 of 2 reached 20 s"_s})
        QVERIFY2(card.contains(shown), qPrintable(card));
    QVERIFY(!QImage(view.Screenshot(u"session-result-1280x800"_s)).isNull());
    // The Stop of the window underneath no longer reacts.
    QVERIFY(view.Click(u"stopButton"_s));
    QVERIFY(!view.Find(u"confirmationDialog"_s)->property("visible").toBool());

    // Done emits finished with mrOk and the window is destroyed, which the QPointer shows by
    // turning null.
    QVERIFY(view.Click(u"resultDoneButton"_s));
    QTRY_COMPARE(completed.size(), 1);
    QCOMPARE(completed.first().first().toInt(), int(mrOk));
    QTRY_VERIFY(!window);
    // Any QML warning collected during the run fails the test.
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

// Covers state kept per page, the comment area, scrolling in a short window, and both ways to end
// without saving: Close answered No keeps the window, Cancel answered Yes emits mrCancel and
// writes no .nubo file.
void TestHandHygieneView::pagesCommentAndCancel()
{
    AuditSession s(hospitalConfiguration(), 2, false);
    ViewHarness view;
    Tnuboauditscreen screen;
    screen.Init(s.audit.get(), ConfigFile::ReadPages());
    QSignalSpy completed(&screen, &Tnuboauditscreen::finished);
    QPointer<QQuickWindow> window =
        OpenAuditWindow(view.Engine(), QString::fromLatin1(Tnuboauditscreen::ViewUrl), &screen);
    QVERIFY(window);
    QVERIFY(view.Adopt(window));

    QVERIFY(view.Click(u"hcptype5"_s));
    QVERIFY(view.WaitOpened(u"hcptypepopup"_s));
    QVERIFY(view.Click(u"hcplist2"_s));
    QTRY_VERIFY(!popupVisible(view, u"hcptypepopup"_s));
    QVERIFY(view.Click(u"m27"_s));
    QVERIFY(pressOutside(view));
    // On page 2, hcptype5 shows its placeholder and m27 is disabled; back on page 1 the physician
    // and the pressed m27 return.
    QVERIFY(view.Click(u"page2"_s));
    QCOMPARE(s.audit->ActivePage(), 2);
    QCOMPARE(view.Find(u"hcptype5"_s)->property("text").toString(), u"Select an HCP ..."_s);
    QVERIFY(!view.Item(u"m27"_s)->isEnabled());

    // The comment area docks on the left of a landscape window; typing goes into the session.
    QVERIFY(!view.Item(u"CommentTabControl"_s)->isVisible());
    QVERIFY(view.Click(u"commentToggle"_s));
    QTRY_VERIFY(view.Item(u"CommentTabControl"_s)->isVisible());
    // In the 1280 x 800 window the docked area is 300 wide and group 4 stays visible beside it.
    QCOMPARE(view.Item(u"CommentTabControl"_s)->width(), 300.0);
    QVERIFY(view.Click(u"comment"_s));
    typeText(window, u"Busy"_s);
    // Each key reaches the session at once, with no OK step.
    QCOMPARE(s.audit->Comment(), u"Busy"_s);
    QVERIFY(view.Item(u"Group4"_s)->isVisible());

    QVERIFY(view.Click(u"page1"_s));
    QCOMPARE(view.Find(u"hcptype5"_s)->property("text").toString(), u"Physician"_s);
    QCOMPARE(view.Find(u"m27"_s)->property("stylePressed").toBool(), true);
    QCOMPARE(view.Find(u"comment"_s)->property("text").toString(), u"Busy"_s);

    // A short window scrolls: every group stays there to be reached.
    QVERIFY(view.Resize(QSize(1280, 500)));
    QQuickItem *grid = view.Item(u"MasterGroupPanel"_s);
    // A content height above the panel's own height shows that the panel scrolls at 500 high.
    QVERIFY(grid->property("contentHeight").toReal() > grid->height());
    QVERIFY(view.Item(u"Group4"_s)->isVisible());
    // Back to 1280 x 800 before the close steps.
    QVERIFY(view.Resize(QSize(1280, 800)));

    // Closing the window asks first; No keeps it open.
    window->close();
    QObject *dialog = view.Find(u"confirmationDialog"_s);
    QTRY_VERIFY(dialog->property("opened").toBool());
    QCOMPARE(view.Find(u"dialogText"_s)->property("text").toString(),
             u"Are You sure ? All Observation Data will be lost."_s);
    QVERIFY(view.Click(
        ViewHarness::ItemWithText(dialog->property("footer").value<QQuickItem *>(), u"No"_s)));
    QTRY_VERIFY(!dialog->property("visible").toBool());
    // After No the window stays visible and finished has not been emitted.
    QVERIFY(window->isVisible());
    QCOMPARE(completed.size(), 0);

    // Cancel opens the same dialog; here Yes is chosen.
    QVERIFY(view.Click(u"cancelButton"_s));
    QTRY_VERIFY(dialog->property("opened").toBool());
    QVERIFY(view.Click(
        ViewHarness::ItemWithText(dialog->property("footer").value<QQuickItem *>(), u"Yes"_s)));
    QTRY_COMPARE(completed.size(), 1);
    QCOMPARE(completed.first().first().toInt(), int(mrCancel));
    QTRY_VERIFY(!window);
    // Cancelling writes no .nubo file.
    QVERIFY(!QFile::exists(s.file(u".nubo"_s)));
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

QTEST_MAIN(TestHandHygieneView)
#include "tst_handhygieneview.moc"
