// Reference-list loaders and lookups of TAuditObj.
#include "AuditObj.h"

#include "ConfigFile.h"
#include "Constants.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {
// Builds the reference lists of TAuditObj from a parsed configuration document and answers index
// and ID lookups on them. Most loaders fill a fresh list from one section's key=value entries plus
// a detail section per entry, named by a prefix and the ID or key, and assign it to the member
// only when it is complete. Position lookups go through atIndex, which gives null outside the
// list, so callers answer an empty name, 0 or -1 instead. Moment visibility depends on
// FMomentMethod, so the method must be set before LoadMomentList runs.
const QString Appliance = u"Appliance"_s;

// An identifier is the key read as a decimal integer, 0 when it is not one.
qint32 keyToID(const QString &key)
{
    bool ok = false;
    // For example "12" gives 12 while "AB" gives 0, so several non-numeric keys share ID 0 and
    // with it one detail section.
    const qint32 id = key.toInt(&ok);
    return ok ? id : 0;
}

template<typename T> T *atIndex(const std::vector<std::unique_ptr<T>> &list, qint32 index)
{
    // A negative or past-the-end index gives nullptr; the sign is checked before the cast to
    // size_t, so a negative index cannot wrap into a huge one.
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[index].get() : nullptr;
}

// Which moments each method offers, by moment 1..5.
constexpr bool MomentInUse[3][5] = {
    {true, true, true, true, false},  // four moments
    {true, true, true, true, true},   // five moments
    {true, false, false, true, false} // two moments
};
} // namespace

void TAuditObj::LoadObserverList(const IniDocument &ini)
{
    auto observers = std::make_shared<TReferenceList<TObserverObj>>();
    // The same call also fills the account settings from the Appliance section; a missing
    // SyncMethod falls back to ordinal 0 and a missing DeviceType to dtTablet.
    FAccount.HostName = ini.ReadString(Appliance, u"RemoteURL"_s);
    FAccount.SyncMethod = SyncMethodFromOrdinal(ini.ReadInteger(Appliance, u"SyncMethod"_s, 0));
    FAccount.AuditDeviceType =
        DeviceTypeFromOrdinal(ini.ReadInteger(Appliance, u"DeviceType"_s, dtTablet));
    // The domain completes default addresses: an auditor without Email in its section gets its
    // name, '@' and this value.
    const QString domain = GetVariable(21);
    for (const IniDocument::Entry &entry : ini.Entries(u"Auditors"_s)) {
        auto auditor = std::make_unique<TObserverObj>();
        auditor->setName(entry.Value);
        auditor->setID(keyToID(entry.Key));
        // The detail section is AUD followed by the parsed ID, so key 3 reads AUD3.
        const QString section = u"AUD"_s + QString::number(auditor->ID());
        auditor->setFullName(ini.ReadString(section, u"Fullname"_s, entry.Value));
        auditor->setEmail(ini.ReadString(section, u"Email"_s, entry.Value + u'@' + domain));
        auditor->setPassword(ini.ReadString(section, u"Password"_s));
        auditor->setAuditForOthers(ini.ReadBool(section, u"AuditForOthers"_s, false));
        observers->push_back(std::move(auditor));
    }
    // The member is replaced only after every entry is read, so it never holds a half-filled list.
    FObserverList = std::move(observers);
}

void TAuditObj::LoadHCPTypeList(const IniDocument &ini)
{
    auto types = std::make_shared<TReferenceList<THCPTypeObj>>();
    // Index 0 is always this prompt entry with ID 0 and provider index 0, so the configured types
    // start at index 1 and a selection's list position maps straight to its type.
    auto placeholder = std::make_unique<THCPTypeObj>();
    placeholder->setHCPName(u"Select an HCP ..."_s);
    placeholder->setID(0);
    placeholder->setProviderIndex(0);
    types->push_back(std::move(placeholder));
    for (const IniDocument::Entry &entry : ini.Entries(u"HCP"_s)) {
        auto type = std::make_unique<THCPTypeObj>();
        type->setID(keyToID(entry.Key));
        const QString section = u"HCP"_s + QString::number(type->ID());
        type->setHCPName(ini.ReadString(section, u"Name"_s, entry.Value));
        bool ok = false;
        // ProviderIndex defaults to the entry's value when that is a number, else to 0; e.g. 3=5
        // with no ProviderIndex in HCP3 gives provider index 5.
        const qint32 valueAsIndex = entry.Value.toInt(&ok);
        type->setProviderIndex(ini.ReadInteger(section, u"ProviderIndex"_s, ok ? valueAsIndex : 0));
        type->setDescription(ini.ReadString(section, u"Description"_s));
        const qint32 kind = ini.ReadInteger(section, u"Type"_s, 0);
        // A Type outside the ptStandard..ptGroup range becomes ptStandard.
        type->setProviderType(
            kind >= ptStandard && kind <= ptGroup ? static_cast<TProviderType>(kind) : ptStandard);
        types->push_back(std::move(type));
    }
    FHCPTypeList = std::move(types);
}

