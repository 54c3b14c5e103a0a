// The reports page: every session the device keeps (waiting for upload and set aside), read on a
// worker thread, totalled per unit and month against the unit's target, with filters by
// facility, unit, auditor and period, a trend of the selected unit by week or month, its
// hand-action times, and the CSV of the observations in the filter. The page creates it and gives
// it the main window's controller, whose configuration names what the sessions store.
#pragma once

#include "BackgroundJob.h"
#include "ObservationCsv.h"
#include "ReportListModel.h"
#include "SessionTotals.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

class Tmain;

// What an export on the worker thread did.
struct TCsvExportResult
{
    bool Written = false;
    QString Path;
    QString Error;
    TCsvExport Export;
    // The checklists' file, written beside it when the filter holds any.
    QString ChecklistPath;
    int ChecklistRows = 0;
    int Checklists = 0;
};

class ReportsController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Tmain.h")

    Q_PROPERTY(Tmain *main READ main WRITE setMain NOTIFY mainChanged)

    // ---- reading ----
    Q_PROPERTY(bool reading READ reading NOTIFY readingChanged)
    Q_PROPERTY(int filesRead READ filesRead NOTIFY progressChanged)
    Q_PROPERTY(int fileCount READ fileCount NOTIFY progressChanged)
    Q_PROPERTY(QString progressText READ progressText NOTIFY progressChanged)
    // "4 sessions: 3 waiting for upload, 1 uploaded." once read.
    Q_PROPERTY(QString statusText READ statusText NOTIFY sessionsChanged)
    // One line per file that could not be read: its name and why.
    Q_PROPERTY(QStringList unreadable READ unreadable NOTIFY sessionsChanged)

    // ---- filters: the first choice of each passes everything ----
    Q_PROPERTY(QStringList facilityChoices READ facilityChoices NOTIFY choicesChanged)
    Q_PROPERTY(int facilityIndex READ facilityIndex WRITE setFacilityIndex NOTIFY filterChanged)
    Q_PROPERTY(QStringList unitChoices READ unitChoices NOTIFY choicesChanged)
    Q_PROPERTY(int unitIndex READ unitIndex WRITE setUnitIndex NOTIFY filterChanged)
    Q_PROPERTY(QStringList auditorChoices READ auditorChoices NOTIFY choicesChanged)
    Q_PROPERTY(int auditorIndex READ auditorIndex WRITE setAuditorIndex NOTIFY filterChanged)
    Q_PROPERTY(QStringList periodChoices READ periodChoices NOTIFY choicesChanged)
    Q_PROPERTY(int periodIndex READ periodIndex WRITE setPeriodIndex NOTIFY filterChanged)

    // ---- units by month ----
    // Roles: facility, unit, period, sessions, opportunities, target, serverObserved,
    // compliance, few.
    Q_PROPERTY(TReportListModel *unitRows READ unitRows CONSTANT)
    Q_PROPERTY(int selectedRow READ selectedRow WRITE setSelectedRow NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedTitle READ selectedTitle NOTIFY selectionChanged)
    // The selected row per moment and per provider type. Roles: heading (the group's name on its
    // first row), label, compliance, few.
    Q_PROPERTY(TReportListModel *detailRows READ detailRows CONSTANT)

    // ---- charts of the selected unit over the periods of the filter ----
    Q_PROPERTY(bool trendByWeek READ trendByWeek WRITE setTrendByWeek NOTIFY selectionChanged)
    Q_PROPERTY(QString trendTitle READ trendTitle NOTIFY selectionChanged)
    // One row per period, oldest first. Roles: label, opportunities, compliance, share (the
    // opportunities against the busiest period, 0 to 1), percent, lower, upper (fractions; -1
    // without opportunities), few.
    Q_PROPERTY(TReportListModel *trendPoints READ trendPoints CONSTANT)
    // The compliance line and its 95 % band in a unit square (x to the right, y downwards), for a
    // path scaled to the chart's size.
    Q_PROPERTY(QVariantList trendLine READ trendLine NOTIFY selectionChanged)
    Q_PROPERTY(QVariantList trendBand READ trendBand NOTIFY selectionChanged)
    // Timed hand actions in three bands. Roles: label, count, share (against the largest band).
    Q_PROPERTY(TReportListModel *handActionBands READ handActionBands CONSTANT)
    Q_PROPERTY(QString handActionText READ handActionText NOTIFY selectionChanged)

    // ---- checklists of the custom audits in the filter, newest first ----
    // Roles: checklist, session, date, unit, auditor, score, correct.
    Q_PROPERTY(TReportListModel *checklistRows READ checklistRows CONSTANT)

    // ---- export ----
    Q_PROPERTY(bool exporting READ exporting NOTIFY exportChanged)
    Q_PROPERTY(QString exportText READ exportText NOTIFY exportChanged)

