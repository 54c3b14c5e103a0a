// The hand-hygiene audit window's controller, driven through its handlers as the view drives it,
// against a real audit object, configuration file and data folder in a private home: showing,
// recording observations, pages and layout.
#include "HandHygieneSession.h"

#include "ConfigFile.h"
#include "Constants.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace HandHygieneTest;

// Each test builds its own AuditSession. Its screen, audit and register start fresh, and only the
// configuration given to the constructor varies.
class TestHandHygieneController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showBuildsTheWindowFromTheConfiguration();
    void providerTypeChosenThenReset();
    void lastMomentOffKeepsRubStored();
    void rubThenWashThenBothOff();
    void attributesStoredOnlyOnDone();
    void notePopupOffersEachPredefinedNoteOnce();
    void indicatorActions_data();
    void indicatorActions();
    void pageSwitchShowsExactlyWhatWasRecorded();
    void pageButtonsUpToPages_data();
    void pageButtonsUpToPages();
    void scratchpadAndComment();
    void commentToggleAndLayoutPass_data();
    void commentToggleAndLayoutPass();
    void modeButtonSwitchesToPpe();
    void handlersIgnoreOtherSenders();
    void badConfigurationStillWorks_data();
    void badConfigurationStillWorks();
};

void TestHandHygieneController::showBuildsTheWindowFromTheConfiguration()
{
    AuditSession s;
    // A new session records several observations, not a single one.
    QVERIFY(!s.audit->SingleObservationMode());
    QVERIFY(s.screen->ShowTimer());
    // Index 0 is the "Select an HCP ..." entry, and the configured types follow in order.
    QCOMPARE(s.screen->hcplist(),
             QStringList({u"Select an HCP ..."_s, u"Nurse"_s, u"Physician"_s, u"Allied Health"_s,
                          u"Environmental Services"_s, u"Student"_s, u"Porter"_s}));
    // Control names are "m" followed by the moment and then the item: m113 is moment 1 of item 13,
    // as onClickMoment1 on "m16" later sets GetMomentState(6, 1).
    QCOMPARE(s[u"m113"_s].Caption, u"Bef-Pat"_s);
    QCOMPARE(s[u"m113"_s].Hint, u"Before Patient Contact"_s);
    QCOMPARE(s[u"m516"_s].Caption, u"Aft-Sur"_s);
    QVERIFY(s[u"m516"_s].Visible);
    // Item 1's moment stays disabled while its group has no provider type.
    QVERIFY(!s[u"m11"_s].Enabled);
    QCOMPARE(s[u"rub4"_s].Caption, u"Hand Rub"_s);
    QCOMPARE(s[u"wash4"_s].Caption, u"Soap & Water"_s);
    QCOMPARE(s[u"miss4"_s].Caption, u"Missed"_s);
    QCOMPARE(s[u"hcptype9"_s].Caption, u"Select an HCP ..."_s);
    QCOMPARE(s[u"hcp9"_s].Caption, u"A"_s);
    QVERIFY(!s[u"hcp9"_s].Enabled);
    // With no timer running, the caption is dashes and the control is disabled.
    QCOMPARE(s[u"timer3"_s].Caption, u"------"_s);
    QVERIFY(!s[u"timer3"_s].Enabled);
    QCOMPARE(s[u"tag3"_s].Image, u"audit.incomplete"_s);
    QCOMPARE(s[u"note3"_s].Image, u"audit.note.empty"_s);
    QVERIFY(s[u"note3"_s].Visible && s[u"note3"_s].Enabled);
    QVERIFY(s[u"scratchpad13"_s].Visible && !s[u"scratchpad13"_s].Enabled);
    // Six page buttons, matching the "Pages=6" line in the hospital configuration.
    QCOMPARE(s.screen->lastVisiblePage(), 6);
    // Page 1 shows as pressed, and the others as unpressed without a border.
    QCOMPARE(s.screen->pageStyles().first(), u"buttonpressed"_s);
    QCOMPARE(s.screen->pageStyles().at(1), u"buttonnotpressednoborder"_s);
    QCOMPARE(s.screen->title(), u"Audit (St. Brennan General Hospital | Medical Ward 4B)"_s);
    QCOMPARE(s.screen->currentTab(), u"audittab"_s);
    QVERIFY(!s.screen->commentVisible());
    // With the comment hidden, the grid takes the whole 1280 x 800 layout.
    QCOMPARE(s.screen->grid()->Geometry(), AuditGrid::Layout(1280, 800, false));
    // Running timers are refreshed every 1000 ms.
    QVERIFY(s.screen->updaterunningtimers().isActive());
    QCOMPARE(s.screen->updaterunningtimers().interval(), 1000);
}

