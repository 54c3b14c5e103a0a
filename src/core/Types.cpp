/*
 * Maps the shared enumerations to their member names, and back from stored ordinals, and picks a
 * compliance sub-record by indicator.
 */
#include "Types.h"

#include <array>

using namespace Qt::StringLiterals;

QString SyncMethodName(TSyncMethod value)
{
    static const std::array names{u"smVeltrane"_s, u"smEmail"_s, u"smStandalone"_s};
    // The ordinal indexes the list of member names; an ordinal past the end gives the empty text.
    return value < names.size() ? names[value] : QString();
}

QString DeviceTypeName(TDeviceType value)
{
    static const std::array names{u"dtDesktop"_s, u"dtPhone"_s, u"dtTablet"_s};
    return value < names.size() ? names[value] : QString();
}

TSyncMethod SyncMethodFromOrdinal(int ordinal, TSyncMethod fallback)
{
    // Any ordinal outside the enumeration's range, negative ones included, gives the fallback; 7,
    // for example, returns it.
    return ordinal >= smVeltrane && ordinal <= smStandalone ? static_cast<TSyncMethod>(ordinal)
                                                            : fallback;
}

TDeviceType DeviceTypeFromOrdinal(int ordinal, TDeviceType fallback)
{
    return ordinal >= dtDesktop && ordinal <= dtTablet ? static_cast<TDeviceType>(ordinal)
                                                       : fallback;
}

TMomentMethod MomentMethodFromOrdinal(int ordinal, TMomentMethod fallback)
{
    return ordinal >= mmFour_Moments_Method && ordinal <= mmTwo_Moments_Method
               ? static_cast<TMomentMethod>(ordinal)
               : fallback;
}

ComplianceSubRecord &TComplianceObj::forIndicator(TIndicator indicator)
{
    switch (indicator) {
    case iOne:
        return M1;
    case iTwo:
        return M2;
    case iThree:
        return M3;
    case iFour:
        return M4;
    case iFive:
        return M5;
    case iAll:
        // iAll, and any value outside 1 to 5, falls through to the overall total.
        break;
    }
    return total;
}

const ComplianceSubRecord &TComplianceObj::forIndicator(TIndicator indicator) const
{
    // The const form reuses the same switch and hands the sub-record back as const.
    return const_cast<TComplianceObj *>(this)->forIndicator(indicator);
}
