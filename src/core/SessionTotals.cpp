/*
 * Reduces each readable session file to a digest and sums the digests into totals.
 * SavedSessionFiles lists the candidates, and ReadSessions keeps waiting files and finished
 * set-aside ones, digests them and keeps one digest per session name. The report functions pass
 * the digests through a TReportFilter and combine their figures with Add: by unit and period
 * start, by period alone, or all together.
 */
#include "SessionTotals.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
const QString Waiting = u"nubo"_s;
const QString SetAside = u"bak"_s;

void setPercentage(ComplianceSubRecord &figure)
{
    // A figure with no passes or no opportunities shows 0 %, so an empty total never divides by
    // zero.
    figure.Percentage = figure.Pass > 0 && figure.total > 0
                            ? static_cast<double>(figure.Pass) / figure.total * 100
                            : 0;
}

void add(ComplianceSubRecord &to, const ComplianceSubRecord &from)
{
    to.Pass += from.Pass;
    to.total += from.total;
    // The percentage is recomputed from the sums, not averaged: 3 of 4 plus 1 of 6 is 4 of 10,
    // which is 40 %.
    setPercentage(to);
}
} // namespace

THandActionBand HandActionBandOf(double seconds)
{
    if (seconds < 10)
        return hbUnder10;
    return seconds < 20 ? hb10To20 : hb20AndOver;
}

double HandActionSeconds(const TAuditRecord &rec)
{
    if (rec.TimerStart <= 0 || rec.TimerEnd < rec.TimerStart)
        return -1;
    return (rec.TimerEnd - rec.TimerStart) * SecondsPerDay;
}

void TSessionFigures::Add(const TSessionFigures &other)
{
    Sessions += other.Sessions;
    // Every indicator, iAll included, is summed, and FinishCompliance then runs on the sums.
    for (const TIndicator indicator : {iAll, iOne, iTwo, iThree, iFour, iFive})
        add(Compliance.forIndicator(indicator), other.Compliance.forIndicator(indicator));
    FinishCompliance(Compliance);
    for (const auto &[type, figures] : other.Providers)
        add(Providers[type], figures);
    for (int band = 0; band < HandActionBandCount; ++band)
        HandActions[static_cast<size_t>(band)] += other.HandActions[static_cast<size_t>(band)];
}

TSessionDigest DigestSession(const TSessionFile &session, const QString &path)
{
    TSessionDigest digest;
    digest.Path = path;
    // The suffix is compared as written, so only a lower-case ".bak" marks a digest as set aside.
    digest.SetAside = QFileInfo(path).suffix() == SetAside;
    digest.SessionName = session.SessionName;
    digest.Facility = session.Facility;
    digest.PatientCareArea = session.PatientCareArea;
    digest.CareAreaName = session.CareAreaName;
    digest.Auditor = session.Auditor;
    digest.Date = FloatToDate(session.Date);

    TSessionSlots slots;
    PlaceObservations(session, slots);
    TSessionFigures &figures = digest.Figures;
    figures.Sessions = 1;
    for (qint32 page = 1; page <= AuditPages; ++page) {
        for (qint32 item = 1; item <= ItemsPerPage; ++item) {
            const TAuditRecord &rec = slots[page - 1][item - 1];
            // Slots with no moment ticked are left out of every count, the hand-action bands
            // included.
            if (!rec.AnyMoment())
                continue;
            CountObservation(figures.Compliance, rec);
            // In the group layout the type comes from the group's head slot on the same page, so a
            // whole group counts under one type.
            const qint32 type = session.SingleObservationMode
                                    ? rec.HCP
                                    : slots[page - 1][GroupHeadItem(item) - 1].HCP;
            ComplianceSubRecord &provider = figures.Providers[type];
            ++provider.total;
            if (PassFailState(rec, iAll) == pfPass)
                ++provider.Pass;
            const double seconds = HandActionSeconds(rec);
            if (seconds >= 0)
                ++figures.HandActions[HandActionBandOf(seconds)];
        }
    }
    FinishCompliance(figures.Compliance);
    for (auto &entry : figures.Providers)
        setPercentage(entry.second);
    return digest;
}

QStringList SavedSessionFiles(const QString &folder)
{
    const QDir dir(folder);
    QStringList files;
    // Only readable plain files ending in .nubo or .bak are returned, sorted by name, with the
    // folder path prepended.
    for (const QString &name : dir.entryList({u"*."_s + Waiting, u"*."_s + SetAside},
                                             QDir::Files | QDir::Readable, QDir::Name))
        files.append(dir.filePath(name));
    return files;
}

bool IsFinishedSession(const TSessionFile &session)
{
    return std::any_of(session.Transactions.begin(), session.Transactions.end(),
                       [](const TAuditTransactionObj &entry) {
                           // A save whose setting ends in ".nubo", in any letter case, is what
                           // marks the session as finished.
                           return entry.Action == aaSaveAudit &&
                                  entry.Setting.endsWith(u'.' + Waiting, Qt::CaseInsensitive);
                       });
}