void TestHandHygieneController::providerTypeChosenThenReset()
{
    AuditSession s;
    // hcptype5 heads the group of items 5 to 8; clearing it further down touches records 5 to 8.
    s.screen->hcptypeClick(u"hcptype5"_s);
    QVERIFY(s.screen->hcptypepopup()->visible());
    QCOMPARE(s.screen->hcptypepopup()->tag(), 5);
    QCOMPARE(s.screen->hcptypepopup()->anchor(), u"hcptype5"_s);
    // The list index is 0, no type, until one is chosen.
    QCOMPARE(s.screen->hcplistIndex(), 0);
    QCOMPARE(s[u"hcptype5"_s].Style, u"buttonnotpressed"_s);

    // The mark is taken before the action, so registerFrom(mark) holds only what the action
    // logged.
    qsizetype mark = s.registerSize();
    // Index 2 is Physician, stored for the group headed by item 5.
    s.screen->hcplistClick(2);
    QVERIFY(!s.screen->hcptypepopup()->visible());
    QCOMPARE(s.registerFrom(mark), QStringList{u"2 5 2"_s});
    QCOMPARE(s.audit->GetHCP(5), 2);
    QCOMPARE(s[u"hcptype5"_s].Caption, u"Physician"_s);
    // The group's moments, attribute and scratch pad are enabled. rub6 waits for a moment on item
    // 6, and item 1's group stays untouched.
    for (const QString &name : {u"m15"_s, u"m48"_s, u"attr6"_s, u"scratchpad5"_s})
        QVERIFY2(s[name].Enabled, qPrintable(name));
    QVERIFY(!s[u"rub6"_s].Enabled);
    QVERIFY(!s[u"m11"_s].Enabled);

    // Item 6 has a moment and a rub and passes; item 7 has a moment without hand hygiene and
    // fails.
    s.screen->onClickMoment1(u"m16"_s);
    s.screen->onRub(u"rub6"_s);
    s.screen->onClickMoment2(u"m27"_s);
    QCOMPARE(s[u"tag6"_s].Image, u"audit.success32px"_s);
    QCOMPARE(s[u"tag7"_s].Image, u"audit.failed32px"_s);

    // Another real type keeps the group's observations; the chooser preselects the current one.
    s.screen->hcptypeClick(u"hcptype5"_s);
    // The chooser opens preselected on the current type, 2.
    QCOMPARE(s.screen->hcplistIndex(), 2);
    s.screen->hcplistClick(1);
    // The observation on item 6 survives the change of type.
    QVERIFY(s.audit->GetMomentState(6, 1));
    QCOMPARE(s[u"hcptype5"_s].Caption, u"Nurse"_s);

    // Another group on the page and the same group on another page keep theirs.
    s.chooseType(1, 3);
    s.screen->onClickMoment4(u"m42"_s);
    s.screen->showPage(2);
    s.chooseType(5, 4);
    s.screen->onClickMoment3(u"m35"_s);
    s.screen->showPage(1);

    // No provider type for a group that holds anything asks first, saying what goes; No (the
    // answer Return gives) keeps it all.
    s.screen->onTimerStop(u"timer6"_s);
    s.screen->onClickMoment1(u"m17"_s);
    s.screen->onRub(u"rub7"_s);
    s.screen->scratchpadupdate(u"scratchpad5"_s, u"tall"_s);
    mark = s.registerSize();
    s.chooseType(5, 0);
    QVERIFY(s.screen->dialogVisible());
    QVERIFY(s.screen->dialogConfirmation());
    // The dialog's default answer is No.
    QVERIFY(!s.screen->dialogDefaultYes());
    QCOMPARE(s.screen->dialogText(),
             u"Choosing \"Select an HCP ...\" clears provider 2 (Nurse) on this page: 2 "
             u"observations, the scratch pad note and a running timer. Clear it?"_s);
    // No logs nothing and keeps type 1.
    s.screen->DialogResult(false);
    QVERIFY(!s.screen->dialogVisible());
    QCOMPARE(s.registerSize(), mark);
    QCOMPARE(s.audit->GetHCP(5), 1);
    QVERIFY(s.audit->GetMomentState(6, 1));
    s.chooseType(5, 0);
    s.screen->DialogResult(true);
    // Yes logs five entries: the type reset, then one for each of items 5 to 8.
    QCOMPARE(s.registerFrom(mark),
             QStringList({u"2 5 0"_s, u"0 5 0"_s, u"0 6 0"_s, u"0 7 0"_s, u"0 8 0"_s}));
    for (int n = 5; n <= 8; ++n) {
        // Each cleared record equals an empty one apart from LastModified, which is copied over
        // because the clear stamps it.
        TAuditRecord empty;
        empty.LastModified = s.audit->Record(1, n).LastModified;
        QVERIFY(s.audit->Record(1, n) == empty);
    }
    QCOMPARE(s.audit->GetHCP(5), 0);
    QCOMPARE(s[u"hcptype5"_s].Caption, u"Select an HCP ..."_s);
    QVERIFY(!s[u"m16"_s].Pressed);
    QVERIFY(!s[u"m16"_s].Enabled);
    QCOMPARE(s[u"tag6"_s].Image, u"audit.incomplete"_s);
    // Item 2's moment 4 in group 1 and page 2's item 5 keep what they held.
    QVERIFY(s.audit->GetMomentState(2, 4));
    QCOMPARE(s.audit->Record(2, 5).HCP, 4);
    QVERIFY(s.audit->Record(2, 5).AFTBFL);

    // An empty group is set back without a question.
    s.chooseType(9, 2);
    mark = s.registerSize();
    s.chooseType(9, 0);
    QVERIFY(!s.screen->dialogVisible());
    QCOMPARE(s.audit->GetHCP(9), 0);
    QCOMPARE(s.registerFrom(mark).first(), u"2 9 0"_s);
}

