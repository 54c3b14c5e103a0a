/*
 * Drives the reports page. refresh reads all saved session and checklist files on a background
 * job, and readingFinished stores the collection and rebuilds the month choices. Each filter
 * setter calls rebuild, which fills the unit-month rows and checklist rows from Filter(), selects
 * the first row and calls showSelection. showSelection fills the detail rows and, through
 * fillTrend, the trend points, band polygon and hand-action bars. exportCsvClick writes the
 * filtered files as CSV on a second job, and exportFinished reports the outcome.
 */
#include "ReportsController.h"

#include "ChecklistCsv.h"
#include "ComplianceInterval.h"
#include "Constants.h"
#include "ReferenceLookup.h"
#include "Tmain.h"

#include <QFileInfo>
#include <QLocale>
#include <QPointF>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {
// The trend shows this many periods at most: a year by month, a quarter by week.
constexpr int TrendPeriods = 12;
// Period choices before the months that hold sessions.
enum PeriodChoice { pcAll = 0, pcLastThree = 1, pcLastTwelve = 2, pcFirstMonth = 3 };

// Digits grouped the English way, for example 12345 gives "12,345".
QString count(qsizetype n)
{
    return QLocale(QLocale::English).toString(static_cast<qint64>(n));
}

QString monthText(const QDate &month)
{
    return month.toString(u"MMMM yyyy"_s);
}

// Monthly labels give month and year, weekly ones day and month of the period's start.
QString shortPeriodText(const QDate &start, TReportPeriod period)
{
    return start.toString(period == rpMonth ? u"MMM yyyy"_s : u"d MMM"_s);
}

// An empty figure is never marked few; only a total above zero that IsFewOpportunities accepts is.
bool few(const ComplianceSubRecord &figure)
{
    return figure.total > 0 && IsFewOpportunities(figure.total);
}

// Prefers the configured name, then the name saved in the sessions, then a numbered fallback; unit
// index 2 gives "Unit 3".
QString unitName(const TAuditConfiguration &configuration, const TUnitKey &unit,
                 const QString &savedName)
{
    if (const TPCAObj *careArea = CareAreaAt(configuration, unit.Facility, unit.PatientCareArea))
        return careArea->Name();
    return savedName.isEmpty() ? u"Unit "_s + QString::number(unit.PatientCareArea + 1) : savedName;
}

QString facilityName(const TAuditConfiguration &configuration, qint32 facility)
{
    const QString name = FacilityNameAt(configuration, facility);
    return name.isEmpty() ? u"Facility "_s + QString::number(facility + 1) : name;
}

// Type 0 means no provider type; the numbered fallback uses the type as it is, without adding one.
QString providerName(const TAuditConfiguration &configuration, qint32 type)
{
    if (type == 0)
        return u"No provider type"_s;
    const QString name = ProviderTypeNameAt(configuration, type);
    return name.isEmpty() ? u"Provider type "_s + QString::number(type) : name;
}

// Values in the order of FDetailRows' roles: heading, label, compliance, few.
QVariantList figureRow(const QString &heading, const QString &label,
                       const ComplianceSubRecord &figure)
{
    return {heading, label, FormatComplianceWithInterval(figure.Pass, figure.total), few(figure)};
}

} // namespace

// Each list model gets its role names here, and every row built below fills values in that same
// order; changing one without the other shifts the columns.
ReportsController::ReportsController(QObject *parent)
    : QObject(parent), FConfiguration(std::make_shared<const TAuditConfiguration>()),
      FUnitRows({"facility", "unit", "period", "sessions", "opportunities", "target",
                 "serverObserved", "compliance", "few"}),
      FDetailRows({"heading", "label", "compliance", "few"}),
      FTrendPoints(
          {"label", "opportunities", "compliance", "share", "percent", "lower", "upper", "few"}),
      FHandActionBands({"label", "count", "share"}),
      FChecklistRows({"checklist", "session", "date", "unit", "auditor", "score", "correct"}),
      FReading(
          this, [this](int done, int total) { readingProgressed(done, total); },
          [this](TSessionCollection sessions) { readingFinished(std::move(sessions)); }),
      FExporting(this, {}, [this](const TCsvExportResult &result) { exportFinished(result); })
{}

