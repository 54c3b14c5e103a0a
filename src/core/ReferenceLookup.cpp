/*
 * Resolves stored list positions against the lists of a configuration, checking each step so that
 * an index with no entry gives nullptr or an empty string rather than reading outside a list. The
 * two at helpers do that checking, and the second also accepts an absent shared list. The name
 * lookups are built on them, and CareAreaAt first finds the facility, then the area by its
 * position in that facility's own list.
 */
#include "ReferenceLookup.h"

using namespace Qt::StringLiterals;

namespace {
template<typename T> const T *at(const TReferenceList<T> &list, qint32 index)
{
    // A negative index, or one at or past the size, gives nullptr: in a list of 5, index 5 gives
    // nullptr and index 4 gives the last entry.
    if (index < 0 || index >= static_cast<qint32>(list.size()))
        return nullptr;
    return list[static_cast<size_t>(index)].get();
}

template<typename T> const T *at(const std::shared_ptr<const TReferenceList<T>> &list, qint32 index)
{
    return list ? at(*list, index) : nullptr;
}
} // namespace

const TFacilityObj *FacilityAt(const TAuditConfiguration &configuration, qint32 facility)
{
    return configuration.Facilities ? at(configuration.Facilities->Facilities, facility) : nullptr;
}

const TPCAObj *CareAreaAt(const TAuditConfiguration &configuration, qint32 facility,
                          qint32 careArea)
{
    // A facility index that matches nothing stops here, so the care-area index is never tried.
    const TFacilityObj *owner = FacilityAt(configuration, facility);
    return owner ? owner->GetPCAByIndex(careArea) : nullptr;
}

QString FacilityNameAt(const TAuditConfiguration &configuration, qint32 facility)
{
    const TFacilityObj *found = FacilityAt(configuration, facility);
    return found ? found->Name() : QString();
}

QString AuditorNameAt(const TAuditConfiguration &configuration, qint32 auditor)
{
    const TObserverObj *found = at(configuration.ObserverList, auditor);
    return found ? found->Name() : QString();
}

QString ProviderTypeNameAt(const TAuditConfiguration &configuration, qint32 providerType)
{
    // Index 0 is never looked up, so it always yields an empty name even when the list has an
    // entry there.
    const THCPTypeObj *found =
        providerType > 0 ? at(configuration.HCPTypeList, providerType) : nullptr;
    return found ? found->HCPName() : QString();
}

QString MomentNameAt(const TAuditConfiguration &configuration, qint32 moment)
{
    // Moments are numbered from 1, so moment 3 reads entry 2, and moment 0 reads index -1, which
    // at rejects, giving "Moment 0".
    const TMomentObj *found = at(configuration.MomentList, moment - 1);
    const QString name = found ? found->Abbreviation() : QString();
    return name.isEmpty() ? u"Moment "_s + QString::number(moment) : name;
}