void TestHandHygieneController::lastMomentOffKeepsRubStored()
{
    AuditSession s;
    s.chooseType(1, 1);
    s.screen->onClickMoment2(u"m22"_s);
    // A moment without hand hygiene shows as missed and failed, and its note button appears.
    QVERIFY(s[u"miss2"_s].Pressed && s[u"miss2"_s].Enabled);
    QCOMPARE(s[u"tag2"_s].Image, u"audit.failed32px"_s);
    QCOMPARE(s[u"note2"_s].Image, u"audit.note"_s);
    // The rub replaces missed, and the item passes.
    s.screen->onRub(u"rub2"_s);
    QVERIFY(s[u"rub2"_s].Pressed);
    QCOMPARE(s[u"rub2"_s].Style, u"buttonpressed"_s);
    QVERIFY(!s[u"miss2"_s].Pressed);
    QCOMPARE(s[u"tag2"_s].Image, u"audit.success32px"_s);

    const qsizetype mark = s.registerSize();
    // Turning off the only moment logs one entry, and the RUB flag stays in the record.
    s.screen->onClickMoment2(u"m22"_s);
    QCOMPARE(s.registerFrom(mark), QStringList{u"5 2 0"_s});
    QVERIFY(s.audit->Record(1, 2).RUB);
    // With no moment the item is incomplete and its hand buttons are disabled. Missed shows
    // pressed and rub does not, although RUB is stored.
    QCOMPARE(s.audit->GetPassFailState(2, iAll), pfIncomplete);
    QCOMPARE(s[u"tag2"_s].Image, u"audit.incomplete"_s);
    QCOMPARE(s[u"note2"_s].Image, u"audit.note.empty"_s);
    for (const QString &name : {u"miss2"_s, u"rub2"_s, u"wash2"_s})
        QVERIFY2(!s[name].Enabled, qPrintable(name));
    QVERIFY(s[u"miss2"_s].Pressed);
    QVERIFY(!s[u"rub2"_s].Pressed);
    QCOMPARE(s[u"m22"_s].Style, u"buttonnotpressed"_s);

    // A new moment brings the stored rub back: the item passes and rub shows pressed and enabled
    // again.
    s.screen->onClickMoment3(u"m32"_s);
    QCOMPARE(s.audit->GetPassFailState(2, iAll), pfPass);
    QCOMPARE(s[u"tag2"_s].Image, u"audit.success32px"_s);
    QVERIFY(s[u"rub2"_s].Pressed && s[u"rub2"_s].Enabled);
    QVERIFY(!s[u"miss2"_s].Pressed);
}

