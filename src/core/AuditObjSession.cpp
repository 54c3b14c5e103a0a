// The observation records of the session, their setters and queries, the transaction register and
// the session name.
#include "AuditObj.h"

#include "ConfigFile.h"
#include "SessionFiles.h"
#include "Utils.h"

using namespace Qt::StringLiterals;

namespace {
// Keeps the session's grid of observations and every change made to it. Setters reach a record
// through logChange, which checks the item on the active page, appends a transaction and only then
// hands back the record to change and stamp. Readers get an empty record for any slot outside the
// grid, and writers get a throwaway one, so out-of-range calls change nothing. Session names join
// the auditor ID, the session date and time and an instance number, and freeInstance picks the
// first instance not yet in the Audit Headers index.
QString twoDigits(int value)
{
    return PadLeft(QString::number(value), 2, u'0');
}
} // namespace

bool TAuditObj::IsValidSlot(qint32 Page, qint32 Item)
{
    return Page >= 1 && Page <= AuditPages && Item >= 1 && Item <= ItemsPerPage;
}

TAuditRecord &TAuditObj::record(qint32 Page, qint32 Item)
{
    if (!IsValidSlot(Page, Item)) {
        // A slot outside the grid gets a freshly cleared scratch record, so writes to it are lost
        // and never reach the grid.
        FDiscard = TAuditRecord{};
        return FDiscard;
    }
    return fAuditArray[Page - 1][Item - 1];
}

const TAuditRecord &TAuditObj::Record(qint32 Page, qint32 Item) const
{
    // One shared empty record answers every invalid slot, so const readers see default values.
    static const TAuditRecord empty;
    return IsValidSlot(Page, Item) ? fAuditArray[Page - 1][Item - 1] : empty;
}

TAuditRecord &TAuditObj::activeRecord(qint32 Item)
{
    return record(FActivePage, Item);
}

const TAuditRecord &TAuditObj::activeRecord(qint32 Item) const
{
    return Record(FActivePage, Item);
}

void TAuditObj::stamp(TAuditRecord &rec) const
{
    rec.LastModified = Now();
}

TAuditRecord *TAuditObj::logChange(qint32 Item, TAuditAction action, const QString &setting)
{
    // Null for an invalid slot, so the setters skip both the log entry and the change.
    if (!IsValidSlot(FActivePage, Item))
        return nullptr;
    AddTransaction(Item, FActivePage, action, setting);
    return &activeRecord(Item);
}

void TAuditObj::AddTransaction(qint32 Item, qint32 Page, TAuditAction AuditAction,
                               const QString &Value)
{
    FTransactions.push_back(TAuditTransactionObj{AuditAction, Item, Page, Value, Now()});
    // The handler only arms a timer: the setter that logged this changes its record before the
    // autosave runs.
    if (AuditAction != aaSaveAudit && FChangeHandler)
        FChangeHandler();
}

// ---- provider ----

void TAuditObj::SetHCP(qint32 Item, qint32 Setting)
{
    if (TAuditRecord *rec = logChange(Item, aaHCP, QString::number(Setting))) {
        rec->HCP = Setting;
        stamp(*rec);
    }
}

qint32 TAuditObj::GetHCP(qint32 Item) const
{
    return activeRecord(Item).HCP;
}

qint32 TAuditObj::GetHCPType(qint32 Page, qint32 Item) const
{
    if (!FSingleObservationMode && IsValidSlot(Page, Item))
        return Record(Page, GroupHeadItem(Item)).HCP;
    return Record(Page, Item).HCP;
}

void TAuditObj::SetHCPLetter(qint32 Item, qint32 Setting)
{
    // Letter, note and scratch-pad changes leave LastModified as it was, unlike the other setters.
    if (TAuditRecord *rec = logChange(Item, aaLetter, QString::number(Setting)))
        rec->HCPLetter = Setting;
}

qint32 TAuditObj::GetHCPLetter(qint32 Item) const
{
    return activeRecord(Item).HCPLetter;
}

qint32 TAuditObj::GetHCPLetter(qint32 Page, qint32 Item) const
{
    return Record(Page, Item).HCPLetter;
}

// ---- moments ----

void TAuditObj::SetMomentState(qint32 Item, qint32 Moment, bool State)
{
    if (!IsValidSlot(FActivePage, Item))
        return;
    TAuditRecord &rec = activeRecord(Item);
    if (bool *flag = rec.MomentFlag(Moment)) {
        // Moment actions follow each other from aaBEFPAT, so moment 3 logs aaBEFPAT + 2; when
        // MomentFlag gives null nothing is logged or set.
        AddTransaction(Item, FActivePage, static_cast<TAuditAction>(aaBEFPAT + Moment - 1),
                       BoolToDigit(State));
        *flag = State;
    }
    stamp(rec);
}

