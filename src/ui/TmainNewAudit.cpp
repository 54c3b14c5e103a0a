// The new-audit drawer: the audit type, date and time, facility, unit and auditor of the next
// audit, and the start of the audit.
#include "Tmain.h"

#include "ConfigFile.h"
#include "Constants.h"
#include "CustomAuditList.h"
#include "TmainTexts.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace {
const QString HandHygieneAuditName = u"Hand Hygiene"_s;

// The date part of a date-time value: whole days since 1899-12-30.
TDateTime DateValue(const QDate &date)
{
    return static_cast<TDateTime>(QDate(1899, 12, 30).daysTo(date));
}

// The time part of a date-time value: the fraction of the day.
TDateTime TimeValue(const QTime &time)
{
    return time.msecsSinceStartOfDay() / (SecondsPerDay * 1000.0);
}

// The editors show whole seconds.
QTime WholeSeconds(const QTime &time)
{
    return QTime(time.hour(), time.minute(), time.second());
}
} // namespace

QString Tmain::dateEdit1Text() const
{
    return QLocale::c().toString(FDateEdit1, u"ddd MMM dd, yyyy"_s);
}

QString Tmain::timeEdit1Text() const
{
    return QLocale::c().toString(FTimeEdit1, u"hh:mm AP"_s);
}

bool Tmain::isFutureDate(int year, int month, int day) const
{
    return QDate(year, month, day) > CurrentDateTime().date();
}

void Tmain::setNewaudittab(const QString &page)
{
    if (FNewaudittab == page)
        return;
    FNewaudittab = page;
    Q_EMIT newaudittabChanged();
}

void Tmain::ShowSessionName()
{
    FSessionitemDetail = fAuditObj->UniqueSessionName();
    Q_EMIT newAuditRowsChanged();
}

void Tmain::newAuditPopupShown()
{
    // The editors start at the current moment, and the audit object takes their values as it
    // takes every change of them.
    const QDateTime now = CurrentDateTime();
    FDateEdit1 = now.date();
    FTimeEdit1 = WholeSeconds(now.time());
    Q_EMIT dateTimeEditsChanged();
    fAuditObj->setDate(DateValue(FDateEdit1));
    fAuditObj->setTime(TimeValue(FTimeEdit1));
    setNewaudittab(NewAuditStartTab);
    LoadFacilities();
    LoadPatientCareAreas();
    LoadAuditors();
    // After the auditors: loading them finds the signed-in auditor, whose ID the name carries.
    ShowSessionName();
}

void Tmain::LoadFacilities()
{
    FFacilitylist.Clear();
    const auto &facilities = fAuditObj->FacilityList();
    if (facilities.empty()) {
        FFacilityitemDetail = u"Select a Facility"_s;
        FFacilityitemTag = -1;
    } else {
        // Taken first: a negative index reads as the first facility, which then carries the mark.
        FFacilityitemDetail = fAuditObj->GetFacilityName();
        for (size_t i = 0; i < facilities.size(); ++i) {
            const int index = static_cast<int>(i);
            FFacilitylist.Add(facilities[i]->Name(), index, index == fAuditObj->Facility());
        }
    }
    Q_EMIT newAuditRowsChanged();
}

void Tmain::LoadPatientCareAreas()
{
    FPcaselectlist.Clear();
    const TFacilityObj *facility =
        fAuditObj->Facility() >= 0 ? fAuditObj->GetCurrentFacility() : nullptr;
    if (facility && facility->PCACount() > 0) {
        for (int i = 0; i < facility->PCACount(); ++i)
            FPcaselectlist.Add(facility->GetPCAByIndex(i)->Name(), i,
                               i == fAuditObj->PatientCareArea());
        FPcaitemDetail = fAuditObj->GetPatientCareAreaName();
    } else {
        FPcaitemDetail = u"(none)"_s;
    }
    Q_EMIT newAuditRowsChanged();
}

void Tmain::LoadAuditors()
{
    const TObserverObj *current = fAuditObj->GetCurrentAuditor(FLoginusername);
    FAuditorselectlist.Clear();
    if (!current || current->AuditForOthers()) {
        FAuditoritemOpensList = true;
        const auto &auditors = fAuditObj->ObserverList();
        for (size_t i = 0; i < auditors.size(); ++i) {
            const int index = static_cast<int>(i);
            FAuditorselectlist.Add(auditors[i]->Name(), index, index == fAuditObj->Auditor());
        }
        if (const TChoiceListModel::Item *chosen =
                FAuditorselectlist.At(FAuditorselectlist.CheckedRow()))
            FAuditoritemDetail = chosen->Text;
    } else {
        // The auditor is fixed to the signed-in auditor.
        FAuditoritemOpensList = false;
        FAuditoritemDetail = current->Name();
    }
    Q_EMIT newAuditRowsChanged();
}