void TestHandHygieneController::rubThenWashThenBothOff()
{
    AuditSession s;
    s.chooseType(9, 2);
    s.screen->onClickMoment1(u"m110"_s);
    const qsizetype mark = s.registerSize();
    // Rub and wash can both be on, and the item passes; the rub started item 10's timer.
    s.screen->onRub(u"rub10"_s);
    s.screen->onwash(u"wash10"_s);
    QVERIFY(s.audit->Record(1, 10).RUB && s.audit->Record(1, 10).WASH);
    QVERIFY(s[u"rub10"_s].Pressed && s[u"wash10"_s].Pressed && !s[u"miss10"_s].Pressed);
    QCOMPARE(s[u"tag10"_s].Image, u"audit.success32px"_s);
    QVERIFY(s.audit->IsTimerRunning(10));

    // Both stay shown after a refresh, though neither counts as "rub only" or "wash only".
    s.screen->refreshItem(10);
    QVERIFY(s[u"rub10"_s].Pressed && s[u"wash10"_s].Pressed && !s[u"miss10"_s].Pressed);

    // Wash alone still passes, and missed stays off.
    s.screen->onRub(u"rub10"_s);
    QVERIFY(!s.audit->Record(1, 10).RUB && s.audit->Record(1, 10).WASH);
    QVERIFY(!s[u"miss10"_s].Pressed);
    QCOMPARE(s[u"tag10"_s].Image, u"audit.success32px"_s);
    // With both off the item is missed, the timer start is reset to 0 and the caption shows
    // dashes.
    s.screen->onwash(u"wash10"_s);
    QVERIFY(s.audit->IsMissed(10));
    QVERIFY(s[u"miss10"_s].Pressed && !s[u"rub10"_s].Pressed && !s[u"wash10"_s].Pressed);
    QCOMPARE(s[u"tag10"_s].Image, u"audit.failed32px"_s);
    QCOMPARE(s.audit->GetTimerStartTime(10), 0.0);
    QVERIFY(!s[u"timer10"_s].Enabled);
    QCOMPARE(s[u"timer10"_s].Caption, u"------"_s);

    // The expected timer start is Now() read after the actions; s.clock is never advanced in this
    // test.
    const QString now = FloatToText(Now());
    QCOMPARE(s.registerFrom(mark),
             QStringList({u"12 10 1"_s, u"9 10 "_s + now, u"13 10 1"_s, u"12 10 0"_s, u"13 10 0"_s,
                          u"13 10 0"_s, u"12 10 0"_s, u"11 10 0"_s}));

    // Missed on an item with rub: rub cleared, timer reset, missed stays pressed on a repeat.
    s.screen->onRub(u"rub10"_s);
    s.screen->onMissed(u"miss10"_s);
    QVERIFY(s.audit->IsMissed(10));
    QVERIFY(s[u"miss10"_s].Pressed && !s[u"rub10"_s].Pressed);
    s.screen->onMissed(u"miss10"_s);
    QVERIFY(s[u"miss10"_s].Pressed);
    // The last three entries in the register are compared.
    QCOMPARE(s.registerFrom(s.registerSize() - 3),
             QStringList({u"13 10 0"_s, u"12 10 0"_s, u"11 10 0"_s}));
}

void TestHandHygieneController::attributesStoredOnlyOnDone()
{
    AuditSession s;
    s.screen->attributeClick(u"attr7"_s);
    QVERIFY2(!s.screen->attributePopup()->visible(), "no type: the button is disabled");
    s.chooseType(5, 1);
    // Gloves are stored straight into the audit, and refreshItem makes the button show them.
    s.audit->SetGloveState(7, true);
    s.screen->refreshItem(7);
    QVERIFY(s[u"attr7"_s].Pressed);

    s.screen->attributeClick(u"attr7"_s);
    QVERIFY(s.screen->attributePopup()->visible());
    QCOMPARE(s.screen->attributePopup()->tag(), 7);
    QCOMPARE(s.screen->attributePopup()->anchor(), u"attr7"_s);
    // The popup's boxes start from what is stored for the item.
    QVERIFY(s.screen->glovesChecked());
    QVERIFY(!s.screen->ringsChecked());
    const qsizetype mark = s.registerSize();
    s.screen->GlovesClick();
    s.screen->RingsClick();
    // Dismissed without Done: nothing stored.
    s.screen->attributePopup()->setVisible(false);
    s.screen->DoneClick();
    QCOMPARE(s.registerSize(), mark);
    QVERIFY(s.audit->GloveSelected(7));
    QVERIFY(!s.audit->RingSelected(7));

    s.screen->attributeClick(u"attr7"_s);
    QVERIFY(s.screen->glovesChecked());
    s.screen->GlovesClick();
    s.screen->NailsClick();
    // Bracelets on and then off again; Done still logs four entries.
    s.screen->BraceletsClick();
    s.screen->BraceletsClick();
    s.screen->DoneClick();
    QVERIFY(!s.screen->attributePopup()->visible());
    QCOMPARE(s.registerFrom(mark),
             QStringList({u"16 7 1"_s, u"15 7 0"_s, u"17 7 0"_s, u"14 7 0"_s}));
    QVERIFY(s.audit->NailSelected(7) && !s.audit->GloveSelected(7));
    QVERIFY(s[u"attr7"_s].Pressed);
    QCOMPARE(s[u"attr7"_s].Style, u"buttonpressed"_s);

    s.screen->attributeClick(u"attr7"_s);
    s.screen->NailsClick();
    s.screen->DoneClick();
    // With nails off no attribute is left, and the button goes back to unpressed.
    QVERIFY(!s.audit->AnyAttributeSelected(7));
    QCOMPARE(s[u"attr7"_s].Style, u"buttonnotpressed"_s);
}

