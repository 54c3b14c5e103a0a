// The configuration as one Reload of TAuditObj read it: the device settings and the reference
// lists. Nothing changes it once read, so audit objects share it: the short-lived objects that
// load saved sessions (one per session of an upload) take it from an object that has read the
// file instead of reading a large file again, and a worker may keep it while the UI thread
// reloads.
#pragma once

#include "ReferenceData.h"
#include "Types.h"

#include <memory>
#include <vector>

template<typename T> using TReferenceList = std::vector<std::unique_ptr<T>>;

// Facilities with the care areas they refer to (owned here, listed by their facilities).
struct TFacilityLists
{
    TReferenceList<TFacilityObj> Facilities;
    TReferenceList<TPCAObj> CareAreas;
};

struct TAuditConfiguration
{
    QString Company;
    TMomentMethod MomentMethod = mmFour_Moments_Method;
    qint32 Auditor = -1; // "Last User"
    QString CurrentLoggedInUser;
    bool SyncLogs = false;
    bool IndicatorActions = false;
    TAccountRec Account;
    TCustomLabels CustomLabels;

    std::shared_ptr<const TReferenceList<TObserverObj>> ObserverList;
    std::shared_ptr<const TReferenceList<THCPTypeObj>> HCPTypeList;
    std::shared_ptr<const TFacilityLists> Facilities;
    std::shared_ptr<const TReferenceList<TMomentObj>> MomentList;
    std::shared_ptr<const TReferenceList<TIndicatorActions>> IndicatorActionList;
    std::shared_ptr<const TReferenceList<TObservationNote>> ObservationNotesList;
};