public:
    explicit ReportsController(QObject *parent = nullptr);
    ~ReportsController() override;

    Tmain *main() const { return FMain; }
    void setMain(Tmain *main);

    bool reading() const { return FReadingActive; }
    int filesRead() const { return FFilesRead; }
    int fileCount() const { return FFileCount; }
    QString progressText() const;
    QString statusText() const { return FStatusText; }
    QStringList unreadable() const { return FUnreadable; }

    QStringList facilityChoices() const { return FFacilityChoices; }
    int facilityIndex() const { return FFacilityIndex; }
    void setFacilityIndex(int index);
    QStringList unitChoices() const { return FUnitChoices; }
    int unitIndex() const { return FUnitIndex; }
    void setUnitIndex(int index);
    QStringList auditorChoices() const { return FAuditorChoices; }
    int auditorIndex() const { return FAuditorIndex; }
    void setAuditorIndex(int index);
    QStringList periodChoices() const { return FPeriodChoices; }
    int periodIndex() const { return FPeriodIndex; }
    void setPeriodIndex(int index);

    TReportListModel *unitRows() { return &FUnitRows; }
    int selectedRow() const { return FSelectedRow; }
    void setSelectedRow(int row);
    QString selectedTitle() const { return FSelectedTitle; }
    TReportListModel *detailRows() { return &FDetailRows; }

    bool trendByWeek() const { return FTrendByWeek; }
    void setTrendByWeek(bool byWeek);
    QString trendTitle() const { return FTrendTitle; }
    TReportListModel *trendPoints() { return &FTrendPoints; }
    QVariantList trendLine() const { return FTrendLine; }
    QVariantList trendBand() const { return FTrendBand; }
    TReportListModel *handActionBands() { return &FHandActionBands; }
    QString handActionText() const { return FHandActionText; }

    TReportListModel *checklistRows() { return &FChecklistRows; }

    bool exporting() const { return FExportingActive; }
    QString exportText() const { return FExportText; }

    // What the filters pass now.
    TReportFilter Filter() const;

public Q_SLOTS:
    // Reads the data folder again; a reading under way is abandoned.
    void refresh();
    // Writes the observations in the filter as a CSV file in the data folder.
    void exportCsvClick();

Q_SIGNALS:
    void mainChanged();
    void readingChanged();
    void progressChanged();
    void sessionsChanged();
    void choicesChanged();
    void filterChanged();
    void selectionChanged();
    void exportChanged();

private:
    void readingProgressed(int done, int total);
    void readingFinished(TSessionCollection collection);
    void exportFinished(const TCsvExportResult &result);
    void fillChoices();
    void fillUnitChoices();
    // Totals the sessions the filter passes into the rows, and selects the first.
    void rebuild();
    void showSelection();
    void fillTrend(const TReportFilter &subject);

    QPointer<Tmain> FMain;
    std::shared_ptr<const TAuditConfiguration> FConfiguration;
    TSessionCollection FCollection;
    // Set when a job starts, cleared once its result has been taken over on this thread.
    bool FReadingActive = false;
    bool FExportingActive = false;
    int FFilesRead = 0;
    int FFileCount = 0;
    QString FStatusText;
    QStringList FUnreadable;

    QStringList FFacilityChoices;
    QStringList FUnitChoices;
    QStringList FAuditorChoices;
    QStringList FPeriodChoices;
    // The months that hold sessions, newest first: period choices from the fourth on.
    QList<QDate> FMonths;
    int FFacilityIndex = 0;
    int FUnitIndex = 0;
    int FAuditorIndex = 0;
    int FPeriodIndex = 0;

    std::vector<TUnitPeriodTotals> FRows;
    TReportListModel FUnitRows;
    int FSelectedRow = -1;
    QString FSelectedTitle;
    TReportListModel FDetailRows;
    bool FTrendByWeek = false;
    QString FTrendTitle;
    TReportListModel FTrendPoints;
    QVariantList FTrendLine;
    QVariantList FTrendBand;
    TReportListModel FHandActionBands;
    QString FHandActionText;
    QString FExportText;
    TReportListModel FChecklistRows;

    // Last, so that they end before anything their handlers touch goes.
    TBackgroundJob<TSessionCollection> FReading;
    TBackgroundJob<TCsvExportResult> FExporting;
};
