// The handlers that record an observation: provider type, moments, missed / rub / wash,
// attributes, notes, scratch pads and the session comment.
#include "Tnuboauditscreen.h"

#include "MemoText.h"

using namespace Qt::StringLiterals;

namespace {
// Row 0 of the predefined notes dropdown; predefinedobservationdropdownChange ignores index 0, so
// choosing it adds nothing to the memo.
const QString chooseANote = u"Choose a Note..."_s;
} // namespace

// Returns 0 when the name does not parse, names another kind of control, or names a hidden or
// disabled control. Every handler treats 0 as "no item" and returns early, so stray or stale
// clicks change nothing.
int Tnuboauditscreen::clickableItem(const QString &sender, TItemControl kind) const
{
    int n = 0;
    TItemControl parsed = TItemControl::M1;
    if (!TAuditItemModel::ParseControlName(sender, &n, &parsed) || parsed != kind)
        return 0;
    // Only a shown, enabled control can be clicked.
    const TControlState &state = control(n, kind);
    return state.Visible && state.Enabled ? n : 0;
}

// Preselects the list row whose text matches the group's current caption. If the caption is not in
// the list, indexOf gives -1 and no row is selected. The popup keeps h as its tag, and
// hcplistClick reads the tag back.
void Tnuboauditscreen::hcptypeClick(const QString &sender)
{
    const int h = clickableItem(sender, TItemControl::Hcptype);
    if (h == 0)
        return;
    FHcplistIndex = static_cast<int>(FHcplist.indexOf(control(h, TItemControl::Hcptype).Caption));
    Q_EMIT hcplistChanged();
    applyPressedStyle(h, TItemControl::Hcptype);
    FHcptypepopup.Show(h, sender);
}

void Tnuboauditscreen::hcplistClick(int row)
{
    // Visibility is read before hiding, so a click that arrives after the popup has closed does
    // nothing.
    const bool open = FHcptypepopup.visible();
    FHcptypepopup.Hide();
    const int h = FHcptypepopup.tag();
    if (!fAuditObj || !open || !TAuditItemModel::IsGroupHead(h) || row < 0 ||
        row >= FHcplist.size())
        return;
    FHcplistIndex = row;
    Q_EMIT hcplistChanged();
    // No provider type discards the group's rows: asked first when they hold anything.
    const QString question = row == 0 ? clearGroupQuestion(h) : QString();
    if (!question.isEmpty()) {
        // Holds h for the answer to the question. Nothing is stored yet, so the group keeps its
        // type and rows until the question is answered.
        FPendingClearGroup = h;
        showDialog(PendingDialog::ClearGroup, question);
        return;
    }
    setGroupType(h, row);
}

// Items h to h+3 are the group's four rows. The type is stored first, then the rows are cleared
// when row is 0, and then all four are refreshed from the audit object so the shown controls match
// what is stored.
void Tnuboauditscreen::setGroupType(int h, int row)
{
    fAuditObj->SetHCP(h, row);
    if (row == 0)
        for (int n = h; n < h + 4; ++n)
            fAuditObj->ResetObservation(n);
    for (int n = h; n < h + 4; ++n)
        refreshItem(n);
    updateAuditTarget();
}

QString Tnuboauditscreen::clearGroupQuestion(int h) const
{
    // Gives "1 note" for a count of one and "3 notes" otherwise. Timers call it only for two or
    // more, so the empty singular is never used.
    const auto counted = [](int count, const QString &one, const QString &many) -> QString {
        if (count == 1)
            return u"1 "_s + one;
        return QString::number(count) + u' ' + many;
    };
    int observations = 0;
    int notes = 0;
    int attributes = 0;
    int timers = 0;
    bool handActions = false;
    // Each row adds at most one to each count. A timer counts only while running: started
    // (TimerStart > 0) and not yet ended (TimerEnd == 0).
    for (int n = h; n < h + 4; ++n) {
        const TAuditRecord &record = fAuditObj->Record(fAuditObj->ActivePage(), n);
        observations += record.AnyMoment() ? 1 : 0;
        notes += record.Notes.isEmpty() ? 0 : 1;
        attributes += record.GLOVES || record.NAILS || record.BRACELETS || record.RINGS ? 1 : 0;
        timers += record.TimerStart > 0 && record.TimerEnd == 0 ? 1 : 0;
        handActions = handActions || record.RUB || record.WASH || record.TimerStart > 0;
    }
    QStringList parts;
    if (observations > 0)
        parts << counted(observations, u"observation"_s, u"observations"_s);
    if (notes > 0)
        parts << counted(notes, u"note"_s, u"notes"_s);
    if (attributes > 0)
        parts << u"the attributes of "_s + counted(attributes, u"row"_s, u"rows"_s);
    if (!fAuditObj->GetScratchPadNote(h).isEmpty())
        parts << u"the scratch pad note"_s;
    if (timers > 0)
        parts << (timers == 1 ? u"a running timer"_s
                              : counted(timers, QString(), u"running timers"_s));
    // Rub, wash or a stopped timer is named only when nothing else would be listed, so the
    // question is never empty while the group holds something.
    if (parts.isEmpty() && handActions)
        parts << u"the hand actions of its rows"_s;
    if (parts.isEmpty())
        return QString();
    // Joins the parts with ", " and puts " and " before the last. Example: two observations, one
    // note and one running timer give "2 observations, 1 note and a running timer". For h = 9 the
    // provider number is (9 - 1) / 4 + 1 = 3.
    const QString last = parts.takeLast();
    const QString list = parts.isEmpty() ? last : parts.join(u", "_s) + u" and "_s + last;
    return u"Choosing \"Select an HCP ...\" clears provider "_s + QString::number((h - 1) / 4 + 1) +
           u" ("_s + control(h, TItemControl::Hcptype).Caption + u") on this page: "_s + list +
           u". Clear it?"_s;
}