void TestHandHygieneController::notePopupOffersEachPredefinedNoteOnce()
{
    AuditSession s;
    const QStringList offered = {
        u"Choose a Note..."_s,         u"Gloves not removed before hand hygiene"_s,
        u"Hand rub dispenser empty"_s, u"Interrupted by an emergency"_s,
        u"Jewellery worn"_s,           u"Long or artificial nails"_s,
        u"Sink obstructed"_s};
    // A group without a type still takes notes.
    s.screen->NoteClick(u"note11"_s);
    s.screen->NoteClick(u"note11"_s);
    QCOMPARE(s.screen->predefinedNotes(), offered);
    QCOMPARE(s.screen->predefinedIndex(), 0);
    QVERIFY(s.screen->observationNotePopup()->visible());
    QCOMPARE(s.screen->observationNotePopup()->tag(), 11);
    QCOMPARE(s.screen->observationnote(), QString());

    // Index 0 is the placeholder and adds nothing. Index 2 and then index 6 each append their text
    // on a new line after what is already typed.
    s.screen->predefinedobservationdropdownChange(0);
    QCOMPARE(s.screen->observationnote(), QString());
    s.screen->predefinedobservationdropdownChange(2);
    s.screen->setObservationnote(s.screen->observationnote() + u"\nat bed 4"_s);
    s.screen->predefinedobservationdropdownChange(6);
    QCOMPARE(s.screen->observationnote(), u"Hand rub dispenser empty\nat bed 4\nSink obstructed"_s);
    const qsizetype mark = s.registerSize();
    s.screen->observationnoteokbuttonClick();
    QVERIFY(!s.screen->observationNotePopup()->visible());
    // Stored with CR LF line breaks, while the popup works with LF.
    QCOMPARE(s.audit->GetNotes(11), u"Hand rub dispenser empty\r\nat bed 4\r\nSink obstructed"_s);
    // OK logs one entry for the whole note.
    QCOMPARE(s.registerFrom(mark).size(), 1);
    // Without a moment the note button shows no note; with one it shows the note.
    QCOMPARE(s[u"note11"_s].Image, u"audit.note.empty"_s);
    s.chooseType(9, 1);
    s.screen->onClickMoment1(u"m111"_s);
    QCOMPARE(s[u"note11"_s].Image, u"audit.note.filled"_s);

    // Opened again: the stored note, and still each predefined note once.
    s.screen->NoteClick(u"note11"_s);
    QCOMPARE(s.screen->predefinedNotes(), offered);
    QCOMPARE(s.screen->observationnote(), u"Hand rub dispenser empty\nat bed 4\nSink obstructed"_s);
    s.screen->setObservationnote(QString());
    s.screen->observationnoteokbuttonClick();
    // A cleared note on an item with a moment shows the plain note icon.
    QCOMPARE(s[u"note11"_s].Image, u"audit.note"_s);
}

void TestHandHygieneController::indicatorActions_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("moment");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("moment 1") << true << 1
                              << QStringList{u"n/a"_s, u"Reminder given"_s,
                                             u"Dispenser refilled"_s};
    QTest::newRow("moment 2") << true << 2
                              << QStringList{u"n/a"_s, u"Glove change"_s, u"Reminder given"_s};
    QTest::newRow("switched off") << false << 1 << QStringList{};
}

void TestHandHygieneController::indicatorActions()
{
    QFETCH(bool, enabled);
    QFETCH(int, moment);
    QFETCH(QStringList, rows);
    // The switched-off row replaces the "IndicatorActions=1" line with "IndicatorActions=0".
    AuditSession s(enabled ? hospitalConfiguration()
                           : withLine(hospitalConfiguration(), u"IndicatorActions=1"_s,
                                      u"IndicatorActions=0"_s));
    s.chooseType(1, 1);
    const qsizetype mark = s.registerSize();
    if (moment == 1)
        s.screen->onClickMoment1(u"m14"_s);
    else
        s.screen->onClickMoment2(u"m24"_s);
    QStringList shown;
    // Each row is a map; only its "text" is collected here, and its "tag" is checked below.
    for (const QVariant &row : s.screen->indicatorActions())
        shown.append(row.toMap().value(u"text"_s).toString());
    QCOMPARE(s.screen->indicatorActionPopUp()->visible(), !rows.isEmpty());
    if (rows.isEmpty())
        return;
    QCOMPARE(shown, rows);
    // The first row, "n/a", has tag 0.
    QCOMPARE(s.screen->indicatorActions().first().toMap().value(u"tag"_s).toInt(), 0);
    // As tall as the rows it offers.
    QCOMPARE(s.screen->indicatorActionPopUp()->height(), rows.size() * 44);
    // The popup is tagged with item 4 and anchored to the moment button clicked, m14 or m24.
    QCOMPARE(s.screen->indicatorActionPopUp()->tag(), 4);
    QCOMPARE(s.screen->indicatorActionPopUp()->anchor(), u"m"_s + QString::number(moment) + u"4"_s);
    // Choosing row 1 hides the popup and logs one entry.
    s.screen->IndicatorActionsListBoxClick(1);
    QVERIFY(!s.screen->indicatorActionPopUp()->visible());
    QCOMPARE(s.registerSize(), mark + 1);

    // Switching the moment off offers nothing.
    if (moment == 1)
        s.screen->onClickMoment1(u"m14"_s);
    else
        s.screen->onClickMoment2(u"m24"_s);
    QVERIFY(!s.screen->indicatorActionPopUp()->visible());
}