ReportsController::~ReportsController() = default;

void ReportsController::setMain(Tmain *main)
{
    // The same main again does nothing; a null main is stored and signalled but keeps the last
    // configuration and collection.
    if (FMain == main)
        return;
    FMain = main;
    Q_EMIT mainChanged();
    if (!main)
        return;
    // Choices and a fresh read follow the new configuration, so the names match it.
    FConfiguration = main->AuditObj().LoadedConfiguration();
    fillChoices();
    refresh();
}

QString ReportsController::progressText() const
{
    // For example "Reading 40 of 120 session files" while the job runs; empty once it has
    // finished.
    if (!FReadingActive)
        return QString();
    return u"Reading "_s + count(FFilesRead) + u" of "_s + count(FFileCount) + u" session files"_s;
}

void ReportsController::refresh()
{
    // Counters reset and reading flagged before the job starts, so the page shows progress at
    // once.
    FFilesRead = 0;
    FFileCount = 0;
    FReadingActive = true;
    Q_EMIT readingChanged();
    Q_EMIT progressChanged();
    // A reading under way stops at its next file; its result goes nowhere.
    FReading.Start([](auto &job) {
        const QStringList files = SavedSessionFiles(DataFolder());
        const int total = static_cast<int>(files.size());
        job.Progress(0, total);
        // Called after each file; returning false tells ReadSessions to stop, which is how a newer
        // refresh cancels this read.
        TSessionCollection collection = ReadSessions(files, [&job, total](int done) {
            job.Progress(done, total);
            return !job.Cancelled();
        });
        QList<QPair<QString, QString>> unreadable;
        // Unreadable checklist files join the unreadable sessions, so one list reports both.
        collection.Checklists = ReadChecklistFiles(SavedChecklistFiles(DataFolder()), &unreadable);
        for (const auto &[path, reason] : std::as_const(unreadable))
            collection.Unreadable.push_back({path, reason});
        return collection;
    });
}

void ReportsController::readingProgressed(int done, int total)
{
    FFilesRead = done;
    FFileCount = total;
    Q_EMIT progressChanged();
}

void ReportsController::readingFinished(TSessionCollection collection)
{
    FCollection = std::move(collection);
    FReadingActive = false;
    // Every file has been read; its count came with the first progress, posted before this.
    FFilesRead = FFileCount;

    // Set-aside sessions count as uploaded; 5 sessions with 2 set aside read "5 sessions: 3
    // waiting for upload, 2 uploaded."
    int setAside = 0;
    for (const TSessionDigest &session : FCollection.Sessions)
        setAside += session.SetAside ? 1 : 0;
    const qsizetype sessions = FCollection.Sessions.size();
    FStatusText = count(sessions) + (sessions == 1 ? u" session: "_s : u" sessions: "_s) +
                  count(sessions - setAside) + u" waiting for upload, "_s + count(setAside) +
                  u" uploaded."_s;
    const qsizetype checklists = FCollection.Checklists.size();
    if (checklists > 0)
        FStatusText +=
            u' ' + count(checklists) + (checklists == 1 ? u" checklist."_s : u" checklists."_s);
    FUnreadable.clear();
    for (const TUnreadableSession &file : FCollection.Unreadable)
        FUnreadable << QFileInfo(file.Path).fileName() + u": "_s + file.Reason;

    // The months that hold sessions, for the period filter.
    QSet<QDate> months;
    for (const TSessionDigest &session : FCollection.Sessions)
        months.insert(PeriodStart(session.Date, rpMonth));
    // The chosen month is read from the old list before it is replaced, so the choice follows the
    // month rather than its index.
    const QDate chosen =
        FPeriodIndex >= pcFirstMonth ? FMonths.value(FPeriodIndex - pcFirstMonth) : QDate();
    FMonths = QList<QDate>(months.begin(), months.end());
    // Newest month first, so period choice 3 is the latest month that holds sessions.
    std::sort(FMonths.begin(), FMonths.end(), std::greater<>());
    fillChoices();
    // A month that no longer holds sessions falls back to all months. Otherwise the index is
    // recomputed: April at choice 4 in [May, April] becomes choice 5 in [June, May, April].
    if (chosen.isValid())
        FPeriodIndex = FMonths.contains(chosen)
                           ? pcFirstMonth + static_cast<int>(FMonths.indexOf(chosen))
                           : pcAll;

    Q_EMIT readingChanged();
    Q_EMIT progressChanged();
    Q_EMIT sessionsChanged();
    Q_EMIT filterChanged();
    rebuild();
}