void Tmain::LoadAuditTypes()
{
    FAudittypelist.Clear();
    const QList<IniDocument::Entry> customAudits =
        ConfigFile::ReadSections({u"Custom Audits"_s}).Entries(u"Custom Audits"_s);
    if (customAudits.isEmpty())
        return;
    FAudittypelist.Add(HandHygieneAuditName, 0, fAuditType == 0);
    for (const IniDocument::Entry &entry : customAudits) {
        // A number that does not parse gives 0.
        const int number = entry.Key.trimmed().toInt();
        FAudittypelist.Add(entry.Value, number, number == fAuditType);
    }
}

void Tmain::pcabackClick()
{
    if (FNewaudittab == NewAuditStartTab)
        Q_EMIT closeDrawer(NewAuditDrawer);
    else
        setNewaudittab(NewAuditStartTab);
}

void Tmain::audittypeitemClick()
{
    setNewaudittab(AuditTypeTab);
    LoadAuditTypes();
}

void Tmain::facilityitemClick()
{
    setNewaudittab(FacilityTab);
    ShowSessionName();
}

void Tmain::pcaitemClick()
{
    setNewaudittab(PcaTab);
    ShowSessionName();
}

void Tmain::auditoritemClick()
{
    if (!FAuditoritemOpensList)
        return;
    setNewaudittab(AuditorTab);
    ShowSessionName();
}

void Tmain::facilityClick(int row)
{
    const TChoiceListModel::Item *item = FFacilitylist.At(row);
    if (!item)
        return;
    FFacilitylist.CheckOnly(row);
    FFacilityitemTag = item->Tag;
    fAuditObj->setFacility(item->Tag);
    FFacilityitemDetail = item->Text;
    // The unit index stays as it was: the new facility's list marks the same position.
    LoadPatientCareAreas();
    setNewaudittab(NewAuditStartTab);
}

void Tmain::pcaClick(int row)
{
    const TChoiceListModel::Item *item = FPcaselectlist.At(row);
    if (!item)
        return;
    FPcaselectlist.CheckOnly(row);
    FPcaitemTag = item->Tag;
    fAuditObj->setPatientCareArea(item->Tag);
    FPcaitemDetail = item->Text;
    Q_EMIT newAuditRowsChanged();
    setNewaudittab(NewAuditStartTab);
}

void Tmain::observerClick(int row)
{
    const TChoiceListModel::Item *item = FAuditorselectlist.At(row);
    if (!item)
        return;
    FAuditorselectlist.CheckOnly(row);
    FAuditoritemTag = item->Tag;
    fAuditObj->setAuditor(item->Tag);
    FAuditoritemDetail = item->Text;
    setNewaudittab(NewAuditStartTab);
    ShowSessionName();
}

void Tmain::AuditTypeClick(int row)
{
    const TChoiceListModel::Item *item = FAudittypelist.At(row);
    if (!item)
        return;
    FAudittypelist.CheckOnly(row);
    FAudittypeitemDetail = item->Text;
    fAuditType = item->Tag;
    Q_EMIT newAuditRowsChanged();
}

void Tmain::DateEdit1Change(int year, int month, int day)
{
    const QDate date(year, month, day);
    if (!date.isValid())
        return;
    const QDateTime now = CurrentDateTime();
    if (date > now.date()) {
        // No audit is dated in the future: the editors go back to the current moment.
        FDateEdit1 = now.date();
        FTimeEdit1 = WholeSeconds(now.time());
        fAuditObj->setTime(TimeValue(FTimeEdit1));
    } else {
        FDateEdit1 = date;
    }
    Q_EMIT dateTimeEditsChanged();
    fAuditObj->setDate(DateValue(FDateEdit1));
    ShowSessionName();
}

void Tmain::TimeEdit1Change(int hour, int minute, int second)
{
    const QTime time(hour, minute, second);
    if (!time.isValid())
        return;
    FTimeEdit1 = time;
    Q_EMIT dateTimeEditsChanged();
    fAuditObj->setTime(TimeValue(FTimeEdit1));
    ShowSessionName();
}