// The five moment handlers differ only in the moment number k they pass.
void Tnuboauditscreen::onClickMoment1(const QString &sender)
{
    onClickMoment(1, sender);
}

void Tnuboauditscreen::onClickMoment2(const QString &sender)
{
    onClickMoment(2, sender);
}

void Tnuboauditscreen::onClickMoment3(const QString &sender)
{
    onClickMoment(3, sender);
}

void Tnuboauditscreen::onClickMoment4(const QString &sender)
{
    onClickMoment(4, sender);
}

void Tnuboauditscreen::onClickMoment5(const QString &sender)
{
    onClickMoment(5, sender);
}

void Tnuboauditscreen::onClickMoment(int k, const QString &sender)
{
    const TItemControl kind = MomentControl(k);
    const int n = clickableItem(sender, kind);
    if (!fAuditObj || n == 0)
        return;
    // Toggles the pressed state. SetMomentState must run before updateHandActions, because that
    // method reads MomentSelected back from the audit object.
    const bool state = !control(n, kind).Pressed;
    FItems.Update(n, kind, [state](TControlState &s) { s.Pressed = state; });
    fAuditObj->SetMomentState(n, k, state);
    updateTagIcon(n);
    updateNoteIcon(n);
    updateHandActions(n);
    showIndicatorActions(n, k, state);
    applyPressedStyle(n, kind);
    updateAuditTarget();
}

void Tnuboauditscreen::updateHandActions(int n)
{
    // Missed, rub and wash can be used only while the item has at least one moment selected.
    const bool moment = fAuditObj->MomentSelected(n);
    for (TItemControl kind : {TItemControl::Miss, TItemControl::Rub, TItemControl::Wash})
        FItems.Update(n, kind, [moment](TControlState &s) { s.Enabled = moment; });
    if (moment) {
        showHandActions(n);
    } else {
        // Without a moment the item shows as missed; the stored rub and wash stay as they are.
        setButtonState(n, TItemControl::Miss, true);
        setButtonState(n, TItemControl::Rub, false);
        setButtonState(n, TItemControl::Wash, false);
    }
    updateTimerButton(n);
}

void Tnuboauditscreen::showIndicatorActions(int n, int k, bool state)
{
    const auto &actions = fAuditObj->IndicatorActionList();
    // The popup appears only when a moment is switched on, indicator actions are enabled, and the
    // list is not empty; deselecting a moment never opens it.
    if (!fAuditObj->IndicatorActions() || actions.empty() || !state)
        return;
    FIndicatorActions.clear();
    // Row 0 is always "n/a" with tag 0, followed by the actions that apply to moment k; null
    // entries are skipped.
    FIndicatorActions.append(QVariantMap{{u"text"_s, u"n/a"_s}, {u"tag"_s, 0}});
    for (const auto &action : actions)
        if (action && action->AppliesTo(k))
            FIndicatorActions.append(
                QVariantMap{{u"text"_s, action->Name()}, {u"tag"_s, action->ID()}});
    Q_EMIT indicatorActionsChanged();
    // As tall as the rows it offers.
    FIndicatorActionPopUp.setHeight(static_cast<int>(FIndicatorActions.size()) *
                                    IndicatorRowHeight);
    FIndicatorActionPopUp.setTag(n);
    FIndicatorActionPopUp.setAnchor(TAuditItemModel::ControlName(n, MomentControl(k)));
    // "n/a" alone offers no choice.
    if (FIndicatorActions.size() > 1)
        FIndicatorActionPopUp.setVisible(true);
}

