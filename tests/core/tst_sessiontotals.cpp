// The totals of the device's saved sessions per unit and month or week, per moment, per provider
// type and per band of hand-action time, over a data folder of hand-made sessions.
#include "Constants.h"
#include "ReportFixture.h"
#include "SessionTotals.h"
#include "TestSupport.h"

#include <QFileInfo>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {
// Formats the passes over the total, so 2 passes out of 3 becomes "2/3".
QString figure(const ComplianceSubRecord &sub)
{
    return QString::number(sub.Pass) + u'/' + QString::number(sub.total);
}

// "M1 2/2, M4 1/2": the moments with opportunities.
QString moments(const TComplianceObj &compliance)
{
    QStringList parts;
    // Indicators are visited in this fixed order, and those with no opportunities are skipped. The
    // number after "M" is the indicator's numeric value, and the expected rows rely on iOne to
    // iFive printing as 1 to 5.
    for (const TIndicator moment : {iOne, iTwo, iThree, iFour, iFive})
        if (compliance.forIndicator(moment).total > 0)
            parts << u"M"_s + QString::number(moment) + u' ' +
                         figure(compliance.forIndicator(moment));
    return parts.join(u", "_s);
}

// "1 1/2, 2 1/1": provider-type index and figures.
QString providers(const TSessionFigures &figures)
{
    QStringList parts;
    // Entries come out in the order Providers holds them. The expected strings list types in
    // ascending order.
    for (const auto &[type, sub] : figures.Providers)
        parts << QString::number(type) + u' ' + figure(sub);
    return parts.join(u", "_s);
}

QString bands(const TSessionFigures &figures)
{
    // Prints the three hand-action band counts in the order under 10, 10 to 20, and 20 and over.
    return u"%1 %2 %3"_s.arg(figures.HandActions[hbUnder10])
        .arg(figures.HandActions[hb10To20])
        .arg(figures.HandActions[hb20AndOver]);
}

// "0/0 2026-03": a row's unit and period.
QString where(const TUnitPeriodTotals &row)
{
    // This string is the key the tests use to find a row and to list rows in order.
    return u"%1/%2 %3"_s.arg(row.Unit.Facility)
        .arg(row.Unit.PatientCareArea)
        .arg(row.Period.toString(u"yyyy-MM"_s));
}
} // namespace

class TestSessionTotals : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void countedFiles();
    void unreadableFileIsNamed();
    void perUnitAndMonth_data();
    void perUnitAndMonth();
    void filters_data();
    void filters();
    void weeks();
    void readingStopsWhenAsked();

private:
    // All four members are built once in initTestCase and shared by every test function. The tests
    // only read them.
    std::unique_ptr<TempHome> FHome;
    std::unique_ptr<FixedClock> FClock;
    ReportFixture FFixture;
    TSessionCollection FCollection;
};

void TestSessionTotals::initTestCase()
{
    // The temporary home comes first, so the configuration and the data folder land inside it. The
    // clock is fixed before the sessions are written, so their dates depend only on that moment.
    // ReadSessions runs last, on the files just written.
    FHome = std::make_unique<TempHome>();
    FClock = std::make_unique<FixedClock>(QDateTime(QDate(2026, 3, 12), QTime(16, 0)));
    QVERIFY(InstallConfiguration(DataFileText(u"hospital.ini"_s)));
    FFixture = WriteReportSessions(*FClock);
    FCollection = ReadSessions(SavedSessionFiles(DataFolder()));
}

void TestSessionTotals::cleanupTestCase()
{
    // Teardown runs in the reverse order of setup: the clock is released before the home.
    FClock.reset();
    FHome.reset();
}

void TestSessionTotals::countedFiles()
{
    // Seven files are found, but only four become sessions: one is unreadable, and two set-aside
    // copies are not counted (4 + 1 + 2 = 7).
    QCOMPARE(SavedSessionFiles(DataFolder()), FFixture.Files);
    QCOMPARE(FFixture.Files.size(), 7);
    QCOMPARE(FCollection.Sessions.size(), size_t(4));
    // Of the files set aside, the copy of a waiting session and the discarded autosave do not
    // count; the session uploaded and set aside is marked so.
    int setAside = 0;
    for (const TSessionDigest &session : FCollection.Sessions)
        setAside += session.SetAside ? 1 : 0;
    QCOMPARE(setAside, 1);
}

