// TAuditObj: the configuration, the reference lists, the one audit session with its transaction
// register, and the application log. The UI thread owns the program's instance; workers create
// their own to load saved sessions. Implemented by topic:
//   AuditObj.cpp             construction, Reload, device settings, ClearAll
//   AuditObjReference.cpp    reference-list loaders and lookups
//   AuditObjSession.cpp      records, setters and queries, transaction register, session name
//   AuditObjTimers.cpp       observation timers
//   AuditObjCompliance.cpp   pass/fail and compliance totals
//   AuditObjSessionFile.cpp  the binary session file and the "Audit Headers" index
//   AuditObjSyncExport.cpp   the sync export file
#pragma once

#include "AppLog.h"
#include "AuditConfiguration.h"
#include "DateTimeFloat.h"
#include "IniDocument.h"
#include "ReferenceData.h"
#include "Types.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

inline constexpr int AuditPages = 10;
inline constexpr int ItemsPerPage = 16;
inline constexpr int MaxObservations = AuditPages * ItemsPerPage;

class TAuditObj
{
public:
    // The log may be shared with another instance (a worker's object writing into the program's
    // log); by default the object creates its own.
    explicit TAuditObj(std::shared_ptr<TLogList> sharedLog = {});
    // An object for loading saved sessions (the saved-audits list, the summary view, each session
    // of an upload) or for the sync worker: a fresh object whose configuration is the one given,
    // as another object's Reload read it, instead of the file's. It neither reads nor writes the
    // configuration file when made or released, and adds no device block to the (shared) log.
    TAuditObj(std::shared_ptr<const TAuditConfiguration> configuration,
              std::shared_ptr<TLogList> sharedLog);
    ~TAuditObj();
    TAuditObj(const TAuditObj &) = delete;
    TAuditObj &operator=(const TAuditObj &) = delete;

    // ---- configuration file ----
    void Reload();
    // What the last Reload read; never null.
    std::shared_ptr<const TAuditConfiguration> LoadedConfiguration() const { return FLoaded; }
    // Reads the configuration file as a fresh object's Reload does, and writes nothing.
    static std::shared_ptr<const TAuditConfiguration> ReadConfiguration();
    // The same from a document read elsewhere (a copy of another device's data folder).
    static std::shared_ptr<const TAuditConfiguration> ReadConfiguration(const IniDocument &ini);
    // Writes the Appliance keys; false and *error when the file could not be written.
    bool SaveConfigurationSettings(QString *error = nullptr);
    void ClearAll(bool KeepConfiguration);
    TOptions GetOptions() const;

    TAccountRec Account() const { return FAccount; }
    // Stores the record and saves the configuration.
    bool setAccount(const TAccountRec &value, QString *error = nullptr);
    QString Company() const { return FCompany; }
    TMomentMethod MomentMethod() const { return FMomentMethod; }
    void setMomentMethod(TMomentMethod value) { FMomentMethod = value; }
    qint32 Facility() const { return FFacility; }
    void setFacility(qint32 value) { FFacility = value; }
    qint32 PatientCareArea() const { return FPatientCareArea; }
    void setPatientCareArea(qint32 value) { FPatientCareArea = value; }
    qint32 Auditor() const { return FAuditor; }
    void setAuditor(qint32 value) { FAuditor = value; }
    QString CurrentLoggedInUser() const { return FCurrentLoggedInUser; }
    void setCurrentLoggedInUser(const QString &value) { FCurrentLoggedInUser = value; }
    bool SyncLogs() const { return FSyncLogs; }
    bool IndicatorActions() const { return FIndicatorActions; }
    TCustomLabels CustomLabels() const { return FCustomLabels; }

    TLogList &Log() const { return *FLog; }
    std::shared_ptr<TLogList> SharedLog() const { return FLog; }

    // ---- reference data ----
    void LoadObserverList(const IniDocument &ini);
    void LoadHCPTypeList(const IniDocument &ini);
    void LoadFacilityList(const IniDocument &ini);
    void LoadMomentList(const IniDocument &ini);
    void LoadCustomLabels(const IniDocument &ini);
    void LoadIndicatorActionList(const IniDocument &ini);
    void LoadObservationNotesList(const IniDocument &ini);

    const TReferenceList<TObserverObj> &ObserverList() const { return *FObserverList; }
    const TReferenceList<THCPTypeObj> &HCPTypeList() const { return *FHCPTypeList; }
    const TReferenceList<TFacilityObj> &FacilityList() const { return FFacilities->Facilities; }
    const TReferenceList<TMomentObj> &MomentList() const { return *FMomentList; }
    const TReferenceList<TIndicatorActions> &IndicatorActionList() const
    {
        return *FIndicatorActionList;
    }
    const TReferenceList<TObservationNote> &ObservationNotesList() const
    {
        return *FObservationNotesList;
    }