void Tnuboauditscreen::IndicatorActionsListBoxClick(int)
{
    // The choice is offered as a prompt to the auditor; the session has no field for it.
    FIndicatorActionPopUp.Hide();
}

void Tnuboauditscreen::onMissed(const QString &sender)
{
    // Marks the item missed and clears rub and wash on screen and in the stored state. The item's
    // timer is reset as well.
    const int n = clickableItem(sender, TItemControl::Miss);
    if (!fAuditObj || n == 0)
        return;
    setButtonState(n, TItemControl::Miss, true);
    setButtonState(n, TItemControl::Rub, false);
    setButtonState(n, TItemControl::Wash, false);
    fAuditObj->SetWashState(n, wtMissed, true);
    resetItemTimer(n);
    updateTagIcon(n);
    updateAuditTarget();
}

void Tnuboauditscreen::onRub(const QString &sender)
{
    onHandAction(clickableItem(sender, TItemControl::Rub), TItemControl::Rub, wtRub);
}

void Tnuboauditscreen::onwash(const QString &sender)
{
    onHandAction(clickableItem(sender, TItemControl::Wash), TItemControl::Wash, wtWash);
}

void Tnuboauditscreen::onHandAction(int n, TItemControl kind, TWashType washType)
{
    if (!fAuditObj || n == 0)
        return;
    // Toggles rub or wash. The missed button is released first, and applyMissedDefault presses it
    // again if the audit object still reports the item as missed after this change.
    const bool state = !control(n, kind).Pressed;
    FItems.Update(n, kind, [state](TControlState &s) { s.Pressed = state; });
    applyPressedStyle(n, kind);
    fAuditObj->SetWashState(n, washType, state);
    setButtonState(n, TItemControl::Miss, false);
    applyMissedDefault(n);
    // The item's timer starts only when the action is switched on, a timer moment is selected, no
    // timer is already running, and timers are shown.
    if (state && fAuditObj->IsTimerMomentSelected(n) && !fAuditObj->IsTimerRunning(n) && fShowTimer)
        startItemTimer(n);
    updateTagIcon(n);
    updateAuditTarget();
}

void Tnuboauditscreen::applyMissedDefault(int n)
{
    // For a missed item, a stored timer is reset and the timer button is released, so a missed row
    // never keeps a timing.
    if (!fAuditObj->IsMissed(n))
        return;
    setButtonState(n, TItemControl::Miss, true);
    fAuditObj->SetWashState(n, wtMissed, true);
    fAuditObj->ResetTimer(n);
    FItems.Update(n, TItemControl::Timer, [](TControlState &s) { s.Pressed = false; });
    updateTimerButton(n);
}

void Tnuboauditscreen::attributeClick(const QString &sender)
{
    const int n = clickableItem(sender, TItemControl::Attr);
    if (!fAuditObj || n == 0)
        return;
    // Copies the stored attributes into the four checks. GlovesClick and the other check handlers
    // change only these copies; nothing is stored until DoneClick.
    FGloves = fAuditObj->GloveSelected(n);
    FNails = fAuditObj->NailSelected(n);
    FBracelets = fAuditObj->BraceletSelected(n);
    FRings = fAuditObj->RingSelected(n);
    Q_EMIT attributeChecksChanged();
    FAttributePopup.Show(n, sender);
}

void Tnuboauditscreen::GlovesClick()
{
    FGloves = !FGloves;
    Q_EMIT attributeChecksChanged();
}

void Tnuboauditscreen::NailsClick()
{
    FNails = !FNails;
    Q_EMIT attributeChecksChanged();
}

void Tnuboauditscreen::BraceletsClick()
{
    FBracelets = !FBracelets;
    Q_EMIT attributeChecksChanged();
}

void Tnuboauditscreen::RingsClick()
{
    FRings = !FRings;
    Q_EMIT attributeChecksChanged();
}

void Tnuboauditscreen::DoneClick()
{
    const bool open = FAttributePopup.visible();
    FAttributePopup.Hide();
    const int n = FAttributePopup.tag();
    // The tag must be a valid item (1 to ItemSlots) and the popup must have been open. Otherwise
    // the edited checks are dropped and the stored attributes stay as they were.
    if (!fAuditObj || !open || n < 1 || n > ItemSlots)
        return;
    fAuditObj->SetNailsState(n, FNails);
    fAuditObj->SetGloveState(n, FGloves);
    fAuditObj->SetBraceletState(n, FBracelets);
    fAuditObj->SetRingState(n, FRings);
    const bool any = fAuditObj->AnyAttributeSelected(n);
    // The attribute button shows pressed while any of the four attributes is stored.
    FItems.Update(n, TItemControl::Attr, [any](TControlState &s) { s.Pressed = any; });
    applyPressedStyle(n, TItemControl::Attr);
}

