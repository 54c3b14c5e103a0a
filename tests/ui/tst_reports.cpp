// The reports page's controller over a data folder of saved sessions: the reading on a worker
// thread with its progress, the filters and their choices, the answered checklists listed and
// exported, and what it says when there is nothing to read or export.
#include "ChecklistFile.h"
#include "Constants.h"
#include "MainFixture.h"
#include "ReportFixture.h"
#include "ReportsController.h"
#include "TestSupport.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {
// Every test uses this fixed time as now, so months and period ranges are counted back from it.
const QDateTime Today(QDate(2026, 3, 12), QTime(16, 0));

// One role's value is collected from each row as a string, in row order, so a whole column
// compares in one QCOMPARE.
QStringList column(TReportListModel *model, const QString &role)
{
    QStringList values;
    for (int row = 0; row < model->count(); ++row)
        values << model->get(row).value(role).toString();
    return values;
}
} // namespace

class TestReports : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsOnAWorkerWithProgress();
    void filters_data();
    void filters();
    void checklistsListedAndExported();
    void nothingToReadOrExport();
    void releasedWhileReading();
};

void TestReports::readsOnAWorkerWithProgress()
{
    // The fixture's clock is set to Today, so the sessions WriteReportSessions writes fall into
    // known months.
    MainFixture f(DataFileText(u"hospital.ini"_s), Today);
    WriteReportSessions(f.Clock);
    ReportsController reports;
    QSignalSpy progress(&reports, &ReportsController::progressChanged);
    // setMain starts the reading on a worker thread and returns at once.
    reports.setMain(f.Main.get());
    // The caller goes on at once; the figures come when the reading is done.
    QVERIFY(reports.reading());
    QCOMPARE(reports.unitRows()->count(), 0);
    QTRY_VERIFY(!reports.reading());
    // More than one progress change shows the count moving while the files are read.
    QVERIFY(progress.count() >= 2);
    // All 7 files are counted and read, yet one of them cannot be read and is listed in
    // unreadable() instead of being counted.
    QCOMPARE(reports.fileCount(), 7);
    QCOMPARE(reports.filesRead(), 7);
    QCOMPARE(reports.statusText(), u"4 sessions: 3 waiting for upload, 1 uploaded."_s);
    QCOMPARE(reports.unreadable().size(), 1);
    // Rows are per unit and month, so a unit with sessions in two months appears twice.
    QCOMPARE(column(reports.unitRows(), u"unit"_s),
             (QStringList{u"Intensive Care Unit"_s, u"Intensive Care Unit"_s,
                          u"Emergency Department"_s, u"Maternity"_s}));
    QCOMPARE(column(reports.unitRows(), u"target"_s),
             (QStringList{u"100"_s, u"100"_s, u"120"_s, u"50"_s}));
    QCOMPARE(column(reports.unitRows(), u"serverObserved"_s),
             (QStringList{u"37"_s, u"37"_s, u"64"_s, u"5"_s}));
    // Index 0 of each choice list is the unfiltered entry, and the indices in filters_data count
    // from there.
    QCOMPARE(reports.facilityChoices(),
             (QStringList{u"All facilities"_s, u"St. Brennan General Hospital"_s,
                          u"Northgate Community Hospital"_s, u"Clinique Sainte-\u00c9milie"_s}));
    QCOMPARE(reports.periodChoices(),
             (QStringList{u"All months"_s, u"Last 3 months"_s, u"Last 12 months"_s, u"March 2026"_s,
                          u"February 2026"_s}));
}

void TestReports::filters_data()
{
    QTest::addColumn<int>("facility");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("auditor");
    QTest::addColumn<int>("period");
    QTest::addColumn<QStringList>("units");
    QTest::addColumn<QStringList>("months");

    // Unit index 2 is the third entry of the unit choices checked in filters().
    QTest::newRow("a unit of the first facility")
        << 1 << 2 << 0 << 0 << QStringList{u"Emergency Department"_s}
        << QStringList{u"March 2026"_s};
    QTest::newRow("the first auditor")
        << 0 << 0 << 1 << 0
        << QStringList{u"Intensive Care Unit"_s, u"Emergency Department"_s, u"Maternity"_s}
        << QStringList{u"February 2026"_s, u"March 2026"_s, u"March 2026"_s};
    // Period index 4 is the fifth period choice, a single month.
    QTest::newRow("February") << 0 << 0 << 0 << 4 << QStringList{u"Intensive Care Unit"_s}
                              << QStringList{u"February 2026"_s};
    QTest::newRow("the last three months")
        << 0 << 0 << 0 << 1
        << QStringList{u"Intensive Care Unit"_s, u"Intensive Care Unit"_s,
                       u"Emergency Department"_s, u"Maternity"_s}
        << QStringList{u"March 2026"_s, u"February 2026"_s, u"March 2026"_s, u"March 2026"_s};
    // Facility 3 has no sessions, so both columns are empty and no row is selected.
    QTest::newRow("a facility without sessions")
        << 3 << 0 << 0 << 0 << QStringList() << QStringList();
}

