/*
 * Builds the audit object in one of two ways. The program's object reads the configuration file at
 * start, logs any trouble and writes its Appliance keys back. An object for saved sessions takes a
 * configuration another object already read and never touches the file. reload reads the Appliance
 * and Options keys and the reference lists from a document, then records them as one shared
 * TAuditConfiguration in FLoaded, which applyConfiguration copies into a new object. resetSession
 * empties the session, and ClearAll follows it with a fresh Reload.
 */
#include "AuditObj.h"

#include "ConfigFile.h"
#include "Constants.h"
#include "DeviceInfo.h"
#include "Utils.h"

using namespace Qt::StringLiterals;

namespace {
const QString Appliance = u"Appliance"_s;
const QString Options = u"Options"_s;

// A list that is missing from a configuration reads as empty.
template<typename T> std::shared_ptr<const T> orEmpty(const std::shared_ptr<const T> &list)
{
    return list ? list : std::make_shared<const T>();
}
} // namespace

TAuditObj::TAuditObj(std::shared_ptr<TLogList> sharedLog)
    : FLog(sharedLog ? std::move(sharedLog) : std::make_shared<TLogList>())
{
    // Makes the data folder, which the configuration-taking constructor leaves to the session
    // paths.
    DataFolder();
    clearRecords();
    // ClearAll(false), reading the file in the way of the program's start.
    resetSession(false);
    QString setAside;
    QString error;
    // ReadAtStart fills setAside when the file had no readable section and was moved aside, or
    // error on a read failure. Both are logged only below, after the device block is added.
    reload(ConfigFile::ReadAtStart(&setAside, &error));
    FSingleObservationMode = false;
    AddDeviceInfo(*this);
    if (!setAside.isEmpty())
        FLog->Add(u"The configuration file "_s + ConfigFile::Path() +
                  u" holds no readable section. It was kept as "_s + setAside +
                  u"; the program starts without a configuration."_s);
    else if (!error.isEmpty())
        FLog->Add(u"Error Reading Configuration "_s + ConfigFile::Path() + u' ' + error);
    // Stamps this device's type on the account and saves, so every start rewrites the Appliance
    // keys, even after a failed read.
    TAccountRec account = FAccount;
    account.AuditDeviceType = GetDeviceType();
    if (!setAccount(account, &error))
        FLog->Add(u"Error Saving Configuration "_s + ConfigFile::Path() + u' ' + error);
    ReleaseFreedHeap();
}

TAuditObj::TAuditObj(std::shared_ptr<const TAuditConfiguration> configuration,
                     std::shared_ptr<TLogList> sharedLog)
    : FLog(sharedLog ? std::move(sharedLog) : std::make_shared<TLogList>()),
      FSavesConfiguration(false)
{
    // A null configuration becomes an empty one, so every list reads as empty and FLoaded is never
    // null.
    if (!configuration)
        configuration = std::make_shared<const TAuditConfiguration>();
    // The data folder is not made here: the session files such an object reads or writes name
    // it, and making a path in it makes the folder.
    clearRecords();
    resetSession(false);
    // Applied before the move below, which leaves configuration null.
    applyConfiguration(*configuration);
    FLoaded = std::move(configuration);
    FSingleObservationMode = false;
    FAccount.AuditDeviceType = GetDeviceType();
}

std::shared_ptr<const TAuditConfiguration> TAuditObj::ReadConfiguration()
{
    std::shared_ptr<const TAuditConfiguration> configuration;
    ConfigFile::ReadInPlace(
        [&configuration](const IniDocument &ini) { configuration = ReadConfiguration(ini); });
    return configuration;
}

std::shared_ptr<const TAuditConfiguration> TAuditObj::ReadConfiguration(const IniDocument &ini)
{
    // With no configuration and no log, the reader starts empty, has its own log and
    // FSavesConfiguration false. Releasing it therefore writes nothing.
    TAuditObj reader(nullptr, nullptr);
    reader.reload(ini);
    return reader.LoadedConfiguration();
}

TAuditObj::~TAuditObj()
{
    // Only the program's object saves on release; session-loading objects leave the file alone.
    if (!FSavesConfiguration)
        return;
    QString error;
    if (!SaveConfigurationSettings(&error))
        FLog->Add(u"Error Saving Configuration "_s + ConfigFile::Path() + u' ' + error);
}

void TAuditObj::Reload()
{
    ConfigFile::ReadInPlace([this](const IniDocument &ini) { reload(ini); });
}