void TAuditObj::LoadFacilityList(const IniDocument &ini)
{
    auto lists = std::make_shared<TFacilityLists>();
    // The first facility of each ID receives that ID's care areas.
    QHash<qint32, TFacilityObj *> facilityByID;
    for (const IniDocument::Entry &entry : ini.Entries(u"FACILITIES"_s)) {
        auto facility = std::make_unique<TFacilityObj>();
        facility->setID(keyToID(entry.Key));
        // Unlike the other lists, the detail section takes the raw key, so key 07 reads FAC07
        // while the ID is 7.
        const QString section = u"FAC"_s + entry.Key;
        facility->setName(ini.ReadString(section, u"Name"_s, entry.Value));
        TPositionRec position;
        position.Latitude = ini.ReadFloat(section, u"Latitude"_s, 0);
        position.Longitude = ini.ReadFloat(section, u"Longitude"_s, 0);
        facility->setPosition(position);
        if (!facilityByID.contains(facility->ID()))
            facilityByID.insert(facility->ID(), facility.get());
        // The pointer kept in facilityByID stays valid, because moving the unique_ptr into the
        // list does not move the facility itself.
        lists->Facilities.push_back(std::move(facility));
    }
    for (const IniDocument::Entry &entry : ini.Entries(u"PCA"_s)) {
        auto pca = std::make_unique<TPCAObj>();
        pca->setName(entry.Value);
        pca->setID(keyToID(entry.Key));
        const QString section = u"PCA"_s + QString::number(pca->ID());
        // Target defaults to 60 and Completed to 0.
        pca->setGoal(ini.ReadInteger(section, u"Target"_s, 60));
        pca->setObserved(ini.ReadInteger(section, u"Completed"_s, 0));
        // A care area whose FID (0 when missing) names no loaded facility is dropped with its
        // unique_ptr; a kept one is owned by CareAreas while its facility holds a plain pointer,
        // and both live in the same TFacilityLists.
        if (TFacilityObj *facility = facilityByID.value(ini.ReadInteger(section, u"FID"_s, 0))) {
            facility->Add(pca.get());
            lists->CareAreas.push_back(std::move(pca));
        }
    }
    FFacilities = std::move(lists);
}

void TAuditObj::LoadMomentList(const IniDocument &ini)
{
    auto moments = std::make_shared<TReferenceList<TMomentObj>>();
    qint32 position = 0;
    for (const IniDocument::Entry &entry : ini.Entries(u"MOMENTS"_s)) {
        // position is the 1-based order of the entry in MOMENTS and serves as the default number,
        // the default texts and the key for visibility.
        ++position;
        auto moment = std::make_unique<TMomentObj>();
        moment->setID(keyToID(entry.Key));
        const QString section = u"MOM"_s + QString::number(moment->ID());
        const QString positionText = QString::number(position);
        moment->setNumber(ini.ReadInteger(section, u"Moment"_s, position));
        moment->setAbbreviation(ini.ReadString(section, u"Abbreviation"_s, positionText));
        moment->setFullName(ini.ReadString(section, u"Name"_s, positionText));
        // Visibility is fixed here from the current FMomentMethod; changing the method later does
        // not update this flag.
        moment->setVisible(IsMomentVisible(position));
        moments->push_back(std::move(moment));
    }
    FMomentList = std::move(moments);
}

