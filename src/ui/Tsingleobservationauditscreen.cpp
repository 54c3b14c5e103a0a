/*
 * Runs the phone audit window as a chain of pages: the session page starts an observation, then
 * come a provider type, a letter A–Z, and the observation page with moments, hand action,
 * attributes and comment, and Save copies the working record into the session as the next slot.
 * Handlers share the working record AuditRecord, FAuditcount (slots used so far), the page index
 * and FModalResult. Once FModalResult leaves mrNone, adding and closing the session are both
 * blocked. Init must run before FormShow, which fills the session rows and list models from the
 * audit object. A session ends through CloseSessionClick, which saves, shows the result and emits
 * finished(mrOk) when the card reports done, or through FormCloseQuery.
 */
#include "Tsingleobservationauditscreen.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// Indexed by FPageIndex, so the order must follow TPage; both provider pages share the caption
// "HCP".
const QString PageCaptions[] = {u"Session"_s,    u"HCP"_s,        u"HCP"_s,
                                u"Indicators"_s, u"Attributes"_s, u"Comment"_s};

// One row per letter A to Z on the provider letter page.
constexpr int LetterCount = 26;

// Rows of attributeslistbox, in order.
enum TAttributeRow { GlovesRow = 0, NailsRow = 1, BraceletsRow = 2, RingsRow = 3 };

// Row index is the moment number minus one, which SetShown and SetChecked rely on.
std::vector<TTickRow> momentRows()
{
    return {{u"moment1"_s, u"BEFPAT/ENV"_s, u"Before Patient Contact / Environment"_s},
            {u"moment2"_s, u"BEFASP"_s, u"Before Aspetic Procedure"_s},
            {u"moment3"_s, u"AFTBFL"_s, u"After Body Fluid Procedure"_s},
            {u"moment4"_s, u"AFTPAT/ENV"_s, u"After Patient Contact / Environment"_s},
            {u"moment5"_s, u"AFTTPS"_s, u"After Touch Patient Surroundings"_s}};
}

// Row order must match TAttributeRow, because attributeFlag maps row numbers to record fields.
std::vector<TTickRow> attributeRows()
{
    return {{u"gloveslistboxitem"_s, u"Gloves"_s, QString()},
            {u"nailslistboxitem"_s, u"Nails"_s, QString()},
            {u"braceletlistboxitem"_s, u"Bracelets"_s, QString()},
            {u"ringslistboxitem"_s, u"Rings"_s, QString()}};
}

// Returns nullptr for any row outside Gloves..Rings, so attributesclick ignores clicks on unknown
// rows.
bool *attributeFlag(TAuditRecord &record, int row)
{
    switch (row) {
    case GlovesRow:
        return &record.GLOVES;
    case NailsRow:
        return &record.NAILS;
    case BraceletsRow:
        return &record.BRACELETS;
    case RingsRow:
        return &record.RINGS;
    default:
        return nullptr;
    }
}