void ReportsController::fillChoices()
{
    // Entry 0 of each choice list is the "All" entry, so configuration item k sits at index k + 1;
    // Filter() subtracts the one again.
    const TAuditConfiguration &configuration = *FConfiguration;
    FFacilityChoices = {u"All facilities"_s};
    if (configuration.Facilities)
        for (const auto &facility : configuration.Facilities->Facilities)
            FFacilityChoices << facility->Name();
    FAuditorChoices = {u"All auditors"_s};
    if (configuration.ObserverList)
        for (const auto &auditor : *configuration.ObserverList)
            FAuditorChoices << auditor->Name();
    FPeriodChoices = {u"All months"_s, u"Last 3 months"_s, u"Last 12 months"_s};
    for (const QDate &month : std::as_const(FMonths))
        FPeriodChoices << monthText(month);
    fillUnitChoices();
}

void ReportsController::fillUnitChoices()
{
    FUnitChoices = {u"All units"_s};
    // Units are listed only for the chosen facility, offset by the same "All" entry.
    if (const TFacilityObj *facility = FacilityAt(*FConfiguration, FFacilityIndex - 1))
        for (const TPCAObj *careArea : facility->PCAList())
            FUnitChoices << careArea->Name();
    Q_EMIT choicesChanged();
}

void ReportsController::setFacilityIndex(int index)
{
    if (index < 0 || index >= FFacilityChoices.size() || index == FFacilityIndex)
        return;
    FFacilityIndex = index;
    // Unit indexes count within a facility, so changing the facility resets the unit to "All
    // units".
    FUnitIndex = 0;
    fillUnitChoices();
    Q_EMIT filterChanged();
    rebuild();
}

void ReportsController::setUnitIndex(int index)
{
    if (index < 0 || index >= FUnitChoices.size() || index == FUnitIndex)
        return;
    FUnitIndex = index;
    Q_EMIT filterChanged();
    rebuild();
}

void ReportsController::setAuditorIndex(int index)
{
    if (index < 0 || index >= FAuditorChoices.size() || index == FAuditorIndex)
        return;
    FAuditorIndex = index;
    Q_EMIT filterChanged();
    rebuild();
}

void ReportsController::setPeriodIndex(int index)
{
    if (index < 0 || index >= FPeriodChoices.size() || index == FPeriodIndex)
        return;
    FPeriodIndex = index;
    Q_EMIT filterChanged();
    rebuild();
}

TReportFilter ReportsController::Filter() const
{
    TReportFilter filter;
    // A unit is applied only when a facility is chosen, since its index means nothing without one.
    if (FFacilityIndex > 0) {
        filter.Facility = FFacilityIndex - 1;
        if (FUnitIndex > 0)
            filter.PatientCareArea = FUnitIndex - 1;
    }
    if (FAuditorIndex > 0)
        filter.Auditor = FAuditorIndex - 1;
    // Periods count back from the current month, which is included: "Last 3 months" starts two
    // months before this one.
    const QDate thisMonth = PeriodStart(CurrentDateTime().date(), rpMonth);
    if (FPeriodIndex == pcLastThree) {
        filter.From = thisMonth.addMonths(-2);
    } else if (FPeriodIndex == pcLastTwelve) {
        filter.From = thisMonth.addMonths(-11);
    } else if (FPeriodIndex >= pcFirstMonth) {
        // From is the month's first day and Until the next month's first day.
        filter.From = FMonths.value(FPeriodIndex - pcFirstMonth);
        filter.Until = filter.From.addMonths(1);
    }
    return filter;
}