void TAuditObj::reload(const IniDocument &ini)
{
    // The file's Facility and PatientCareArea hold only while the list loaders run; the selection
    // held before is restored after them.
    const qint32 facility = FFacility;
    const qint32 careArea = FPatientCareArea;

    FCompany = ini.ReadString(Appliance, u"Company"_s);
    FMomentMethod = MomentMethodFromOrdinal(ini.ReadInteger(Appliance, u"MomentMethod"_s, 0));
    FFacility = ini.ReadInteger(Appliance, u"Facility"_s, 0);
    FPatientCareArea = ini.ReadInteger(Appliance, u"PatientCareArea"_s, 0);
    FAuditor = ini.ReadInteger(Appliance, u"Last User"_s, -1);
    FCurrentLoggedInUser = ini.ReadString(Appliance, u"Current User"_s);
    FSyncLogs = ini.ReadBool(Options, u"EnableSyncLogs"_s, false);
    FIndicatorActions = ini.ReadBool(Options, u"IndicatorActions"_s, false);

    LoadObserverList(ini);
    LoadHCPTypeList(ini);
    LoadFacilityList(ini);
    LoadMomentList(ini);
    LoadCustomLabels(ini);
    LoadIndicatorActionList(ini);
    LoadObservationNotesList(ini);

    FFacility = facility;
    FPatientCareArea = careArea;

    // The lists are shared by pointer, not copied. Account is the object's current record, since
    // reload does not read it from the file.
    auto loaded = std::make_shared<TAuditConfiguration>();
    loaded->Company = FCompany;
    loaded->MomentMethod = FMomentMethod;
    loaded->Auditor = FAuditor;
    loaded->CurrentLoggedInUser = FCurrentLoggedInUser;
    loaded->SyncLogs = FSyncLogs;
    loaded->IndicatorActions = FIndicatorActions;
    loaded->Account = FAccount;
    loaded->CustomLabels = FCustomLabels;
    loaded->ObserverList = FObserverList;
    loaded->HCPTypeList = FHCPTypeList;
    loaded->Facilities = FFacilities;
    loaded->MomentList = FMomentList;
    loaded->IndicatorActionList = FIndicatorActionList;
    loaded->ObservationNotesList = FObservationNotesList;
    FLoaded = std::move(loaded);
}

void TAuditObj::applyConfiguration(const TAuditConfiguration &configuration)
{
    FCompany = configuration.Company;
    FMomentMethod = configuration.MomentMethod;
    FAuditor = configuration.Auditor;
    FCurrentLoggedInUser = configuration.CurrentLoggedInUser;
    FSyncLogs = configuration.SyncLogs;
    FIndicatorActions = configuration.IndicatorActions;
    FAccount = configuration.Account;
    FCustomLabels = configuration.CustomLabels;
    FObserverList = orEmpty(configuration.ObserverList);
    FHCPTypeList = orEmpty(configuration.HCPTypeList);
    FFacilities = orEmpty(configuration.Facilities);
    FMomentList = orEmpty(configuration.MomentList);
    FIndicatorActionList = orEmpty(configuration.IndicatorActionList);
    FObservationNotesList = orEmpty(configuration.ObservationNotesList);
}

// The update lambda captures these copies, so it writes the values as they stood at the call.
bool TAuditObj::SaveConfigurationSettings(QString *error)
{
    const TAccountRec account = FAccount;
    const TMomentMethod momentMethod = FMomentMethod;
    const qint32 facility = FFacility;
    const qint32 careArea = FPatientCareArea;
    const qint32 auditor = FAuditor;
    const QString user = FCurrentLoggedInUser;
    return ConfigFile::Update(
        [&](IniDocument &ini) {
            // The account's HostName is stored under RemoteURL.
            ini.WriteString(Appliance, u"RemoteURL"_s, account.HostName);
            ini.WriteInteger(Appliance, u"MomentMethod"_s, momentMethod);
            ini.WriteInteger(Appliance, u"Facility"_s, facility);
            ini.WriteInteger(Appliance, u"PatientCareArea"_s, careArea);
            ini.WriteInteger(Appliance, u"Last User"_s, auditor);
            ini.WriteString(Appliance, u"Current User"_s, user);
            ini.WriteInteger(Appliance, u"SyncMethod"_s, account.SyncMethod);
            ini.WriteInteger(Appliance, u"DeviceType"_s, account.AuditDeviceType);
        },
        error);
}

bool TAuditObj::setAccount(const TAccountRec &value, QString *error)
{
    // The new account stays in place even when the save fails.
    FAccount = value;
    return SaveConfigurationSettings(error);
}

TOptions TAuditObj::GetOptions() const
{
    TOptions options;
    // Read from the file on each call, not kept from the last Reload.
    options.AllowDelete = ConfigFile::ReadBool(Options, u"AllowDelete"_s, false);
    return options;
}

void TAuditObj::clearRecords()
{
    // Every slot on all ten pages gets a default record.
    for (auto &page : fAuditArray)
        page.fill(TAuditRecord{});
}

void TAuditObj::ClearAll(bool KeepConfiguration)
{
    // Reload restores the settings and lists from the file. Facility and care area remain as
    // resetSession left them: 0 unless KeepConfiguration is set.
    resetSession(KeepConfiguration);
    Reload();
}

void TAuditObj::resetSession(bool KeepConfiguration)
{
    clearRecords();
    FTransactions.clear();
    FID = 0;
    FActivePage = 1;
    FSessionName.clear();
    FComment.clear();
    const TDateTime now = Now();
    FTime = now;
    FStartTime = now;
    FDate = now;
    // With KeepConfiguration, the selection and the account survive the reset.
    if (!KeepConfiguration) {
        FPatientCareArea = 0;
        FAuditor = -1;
        FFacility = 0;
    }
    FPositionRec = TPositionRec{};
    FAutoStopDuration = 0;
    // Reset whatever KeepConfiguration says. ClearAll and both constructors set them again from
    // the file or the given configuration.
    FMomentMethod = mmFour_Moments_Method;
    FRestored = false;
    FLastModified = now;
    if (!KeepConfiguration)
        FAccount = TAccountRec{QString(), smVeltrane, dtTablet};
    FInstance = 0;
    FCustomLabels = TCustomLabels{};
}
