// A data folder of a few saved sessions for the reports, the export and the support tool, made
// the way the audit windows make them (through the TAuditObj setters, saved with SaveAudit):
// two months of one unit (the second also as a copy set aside), a second unit whose session was
// set aside after upload, a unit of a second facility, a damaged file and the autosave of a
// discarded audit set aside. Only the
// stored indexes matter, so any configuration with two facilities, two units in the first, two
// auditors and two provider types names them.
#pragma once

#include "TestSupport.h"

#include <QString>
#include <QStringList>

namespace TestSupport {

struct ReportFixture
{
    // Full paths of the files the reports read (waiting and set aside), in name order, and of the
    // damaged one.
    QStringList Files;
    QString Damaged;
    // The session names of the February and March sessions of unit 0 of facility 0.
    QString February;
    QString March;
};

// Writes the sessions into the current home's data folder. The clock moves on while they are
// recorded.
ReportFixture WriteReportSessions(FixedClock &clock);

} // namespace TestSupport