void TestSessionTotals::unreadableFileIsNamed()
{
    QCOMPARE(FCollection.Unreadable.size(), size_t(1));
    QCOMPARE(FCollection.Unreadable.front().Path, FFixture.Damaged);
    // The reason text is also printed if the check fails.
    QVERIFY2(FCollection.Unreadable.front().Reason.contains(u"cut off"_s),
             qPrintable(FCollection.Unreadable.front().Reason));
}

void TestSessionTotals::perUnitAndMonth_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("sessions");
    QTest::addColumn<QString>("overall");
    QTest::addColumn<QString>("moments");
    QTest::addColumn<QString>("providers");
    QTest::addColumn<QString>("bands");

    // Units in index order, each unit's months newest first.
    QTest::newRow("unit 0, March")
        << u"0/0 2026-03"_s << 1 << u"1/2"_s << u"M1 1/1, M2 0/1"_s << u"1 1/2"_s << u"0 0 1"_s;
    // In each row, the overall figure equals the sum of the provider figures, here 1/2 + 1/1 =
    // 2/3. The moment figures need not add up to it: 2/2 + 1/2 is 3/4.
    QTest::newRow("unit 0, February") << u"0/0 2026-02"_s << 1 << u"2/3"_s << u"M1 2/2, M4 1/2"_s
                                      << u"1 1/2, 2 1/1"_s << u"1 1 0"_s;
    QTest::newRow("unit 1, set aside")
        << u"0/1 2026-03"_s << 1 << u"1/1"_s << u"M5 1/1"_s << u"2 1/1"_s << u"0 0 0"_s;
    QTest::newRow("second facility")
        << u"1/0 2026-03"_s << 1 << u"0/1"_s << u"M1 0/1"_s << u"1 0/1"_s << u"0 0 0"_s;
}

void TestSessionTotals::perUnitAndMonth()
{
    QFETCH(QString, where);
    QFETCH(int, sessions);
    QFETCH(QString, overall);
    QFETCH(QString, moments);
    QFETCH(QString, providers);
    QFETCH(QString, bands);

    // The default filter keeps everything, and monthly periods give four rows of one session each.
    const std::vector<TUnitPeriodTotals> rows =
        TotalsPerUnit(FCollection.Sessions, TReportFilter(), rpMonth);
    QCOMPARE(rows.size(), size_t(4));
    // Rows are looked up by their key, not by index, so this test does not depend on row order;
    // filters checks the order.
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const TUnitPeriodTotals &r) { return ::where(r) == where; });
    QVERIFY(row != rows.end());
    QCOMPARE(row->Figures.Sessions, sessions);
    QCOMPARE(figure(row->Figures.Compliance.total), overall);
    QCOMPARE(::moments(row->Figures.Compliance), moments);
    QCOMPARE(::providers(row->Figures), providers);
    QCOMPARE(::bands(row->Figures), bands);
}

void TestSessionTotals::filters_data()
{
    QTest::addColumn<int>("facility");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("auditor");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("until");
    QTest::addColumn<QStringList>("rows");

    // A null date leaves that end of the range open, and -1 leaves the facility, unit or auditor
    // unfiltered.
    const QDate none;
    QTest::newRow("everything") << -1 << -1 << -1 << none << none
                                << QStringList{u"0/0 2026-03"_s, u"0/0 2026-02"_s, u"0/1 2026-03"_s,
                                               u"1/0 2026-03"_s};
    QTest::newRow("second auditor")
        << -1 << -1 << 1 << none << none << QStringList{u"0/0 2026-03"_s};
    QTest::newRow("one unit") << 0 << 1 << -1 << none << none << QStringList{u"0/1 2026-03"_s};
    QTest::newRow("second facility")
        << 1 << -1 << -1 << none << none << QStringList{u"1/0 2026-03"_s};
    QTest::newRow("February") << -1 << -1 << -1 << QDate(2026, 2, 1) << QDate(2026, 3, 1)
                              << QStringList{u"0/0 2026-02"_s};
    // With only a start bound, unit 0's March row drops out, while the other two March rows stay.
    QTest::newRow("from 5 March") << -1 << -1 << -1 << QDate(2026, 3, 5) << none
                                  << QStringList{u"0/1 2026-03"_s, u"1/0 2026-03"_s};
}

