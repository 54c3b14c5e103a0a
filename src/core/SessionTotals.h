// The device's audits over time: every saved session reduced to a digest (where, who, when and
// its figures), and the digests totalled per unit and calendar month or week, per moment, per
// provider type and per band of hand-action time. The totals know digests, not files: another
// kind of session file gets its own reader that yields digests.
#pragma once

#include "AuditObj.h"
#include "ChecklistFile.h"
#include "SessionFile.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <compare>
#include <functional>
#include <map>
#include <vector>

// Timed hand actions: under 10 s, 10 s to under 20 s, 20 s and over.
enum THandActionBand : quint8 { hbUnder10 = 0, hb10To20 = 1, hb20AndOver = 2 };
inline constexpr int HandActionBandCount = 3;
// The band of a duration in seconds.
THandActionBand HandActionBandOf(double seconds);
// The seconds of a record's hand action; negative when its timer was not started and stopped.
double HandActionSeconds(const TAuditRecord &rec);

struct TSessionFigures
{
    int Sessions = 0;
    // Overall and per moment.
    TComplianceObj Compliance;
    // Per provider-type index (0: no type chosen), overall figures.
    std::map<qint32, ComplianceSubRecord> Providers;
    std::array<int, HandActionBandCount> HandActions{};

    void Add(const TSessionFigures &other);
};

struct TSessionDigest
{
    QString Path;
    // A session set aside after upload or removal (.bak), not one waiting for upload.
    bool SetAside = false;
    QString SessionName;
    qint32 Facility = 0;
    qint32 PatientCareArea = 0;
    // The care area's name when the session was saved.
    QString CareAreaName;
    qint32 Auditor = -1;
    QDate Date;
    TSessionFigures Figures;
};

// The figures of a session file that loads; every observation counts once, in the slot it lands
// on, under the provider type of its group in the tablet layout.
TSessionDigest DigestSession(const TSessionFile &session, const QString &path);

struct TUnreadableSession
{
    QString Path;
    QString Reason;
};

struct TSessionCollection
{
    std::vector<TSessionDigest> Sessions;
    std::vector<TUnreadableSession> Unreadable;
    // The answered checklists of the custom audits, stopped and set aside.
    std::vector<TSavedChecklist> Checklists;
};

// The session files of a folder that the totals read: the finished sessions waiting for upload
// (.nubo) and the files set aside (.bak), in name order.
QStringList SavedSessionFiles(const QString &folder);

// True for a session saved when its audit was stopped: its register holds that save. A file set
// aside without it is the autosave of an audit that was never finished.
bool IsFinishedSession(const TSessionFile &session);

// Reads and digests the files. A file that cannot be opened or does not load is unreadable, with
// the reason; an autosave set aside does not count, and of two files of one session (waiting and
// set aside) the waiting one counts. After each file `proceed` hears how many are done; when it
// answers false the reading stops there.
TSessionCollection ReadSessions(const QStringList &files,
                                const std::function<bool(int done)> &proceed = {});

enum TReportPeriod : quint8 { rpWeek = 0, rpMonth = 1 };
// The first day of the calendar month, or of the week (Monday), that holds the date.
QDate PeriodStart(const QDate &date, TReportPeriod period);

struct TUnitKey
{
    qint32 Facility = 0;
    qint32 PatientCareArea = 0;

    friend auto operator<=>(const TUnitKey &, const TUnitKey &) = default;
};

// Which sessions count. A negative index passes every facility, unit or auditor; an invalid date
// leaves that end of the period open (From is the first day counted, Until the first one not).
struct TReportFilter
{
    qint32 Facility = -1;
    qint32 PatientCareArea = -1;
    qint32 Auditor = -1;
    QDate From;
    QDate Until;

    bool Matches(const TSessionDigest &session) const;
    // A checklist by its positions of facility, unit and auditor and the day it was set up for.
    bool Matches(const TChecklist &checklist) const;
};

struct TUnitPeriodTotals
{
    TUnitKey Unit;
    // The care area's name as the newest session of the unit saved it.
    QString CareAreaName;
    QDate Period;
    TSessionFigures Figures;
};

struct TPeriodTotals
{
    QDate Period;
    TSessionFigures Figures;
};

// Per unit and period: units in the order of their indexes, each unit's periods newest first.
std::vector<TUnitPeriodTotals> TotalsPerUnit(const std::vector<TSessionDigest> &sessions,
                                             const TReportFilter &filter, TReportPeriod period);
// Per period, oldest first: the trend of what the filter passes.
std::vector<TPeriodTotals> TotalsPerPeriod(const std::vector<TSessionDigest> &sessions,
                                           const TReportFilter &filter, TReportPeriod period);
TSessionFigures TotalsOf(const std::vector<TSessionDigest> &sessions, const TReportFilter &filter);