void TAuditObj::LoadCustomLabels(const IniDocument &ini)
{
    const QString section = u"MissedRubWash"_s;
    // All three choices are shown with their plain labels unless the section says otherwise.
    FCustomLabels.ShowMissed = ini.ReadBool(section, u"ShowMissed"_s, true);
    FCustomLabels.ShowRub = ini.ReadBool(section, u"ShowRub"_s, true);
    FCustomLabels.ShowWash = ini.ReadBool(section, u"ShowWash"_s, true);
    FCustomLabels.LabelMissed = ini.ReadString(section, u"LabelMissed"_s, u"Missed"_s);
    FCustomLabels.LabelRub = ini.ReadString(section, u"LabelRub"_s, u"Rub"_s);
    FCustomLabels.LabelWash = ini.ReadString(section, u"LabelWash"_s, u"Wash"_s);
}

void TAuditObj::LoadIndicatorActionList(const IniDocument &ini)
{
    auto actions = std::make_shared<TReferenceList<TIndicatorActions>>();
    for (const IniDocument::Entry &entry : ini.Entries(u"IndicatorActions"_s)) {
        auto action = std::make_unique<TIndicatorActions>();
        action->setID(keyToID(entry.Key));
        const QString section = u"IA"_s + entry.Key;
        action->setName(ini.ReadString(section, u"Name"_s, entry.Value));
        action->setActive(ini.ReadBool(section, u"Active"_s, false));
        // Keys M1 to M5 mark the moments the action applies to; a missing key means false.
        for (int moment = 1; moment <= 5; ++moment)
            action->setAppliesTo(moment,
                                 ini.ReadBool(section, u"M"_s + QString::number(moment), false));
        actions->push_back(std::move(action));
    }
    FIndicatorActionList = std::move(actions);
}

void TAuditObj::LoadObservationNotesList(const IniDocument &ini)
{
    auto notes = std::make_shared<TReferenceList<TObservationNote>>();
    for (const IniDocument::Entry &entry : ini.Entries(u"Notes"_s)) {
        auto note = std::make_unique<TObservationNote>();
        note->setID(keyToID(entry.Key));
        note->setNote(entry.Value);
        notes->push_back(std::move(note));
    }
    FObservationNotesList = std::move(notes);
}

bool TAuditObj::CanAudit() const
{
    // Auditing needs at least one facility and one auditor; both lists are dereferenced, so they
    // must have been created.
    return !FFacilities->Facilities.empty() && !FObserverList->empty();
}

QString TAuditObj::GetAuditorName(qint32 Index) const
{
    const TObserverObj *auditor = atIndex(*FObserverList, Index);
    // An index outside the list gives an empty name.
    return auditor ? auditor->Name() : QString();
}

QString TAuditObj::GetAuditorNameByID(qint32 ID) const
{
    // Linear search in which the first auditor with the ID wins; no match gives an empty name.
    for (const auto &auditor : *FObserverList)
        if (auditor->ID() == ID)
            return auditor->Name();
    return QString();
}

TObserverObj *TAuditObj::GetAuditorByIndex(qint32 Index) const
{
    return atIndex(*FObserverList, Index);
}

TObserverObj *TAuditObj::GetAuditorByName(const QString &Name) const
{
    // Exact, case-sensitive match on the short name, and the first match wins.
    for (const auto &auditor : *FObserverList)
        if (auditor->Name() == Name)
            return auditor.get();
    return nullptr;
}

qint32 TAuditObj::GetAuditorID(qint32 Index) const
{
    const TObserverObj *auditor = atIndex(*FObserverList, Index);
    // An index outside the list gives 0, unlike GetAuditorIndex, which answers -1 for an unknown
    // ID.
    return auditor ? auditor->ID() : 0;
}

qint32 TAuditObj::GetAuditorIndex(qint32 ID) const
{
    const TReferenceList<TObserverObj> &observers = *FObserverList;
    for (size_t i = 0; i < observers.size(); ++i)
        if (observers[i]->ID() == ID)
            return static_cast<qint32>(i);
    return -1;
}

TObserverObj *TAuditObj::GetCurrentAuditor(const QString &Username)
{
    // The username lookup runs only while no auditor is chosen (-1); once FAuditor is set it is
    // kept, even when a different username is passed.
    if (!Username.isEmpty() && FAuditor == -1)
        FAuditor = FindAuditorIndexByUsername(Username);
    return atIndex(*FObserverList, FAuditor);
}

