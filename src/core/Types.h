// Enumerations and plain records shared across the model, the sync layer and the windows.
#pragma once

#include <QString>
#include <QtGlobal>

// Ordinals are stored in the configuration file, the session file and the sync file.
enum TSyncMethod : quint8 { smVeltrane = 0, smEmail = 1, smStandalone = 2 };
enum TDeviceType : quint8 { dtDesktop = 0, dtPhone = 1, dtTablet = 2 };
enum TMomentMethod : quint8 {
    mmFour_Moments_Method = 0,
    mmFive_Moments_Method = 1,
    mmTwo_Moments_Method = 2
};
enum TProviderType : quint8 { ptStandard = 0, ptCustom = 1, ptGroup = 2 };
enum TWashType : quint8 { wtMissed = 0, wtRub = 1, wtWash = 2 };
enum TNoteState : quint8 { nsDisabled = 0, nsNone = 1, nsAssigned = 2 };
enum TPassFailState : quint8 { pfIncomplete = 0, pfFail = 1, pfPass = 2 };
enum TIndicator : quint8 { iAll = 0, iOne = 1, iTwo = 2, iThree = 3, iFour = 4, iFive = 5 };
enum TnuboOutputFileFormats : quint8 { mfVeltrane = 0, mfiScrub = 1, mfjustCleanYourHands = 2 };

enum TAuditAction : quint8 {
    aaStartAudit = 0,
    aaEndAudit = 1,
    aaHCP = 2,
    aaLetter = 3,
    aaBEFPAT = 4,
    aaBEFASP = 5,
    aaAFTBFL = 6,
    aaAFTPAT = 7,
    aaAFTTPS = 8,
    aaTimerStart = 9,
    aaTimerStop = 10,
    aaTimerReset = 11,
    aaRub = 12,
    aaWash = 13,
    aaRings = 14,
    aaGloves = 15,
    aaNails = 16,
    aaBracelets = 17,
    aaNote = 18,
    aaComment = 19,
    aaScratchpad = 20,
    aaSaveAudit = 21
};

// Member names as written in the source of the enumerations: the device description and the
// settings pages turn them into display texts with EnumDisplayName.
QString SyncMethodName(TSyncMethod value);
QString DeviceTypeName(TDeviceType value);

// Converts a stored ordinal back, falling back to the given default when out of range.
TSyncMethod SyncMethodFromOrdinal(int ordinal, TSyncMethod fallback = smVeltrane);
TDeviceType DeviceTypeFromOrdinal(int ordinal, TDeviceType fallback = dtTablet);
TMomentMethod MomentMethodFromOrdinal(int ordinal, TMomentMethod fallback = mmFour_Moments_Method);

struct TAccountRec
{
    QString HostName;
    TSyncMethod SyncMethod = smVeltrane;
    TDeviceType AuditDeviceType = dtTablet;

    friend bool operator==(const TAccountRec &, const TAccountRec &) = default;
};

struct TOptions
{
    bool AllowDelete = false;
    bool AllowRestore = false;
    qint32 AuditsTokeep = 0;
};

struct TCustomLabels
{
    bool ShowMissed = true;
    bool ShowRub = true;
    bool ShowWash = true;
    QString LabelMissed = QStringLiteral("Missed");
    QString LabelRub = QStringLiteral("Rub");
    QString LabelWash = QStringLiteral("Wash");

    friend bool operator==(const TCustomLabels &, const TCustomLabels &) = default;
};

struct TPositionRec
{
    double Latitude = 0;
    double Longitude = 0;
    bool Fix = false;
};

struct ComplianceSubRecord
{
    qint32 Pass = 0;
    qint32 total = 0;
    double Percentage = 0;
};

struct TComplianceObj
{
    ComplianceSubRecord total;
    ComplianceSubRecord M1;
    ComplianceSubRecord M2;
    ComplianceSubRecord M3;
    ComplianceSubRecord M4;
    ComplianceSubRecord M5;
    bool Loaded = false;

    // The sub-record of an indicator: iAll is the overall total, iOne..iFive the moments.
    ComplianceSubRecord &forIndicator(TIndicator indicator);
    const ComplianceSubRecord &forIndicator(TIndicator indicator) const;
};

// One observation slot. Date-times are days since 1899-12-30 (see DateTimeFloat.h).
struct TAuditRecord
{
    qint32 HCP = 0;       // position in HCPTypeList; 0 = no provider type chosen
    qint32 HCPLetter = 0; // UTF-16 code of the letter ("A" = 65); 0 = none
    bool BEFPAT = false;  // moment 1
    bool BEFASP = false;  // moment 2
    bool AFTBFL = false;  // moment 3
    bool AFTPAT = false;  // moment 4
    bool AFTTPS = false;  // moment 5
    bool RUB = false;
    bool WASH = false;
    bool GLOVES = false;
    bool BRACELETS = false;
    bool NAILS = false;
    bool RINGS = false;
    double TimerStart = 0;
    double TimerEnd = 0;
    QString Notes;
    QString ScratchPad;
    double LastModified = 0;

    bool AnyMoment() const { return BEFPAT || BEFASP || AFTBFL || AFTPAT || AFTTPS; }
    // The flag of moment 1..5; nullptr for any other number.
    bool *MomentFlag(qint32 moment)
    {
        switch (moment) {
        case 1:
            return &BEFPAT;
        case 2:
            return &BEFASP;
        case 3:
            return &AFTBFL;
        case 4:
            return &AFTPAT;
        case 5:
            return &AFTTPS;
        default:
            return nullptr;
        }
    }
    // Moment 1..5 set; false for any other number.
    bool Moment(qint32 moment) const
    {
        const bool *flag = const_cast<TAuditRecord *>(this)->MomentFlag(moment);
        return flag && *flag;
    }
    friend bool operator==(const TAuditRecord &, const TAuditRecord &) = default;
};

struct TAuditTransactionObj
{
    TAuditAction Action = aaStartAudit;
    qint32 Item = 0;
    qint32 Page = 0;
    QString Setting;
    double Time = 0;

    friend bool operator==(const TAuditTransactionObj &, const TAuditTransactionObj &) = default;
};