void Tnuboauditscreen::NoteClick(const QString &sender)
{
    if (!fAuditObj)
        return;
    const int n = clickableItem(sender, TItemControl::Note);
    if (n == 0)
        return;
    const auto &notes = fAuditObj->ObservationNotesList();
    // The dropdown is rebuilt only when predefined notes exist. If none exist, the rows from the
    // previous call remain.
    if (!notes.empty()) {
        FPredefinedNotes = QStringList{chooseANote};
        for (const auto &note : notes)
            if (note)
                FPredefinedNotes.append(note->Note());
        FPredefinedIndex = 0;
        Q_EMIT predefinedNotesChanged();
    }
    // The memo is filled with the item's stored note, converted with StoredToMemo;
    // observationnoteokbuttonClick converts it back with MemoToStored.
    setObservationnote(StoredToMemo(fAuditObj->GetNotes(n)));
    FObservationNotePopup.Show(n, sender);
}

void Tnuboauditscreen::predefinedobservationdropdownChange(int index)
{
    // Index 0 ("Choose a Note...") and out-of-range rows are ignored.
    if (index < 1 || index >= FPredefinedNotes.size())
        return;
    FPredefinedIndex = index;
    Q_EMIT predefinedNotesChanged();
    const QString &note = FPredefinedNotes[index];
    // Appends the chosen note on a new line unless the memo is empty or already ends with a
    // newline. Example: "late" and "Gloves" give "late\nGloves".
    if (FObservationnote.isEmpty() || FObservationnote.endsWith(u'\n'))
        setObservationnote(FObservationnote + note);
    else
        setObservationnote(FObservationnote + u'\n' + note);
}

void Tnuboauditscreen::setObservationnote(const QString &value)
{
    // Emits only when the text really changes.
    if (FObservationnote == value)
        return;
    FObservationnote = value;
    Q_EMIT observationnoteChanged();
}

void Tnuboauditscreen::observationnoteokbuttonClick()
{
    const bool open = FObservationNotePopup.visible();
    FObservationNotePopup.Hide();
    const int n = FObservationNotePopup.tag();
    if (!fAuditObj || !open || n < 1 || n > ItemSlots)
        return;
    // The memo is stored only through OK; closing the popup any other way leaves the stored note
    // unchanged.
    fAuditObj->SetNote(n, MemoToStored(FObservationnote));
    updateNoteIcon(n);
}

void Tnuboauditscreen::scratchpadupdate(const QString &sender, const QString &text)
{
    const int h = clickableItem(sender, TItemControl::Scratchpad);
    if (!fAuditObj || h == 0)
        return;
    // Showing a page refills the memo with what is stored: that is no change.
    const QString stored = MemoToStored(text);
    // The comparison is made in stored form, so refilled memo text that converts to the stored
    // value writes nothing.
    if (stored == fAuditObj->GetScratchPadNote(h))
        return;
    fAuditObj->SetScratchPadNote(h, stored);
    FItems.Update(h, TItemControl::Scratchpad,
                  [&](TControlState &s) { s.Caption = StoredToMemo(stored); });
}

void Tnuboauditscreen::commentChangeTracking(const QString &text)
{
    if (!fAuditObj)
        return;
    const QString stored = MemoToStored(text);
    // Follows the same pattern for the session comment: it is stored only when the converted text
    // differs from what is stored.
    if (stored == fAuditObj->Comment())
        return;
    fAuditObj->setComment(stored);
    setComment(StoredToMemo(stored));
}

void Tnuboauditscreen::commentToggleClick()
{
    FCommentVisible = !FCommentVisible;
    // The layout is recomputed before commentAreaChanged, so the view reads a layout for the new
    // height (CommentShownHeight or 55).
    layoutPass();
    Q_EMIT commentAreaChanged();
}

void Tnuboauditscreen::hcpnumberchange(const QString &sender)
{
    int h = 0;
    TItemControl kind = TItemControl::M1;
    // Any control that parses as Hcp is accepted, whether shown or not, unlike the clickableItem
    // handlers.
    if (!fAuditObj || !TAuditItemModel::ParseControlName(sender, &h, &kind) ||
        kind != TItemControl::Hcp)
        return;
    // An empty caption becomes "A" while an existing caption stays, but the stored letter is set
    // to 'A' in every case.
    FItems.Update(h, TItemControl::Hcp, [](TControlState &s) {
        if (s.Caption.isEmpty())
            s.Caption = u"A"_s;
    });
    fAuditObj->SetHCPLetter(h, QChar(u'A').unicode());
}