bool TAuditObj::GetMomentState(qint32 Item, qint32 Moment) const
{
    return activeRecord(Item).Moment(Moment);
}

bool TAuditObj::MomentSelected(qint32 Item) const
{
    return activeRecord(Item).AnyMoment();
}

bool TAuditObj::IsTimerMomentSelected(qint32 Item) const
{
    const TAuditRecord &rec = activeRecord(Item);
    return rec.BEFPAT || rec.AFTPAT;
}

// ---- rub, wash, missed ----

void TAuditObj::SetWashState(qint32 Item, TWashType WashType, bool State)
{
    switch (WashType) {
    case wtRub:
        if (TAuditRecord *rec = logChange(Item, aaRub, BoolToDigit(State))) {
            rec->RUB = State;
            stamp(*rec);
        }
        break;
    case wtWash:
        if (TAuditRecord *rec = logChange(Item, aaWash, BoolToDigit(State))) {
            rec->WASH = State;
            stamp(*rec);
        }
        break;
    case wtMissed:
        // Missed clears both flags and logs two entries, wash then rub, each with value 0.
        if (TAuditRecord *rec = logChange(Item, aaWash, u"0"_s)) {
            AddTransaction(Item, FActivePage, aaRub, u"0"_s);
            rec->WASH = false;
            rec->RUB = false;
            stamp(*rec);
        }
        break;
    }
}

bool TAuditObj::GetWashState(qint32 Item, TWashType WashType) const
{
    const TAuditRecord &rec = activeRecord(Item);
    switch (WashType) {
    case wtMissed:
        // The three states exclude each other, so with both RUB and WASH set none of them reports
        // true.
        return !rec.RUB && !rec.WASH;
    case wtRub:
        return rec.RUB && !rec.WASH;
    case wtWash:
        return rec.WASH && !rec.RUB;
    }
    return false;
}

bool TAuditObj::IsMissed(qint32 Item) const
{
    const TAuditRecord &rec = activeRecord(Item);
    return !rec.RUB && !rec.WASH;
}

// ---- attributes ----

void TAuditObj::SetGloveState(qint32 Item, bool State)
{
    if (TAuditRecord *rec = logChange(Item, aaGloves, BoolToDigit(State))) {
        rec->GLOVES = State;
        stamp(*rec);
    }
}

void TAuditObj::SetBraceletState(qint32 Item, bool State)
{
    if (TAuditRecord *rec = logChange(Item, aaBracelets, BoolToDigit(State))) {
        rec->BRACELETS = State;
        stamp(*rec);
    }
}

void TAuditObj::SetRingState(qint32 Item, bool State)
{
    if (TAuditRecord *rec = logChange(Item, aaRings, BoolToDigit(State))) {
        rec->RINGS = State;
        stamp(*rec);
    }
}

void TAuditObj::SetNailsState(qint32 Item, bool State)
{
    if (TAuditRecord *rec = logChange(Item, aaNails, BoolToDigit(State))) {
        rec->NAILS = State;
        stamp(*rec);
    }
}

bool TAuditObj::GloveSelected(qint32 Item) const
{
    return activeRecord(Item).GLOVES;
}

bool TAuditObj::BraceletSelected(qint32 Item) const
{
    return activeRecord(Item).BRACELETS;
}

bool TAuditObj::RingSelected(qint32 Item) const
{
    return activeRecord(Item).RINGS;
}

bool TAuditObj::NailSelected(qint32 Item) const
{
    return activeRecord(Item).NAILS;
}

bool TAuditObj::AnyAttributeSelected(qint32 Item) const
{
    const TAuditRecord &rec = activeRecord(Item);
    return rec.GLOVES || rec.RINGS || rec.BRACELETS || rec.NAILS;
}

// ---- notes and scratch pad ----

void TAuditObj::SetNote(qint32 Item, const QString &Note)
{
    if (TAuditRecord *rec = logChange(Item, aaNote, Note))
        rec->Notes = Note;
}

QString TAuditObj::GetNotes(qint32 Item) const
{
    return activeRecord(Item).Notes;
}

QString TAuditObj::GetNotes(qint32 Page, qint32 Item) const
{
    return Record(Page, Item).Notes;
}

bool TAuditObj::HasNotes(qint32 Item) const
{
    return !activeRecord(Item).Notes.isEmpty();
}

TNoteState TAuditObj::GetNoteState(qint32 Item) const
{
    const TAuditRecord &rec = activeRecord(Item);
    if (rec.HCP == 0)
        return nsDisabled;
    return rec.Notes.isEmpty() ? nsNone : nsAssigned;
}