    bool CanAudit() const;
    QString GetAuditorName(qint32 Index) const;
    QString GetAuditorNameByID(qint32 ID) const;
    TObserverObj *GetAuditorByIndex(qint32 Index) const;
    TObserverObj *GetAuditorByName(const QString &Name) const;
    qint32 GetAuditorID(qint32 Index) const;
    qint32 GetAuditorIndex(qint32 ID) const;
    TObserverObj *GetCurrentAuditor(const QString &Username = QString());
    // Read the Auditors section of the file, not the list.
    qint32 FindAuditorIndexByUsername(const QString &UserName) const;
    qint32 FindAuditorIDByUsername(const QString &UserName) const;
    qint32 FindHCPProviderByIndex(qint32 Index) const;
    qint32 FindHCPByIndex(qint32 Index) const;
    TFacilityObj *GetCurrentFacility() const;
    QString GetFacilityName();
    TPCAObj *FindPCAObjByIndex(qint32 FacilityIndex, qint32 Index) const;
    qint32 FindPCAIDByIndex(qint32 FacilityIndex, qint32 Index) const;
    QString GetPatientCareAreaName() const;
    bool IsMomentVisible(qint32 Moment) const;
    QString GetMomentAbbreviation(qint32 Moment) const;
    QString GetMomentName(qint32 Moment) const;

    // ---- session ----
    // The generated name (auditor, date, time, instance); the stored name is what the session's
    // files and index entries are named after.
    QString SessionName() const;
    void setSessionName(const QString &value);
    QString StoredSessionName() const { return FSessionName; }
    // The generated name with the lowest instance number, from 0, under which no session exists:
    // "Audit Headers" lists none and the data folder holds no .nubo, .nuboautosave, .corvenal or
    // .bak file of that name. Two audits started at the same second get -0, -1, ...
    QString UniqueSessionName() const;
    // Instance := the number UniqueSessionName finds; the stored name := that name.
    void NameSessionUniquely();
    // What views show: the stored name once the session has one (a started or saved session),
    // the generated name before.
    QString ShownSessionName() const;
    QString Comment() const { return FComment; }
    void setComment(const QString &value);
    TDateTime Date() const { return FDate; }
    void setDate(TDateTime value) { FDate = value; }
    TDateTime Time() const { return FTime; }
    void setTime(TDateTime value) { FTime = value; }
    TDateTime StartTime() const { return FStartTime; }
    void setStartTime(TDateTime value) { FStartTime = value; }
    TDateTime LastModified() const { return FLastModified; }
    qint32 ActivePage() const { return FActivePage; }
    void setActivePage(qint32 value) { FActivePage = value; }
    qint32 AutoStopDuration() const { return FAutoStopDuration; }
    void setAutoStopDuration(qint32 value) { FAutoStopDuration = value; }
    bool SingleObservationMode() const { return FSingleObservationMode; }
    void setSingleObservationMode(bool value) { FSingleObservationMode = value; }
    bool Restored() const { return FRestored; }
    void setRestored(bool value) { FRestored = value; }
    qint32 ID() const { return FID; }
    void setID(qint32 value) { FID = value; }
    qint32 Instance() const { return FInstance; }
    TPositionRec PositionRec() const { return FPositionRec; }
    void setPositionRec(const TPositionRec &value) { FPositionRec = value; }

    // True for page 1..10 and item 1..16, the slots that exist.
    static bool IsValidSlot(qint32 Page, qint32 Item);
    // The record at page 1..10, item 1..16; any other slot reads as an empty record.
    const TAuditRecord &Record(qint32 Page, qint32 Item) const;
    const std::vector<TAuditTransactionObj> &Transactions() const { return FTransactions; }