void TestSessionTotals::filters()
{
    QFETCH(int, facility);
    QFETCH(int, unit);
    QFETCH(int, auditor);
    QFETCH(QDate, from);
    QFETCH(QDate, until);
    QFETCH(QStringList, rows);

    // Aggregate initialisation follows the column order: facility, unit, auditor, from, until.
    const TReportFilter filter{facility, unit, auditor, from, until};
    QStringList shown;
    for (const TUnitPeriodTotals &row : TotalsPerUnit(FCollection.Sessions, filter, rpMonth))
        shown << where(row);
    QCOMPARE(shown, rows);
}

void TestSessionTotals::weeks()
{
    // Two dates six days apart share a week start. The next day starts a new week that begins on
    // that day itself. A month starts on its first day.
    QCOMPARE(PeriodStart(QDate(2026, 3, 3), rpWeek), QDate(2026, 3, 2));
    QCOMPARE(PeriodStart(QDate(2026, 3, 8), rpWeek), QDate(2026, 3, 2));
    QCOMPARE(PeriodStart(QDate(2026, 3, 9), rpWeek), QDate(2026, 3, 9));
    QCOMPARE(PeriodStart(QDate(2026, 2, 28), rpMonth), QDate(2026, 2, 1));

    // The trend of one unit, oldest first; and of everything, the week of 2 March holding two
    // sessions.
    TReportFilter unit;
    // Only the facility and patient-care area are set; the other filter fields keep their
    // defaults.
    unit.Facility = 0;
    unit.PatientCareArea = 0;
    // The periods come oldest first. Unit 0/0 has sessions in two different weeks.
    const std::vector<TPeriodTotals> trend = TotalsPerPeriod(FCollection.Sessions, unit, rpWeek);
    QCOMPARE(trend.size(), size_t(2));
    QCOMPARE(trend[0].Period, QDate(2026, 2, 9));
    QCOMPARE(figure(trend[0].Figures.Compliance.total), u"2/3"_s);
    QCOMPARE(trend[1].Period, QDate(2026, 3, 2));
    const std::vector<TPeriodTotals> all =
        TotalsPerPeriod(FCollection.Sessions, TReportFilter(), rpWeek);
    // Across everything there are three weeks. In the middle week, unit 0's 1/2 and a 1/1 session
    // together give 2/3.
    QCOMPARE(all.size(), size_t(3));
    QCOMPARE(all[1].Figures.Sessions, 2);
    QCOMPARE(figure(all[1].Figures.Compliance.total), u"2/3"_s);
    // The four sessions together give 1/2 + 2/3 + 1/1 + 0/1 = 4/7.
    QCOMPARE(figure(TotalsOf(FCollection.Sessions, TReportFilter()).Compliance.total), u"4/7"_s);
}

void TestSessionTotals::readingStopsWhenAsked()
{
    QList<int> heard;
    // The callback receives the number of files handled so far, and returning false stops the
    // reading. Here it returns true after 1 and false after 2, so exactly two files are handled,
    // whether or not they parse.
    const TSessionCollection partial = ReadSessions(FFixture.Files, [&](int done) {
        heard << done;
        return done < 2;
    });
    QCOMPARE(heard, (QList<int>{1, 2}));
    QCOMPARE(partial.Sessions.size() + partial.Unreadable.size(), size_t(2));
}

QTEST_GUILESS_MAIN(TestSessionTotals)
#include "tst_sessiontotals.moc"