void TAuditObj::SetScratchPadNote(qint32 Item, const QString &ScratchPadNote)
{
    if (TAuditRecord *rec = logChange(Item, aaScratchpad, ScratchPadNote))
        rec->ScratchPad = ScratchPadNote;
}

QString TAuditObj::GetScratchPadNote(qint32 Item) const
{
    return activeRecord(Item).ScratchPad;
}

QString TAuditObj::GetScratchPadNote(qint32 Page, qint32 Item) const
{
    return Record(Page, Item).ScratchPad;
}

// ---- whole records and pages ----

void TAuditObj::ResetObservation(qint32 Item)
{
    if (TAuditRecord *rec = logChange(Item, aaStartAudit, u"0"_s)) {
        *rec = TAuditRecord{};
        stamp(*rec);
    }
}

bool TAuditObj::GetCommitState(qint32 Item) const
{
    Q_UNUSED(Item);
    return true;
}

bool TAuditObj::DataOnPage(qint32 Page) const
{
    for (qint32 item = 1; item <= ItemsPerPage; ++item)
        if (Record(Page, item).AnyMoment())
            return true;
    return false;
}

qint32 TAuditObj::CompletedObservations() const
{
    // Counts records with at least one moment over the whole grid, whatever their page or
    // provider.
    qint32 count = 0;
    for (const auto &page : fAuditArray)
        for (const TAuditRecord &rec : page)
            if (rec.AnyMoment())
                ++count;
    return count;
}

bool TAuditObj::AddSingleObservation(const TAuditRecord &ARecord, qint32 Count)
{
    if (Count < 1 || Count > MaxObservations)
        return false;
    // Count is 1-based over the whole grid and is split by ItemsPerPage into page and item, so
    // Count = ItemsPerPage + 1 lands in the first item of the second page; no transaction is
    // logged and the given record's LastModified is kept.
    fAuditArray[(Count - 1) / ItemsPerPage][(Count - 1) % ItemsPerPage] = ARecord;
    if (FChangeHandler)
        FChangeHandler();
    return true;
}

// ---- identity ----

void TAuditObj::setComment(const QString &value)
{
    // Logged with item 0, as the comment belongs to the session and not to one observation.
    AddTransaction(0, FActivePage, aaComment, value);
    FComment = value;
}

QString TAuditObj::SessionName() const
{
    return generatedName(FInstance);
}

QString TAuditObj::generatedName(qint32 instance) const
{
    const QDateTime date = FloatToDateTime(FDate);
    const QDateTime time = FloatToDateTime(FTime);
    // An unreadable date or time gives a fixed name that has no instance number.
    if (!date.isValid() || !time.isValid())
        return u"Default Session Name"_s;
    const TObserverObj *auditor = GetAuditorByIndex(FAuditor);
    const QDate day = date.date();
    const QTime clock = time.time();
    // H, the auditor ID padded to four digits, a dash, the two-digit year, the month as a letter
    // from A, then the two-digit day, hour, minute and second, a dash and the instance; e.g.
    // auditor 7 gives H0007, month 3 gives C and hour 9 gives 09, and with no auditor chosen the
    // ID is 0.
    return u'H' + PadLeft(QString::number(auditor ? auditor->ID() : 0), 4, u'0') + u'-' +
           twoDigits(day.year() % 100) + QChar(u'A' + day.month() - 1) + twoDigits(day.day()) +
           twoDigits(clock.hour()) + twoDigits(clock.minute()) + twoDigits(clock.second()) + u'-' +
           QString::number(instance);
}

void TAuditObj::setSessionName(const QString &value)
{
    // An empty value falls back to the generated name for the current instance.
    FSessionName = value.isEmpty() ? SessionName() : value;
}

qint32 TAuditObj::freeInstance() const
{
    // Beyond any number of audits started within one second; a name without an instance number
    // (a date that cannot be named) ends the search at once.
    constexpr qint32 LastInstance = 9999;
    // The index is read once, and every candidate name is checked against that copy.
    const IniDocument index = ConfigFile::ReadSections({u"Audit Headers"_s});
    qint32 instance = 0;
    while (instance < LastInstance && SessionNameInUse(generatedName(instance), index) &&
           generatedName(instance + 1) != generatedName(instance))
        ++instance;
    return instance;
}

QString TAuditObj::UniqueSessionName() const
{
    return generatedName(freeInstance());
}

void TAuditObj::NameSessionUniquely()
{
    // The instance is stored so that later SessionName calls give the same name.
    FInstance = freeInstance();
    FSessionName = generatedName(FInstance);
}

QString TAuditObj::ShownSessionName() const
{
    // A stored name wins; otherwise the generated one is shown without being stored.
    return FSessionName.isEmpty() ? SessionName() : FSessionName;
}