    void AddTransaction(qint32 Item, qint32 Page, TAuditAction AuditAction, const QString &Value);
    void SetHCP(qint32 Item, qint32 Setting);
    qint32 GetHCP(qint32 Item) const;
    qint32 GetHCPType(qint32 Page, qint32 Item) const;
    void SetHCPLetter(qint32 Item, qint32 Setting);
    qint32 GetHCPLetter(qint32 Item) const;
    qint32 GetHCPLetter(qint32 Page, qint32 Item) const;
    void SetMomentState(qint32 Item, qint32 Moment, bool State);
    bool GetMomentState(qint32 Item, qint32 Moment) const;
    bool MomentSelected(qint32 Item) const;
    bool IsTimerMomentSelected(qint32 Item) const;
    void SetWashState(qint32 Item, TWashType WashType, bool State);
    bool GetWashState(qint32 Item, TWashType WashType) const;
    bool IsMissed(qint32 Item) const;
    void SetGloveState(qint32 Item, bool State);
    void SetBraceletState(qint32 Item, bool State);
    void SetRingState(qint32 Item, bool State);
    void SetNailsState(qint32 Item, bool State);
    bool GloveSelected(qint32 Item) const;
    bool BraceletSelected(qint32 Item) const;
    bool RingSelected(qint32 Item) const;
    bool NailSelected(qint32 Item) const;
    bool AnyAttributeSelected(qint32 Item) const;
    void SetNote(qint32 Item, const QString &Note);
    QString GetNotes(qint32 Item) const;
    QString GetNotes(qint32 Page, qint32 Item) const;
    bool HasNotes(qint32 Item) const;
    TNoteState GetNoteState(qint32 Item) const;
    void SetScratchPadNote(qint32 Item, const QString &ScratchPadNote);
    QString GetScratchPadNote(qint32 Item) const;
    QString GetScratchPadNote(qint32 Page, qint32 Item) const;
    void ResetObservation(qint32 Item);
    bool GetCommitState(qint32 Item) const;
    bool DataOnPage(qint32 Page) const;
    qint32 CompletedObservations() const;
    // Copies a complete record into observation Count (1..160) of the phone layout. A count
    // outside that range writes nothing and returns false: the session is full.
    bool AddSingleObservation(const TAuditRecord &ARecord, qint32 Count);
    // Called after every change recorded in the session (saves are no change): the audit windows
    // keep the session's autosave current with it. One handler at a time; an empty one removes it.
    void setChangeHandler(std::function<void()> handler) { FChangeHandler = std::move(handler); }

    // ---- timers ----
    void SetTimeStart(qint32 Item);
    void SetTimeEnd(qint32 Item, qint32 Duration);
    void ResetTimer(qint32 Item);
    bool IsTimerRunning(qint32 Item) const;
    TDateTime GetTimerStartTime(qint32 Item) const;
    TDateTime GetTimerStartTime(qint32 Page, qint32 Item) const;
    TDateTime GetTimerEndTime(qint32 Item) const;
    TDateTime GetTimerEndTime(qint32 Page, qint32 Item) const;
    TDateTime GetDuration(qint32 Item) const;
    TDateTime GetDuration(qint32 Page, qint32 Item) const;
    void StopAllTimers();
    // Ends every running item timer at that moment (the last known moment of an interrupted
    // session) instead of now.
    void StopAllTimers(TDateTime End);
    void KillAbandonedTimers();

    // ---- compliance ----
    TPassFailState GetPassFailState(qint32 Item, TIndicator Moment) const;
    TPassFailState GetPassFailState(qint32 Page, qint32 Item, TIndicator Moment) const;
    TComplianceObj GetCompliance(qint32 ProviderIndex) const;

    // ---- session file ----
    // False when the file could not be written (logged; the previous file stays intact). A
    // finished session (".nubo") counts as saved only with its "Audit Headers" entry: when the
    // entry cannot be written, a file this save created is removed again.
    bool SaveAudit(const QString &ext);
    // Writes the autosave (".nuboautosave") of the session as it stands, without a register
    // entry: it follows every change, and the register records what the auditor did.
    bool SaveAutosave();
    // What stopping an audit saves, in this order: the session file with its index entry, the
    // sync file when asked for (a failure there is logged; the upload converts the session
    // again), then the autosave is removed. False, with the autosave kept, when the session file
    // or its index entry could not be written.
    bool SaveFinishedAudit(bool WithSyncFile);
    void DeleteAudit(const QString &ext);
    bool SavetoStream(const QString &Filename);
    // Validity in Loaded; when the file did not load, *error says why (a file that cannot be
    // opened, an empty file, another signature, a later layout version, damaged observations).
    // A session saved before any observation loads.
    TComplianceObj LoadFromStream(const QString &Filename, QString *error = nullptr);
    qint32 AuditsToSync() const;
    // False and *error when the configuration file could not be written.
    bool WriteAuditHeader(const QString &Key, const QString &Value, QString *error = nullptr);