// The memo's lines without a trailing empty line, as a list of lines sees them.
QStringList memoLines(const QString &text)
{
    // Example: "a\r\nb\n" becomes "a\nb\n", splits to ["a","b",""] and drops the last entry to
    // give ["a","b"]; empty text gives an empty list, not one blank line.
    QString normalised = text;
    normalised.replace(u"\r\n"_s, u"\n"_s);
    QStringList lines = normalised.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

Tsingleobservationauditscreen::Tsingleobservationauditscreen(QObject *parent)
    : QObject(parent), FHcplistbox(new SelectionListModel(this)),
      FHcpnumberlistbox(new SelectionListModel(this)),
      FObservationnotelistbox(new SelectionListModel(this)),
      FMoments(new TickListModel(momentRows(), this)),
      FAttributes(new TickListModel(attributeRows(), this))
{
    // The view closes only when the result card reports done, not when the session is saved.
    connect(&FResult, &TSessionResultCard::done, this, [this] { Q_EMIT finished(mrOk); });
}

void Tsingleobservationauditscreen::Init(TAuditObj *AuditObj)
{
    fAuditObj = AuditObj;
    if (fAuditObj)
        fAuditObj->setSingleObservationMode(true);
    FAuditcount = 0;
    // Slot count maps to page (count-1)/ItemsPerPage+1 and item (count-1)%ItemsPerPage+1.
    // FAuditcount ends at the highest slot with any moment ticked, so a gap before it still counts
    // as used.
    for (int count = 1; fAuditObj && count <= MaxObservations; ++count) {
        const TAuditRecord &record =
            fAuditObj->Record((count - 1) / ItemsPerPage + 1, (count - 1) % ItemsPerPage + 1);
        if (record.AnyMoment())
            FAuditcount = count;
    }
    FModalResult = mrNone;
    FSaveError.clear();
    // From here the autosave follows the session's changes until Detach or SetAside.
    FChangeAutosave.Attach(fAuditObj);
}

QString Tsingleobservationauditscreen::pagename() const
{
    // FPageIndex only takes TPage values 0..5, the six entries of PageCaptions.
    return PageCaptions[FPageIndex];
}

bool Tsingleobservationauditscreen::hasProviderTypes() const
{
    if (!fAuditObj)
        return false;
    // Types with an ID of 0 or less are not offered, the same filter AddObservationClick applies.
    for (const auto &type : fAuditObj->HCPTypeList())
        if (type->ID() > 0)
            return true;
    return false;
}

bool Tsingleobservationauditscreen::canAddObservation() const
{
    return FModalResult == mrNone && hasProviderTypes() && !SessionFull();
}

QString Tsingleobservationauditscreen::sessionMessage() const
{
    // A failed save outranks the other messages until a later close succeeds.
    if (!FSaveError.isEmpty())
        return FSaveError;
    if (!fAuditObj)
        return QString();
    if (!hasProviderTypes())
        return u"No provider types are set up in the configuration, so no observation can be "
               u"added. Synchronise the device to receive them."_s;
    if (SessionFull())
        return u"The session is full: it holds "_s + QString::number(MaxObservations) +
               u" observations. Close the session to save it."_s;
    return QString();
}

QString Tsingleobservationauditscreen::observedProvider() const
{
    // HCP is a position in HCPTypeList; 0 means no provider chosen, and out-of-range positions
    // give an empty caption.
    if (!fAuditObj || AuditRecord.HCP <= 0 ||
        AuditRecord.HCP >= static_cast<qint32>(fAuditObj->HCPTypeList().size()))
        return QString();
    QString text = fAuditObj->HCPTypeList()[static_cast<size_t>(AuditRecord.HCP)]->HCPName();
    // HCPLetter 66 appends " B", so a type named "Nurse" shows "Nurse B".
    if (AuditRecord.HCPLetter > 0)
        text += u' ' + QString(QChar(AuditRecord.HCPLetter));
    return text;
}

QString Tsingleobservationauditscreen::attributesSummary() const
{
    QStringList ticked;
    for (int row = 0; row < FAttributes->count(); ++row)
        if (FAttributes->IsChecked(row))
            ticked << FAttributes->Caption(row);
    return ticked.join(u", "_s);
}

void Tsingleobservationauditscreen::setMemo1Text(const QString &text)
{
    if (text == FMemo1Text)
        return;
    FMemo1Text = text;
    Q_EMIT memo1TextChanged();
}

int Tsingleobservationauditscreen::notesPanelHeight() const
{
    // The expanded panel is a third of the window: at the default height of 740 it is 246 pixels.
    return FNotesPanelExpanded ? FWindowHeight / 3 : CollapsedNotesPanelHeight;
}

QString Tsingleobservationauditscreen::button1StyleName() const
{
    return FNotesPanelExpanded ? u"arrowdowntoolbutton"_s : u"arrowuptoolbutton"_s;
}

// ---- pages ----

void Tsingleobservationauditscreen::showPage(TPage page)
{
    FPageIndex = page;
    singleobservationtabcontrollerChange();
}

void Tsingleobservationauditscreen::singleobservationtabcontrollerChange()
{
    updateHeaderButtons();
    Q_EMIT pageChanged();
}

void Tsingleobservationauditscreen::updateHeaderButtons()
{
    // Back appears on every page after Session; Save only on the observation page.
    FBackbuttonVisible = FPageIndex > Session;
    FSavebuttonVisible = FPageIndex == Observation;
}

void Tsingleobservationauditscreen::FormShow()
{
    updateHeaderButtons();
    // Each showing starts with the notes panel collapsed.
    FNotesPanelExpanded = false;
    Q_EMIT notesPanelChanged();
    showPage(Session);

    const TFacilityObj *facility = fAuditObj ? fAuditObj->GetCurrentFacility() : nullptr;
    FFacilityName = facility ? facility->Name() : u"n/a"_s;
    FAuditorName = fAuditObj ? fAuditObj->GetAuditorName(fAuditObj->Auditor()) : QString();
    const TPCAObj *unit =
        facility ? facility->GetPCAByIndex(fAuditObj->PatientCareArea()) : nullptr;
    FUnitName = unit ? unit->Name() : QString();
    updateSessionInfo();

    FLabels = fAuditObj ? fAuditObj->CustomLabels() : TCustomLabels();
    Q_EMIT labelsChanged();
    // Moments 1..5 fill rows 0..4; without an audit object all are hidden.
    for (int moment = 1; moment <= 5; ++moment)
        FMoments->SetShown(moment - 1, fAuditObj && fAuditObj->IsMomentVisible(moment));

    std::vector<TSelectionRow> notes;
    if (fAuditObj) {
        int position = 0;
        // Notes are numbered by their position in the list, kept as the row's tag.
        for (const auto &note : fAuditObj->ObservationNotesList())
            notes.push_back({note->Note(), QString(), position++});
    }
    FObservationnotelistbox->SetRows(std::move(notes));
}

void Tsingleobservationauditscreen::FormResize(int width, int height)
{
    Q_UNUSED(width)
    if (height <= 0 || height == FWindowHeight)
        return;
    FWindowHeight = height;
    Q_EMIT notesPanelChanged();
}

void Tsingleobservationauditscreen::updateSessionInfo()
{
    FSessionName = fAuditObj ? fAuditObj->ShownSessionName() : QString();
    const qint32 completed = fAuditObj ? fAuditObj->CompletedObservations() : 0;
    FCompletedText = QString::number(completed);
    const TPCAObj *area = fAuditObj ? fAuditObj->FindPCAObjByIndex(fAuditObj->Facility(),
                                                                   fAuditObj->PatientCareArea())
                                    : nullptr;
    // Counts this session's observations on top of the area's: observed 12, completed 3 and goal
    // 40 give "15 of 40".
    FTargetText = area ? QString::number(area->Observed() + completed) + u" of "_s +
                             QString::number(area->Goal())
                       : u"n/a"_s;
    Q_EMIT sessionInfoChanged();
}

void Tsingleobservationauditscreen::backbuttonClick()
{
    // The comment page returns to the observation page, not to the attributes page at index 4;
    // other pages step back one.
    if (FPageIndex == observationcommenttab)
        showPage(Observation);
    else if (FPageIndex > Session)
        showPage(static_cast<TPage>(FPageIndex - 1));
}

// ---- adding an observation ----

void Tsingleobservationauditscreen::AddObservationClick()
{
    if (!canAddObservation())
        return;
    showPage(HCPType);
    // Overwritten when the observation is added, which sets the time of saving.
    AuditRecord.LastModified = Now();
    std::vector<TSelectionRow> rows;
    const auto &types = fAuditObj->HCPTypeList();
    // The tag is the type's position in HCPTypeList, not its ID.
    for (size_t position = 0; position < types.size(); ++position)
        if (types[position]->ID() > 0)
            rows.push_back({types[position]->HCPName(), QString::number(types[position]->ID()),
                            static_cast<int>(position)});
    FHcplistbox->SetRows(std::move(rows));
}

void Tsingleobservationauditscreen::HCPSelected(int row)
{
    const TSelectionRow *selected = FHcplistbox->Row(row);
    if (!selected)
        return;
    // The record holds the type's position in HCPTypeList, as every reader of records expects.
    AuditRecord.HCP = selected->Tag;
    showPage(HCPNumber);
    std::vector<TSelectionRow> letters;
    // Tag 0 gives "A" and tag 25 gives "Z"; the second column repeats the chosen type's name.
    for (int tag = 0; tag < LetterCount; ++tag)
        letters.push_back({QString(QChar(u'A' + tag)), selected->Caption, tag});
    FHcpnumberlistbox->SetRows(std::move(letters));
    Q_EMIT observationChanged();
}

void Tsingleobservationauditscreen::HCPNumberSelected(int row)
{
    const TSelectionRow *selected = FHcpnumberlistbox->Row(row);
    if (!selected)
        return;
    // The letter's character code ("A" = 65), as the hand-hygiene window stores it.
    AuditRecord.HCPLetter = selected->Caption.at(0).unicode();
    showPage(Observation);
    Q_EMIT observationChanged();
}

void Tsingleobservationauditscreen::ToggleMomentCheckAccessory(int moment)
{
    bool *flag = AuditRecord.MomentFlag(moment);
    // Hidden moments and numbers MomentFlag does not know are ignored.
    if (!flag || !FMoments->IsShown(moment - 1))
        return;
    *flag = !*flag;
    showObservation();
}

void Tsingleobservationauditscreen::rublistitemClick()
{
    // Clicking rub or wash only ticks it; both can be ticked together, and only MissedClick clears
    // them.
    if (AuditRecord.RUB)
        return;
    AuditRecord.RUB = true;
    showObservation();
}

void Tsingleobservationauditscreen::washlistitemClick()
{
    if (AuditRecord.WASH)
        return;
    AuditRecord.WASH = true;
    showObservation();
}

void Tsingleobservationauditscreen::MissedClick()
{
    AuditRecord.RUB = false;
    AuditRecord.WASH = false;
    showObservation();
}

void Tsingleobservationauditscreen::attributeslistitemClick()
{
    showPage(attributestab);
}

void Tsingleobservationauditscreen::attributesclick(int row)
{
    bool *flag = attributeFlag(AuditRecord, row);
    if (!flag)
        return;
    *flag = !*flag;
    showObservation();
}

void Tsingleobservationauditscreen::observationcommentlistboxitemClick()
{
    showPage(observationcommenttab);
}

void Tsingleobservationauditscreen::observationnotelistboxItemClick(int row)
{
    const TSelectionRow *note = FObservationnotelistbox->Row(row);
    if (!note)
        return;
    // The chosen note is added as a new last line of the comment.
    QStringList lines = memoLines(FMemo1Text);
    lines << note->Caption;
    setMemo1Text(lines.join(u'\n'));
}

void Tsingleobservationauditscreen::Button1Click()
{
    FNotesPanelExpanded = !FNotesPanelExpanded;
    Q_EMIT notesPanelChanged();
}

void Tsingleobservationauditscreen::showObservation()
{
    for (int moment = 1; moment <= 5; ++moment)
        FMoments->SetChecked(moment - 1, AuditRecord.Moment(moment));
    for (int row = GlovesRow; row <= RingsRow; ++row)
        FAttributes->SetChecked(row, *attributeFlag(AuditRecord, row));
    Q_EMIT observationChanged();
}

void Tsingleobservationauditscreen::savebuttonClick()
{
    // Works only from the observation page; the page returns to Session, the record is added, the
    // form cleared and the counts refreshed, in that order.
    if (FPageIndex != Observation)
        return;
    showPage(Session);
    addObservation();
    resetObservationForm();
    updateSessionInfo();
}

bool Tsingleobservationauditscreen::addObservation()
{
    // A full session takes no more, so FAuditcount never passes MaxObservations.
    if (!fAuditObj || SessionFull())
        return false;
    // The working record holds the provider, the ticks and nothing else; the stored record gets
    // the comment and the time of saving.
    TAuditRecord record = AuditRecord;
    // Notes keep their lines separated by CR LF.
    record.Notes = memoLines(FMemo1Text).join(u"\r\n"_s);
    record.LastModified = Now();
    // Stored in the slot after the last used one; the counter moves on only if the audit object
    // accepts it.
    if (!fAuditObj->AddSingleObservation(record, FAuditcount + 1))
        return false;
    ++FAuditcount;
    return true;
}

void Tsingleobservationauditscreen::resetObservationForm()
{
    // A fresh record clears the provider, letter and every tick.
    AuditRecord = TAuditRecord();
    setMemo1Text(QString());
    showObservation();
}

// ---- closing ----

void Tsingleobservationauditscreen::CloseSessionClick()
{
    if (!fAuditObj || FModalResult != mrNone)
        return;
    // The session list stays disabled while the save runs.
    FSessionListEnabled = false;
    Q_EMIT sessionListEnabledChanged();
    const bool saved = fAuditObj->SaveFinishedAudit(false);
    FSessionListEnabled = true;
    Q_EMIT sessionListEnabledChanged();
    if (!saved) {
        // Nothing is completed: the main window would clear the session it could not save. The
        // autosave on disk keeps everything added so far.
        fAuditObj->SaveAutosave();
        FSaveError = u"The session could not be saved. Its observations are kept: make room on "
                     u"the device and close the session again."_s;
        Q_EMIT sessionInfoChanged();
        return;
    }
    FSaveError.clear();
    FChangeAutosave.Detach();
    FModalResult = mrOk;
    Q_EMIT sessionInfoChanged();
    // Taken before the main window completes the audit, which clears the session.
    FResult.Show(*fAuditObj, false);
    Q_EMIT fOnCompletedAudit(this);
}

bool Tsingleobservationauditscreen::FormCloseQuery()
{
    // Once the session is closed, closing is allowed and the result card finishes later.
    if (FModalResult != mrNone) {
        FResult.DoneLater();
        return true;
    }
    // Observations added so far would be lost, so the close is refused.
    if (FAuditcount > 0) {
        Q_EMIT closeRefused();
        return false;
    }
    // Nothing was added, so the autosave is set aside and the window ends with mrCancel.
    FChangeAutosave.SetAside();
    FModalResult = mrCancel;
    Q_EMIT finished(FModalResult);
    return true;
}