void TestHandHygieneController::pageSwitchShowsExactlyWhatWasRecorded()
{
    AuditSession s;
    s.screen->commentChangeTracking(u"Ward round at 14:00"_s);
    s.chooseType(1, 1);
    s.chooseType(13, 5);
    s.screen->onClickMoment1(u"m11"_s);
    s.screen->onRub(u"rub1"_s);
    s.screen->onClickMoment4(u"m42"_s);
    s.screen->onwash(u"wash2"_s);
    s.screen->onClickMoment5(u"m514"_s);
    s.screen->attributeClick(u"attr14"_s);
    s.screen->RingsClick();
    s.screen->DoneClick();
    s.screen->NoteClick(u"note14"_s);
    s.screen->predefinedobservationdropdownChange(4);
    s.screen->observationnoteokbuttonClick();
    s.screen->scratchpadupdate(u"scratchpad13"_s, u"tall, blue scrubs"_s);
    // A snapshot of every control on page 1 as shown.
    const QStringList page1 = s.shown();

    s.screen->hcptypeClick(u"hcptype1"_s);
    s.screen->updatePageIcons(u"page2"_s);
    // The chooser opened on page 1 is closed by the page change.
    QVERIFY2(!s.screen->hcptypepopup()->visible(), "a page change hides the type chooser");
    QCOMPARE(s.audit->ActivePage(), 2);
    QCOMPARE(s.screen->pageStyles().at(1), u"buttonpressed"_s);
    QCOMPARE(s.screen->pageStyles().at(0), u"buttonnotpressednoborder"_s);
    // Page 2 starts blank in the same controls.
    QCOMPARE(s[u"hcptype1"_s].Caption, u"Select an HCP ..."_s);
    QVERIFY(!s[u"m11"_s].Pressed && !s[u"m11"_s].Enabled);
    QCOMPARE(s[u"scratchpad13"_s].Caption, QString());
    // The comment belongs to the session, not the page.
    QCOMPARE(s.screen->comment(), u"Ward round at 14:00"_s);
    s.chooseType(5, 2);
    s.screen->onClickMoment3(u"m35"_s);

    s.screen->updatePageIcons(u"page1"_s);
    // Back on page 1, every control shows what it showed before.
    QCOMPARE(s.shown(), page1);
    QCOMPARE(s.screen->comment(), u"Ward round at 14:00"_s);
    QVERIFY(s[u"rub1"_s].Pressed);
    QVERIFY(s[u"wash2"_s].Pressed);
    QCOMPARE(s[u"tag14"_s].Image, u"audit.failed32px"_s);
    QCOMPARE(s[u"note14"_s].Image, u"audit.note.filled"_s);
    QVERIFY(s[u"attr14"_s].Pressed);
    QCOMPARE(s[u"hcptype13"_s].Caption, u"Student"_s);
    QCOMPARE(s[u"scratchpad13"_s].Caption, u"tall, blue scrubs"_s);
    s.screen->updatePageIcons(u"page2"_s);
    QVERIFY(s[u"m35"_s].Pressed);
    QCOMPARE(s[u"hcptype5"_s].Caption, u"Physician"_s);
}

void TestHandHygieneController::pageButtonsUpToPages_data()
{
    QTest::addColumn<QString>("pages");
    QTest::addColumn<int>("shown");
    QTest::newRow("3") << u"3"_s << 3;
    // 0, values above 10 and text that is not a number all give 10 page buttons.
    QTest::newRow("0") << u"0"_s << 10;
    QTest::newRow("11") << u"11"_s << 10;
    QTest::newRow("text") << u"many"_s << 10;
}

void TestHandHygieneController::pageButtonsUpToPages()
{
    QFETCH(QString, pages);
    QFETCH(int, shown);
    AuditSession s(withLine(hospitalConfiguration(), u"Pages=6"_s, u"Pages="_s + pages));
    QCOMPARE(s.screen->lastVisiblePage(), shown);
    // The last shown page button can be selected.
    s.screen->updatePageIcons(u"page"_s + QString::number(shown));
    QCOMPARE(s.audit->ActivePage(), shown);
    s.screen->updatePageIcons(u"page1"_s);
    // Beyond the last page button, or not a page button: ignored.
    for (const QString &sender :
         QStringList{u"page"_s + QString::number(shown + 1), u"page01"_s, u"pages"_s, u"rub1"_s})
        s.screen->updatePageIcons(sender);
    QCOMPARE(s.audit->ActivePage(), 1);
}