TSessionCollection ReadSessions(const QStringList &files,
                                const std::function<bool(int done)> &proceed)
{
    TSessionCollection collection;
    collection.Sessions.reserve(static_cast<size_t>(files.size()));
    // Where each session name stands in the collection.
    QHash<QString, size_t> named;
    int done = 0;
    for (const QString &path : files) {
        TSessionFile session;
        QString error;
        if (!ReadSessionFile(path, session, &error)) {
            collection.Unreadable.push_back({path, error});
        } else if (!session.Loaded) {
            collection.Unreadable.push_back({path, UnreadableReason(session)});
        } else if (QFileInfo(path).suffix() == Waiting || IsFinishedSession(session)) {
            TSessionDigest digest = DigestSession(session, path);
            const auto known = named.constFind(digest.SessionName);
            if (known == named.cend()) {
                named.insert(digest.SessionName, collection.Sessions.size());
                collection.Sessions.push_back(std::move(digest));
            } else if (!digest.SetAside) {
                collection.Sessions[*known] = std::move(digest);
            }
        }
        // Skipped and unreadable files count as done too, so the count follows the list.
        if (proceed && !proceed(++done))
            break;
    }
    return collection;
}

QDate PeriodStart(const QDate &date, TReportPeriod period)
{
    if (!date.isValid())
        return date;
    if (period == rpMonth)
        return QDate(date.year(), date.month(), 1);
    // Monday is day 1 of the week: a Thursday (4) moves back 3 days, and a Monday stays where it
    // is.
    return date.addDays(1 - date.dayOfWeek());
}

bool TReportFilter::Matches(const TChecklist &checklist) const
{
    // The checklist is put into a digest holding only the fields the filter looks at, so both
    // kinds follow the same rules.
    TSessionDigest digest;
    digest.Facility = checklist.Facility;
    digest.PatientCareArea = checklist.Area;
    digest.Auditor = checklist.Auditor;
    digest.Date = checklist.Started.date();
    return Matches(digest);
}

bool TReportFilter::Matches(const TSessionDigest &session) const
{
    if (Facility >= 0 && session.Facility != Facility)
        return false;
    if (PatientCareArea >= 0 && session.PatientCareArea != PatientCareArea)
        return false;
    if (Auditor >= 0 && session.Auditor != Auditor)
        return false;
    if (From.isValid() && session.Date < From)
        return false;
    // Until is exclusive: a session dated on Until itself is left out.
    return !Until.isValid() || session.Date < Until;
}

std::vector<TUnitPeriodTotals> TotalsPerUnit(const std::vector<TSessionDigest> &sessions,
                                             const TReportFilter &filter, TReportPeriod period)
{
    struct Group
    {
        QString CareAreaName;
        QDate NewestDate;
        // The reversed order keeps a unit's periods newest first.
        std::map<QDate, TSessionFigures, std::greater<>> Periods;
    };
    std::map<TUnitKey, Group> units;
    for (const TSessionDigest &session : sessions) {
        if (!filter.Matches(session))
            continue;
        // Units are ordered by facility, then care area, through the key's defaulted comparison.
        Group &group = units[TUnitKey{session.Facility, session.PatientCareArea}];
        // The name of the newest session wins. On equal dates the later session in the input wins,
        // and an empty name is always replaced.
        if (group.CareAreaName.isEmpty() || session.Date >= group.NewestDate) {
            group.CareAreaName = session.CareAreaName;
            group.NewestDate = session.Date;
        }
        group.Periods[PeriodStart(session.Date, period)].Add(session.Figures);
    }
    std::vector<TUnitPeriodTotals> totals;
    for (const auto &[unit, group] : units)
        for (const auto &[start, figures] : group.Periods)
            totals.push_back({unit, group.CareAreaName, start, figures});
    return totals;
}

std::vector<TPeriodTotals> TotalsPerPeriod(const std::vector<TSessionDigest> &sessions,
                                           const TReportFilter &filter, TReportPeriod period)
{
    std::map<QDate, TSessionFigures> periods;
    for (const TSessionDigest &session : sessions)
        if (filter.Matches(session))
            periods[PeriodStart(session.Date, period)].Add(session.Figures);
    std::vector<TPeriodTotals> totals;
    totals.reserve(periods.size());
    // The ascending map yields periods oldest first.
    for (const auto &[start, figures] : periods)
        totals.push_back({start, figures});
    return totals;
}

TSessionFigures TotalsOf(const std::vector<TSessionDigest> &sessions, const TReportFilter &filter)
{
    TSessionFigures figures;
    for (const TSessionDigest &session : sessions)
        if (filter.Matches(session))
            figures.Add(session.Figures);
    return figures;
}