qint32 TAuditObj::FindAuditorIndexByUsername(const QString &UserName) const
{
    const QString auditors = u"Auditors"_s;
    qsizetype index = -1;
    // Reads the configuration file rather than FObserverList; index stays -1 if the callback does
    // not run.
    ConfigFile::ReadInPlace(
        [&](const IniDocument &ini) { index = ini.IndexOfValue(auditors, UserName); });
    return static_cast<qint32>(index);
}

qint32 TAuditObj::FindAuditorIDByUsername(const QString &UserName) const
{
    const QString auditors = u"Auditors"_s;
    const QList<IniDocument::Entry> entries =
        ConfigFile::ReadSections({auditors}).Entries(auditors);
    // A key that is not a number gives ID 0, as the auditor list reads it.
    for (const IniDocument::Entry &entry : entries)
        if (entry.Value == UserName)
            return keyToID(entry.Key);
    // -1 means that no entry has that username.
    return -1;
}

qint32 TAuditObj::FindHCPProviderByIndex(qint32 Index) const
{
    const THCPTypeObj *type = atIndex(*FHCPTypeList, Index);
    // -1 for an index outside the list; index 0, the prompt entry, gives 0.
    return type ? type->ProviderIndex() : -1;
}

qint32 TAuditObj::FindHCPByIndex(qint32 Index) const
{
    const THCPTypeObj *type = atIndex(*FHCPTypeList, Index);
    return type ? type->ID() : -1;
}

TFacilityObj *TAuditObj::GetCurrentFacility() const
{
    // Null while FFacility is negative or beyond the loaded facilities.
    return atIndex(FFacilities->Facilities, FFacility);
}

QString TAuditObj::GetFacilityName()
{
    // A negative selection is moved to the first facility, so this getter changes FFacility as a
    // side effect.
    if (FFacility < 0)
        FFacility = 0;
    const TFacilityObj *facility = atIndex(FFacilities->Facilities, FFacility);
    return facility ? facility->Name() : QString();
}

TPCAObj *TAuditObj::FindPCAObjByIndex(qint32 FacilityIndex, qint32 Index) const
{
    const TFacilityObj *facility = atIndex(FFacilities->Facilities, FacilityIndex);
    // Index is a position among the facility's own care areas, not among all of them.
    return facility ? facility->GetPCAByIndex(Index) : nullptr;
}

qint32 TAuditObj::FindPCAIDByIndex(qint32 FacilityIndex, qint32 Index) const
{
    const TPCAObj *pca = FindPCAObjByIndex(FacilityIndex, Index);
    return pca ? pca->ID() : -1;
}

QString TAuditObj::GetPatientCareAreaName() const
{
    // Uses the current facility and care-area selections and gives an empty name when either is
    // out of range.
    const TPCAObj *pca = FindPCAObjByIndex(FFacility, FPatientCareArea);
    return pca ? pca->Name() : QString();
}

bool TAuditObj::IsMomentVisible(qint32 Moment) const
{
    // Moments outside 1..5 and methods past mmTwo_Moments_Method are never visible; otherwise the
    // method's row of MomentInUse decides, e.g. the two-moment row shows moments 1 and 4 only.
    if (Moment < 1 || Moment > 5 || FMomentMethod > mmTwo_Moments_Method)
        return false;
    return MomentInUse[FMomentMethod][Moment - 1];
}

QString TAuditObj::GetMomentAbbreviation(qint32 Moment) const
{
    if (!IsMomentVisible(Moment))
        return QString();
    // Moment n is read from position n-1 of the list in file order, not by the number stored in
    // each moment; a hidden moment gives an empty string.
    const TMomentObj *moment = atIndex(*FMomentList, Moment - 1);
    return moment ? moment->Abbreviation() : QString();
}

QString TAuditObj::GetMomentName(qint32 Moment) const
{
    if (!IsMomentVisible(Moment))
        return QString();
    const TMomentObj *moment = atIndex(*FMomentList, Moment - 1);
    return moment ? moment->FullName() : QString();
}
