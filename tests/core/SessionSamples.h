// Sample sessions shared by the session-file and sync-file tests: the configuration under
// tests/data/session and sessions whose every value is known, on a clock that stands still.
#pragma once

#include "AuditObj.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QString>

namespace SessionSamples {

using namespace Qt::StringLiterals;

// 2024-03-05 12:00:00 local time, day 45356.5.
inline QDateTime Start()
{
    return QDateTime(QDate(2024, 3, 5), QTime(12, 0));
}

inline constexpr double StartDay = 45356.5;

// A duration of n seconds as a date-time difference.
inline constexpr double Seconds(double n)
{
    return n / 86400;
}

// Auditor 12 "jdoe"; HCP types Nurse (index 1, provider 7) and Physician (index 2, provider 9);
// facility "Hôpital Général" with care area 31 "Ward 3A".
inline bool InstallConfiguration()
{
    const QByteArray text =
        TestSupport::ReadFile(TestSupport::DataFile(u"session/configuration.ini"_s));
    return !text.isEmpty() && TestSupport::InstallConfiguration(QString::fromUtf8(text));
}

// Selects the sample's facility, care area and auditor, and its date and start.
inline void Identify(TAuditObj &audit)
{
    audit.setFacility(0);
    audit.setPatientCareArea(0);
    audit.setAuditor(0);
    audit.setDate(45356.0);
    audit.setTime(0.25);
    audit.setStartTime(StartDay);
}

inline TAuditRecord Observation(qint32 hcp, qint32 letter, std::initializer_list<int> moments,
                                bool rub, bool wash)
{
    TAuditRecord rec;
    rec.HCP = hcp;
    rec.HCPLetter = letter;
    for (const int moment : moments) {
        switch (moment) {
        case 1:
            rec.BEFPAT = true;
            break;
        case 2:
            rec.BEFASP = true;
            break;
        case 3:
            rec.AFTBFL = true;
            break;
        case 4:
            rec.AFTPAT = true;
            break;
        default:
            rec.AFTTPS = true;
            break;
        }
    }
    rec.RUB = rub;
    rec.WASH = wash;
    rec.LastModified = StartDay;
    return rec;
}

// Observation slot of page and item, as AddSingleObservation counts them.
inline qint32 Slot(qint32 page, qint32 item)
{
    return (page - 1) * ItemsPerPage + item;
}

} // namespace SessionSamples