std::pair<TDateTime, TDateTime> Tmain::StartDateTime() const
{
    const QDateTime now = CurrentDateTime();
    if (QDateTime(FDateEdit1, FTimeEdit1) > now)
        return {DateValue(now.date()), TimeValue(now.time())};
    return {DateValue(FDateEdit1), TimeValue(FTimeEdit1)};
}

void Tmain::startAuditClick()
{
    Q_EMIT closeDrawer(NewAuditDrawer);
    if (fAuditObj->Auditor() < 0 && FAuditoritemTag >= 0)
        fAuditObj->setAuditor(FAuditoritemTag);
    if (fAuditObj->Auditor() < 0) {
        ShowMessage(u"Select an auditor, before starting the audit."_s);
        return;
    }
    if (fAuditType == 0)
        StartHandHygieneAudit();
    else
        StartCustomAudit();
}

void Tmain::StartHandHygieneAudit()
{
    // The choices are saved first: the reload inside ClearAll reads the auditor back from the
    // configuration. The choice is put back as well, in case the configuration could not be
    // written.
    const qint32 auditor = fAuditObj->Auditor();
    SaveSettings();
    fAuditObj->ClearAll(true);
    fAuditObj->setAuditor(auditor);
    // The name is the one the drawer shows: the session's auditor, the editors' date and time
    // (even when the start moves to now), and an instance number no other session has.
    fAuditObj->setDate(DateValue(FDateEdit1));
    fAuditObj->setTime(TimeValue(FTimeEdit1));
    fAuditObj->NameSessionUniquely();
    const QString name = fAuditObj->StoredSessionName();
    FSessionitemDetail = name;
    Q_EMIT newAuditRowsChanged();
    const auto [date, time] = StartDateTime();
    fAuditObj->setDate(date);
    fAuditObj->setTime(time);
    fAuditObj->setMomentMethod(MomentMethodFromOrdinal(ConfigFile::ReadAuditMomentMethod()));
    fAuditObj->setAutoStopDuration(ConfigFile::ReadAutoStopTimer());
    fAuditObj->setStartTime(Now());
    fPhoneAuditCompleted = false;
    if (fAuditObj->Account().AuditDeviceType == dtPhone) {
        AddLog(u"New Phone Audit "_s + name + u" Started"_s);
        fAuditObj->setSingleObservationMode(true);
        FStartedAuditWindow = awPhone;
        OpenPhoneAuditWindow();
    } else {
        AddLog(u"New Tablet Audit "_s + name + u" Started"_s);
        FLastVisiblePage = ConfigFile::ReadPages();
        FStartedAuditWindow = awTablet;
        OpenTabletAuditWindow();
    }
}

void Tmain::StartCustomAudit()
{
    auto custom = std::make_unique<TCustomAuditObj>();
    const auto [date, time] = StartDateTime();
    custom->setDate(date);
    custom->setTime(time);
    custom->setStartTime(Now());
    // The facility, unit and auditor the rows show; a fixed auditor is the signed-in auditor.
    custom->setFacility(fAuditObj->Facility());
    custom->setArea(fAuditObj->PatientCareArea());
    custom->setAuditor(fAuditObj->Auditor());
    ShowSessionName();
    custom->setSessionName(FSessionitemDetail);
    TCustomAuditsScreen::NamePlace(*custom, *fAuditObj);
    QString error;
    if (!custom->setCustomAuditID(fAuditType, &error)) {
        ShowMessage(error);
        return;
    }
    fCustomAuditObj = std::move(custom);
    FStartedAuditWindow = awCustom;
    OpenCustomAuditWindow();
}

void Tmain::CompletePhoneAudit()
{
    RefreshAuditsToSync();
    AddLog(u"New Phone Audit "_s + fAuditObj->StoredSessionName() + u" completed."_s);
    fPhoneAuditCompleted = true;
    SaveSettings();
    fAuditObj->ClearAll(true);
}

void Tmain::PhoneAuditClosed(int ModalResult)
{
    // The completion event has already logged the session (and cleared it); the close after it
    // must not log a second, nameless line.
    if (ModalResult == 1 && !fPhoneAuditCompleted) {
        RefreshAuditsToSync();
        AddLog(u"New Phone Audit "_s + fAuditObj->StoredSessionName() + u" completed."_s);
    }
    fPhoneAuditCompleted = false;
    SaveSettings();
    fAuditObj->ClearAll(true);
}

void Tmain::TabletAuditClosed(int ModalResult)
{
    if (ModalResult != 1)
        return;
    RefreshAuditsToSync();
    AddLog(u"New Tablet Audit "_s + fAuditObj->StoredSessionName() + u" completed."_s);
}