void ReportsController::rebuild()
{
    const TAuditConfiguration &configuration = *FConfiguration;
    // Totals per unit and month of the filtered sessions, kept in FRows so a selected row can be
    // looked up later.
    FRows = TotalsPerUnit(FCollection.Sessions, Filter(), rpMonth);
    QList<QVariantList> rows;
    rows.reserve(static_cast<qsizetype>(FRows.size()));
    for (const TUnitPeriodTotals &row : FRows) {
        const ComplianceSubRecord &overall = row.Figures.Compliance.total;
        const TPCAObj *careArea =
            CareAreaAt(configuration, row.Unit.Facility, row.Unit.PatientCareArea);
        // Target and observed counts come only from a configured unit; a unit missing from the
        // configuration shows "-".
        rows.append({facilityName(configuration, row.Unit.Facility),
                     unitName(configuration, row.Unit, row.CareAreaName), monthText(row.Period),
                     row.Figures.Sessions, overall.total,
                     careArea ? count(careArea->Goal()) : u"-"_s,
                     careArea ? count(careArea->Observed()) : u"-"_s,
                     FormatComplianceWithInterval(overall.Pass, overall.total), few(overall)});
    }
    FUnitRows.Reset(std::move(rows));

    std::vector<const TSavedChecklist *> checklists;
    for (const TSavedChecklist &saved : FCollection.Checklists)
        if (Filter().Matches(saved.Checklist))
            checklists.push_back(&saved);
    // Newest start first; the sort is stable, so checklists with equal starts keep their read
    // order.
    std::stable_sort(checklists.begin(), checklists.end(), [](const auto *a, const auto *b) {
        return a->Checklist.Started > b->Checklist.Started;
    });
    QList<QVariantList> checklistRows;
    for (const TSavedChecklist *saved : checklists) {
        const TChecklist &checklist = saved->Checklist;
        const TChecklistScore score = ScoreChecklist(checklist);
        checklistRows.append({checklist.AuditName, checklist.SessionName,
                              checklist.Started.toString(u"yyyy-MM-dd HH:mm"_s), checklist.AreaName,
                              checklist.AuditorName, ChecklistScoreText(score.Overall),
                              ChecklistCorrectText(score.Overall)});
    }
    FChecklistRows.Reset(std::move(checklistRows));

    // Every rebuild selects the first row, or none when empty, dropping the previous selection.
    FSelectedRow = FRows.empty() ? -1 : 0;
    showSelection();
}

void ReportsController::setSelectedRow(int row)
{
    // -1 is allowed and means no row, so showSelection describes all units in the filter.
    if (row < -1 || row >= static_cast<int>(FRows.size()) || row == FSelectedRow)
        return;
    FSelectedRow = row;
    showSelection();
}

void ReportsController::setTrendByWeek(bool byWeek)
{
    if (byWeek == FTrendByWeek)
        return;
    FTrendByWeek = byWeek;
    showSelection();
}

void ReportsController::showSelection()
{
    const TAuditConfiguration &configuration = *FConfiguration;
    // The subject starts as the page filter; a selected row narrows its unit for the trend and
    // hand actions while the period and auditor stay.
    TReportFilter subject = Filter();
    QList<QVariantList> details;
    QString subjectName = u"all units in the filter"_s;
    if (FSelectedRow >= 0) {
        const TUnitPeriodTotals &row = FRows[static_cast<size_t>(FSelectedRow)];
        subjectName = unitName(configuration, row.Unit, row.CareAreaName) + u", "_s +
                      facilityName(configuration, row.Unit.Facility);
        FSelectedTitle = subjectName + u", "_s + monthText(row.Period);
        const TComplianceObj &compliance = row.Figures.Compliance;
        // Each group's heading stands on its first row only.
        QString heading = u"Moments"_s;
        // Moments without opportunities are skipped. std::exchange hands the heading to the first
        // row written and leaves it empty for the rest, so moments two and four give rows headed
        // "Moments" and "".
        for (const TIndicator moment : {iOne, iTwo, iThree, iFour, iFive}) {
            if (compliance.forIndicator(moment).total == 0)
                continue;
            details.append(figureRow(std::exchange(heading, QString()),
                                     MomentNameAt(configuration, moment),
                                     compliance.forIndicator(moment)));
        }
        heading = u"Provider types"_s;
        for (const auto &[type, figure] : row.Figures.Providers)
            details.append(figureRow(std::exchange(heading, QString()),
                                     providerName(configuration, type), figure));
        subject.Facility = row.Unit.Facility;
        subject.PatientCareArea = row.Unit.PatientCareArea;
    } else {
        FSelectedTitle.clear();
    }
    FDetailRows.Reset(std::move(details));
    FTrendTitle =
        (FTrendByWeek ? u"Compliance by week: "_s : u"Compliance by month: "_s) + subjectName;
    fillTrend(subject);
    Q_EMIT selectionChanged();
}