void TestHandHygieneController::scratchpadAndComment()
{
    AuditSession s;
    // Without a provider type, the pad ignores text.
    s.screen->scratchpadupdate(u"scratchpad5"_s, u"ignored"_s);
    QCOMPARE(s.audit->GetScratchPadNote(5), QString());
    s.chooseType(5, 1);
    const qsizetype mark = s.registerSize();
    s.screen->scratchpadupdate(u"scratchpad5"_s, u"g"_s);
    s.screen->scratchpadupdate(u"scratchpad5"_s, u"gl\nasses"_s);
    // The memo refilled with what is stored is no change.
    s.screen->scratchpadupdate(u"scratchpad5"_s, u"gl\nasses"_s);
    // Item 6 is not the head of the group of items 5 to 8, so its pad is ignored.
    s.screen->scratchpadupdate(u"scratchpad6"_s, u"not a head"_s);
    // Stored with CR LF, shown with LF.
    QCOMPARE(s.audit->GetScratchPadNote(5), u"gl\r\nasses"_s);
    QCOMPARE(s[u"scratchpad5"_s].Caption, u"gl\nasses"_s);

    s.screen->commentChangeTracking(u"B"_s);
    s.screen->commentChangeTracking(u"Be"_s);
    // Repeating "Be" logs nothing new.
    s.screen->commentChangeTracking(u"Be"_s);
    // Reloading page 1 keeps the comment.
    s.screen->showPage(1);
    QCOMPARE(s.audit->Comment(), u"Be"_s);
    QCOMPARE(s.screen->comment(), u"Be"_s);
    // Four entries: two for the pad and two for the comment.
    QCOMPARE(s.registerFrom(mark),
             QStringList({u"20 5 g"_s, u"20 5 gl\r\nasses"_s, u"19 0 B"_s, u"19 0 Be"_s}));
}

void TestHandHygieneController::commentToggleAndLayoutPass_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("dockLeft");
    // In these rows the comment docks at the bottom only in the portrait window; the tiny 300 x
    // 200 window is still wider than tall.
    QTest::newRow("tablet landscape") << 1280 << 800 << true;
    QTest::newRow("short window") << 1280 << 500 << true;
    QTest::newRow("tablet portrait") << 800 << 1280 << false;
    QTest::newRow("tiny") << 300 << 200 << true;
}

// The comment area docks on the left of a landscape window and at the bottom of a portrait one,
// and the layout pass gives the groups what it leaves.
void TestHandHygieneController::commentToggleAndLayoutPass()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, dockLeft);
    AuditSession s;
    // Resizing recomputes the grid for the new size.
    s.screen->FormResize(width, height);
    QCOMPARE(s.screen->grid()->Geometry(), AuditGrid::Layout(width, height, false));
    QCOMPARE(s.screen->commentToggleStyle(), u"arrowuptoolbutton"_s);
    // Collapsed, the comment is 55 px high, and open it is 130 px, at every size here.
    QCOMPARE(s.screen->commentHeight(), 55);
    s.screen->commentToggleClick();
    QVERIFY(s.screen->commentVisible());
    QCOMPARE(s.screen->commentDockLeft(), dockLeft);
    QCOMPARE(s.screen->commentHeight(), 130);
    QCOMPARE(s.screen->commentToggleStyle(), u"arrowdowntoolbutton"_s);
    QCOMPARE(s.screen->grid()->Geometry(), AuditGrid::Layout(width, height, true));
    s.screen->commentToggleClick();
    QVERIFY(!s.screen->commentVisible());
    QCOMPARE(s.screen->grid()->Geometry(), AuditGrid::Layout(width, height, false));
}

void TestHandHygieneController::modeButtonSwitchesToPpe()
{
    AuditSession s;
    // The caption names the tab the button switches to.
    QCOMPARE(s.screen->modebuttonCaption(), u"PPE"_s);
    s.screen->modebuttonClick();
    QCOMPARE(s.screen->currentTab(), u"PPE"_s);
    QCOMPARE(s.screen->modebuttonCaption(), u"HH"_s);
    s.screen->modebuttonClick();
    QCOMPARE(s.screen->currentTab(), u"audittab"_s);
    QCOMPARE(s.screen->modebuttonCaption(), u"PPE"_s);
}

void TestHandHygieneController::handlersIgnoreOtherSenders()
{
    AuditSession s;
    s.chooseType(1, 1);
    const qsizetype mark = s.registerSize();
    // Each call below sends a handler a control it does not serve or a control that is disabled;
    // none of them logs anything or opens a popup.
    s.screen->onClickMoment1(u"m21"_s);
    s.screen->onClickMoment2(u"m11"_s);
    s.screen->onClickMoment1(u"m15"_s); // group without a type: disabled
    s.screen->onClickMoment1(u"m117"_s);
    s.screen->onRub(u"wash1"_s);
    s.screen->onRub(u"rub1"_s); // no moment yet: disabled
    s.screen->onMissed(u"rub1"_s);
    s.screen->hcptypeClick(u"hcptype2"_s);
    s.screen->hcplistClick(2); // the chooser is not open
    s.screen->NoteClick(u"tag1"_s);
    s.screen->attributeClick(u"note1"_s);
    s.screen->onTimerStop(u"timer1"_s);
    s.screen->DoneClick();
    s.screen->observationnoteokbuttonClick();
    QCOMPARE(s.registerSize(), mark);
    QVERIFY(!s.screen->hcptypepopup()->visible());
    QVERIFY(!s.screen->observationNotePopup()->visible());
    QVERIFY(!s.screen->attributePopup()->visible());

    // The letter buttons are disabled; a click, should one occur, stores "A".
    s.screen->hcpnumberchange(u"hcp1"_s);
    // 65 is the ASCII code of "A".
    QCOMPARE(s.audit->GetHCPLetter(1), 65);
    QCOMPARE(s[u"hcp1"_s].Caption, u"A"_s);
}