void TestReports::filters()
{
    QFETCH(int, facility);
    QFETCH(int, unit);
    QFETCH(int, auditor);
    QFETCH(int, period);
    QFETCH(QStringList, units);
    QFETCH(QStringList, months);

    MainFixture f(DataFileText(u"hospital.ini"_s), Today);
    WriteReportSessions(f.Clock);
    ReportsController reports;
    reports.setMain(f.Main.get());
    QTRY_VERIFY(!reports.reading());
    // The facility is set first because it changes the unit choices that the unit index refers to.
    reports.setFacilityIndex(facility);
    if (facility == 1)
        QCOMPARE(reports.unitChoices(),
                 (QStringList{u"All units"_s, u"Intensive Care Unit"_s, u"Emergency Department"_s,
                              u"Medical Ward 4B"_s, u"Surgical Ward 5A"_s}));
    reports.setUnitIndex(unit);
    reports.setAuditorIndex(auditor);
    reports.setPeriodIndex(period);
    QCOMPARE(column(reports.unitRows(), u"unit"_s), units);
    QCOMPARE(column(reports.unitRows(), u"period"_s), months);
    // The first row is selected whenever there are rows; -1 means no selection.
    QCOMPARE(reports.selectedRow(), units.isEmpty() ? -1 : 0);
}

void TestReports::checklistsListedAndExported()
{
    MainFixture f(DataFileText(u"hospital.ini"_s), Today);
    TCustomAuditObj audit;
    QVERIFY(audit.setCustomAuditID(1));
    audit.setSessionName(u"H0101-26C12150000-0"_s);
    audit.setFacility(0);
    audit.setArea(1);
    audit.setAuditor(0);
    audit.setAreaName(u"Emergency Department"_s);
    audit.setDate(Now());
    audit.setTime(Now());
    TCustomAnswer answer;
    answer.Options = {0};
    answer.Comment = u"Wiped down"_s;
    audit.SetAnswer(0, answer);
    answer = {};
    answer.Options = {1};
    audit.SetAnswer(1, answer);
    audit.setEndTime(Now());
    QVERIFY(SaveChecklistFile(ChecklistPath(audit.SessionName(), ChecklistExtension()),
                              ChecklistOf(audit)));
    // A file cut short after its first bytes, to be reported as unreadable.
    QVERIFY(WriteFile(ChecklistPath(u"H0101-26C12160000-0"_s, ChecklistExtension()), "{\"form"));

    ReportsController reports;
    reports.setMain(f.Main.get());
    QTRY_VERIFY(!reports.reading());
    QCOMPARE(column(reports.checklistRows(), u"checklist"_s),
             QStringList{u"Environmental Cleanliness Audit"_s});
    QCOMPARE(column(reports.checklistRows(), u"score"_s), QStringList{u"Score 2 of 6 (33 %)"_s});
    // 1 correct answer of 2 gives 50 %, with the range in brackets.
    QCOMPARE(column(reports.checklistRows(), u"correct"_s),
             QStringList{u"Correct 1 of 2, 50 % (9-91 %)"_s});
    QCOMPARE(reports.unreadable().size(), 1);
    QVERIFY2(reports.unreadable().first().startsWith(u"H0101-26C12160000-0.checklist: not JSON"_s),
             qPrintable(reports.unreadable().first()));
    // Filtered like the sessions: another unit hides it.
    reports.setFacilityIndex(1);
    // Unit index 3 is a different unit, which hides the checklist; index 2 matches its area,
    // Emergency Department.
    reports.setUnitIndex(3);
    QCOMPARE(reports.checklistRows()->count(), 0);
    reports.setUnitIndex(2);
    QCOMPARE(reports.checklistRows()->count(), 1);

    reports.exportCsvClick();
    QTRY_VERIFY(!reports.exporting());
    // The export file is named from the fixed clock's time.
    const QString path = DataFilePath(u"oxlet-checklists-20260312-160000.csv"_s);
    QCOMPARE(reports.exportText(), u"Saved 2 answers of 1 checklists as "_s + path);
    // The column line, then the answers in the window's order.
    const QStringList lines = QString::fromUtf8(ReadFile(path)).split(u"\r\n"_s);
    // Four pieces: the column line, two answers, and the empty string after the last line break.
    QCOMPARE(lines.size(), 4);
    QVERIFY2(lines[1].endsWith(u",Dusty,1,no,"_s), qPrintable(lines[1]));
    QVERIFY2(lines[2].endsWith(u",Yes,1,yes,Wiped down"_s), qPrintable(lines[2]));
}

void TestReports::nothingToReadOrExport()
{
    MainFixture f(DataFileText(u"hospital.ini"_s), Today);
    ReportsController reports;
    reports.setMain(f.Main.get());
    QTRY_VERIFY(!reports.reading());
    QCOMPARE(reports.statusText(), u"0 sessions: 0 waiting for upload, 0 uploaded."_s);
    QVERIFY(reports.unreadable().isEmpty());
    QCOMPARE(reports.trendPoints()->count(), 0);
    QCOMPARE(reports.handActionText(), u"No hand action was timed."_s);
    reports.exportCsvClick();
    // With no session in the filter, the export ends at once with a message and never goes to the
    // worker.
    QVERIFY(!reports.exporting());
    QCOMPARE(reports.exportText(), u"Nothing to export: no session in the filter."_s);
}

void TestReports::releasedWhileReading()
{
    MainFixture f(DataFileText(u"hospital.ini"_s), Today);
    WriteReportSessions(f.Clock);
    // It is held by a unique_ptr so it can be destroyed while its reading is still running.
    auto reports = std::make_unique<ReportsController>();
    reports->setMain(f.Main.get());
    reports->refresh();
    // The reading stops at its next file; nothing it posted reaches the controller that is gone.
    reports.reset();
    // Events the worker has already posted are run here; the test passes if none of them touches
    // the destroyed controller.
    QCoreApplication::processEvents();
}

QTEST_MAIN(TestReports)
#include "tst_reports.moc"
