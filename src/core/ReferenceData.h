// The lists the server publishes in the configuration file: auditors, provider types, moments,
// facilities with their care areas, indicator actions and predefined notes.
#pragma once

#include "Types.h"

#include <QList>
#include <QString>

// An auditor.
class TObserverObj
{
public:
    // The short name that AuditorNameAt returns for a stored auditor index.
    QString Name() const { return FName; }
    void setName(const QString &value) { FName = value; }
    qint32 ID() const { return FID; }
    void setID(qint32 value) { FID = value; }
    QString Email() const { return FEmail; }
    void setEmail(const QString &value) { FEmail = value; }
    QString FullName() const { return FFullName; }
    void setFullName(const QString &value) { FFullName = value; }
    // The stored password hash that sign-in compares.
    QString Password() const { return FPassword; }
    void setPassword(const QString &value) { FPassword = value; }
    bool AuditForOthers() const { return FAuditForOthers; }
    void setAuditForOthers(bool value) { FAuditForOthers = value; }

private:
    QString FName;
    // Stays 0 until setID is called.
    qint32 FID = 0;
    QString FEmail;
    QString FFullName;
    QString FPassword;
    bool FAuditForOthers = false;
};

// A health-care-provider type.
class THCPTypeObj
{
public:
    // The name that ProviderTypeNameAt returns for a provider-type index above 0; that lookup goes
    // by list position, not by ProviderIndex or ID.
    QString HCPName() const { return FHCPName; }
    void setHCPName(const QString &value) { FHCPName = value; }
    // The number under which the server counts this type; the sync file reports it.
    qint32 ProviderIndex() const { return FProviderIndex; }
    void setProviderIndex(qint32 value) { FProviderIndex = value; }
    qint32 ID() const { return FID; }
    void setID(qint32 value) { FID = value; }
    QString Description() const { return FDescription; }
    void setDescription(const QString &value) { FDescription = value; }
    // FTE and Active declare no setter, so outside this class they keep their defaults of 0 and
    // false.
    qint32 FTE() const { return FFTE; }
    TProviderType ProviderType() const { return FProviderType; }
    void setProviderType(TProviderType value) { FProviderType = value; }
    bool Active() const { return FActive; }

private:
    QString FHCPName;
    qint32 FProviderIndex = 0;
    // Starts at -1, unlike the IDs of the other classes here, which start at 0.
    qint32 FID = -1;
    QString FDescription;
    qint32 FFTE = 0;
    // Stays ptStandard until setProviderType is called.
    TProviderType FProviderType = ptStandard;
    bool FActive = false;
};

// A hand-hygiene moment.
class TMomentObj
{
public:
    // MomentNameAt shows this abbreviation; when it is empty, the lookup falls back to "Moment n".
    QString Abbreviation() const { return FAbbreviation; }
    void setAbbreviation(const QString &value) { FAbbreviation = value; }
    // Stored as given: MomentNameAt finds a moment by its position in the list (moment - 1), not
    // by this number.
    qint32 Number() const { return FNumber; }
    void setNumber(qint32 value) { FNumber = value; }
    QString FullName() const { return FFullName; }
    void setFullName(const QString &value) { FFullName = value; }
    bool Visible() const { return FVisible; }
    void setVisible(bool value) { FVisible = value; }
    qint32 ID() const { return FID; }
    void setID(qint32 value) { FID = value; }

private:
    QString FAbbreviation;
    qint32 FNumber = 0;
    QString FFullName;
    bool FVisible = false;
    qint32 FID = 0;
};

// A patient care area ("Unit / Area").
class TPCAObj
{
public:
    QString Name() const { return FName; }
    void setName(const QString &value) { FName = value; }
    qint32 ID() const { return FID; }
    void setID(qint32 value) { FID = value; }
    bool Selected() const { return FSelected; }
    void setSelected(bool value) { FSelected = value; }
    // Observations already counted by the server for this area.
    qint32 Observed() const { return FObserved; }
    void setObserved(qint32 value) { FObserved = value; }
    // Target number of observations.
    qint32 Goal() const { return FGoal; }
    void setGoal(qint32 value) { FGoal = value; }

private:
    QString FName;
    qint32 FID = 0;
    bool FSelected = false;
    qint32 FObserved = 0;
    qint32 FGoal = 0;
};

// A facility. It keeps its list of care areas but does not own them: TAuditObj does.
class TFacilityObj
{
public:
    QString Name() const { return FName; }
    void setName(const QString &value) { FName = value; }
    qint32 ID() const { return FID; }
    void setID(qint32 value) { FID = value; }
    bool Selected() const { return FSelected; }
    void setSelected(bool value) { FSelected = value; }
    TPositionRec Position() const { return FPosition; }
    void setPosition(const TPositionRec &value) { FPosition = value; }
    // A read-only view of the list: callers cannot add to it through this view, but they can
    // change the areas it points to.
    const QList<TPCAObj *> &PCAList() const { return FPCAList; }
    // The size is cast to qint32 to match the index type that GetPCAByIndex takes.
    qint32 PCACount() const { return static_cast<qint32>(FPCAList.size()); }

    // Appends without checking for null or for an area already in the list; with a duplicate ID,
    // GetPCAbyID returns the earlier entry.
    void Add(TPCAObj *PCAObj) { FPCAList.append(PCAObj); }
    // A lookup by position: with 3 areas, index 2 gives the last area, while index 3 or -1 gives
    // nullptr.
    TPCAObj *GetPCAByIndex(qint32 Index) const
    {
        return Index >= 0 && Index < FPCAList.size() ? FPCAList[Index] : nullptr;
    }
    // A linear search in list order: the first area with a matching ID wins, and nullptr means
    // none matched. Every stored pointer is dereferenced, so the list must not hold null.
    TPCAObj *GetPCAbyID(qint32 ID) const
    {
        for (TPCAObj *pca : FPCAList)
            if (pca->ID() == ID)
                return pca;
        return nullptr;
    }

private:
    QString FName;
    qint32 FID = 0;
    bool FSelected = false;
    TPositionRec FPosition;
    QList<TPCAObj *> FPCAList;
};

// An indicator action offered with the moments it applies to.
class TIndicatorActions
{
public:
    QString Name() const { return FName; }
    void setName(const QString &value) { FName = value; }
    // Moment 1..5; false outside.
    bool AppliesTo(int moment) const { return moment >= 1 && moment <= 5 && FM[moment - 1]; }
    // A moment outside 1..5 is ignored and leaves every flag unchanged.
    void setAppliesTo(int moment, bool value)
    {
        if (moment >= 1 && moment <= 5)
            FM[moment - 1] = value;
    }
    // M1..M5 read the same flags as AppliesTo(1)..AppliesTo(5).
    bool M1() const { return FM[0]; }
    bool M2() const { return FM[1]; }
    bool M3() const { return FM[2]; }
    bool M4() const { return FM[3]; }
    bool M5() const { return FM[4]; }
    qint32 ID() const { return FID; }
    void setID(qint32 value) { FID = value; }
    bool Active() const { return FActive; }
    void setActive(bool value) { FActive = value; }

private:
    QString FName;
    // The flag for moment n is kept at FM[n - 1], and all five start false.
    bool FM[5] = {false, false, false, false, false};
    qint32 FID = 0;
    bool FActive = false;
};

// A predefined observation note.
class TObservationNote
{
public:
    qint32 ID() const { return FID; }
    void setID(qint32 value) { FID = value; }
    QString Note() const { return FNote; }
    void setNote(const QString &value) { FNote = value; }

private:
    qint32 FID = 0;
    QString FNote;
};