    // ---- sync export ----
    // Writes the sync file and returns its full path; an empty path and *error on failure.
    QString ConvertAuditToSync(TSyncMethod SyncMethod, const QString &Email,
                               TnuboOutputFileFormats FileFormat, QString *error = nullptr);

private:
    TAuditRecord &record(qint32 Page, qint32 Item);
    TAuditRecord &activeRecord(qint32 Item);
    const TAuditRecord &activeRecord(qint32 Item) const;
    void stamp(TAuditRecord &rec) const;
    // Logs a change of an item on the active page and returns its record; nullptr, and nothing
    // logged, for a slot that does not exist.
    TAuditRecord *logChange(qint32 Item, TAuditAction action, const QString &setting);
    void clearRecords();
    // ClearAll without its Reload.
    void resetSession(bool KeepConfiguration);
    // Reload from a document already read.
    void reload(const IniDocument &ini);
    QString generatedName(qint32 instance) const;
    qint32 freeInstance() const;
    void applyConfiguration(const TAuditConfiguration &configuration);
    void reloadFrom(const IniDocument &ini);

    std::shared_ptr<TLogList> FLog;
    // False for an object made for a saved session: it leaves the configuration file alone.
    bool FSavesConfiguration = true;

    // configuration
    TAccountRec FAccount;
    QString FCompany;
    TMomentMethod FMomentMethod = mmFour_Moments_Method;
    qint32 FFacility = 0;
    qint32 FPatientCareArea = 0;
    qint32 FAuditor = -1;
    QString FCurrentLoggedInUser;
    bool FSyncLogs = false;
    bool FIndicatorActions = false;
    TCustomLabels FCustomLabels;

    // reference lists, shared with the objects made from this one's configuration: a loader
    // replaces a list, it never changes one
    std::shared_ptr<const TReferenceList<TObserverObj>> FObserverList =
        std::make_shared<const TReferenceList<TObserverObj>>();
    std::shared_ptr<const TReferenceList<THCPTypeObj>> FHCPTypeList =
        std::make_shared<const TReferenceList<THCPTypeObj>>();
    std::shared_ptr<const TFacilityLists> FFacilities = std::make_shared<const TFacilityLists>();
    std::shared_ptr<const TReferenceList<TMomentObj>> FMomentList =
        std::make_shared<const TReferenceList<TMomentObj>>();
    std::shared_ptr<const TReferenceList<TIndicatorActions>> FIndicatorActionList =
        std::make_shared<const TReferenceList<TIndicatorActions>>();
    std::shared_ptr<const TReferenceList<TObservationNote>> FObservationNotesList =
        std::make_shared<const TReferenceList<TObservationNote>>();
    std::shared_ptr<const TAuditConfiguration> FLoaded =
        std::make_shared<const TAuditConfiguration>();

    // session
    std::array<std::array<TAuditRecord, ItemsPerPage>, AuditPages> fAuditArray;
    std::vector<TAuditTransactionObj> FTransactions;
    // Handed out by record() for a slot that does not exist, so a stray write changes nothing.
    TAuditRecord FDiscard;
    QString FSessionName;
    QString FComment;
    TDateTime FDate = 0;
    TDateTime FTime = 0;
    TDateTime FStartTime = 0;
    TDateTime FLastModified = 0;
    qint32 FActivePage = 1;
    qint32 FAutoStopDuration = 0;
    bool FSingleObservationMode = false;
    bool FRestored = false;
    qint32 FID = 0;
    qint32 FInstance = 0;
    TPositionRec FPositionRec;
    std::function<void()> FChangeHandler;
};

// The grading every compliance figure follows: an observation that applies to an indicator
// passes when the provider rubbed or washed.
TPassFailState PassFailState(const TAuditRecord &rec, TIndicator indicator);
// Adds the record's graded opportunities, overall and per moment, to the figures.
void CountObservation(TComplianceObj &figures, const TAuditRecord &rec);
// Sets the percentages from the counts (0 without passes) and Loaded.
void FinishCompliance(TComplianceObj &figures);
// The item of the tablet layout's group of four that holds the group's provider type and letter.
inline qint32 GroupHeadItem(qint32 item)
{
    return (item - 1) / 4 * 4 + 1;
}

// The session names listed in "Audit Headers", in the order of the section.
QStringList AuditHeaderKeys();
// Removes one key from "Audit Headers" and rewrites the configuration file; failures ignored.
void DeleteAuditHeader(const QString &SessionName);
// The same for several sessions, with one rewrite of the file.
void DeleteAuditHeaders(const QStringList &SessionNames);
// Replaces the configuration file with a downloaded one. "Audit Headers" is the device's own: the
// downloaded text's entries are dropped, and sessions listed now whose files are on disk stay
// listed (the upload before a download empties the index of every session it sent, so one listed
// now was finished while the sync ran, or could not be read, and would otherwise be lost). The
// server keys the device pinned stay too, and the download brings none of its own.
bool ReplaceConfigurationKeepingSessions(IniDocument document, QString *error = nullptr);