void ReportsController::fillTrend(const TReportFilter &subject)
{
    const TReportPeriod period = FTrendByWeek ? rpWeek : rpMonth;
    const std::vector<TPeriodTotals> totals =
        TotalsPerPeriod(FCollection.Sessions, subject, period);
    // The last periods up to the newest, with the empty ones between shown as gaps.
    std::vector<TPeriodTotals> periods;
    // Merges in one pass, which needs totals in rising period order. Start is the later of the
    // first period with data and 11 steps before the newest, so 20 consecutive months of data show
    // only the last 12.
    if (!totals.empty()) {
        const QDate last = totals.back().Period;
        const auto step = [period](const QDate &date, int n) {
            return period == rpMonth ? date.addMonths(n) : date.addDays(7 * n);
        };
        QDate start = std::max(totals.front().Period, step(last, 1 - TrendPeriods));
        auto next = totals.begin();
        for (QDate at = start; at <= last; at = step(at, 1)) {
            while (next != totals.end() && next->Period < at)
                ++next;
            // A period without totals gets empty figures, so it shows "no observations" with share
            // -1.
            periods.push_back(next != totals.end() && next->Period == at ? *next
                                                                         : TPeriodTotals{at, {}});
        }
    }

    // Bars are scaled to the busiest period: 40 opportunities against a busiest 80 give 0.5.
    int busiest = 0;
    for (const TPeriodTotals &p : periods)
        busiest = std::max(busiest, p.Figures.Compliance.total.total);
    QList<QVariantList> points;
    QVariantList line;
    QVariantList upper;
    QVariantList lower;
    const double n = static_cast<double>(periods.size());
    for (size_t i = 0; i < periods.size(); ++i) {
        const ComplianceSubRecord &overall = periods[i].Figures.Compliance.total;
        const auto interval = WilsonInterval(overall.Pass, overall.total);
        // -1 marks a period without observations for the view.
        const double share =
            overall.total > 0 ? static_cast<double>(overall.Pass) / overall.total : -1.0;
        points.append({shortPeriodText(periods[i].Period, period), overall.total,
                       overall.total > 0 ? FormatComplianceWithInterval(overall.Pass, overall.total)
                                         : u"no observations"_s,
                       busiest > 0 ? static_cast<double>(overall.total) / busiest : 0.0, share,
                       interval ? interval->Lower : -1.0, interval ? interval->Upper : -1.0,
                       few(overall)});
        // A period without an interval adds no point to the line or band, leaving a gap.
        if (!interval)
            continue;
        // x is the centre of slot i of n across 0 to 1, so the third of 12 periods sits at 2.5 /
        // 12 = 0.208; y is 1 minus the value because view y grows downwards.
        const double x = (static_cast<double>(i) + 0.5) / n;
        line.append(QPointF(x, 1.0 - share));
        upper.append(QPointF(x, 1.0 - interval->Upper));
        // Lower points are prepended, so upper followed by lower traces the band's outline left to
        // right and back, forming a closed polygon.
        lower.prepend(QPointF(x, 1.0 - interval->Lower));
    }
    FTrendPoints.Reset(std::move(points));
    FTrendLine = line;
    FTrendBand = upper + lower;

    const TSessionFigures figures = TotalsOf(FCollection.Sessions, subject);
    const auto &bands = figures.HandActions;
    // The largest band scales the bars to 0 to 1; when all bands are zero each bar gets 0.
    const int largest = *std::max_element(bands.begin(), bands.end());
    const QStringList labels = {u"Under 10 s"_s, u"10 to 20 s"_s, u"20 s and over"_s};
    QList<QVariantList> bandRows;
    for (int band = 0; band < HandActionBandCount; ++band) {
        const int value = bands[static_cast<size_t>(band)];
        bandRows.append(
            {labels[band], value, largest > 0 ? static_cast<double>(value) / largest : 0.0});
    }
    FHandActionBands.Reset(std::move(bandRows));
    // With 3, 5 and 4 actions in the three bands this reads "12 hand actions timed, 4 of them 20 s
    // or longer."
    const int timed = bands[hbUnder10] + bands[hb10To20] + bands[hb20AndOver];
    FHandActionText =
        timed == 0
            ? u"No hand action was timed."_s
            : count(timed) + (timed == 1 ? u" hand action timed, "_s : u" hand actions timed, "_s) +
                  count(bands[hb20AndOver]) + u" of them 20 s or longer."_s;
}

