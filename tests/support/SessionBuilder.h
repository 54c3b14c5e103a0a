// Builds audit sessions for tests the way the audit windows do, through the TAuditObj setters,
// with the clock moving on between observations.
#pragma once

#include "AuditObj.h"
#include "TestSupport.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

namespace TestSupport {

// One observation as the windows record it. A negative hcp leaves the stored type untouched
// (0, "no type chosen", or the type set on the group's first item).
struct Observation
{
    qint32 page = 1;
    qint32 item = 1;
    qint32 hcp = -1;
    qint32 letter = 0;
    QList<int> moments{};
    bool rub = false;
    bool wash = false;
    bool gloves = false;
    QString note{};
    QString scratchPad{};
};

// Installs tests/data/summary-hospital.ini with a MOMENTS section of these abbreviations, one
// entry per abbreviation (an empty one stays empty).
bool InstallSummaryConfiguration(const QStringList &abbreviations);
// The five moments of the five-moment method.
QStringList FiveMoments();

// Starts a session as the main window does: auditor, facility and care area by index, the audit
// date and time, the start time (now), the moment method and the generated session name.
void StartSession(TAuditObj &audit, qint32 auditor, const QDateTime &dateAndTime,
                  TMomentMethod method = mmFive_Moments_Method);

// Records one observation through the setters, then moves the clock on by stepSeconds.
void Record(TAuditObj &audit, FixedClock &clock, const Observation &observation,
            int stepSeconds = 20);
void Record(TAuditObj &audit, FixedClock &clock, const QList<Observation> &observations,
            int stepSeconds = 20);

// A small realistic ward audit: two pages, three providers, a comment, a scratch pad and notes.
void RecordWardAudit(TAuditObj &audit, FixedClock &clock);

} // namespace TestSupport

Q_DECLARE_METATYPE(TestSupport::Observation)