void TestHandHygieneController::badConfigurationStillWorks_data()
{
    QTest::addColumn<QString>("configuration");
    QTest::addColumn<int>("careArea");
    const QString hospital = hospitalConfiguration();
    // The MOM34 and MOM35 sections and the lines listing them are removed.
    QString threeMoments = withoutSection(hospital, u"MOM34"_s);
    threeMoments = withoutSection(threeMoments, u"MOM35"_s);
    threeMoments = withLine(threeMoments, u"34=4\n35=5\n"_s, QString());
    QTest::newRow("no provider types") << withoutSection(hospital, u"HCP"_s) << 2;
    QTest::newRow("three moments") << threeMoments << 2;
    QTest::newRow("no notes") << withoutSection(hospital, u"Notes"_s) << 2;
    QTest::newRow("no indicator actions") << withoutSection(hospital, u"IndicatorActions"_s) << 2;
    QTest::newRow("no audit configuration")
        << withoutSection(hospital, u"Audit Configuration"_s) << 2;
    // Care area 40 is not in the configuration.
    QTest::newRow("unknown care area") << hospital << 40;
    // An empty configuration with care area 0.
    QTest::newRow("empty file") << QString() << 0;
    // "Method=1" selects the other sync method, which hides notes.
    QTest::newRow("other sync method") << withLine(hospital, u"Method=0"_s, u"Method=1"_s) << 2;
}

void TestHandHygieneController::badConfigurationStillWorks()
{
    QFETCH(QString, configuration);
    QFETCH(int, careArea);
    AuditSession s(configuration, careArea);
    // More entries than the placeholder means provider types were loaded.
    const bool types = s.screen->hcplist().size() > 1;
    QCOMPARE(s.screen->hcplist().first(), u"Select an HCP ..."_s);
    // Notes show only when the sync method key is 0.
    const bool notesShown = ConfigFile::ReadSyncMethodKey() == 0;
    QCOMPARE(s[u"note7"_s].Visible, notesShown);
    QCOMPARE(s[u"scratchpad5"_s].Visible, notesShown);
    const TPCAObj *pca = s.audit->FindPCAObjByIndex(0, careArea);
    // The target shows only when the care area is found and has a goal above zero.
    QCOMPARE(s.screen->audittargetVisible(), pca && pca->Goal() > 0);
    // Every moment in use has a caption, listed or not.
    for (int k = 1; k <= 5; ++k) {
        const TControlState &m = s[u"m"_s + QString::number(k) + u"3"_s];
        QCOMPARE(m.Visible, s.audit->IsMomentVisible(k));
        QVERIFY(!m.Caption.isEmpty());
    }
    // Without provider types nothing can be recorded, so the test stops here.
    if (!types)
        return;
    // Moments 4 and 1 plus a rub on item 3, in a group with a type, make a pass.
    s.chooseType(1, 1);
    s.screen->onClickMoment4(u"m43"_s);
    s.screen->onClickMoment1(u"m13"_s);
    s.screen->onRub(u"rub3"_s);
    QCOMPARE(s.audit->GetPassFailState(3, iAll), pfPass);
    // The rub starts a timer only when the configuration shows timers.
    QCOMPARE(s.audit->IsTimerRunning(3), ConfigFile::ReadShowTimer());
    s.screen->NoteClick(u"note3"_s);
    QCOMPARE(s.screen->observationNotePopup()->visible(), notesShown);
    s.screen->setObservationnote(u"free text"_s);
    s.screen->observationnoteokbuttonClick();
    // With notes hidden, the typed note is not stored.
    QCOMPARE(s.audit->GetNotes(3), notesShown ? u"free text"_s : QString());
    // The clock moves 300000 ms, five minutes, and the backup handler is called directly to write
    // the autosave.
    s.clock.AdvanceMSecs(300000);
    s.screen->backuptimerTimer();
    QVERIFY(QFile::exists(s.file(u".nuboautosave"_s)));
    // Stop, confirmed, closes with mrOk and saves the session as .nubo.
    s.screen->stopButtonClick();
    s.screen->DialogResult(true);
    QCOMPARE(s.screen->modalResult(), int(mrOk));
    QVERIFY(QFile::exists(s.file(u".nubo"_s)));
}

QTEST_MAIN(TestHandHygieneController)
#include "tst_handhygienecontroller.moc"