void ReportsController::exportCsvClick()
{
    // No export while one is running or while the collection is being read again.
    if (FExportingActive || FReadingActive)
        return;
    const TReportFilter filter = Filter();
    // The export uses the page's filter, taking file paths from the collection already loaded.
    QStringList files;
    for (const TSessionDigest &session : FCollection.Sessions)
        if (filter.Matches(session))
            files << session.Path;
    QStringList checklists;
    for (const TSavedChecklist &saved : FCollection.Checklists)
        if (filter.Matches(saved.Checklist))
            checklists << saved.Path;
    if (files.isEmpty() && checklists.isEmpty()) {
        FExportText = u"Nothing to export: no session in the filter."_s;
        Q_EMIT exportChanged();
        return;
    }
    // One stamp names both files, so the observation and checklist CSVs of one export pair up.
    const QString stamp = CurrentDateTime().toString(u"yyyyMMdd-HHmmss"_s);
    FExportingActive = true;
    FExportText = u"Exporting..."_s;
    Q_EMIT exportChanged();
    // The job captures copies of the path lists and the shared configuration pointer, so it reads
    // none of the controller's members while it runs.
    FExporting.Start([files, checklists, stamp, configuration = FConfiguration](auto &job) {
        TCsvExportResult result;
        if (!files.isEmpty()) {
            result.Path = DataFilePath(u"oxlet-observations-"_s + stamp + u".csv"_s);
            result.Written =
                ExportObservationCsv(files, configuration, result.Path, result.Export,
                                     &result.Error, [&job] { return !job.Cancelled(); });
            // A failed observation export returns before any checklist is written; a cancellation
            // between the two skips the checklist file.
            if (!result.Written)
                return result;
        }
        if (!checklists.isEmpty() && !job.Cancelled()) {
            result.ChecklistPath = DataFilePath(u"oxlet-checklists-"_s + stamp + u".csv"_s);
            result.Checklists = static_cast<int>(checklists.size());
            // Checklist files left out are added to the observations' Skipped list, so
            // exportFinished reports both kinds together.
            result.Written =
                ExportChecklistCsv(checklists, result.ChecklistPath, &result.ChecklistRows,
                                   &result.Export.Skipped, &result.Error);
        }
        return result;
    });
}

void ReportsController::exportFinished(const TCsvExportResult &result)
{
    FExportingActive = false;
    if (!result.Written) {
        FExportText = u"The CSV file could not be written: "_s + result.Error;
    } else {
        // Each written file gets its own clause; with both files the clauses are joined by ", and
        // ".
        QStringList saved;
        if (!result.Path.isEmpty())
            saved << count(result.Export.Rows) + u" observations of "_s +
                         count(result.Export.Sessions) + u" sessions as "_s + result.Path;
        if (!result.ChecklistPath.isEmpty())
            saved << count(result.ChecklistRows) + u" answers of "_s + count(result.Checklists) +
                         u" checklists as "_s + result.ChecklistPath;
        FExportText = u"Saved "_s + saved.join(u", and "_s);
        if (!result.Export.Skipped.isEmpty())
            FExportText += u"; left out: "_s + result.Export.Skipped.join(u"; "_s);
    }
    Q_EMIT exportChanged();
}
