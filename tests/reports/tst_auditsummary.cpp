/*
 * Tests of the HTML audit summary builders. Most tests create a Session (a private home, a summary
 * configuration, a fixed clock and a started audit), record observations through
 * TestSupport::Record, and compare a builder's output with HTML built by the local helpers. Those
 * helpers copy the builders' markup character for character, tabs and stray spaces included, so
 * any change to the emitted whitespace breaks the comparisons. Data-driven tests pair a "_data"
 * slot, which adds columns and rows, with a slot of the same name that reads them through QFETCH.
 * The last tests save and load sessions and write the summary file into the private home.
 */
#include "AuditSummary.h"
#include "SessionBuilder.h"
#include "TestSupport.h"

#include "AuditObj.h"
#include "Constants.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using TestSupport::Observation;

namespace {

// The moment every Session starts and its clock begins at. The expected session names, dates and
// durations below depend on it.
const QDateTime AuditStart(QDate(2024, 3, 5), QTime(14, 7, 9));

// A private home with the summary configuration, a fixed clock and an audit object whose session
// has been started as the main window starts one.
struct Session
{
    // Defaults to the five-moment configuration and auditor 0. A failed install is fatal, because
    // no test could make sense without the configuration.
    explicit Session(const QStringList &moments = TestSupport::FiveMoments(), qint32 auditor = 0)
    {
        // The configuration is installed into the private home before the audit object is created
        // and the session is started.
        if (!TestSupport::InstallSummaryConfiguration(moments))
            qFatal("the summary configuration could not be installed");
        audit = std::make_unique<TAuditObj>();
        TestSupport::StartSession(*audit, auditor, AuditStart);
    }
    // Passes the session's own clock, so each recorded observation is timed by the fixed clock and
    // not by the wall clock.
    void Record(const QList<Observation> &observations)
    {
        TestSupport::Record(*audit, clock, observations);
    }

    // Members are constructed in declaration order, so the private home exists before the
    // constructor body installs the configuration. Members are destroyed in reverse order, so the
    // audit object goes before the home.
    TestSupport::TempHome home;
    TestSupport::FixedClock clock{AuditStart};
    std::unique_ptr<TAuditObj> audit;
};

// The 95 % intervals of the figures these tests grade.
QString interval(int pass, int total)
{
    // Only these four pass/total pairs have an interval. Any other key returns an empty QString
    // from value(), and cells() then leaves out the grey interval line.
    const QHash<QString, QString> known{{u"1/2"_s, u"9-91 %"_s},
                                        {u"1/1"_s, u"21-100 %"_s},
                                        {u"0/1"_s, u"0-79 %"_s},
                                        {u"2/3"_s, u"21-94 %"_s}};
    // The key is "pass/total": for example, pass 2 and total 3 give "2/3", which maps to "21-94
    // %".
    return known.value(QString::number(pass) + u'/' + QString::number(total));
}

// The five cells of one figure in a provider row: the percentage with its interval under it.
QString cells(const QString &percent, int pass, int total)
{
    // A figure is five cells: a spacer, the percentage (with its interval under it when known), a
    // spacer, "pass of total", and a narrow left cell. For example, cells("50 %", 1, 2) shows "50
    // %" with "(9-91 %)" under it and "1 of 2".
    const QString range = interval(pass, total);
    return u"<td align=\"right\" width=\"10\" bgcolor=\"#FFFFFF\">&nbsp;</td>"
           u"<td align=\"right\" width=\"70\"><font face=\"Arial\" size=\"1\">"_s +
           percent +
           (range.isEmpty() ? QString()
                            : u"<br><font color=\"#808080\">("_s + range + u")</font>"_s) +
           u"</font></td><td align=\"right\" width=\"3\">&nbsp;</td>"
           u"<td align=\"right\" width=\"60\"><font face=\"Arial\" size=\"1\">"_s +
           QString::number(pass) + u" of "_s + QString::number(total) +
           u"&nbsp;</font></td><td align=\"left\" width=\"1\"></td>"_s;
}

// The figure for a column with no opportunities. Since "0/0" is not in the interval table, it
// shows "---" and "0 of 0" with no interval.
QString none()
{
    return cells(u"---"_s, 0, 0);
}

// What a moment column shows when its abbreviation is empty, both in the heading and in the
// provider row. EmptyFifth is the fifth column when fewer than five moments are configured: five
// empty cells, with no figures.
const QString Placeholder = u"\t\t\t\t<td colspan=\"5\">\t\t\t\t</td>"_s;
const QString EmptyFifth = u"<td align=\"right\"></td><td align=\"right\"></td>"
                           u"<td align=\"right\"></td><td align=\"right\"></td>"
                           u"<td align=\"left\"></td>"_s;

// Odd row numbers get the grey shade. Even rows keep the space after "<tr", so row 2 opens as "<tr
// >".
QString providerRow(int row, const QString &name, const QString &figures)
{
    const QString shade = row % 2 == 1 ? u"bgcolor=\"#F7F7F7\""_s : QString();
    return u"<tr "_s + shade + u"><td height=\"18\"><font face=\"Arial\" size=\"2\"><b>"_s + name +
           u"</b></font></td>"_s + figures + u"</tr>"_s;
}

// Heading cell of one moment column. An empty abbreviation gives exactly Placeholder for every
// moment, because the literal for the fifth moment is the same text.
QString headingCell(int moment, const QString &abbreviation)
{
    const QString style = u"style=\"border-left-width: 1px; border-right-width: 1px; "
                          u"border-top-width: 1px; \" align=\"left\" bgcolor=\"#000000\" "
                          u"colspan=\"4\">"_s;
    // The first four moments and the fifth differ only in their runs of tabs and spaces, and the
    // builder's exact whitespace must be matched.
    if (moment < 5) {
        if (abbreviation.isEmpty())
            return Placeholder;
        return u"\t\t\t\t\t<td align=\"left\" width=\"10\">\t\t\t\t\t<td "_s + style +
               u"\t\t\t\t\t<font face=\"Arial\" size=\"2\" color=\"#FFFFFF\">"_s + abbreviation +
               u"</font>\t\t\t\t\t</td>"_s;
    }
    if (abbreviation.isEmpty())
        return u"\t\t\t\t<td colspan=\"5\">\t\t\t\t</td>"_s;
    return u"\t\t  \t<td align=\"left\" width=\"10\">\t\t\t\t<td "_s + style +
           u"\t\t\t\t<font face=\"Arial\" size=\"2\" color=\"#FFFFFF\">"_s + abbreviation +
           u"</font>\t\t\t\t</td>"_s;
}

// The grey, 200-wide label cell that starts a scratch-pad or note row.
QString labelCell(const QString &label)
{
    return u"\t  <td width=\"200\"><font face=\"Arial\" size=\"2\" color=\"#808080\">"_s + label +
           u"</font></td>"_s;
}

// Rows of one scratch pad or note: the label on the first line only.
QString textRows(const QString &label, const QStringList &lines)
{
    // One table row per line. Only the first row carries the label, and later rows get a label
    // cell with no text. An empty list gives an empty string.
    QString html;
    for (qsizetype i = 0; i < lines.size(); ++i)
        html += u"\t<tr>"_s +
                (i == 0 ? labelCell(label)
                        : u"\t  <td width=\"200\"><font face=\"Arial\" size=\"2\" "
                          u"color=\"#808080\"><font></td>"_s) +
                u"\t  <td><font face=\"Arial\" size=\"2\" color=\"#808080\">"_s + lines.at(i) +
                u"</font></td>\t</tr>"_s;
    return html;
}

// Only the opening of a right-aligned value cell. Callers add the closing themselves, because it
// differs between rows: "0%</font></td>" for compliance, a count followed by "</td>" for the
// counters.
QString valueCell(const QString &value)
{
    return u"\t\t\t\t<td height=\"18\" align=\"right\"><font face=\"Arial\" size=\"2\">"_s + value;
}

// Unlike valueCell, this closes its own font and cell, so a duration can be matched together with
// what follows it.
QString durationCell(const QString &duration)
{
    return u"\t\t\t\t<td height=\"18\" align=\"right\">\t\t\t\t<font face=\"Arial\" "
           u"size=\"2\">"_s +
           duration + u"</font>\t\t\t\t</td>"_s;
}

} // namespace

// QtTest runs each private slot as a test. A slot whose name ends in "_data" supplies the rows for
// the slot of the same name without the suffix.
class TestAuditSummary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void percentText_data();
    void percentText();
    void shadeAttribute_data();
    void shadeAttribute();
    void nullAudit();
    void sessionWithoutGradedObservations();
    void totals_data();
    void totals();
    void providerRows_data();
    void providerRows();
    void momentColumns_data();
    void momentColumns();
    void commentsSection_data();
    void commentsSection();
    void providerLabel_data();
    void providerLabel();
    void rowsWithoutLabel();
    void typedTextsAreEscaped();
    void sessionDate_data();
    void sessionDate();
    void sessionDuration_data();
    void sessionDuration();
    void resultSection_data();
    void resultSection();
    void completeSummary();
    void showsTheStoredName();
    void summaryOfSavedSession();
    void summaryFile();
    void summaryFileFailure();
};

void TestAuditSummary::percentText_data()
{
    QTest::addColumn<int>("pass");
    QTest::addColumn<int>("total");
    QTest::addColumn<double>("percentage");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing graded") << 0 << 0 << 0.0 << u"---"_s;
    QTest::newRow("none passed") << 0 << 3 << 0.0 << u"0 %"_s;
    QTest::newRow("0.5 to even 0") << 1 << 200 << 0.5 << u"0 %"_s;
    QTest::newRow("1.5 to even 2") << 3 << 200 << 1.5 << u"2 %"_s;
    QTest::newRow("2.5 to even 2") << 5 << 200 << 2.5 << u"2 %"_s;
    QTest::newRow("12.5 to even 12") << 1 << 8 << 12.5 << u"12 %"_s;
    QTest::newRow("37.5 to even 38") << 3 << 8 << 37.5 << u"38 %"_s;
    QTest::newRow("below a half") << 3 << 7 << 42.857142857142854 << u"43 %"_s;
    QTest::newRow("two of three") << 2 << 3 << 66.66666666666667 << u"67 %"_s;
    QTest::newRow("99.5 to even 100") << 199 << 200 << 99.5 << u"100 %"_s;
    QTest::newRow("all") << 4 << 4 << 100.0 << u"100 %"_s;
}

void TestAuditSummary::percentText()
{
    QFETCH(int, pass);
    QFETCH(int, total);
    QFETCH(double, percentage);
    QFETCH(QString, expected);
    QCOMPARE(PercentText(ComplianceSubRecord{pass, total, percentage}), expected);
}

// The shade goes on odd rows only. Even rows and row 0 get an empty string, not an empty
// attribute.
void TestAuditSummary::shadeAttribute_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first") << 1 << u"bgcolor=\"#F7F7F7\""_s;
    QTest::newRow("second") << 2 << QString();
    QTest::newRow("third") << 3 << u"bgcolor=\"#F7F7F7\""_s;
    QTest::newRow("zero") << 0 << QString();
}

void TestAuditSummary::shadeAttribute()
{
    QFETCH(int, row);
    QFETCH(QString, expected);
    QCOMPARE(ShadeAttribute(row, u"#F7F7F7"_s), expected);
}

// Every builder returns an empty string for a null audit instead of a partial document.
void TestAuditSummary::nullAudit()
{
    QCOMPARE(BuildAuditSummary(nullptr), QString());
    QCOMPARE(BuildProviderRows(nullptr), QString());
    QCOMPARE(BuildCommentsSection(nullptr), QString());
    QCOMPARE(BuildScratchpadRows(nullptr), QString());
    QCOMPARE(BuildNoteRows(nullptr), QString());
}

// The only observation has a provider type and gloves but no moment. The summary therefore shows 0
// %, 0 active and 0 complete, and has no provider rows.
void TestAuditSummary::sessionWithoutGradedObservations()
{
    Session s;
    // Attributes and provider types alone grade nothing.
    s.Record({{.page = 1, .item = 1, .hcp = 1, .gloves = true}});
    const QString html = BuildAuditSummary(s.audit.get());
    QVERIFY(html.startsWith(u"<div align=\"center\">"_s));
    QVERIFY(html.endsWith(u"</div>"_s));
    QVERIFY(html.contains(valueCell(u"0%</font></td>"_s)));
    QVERIFY(html.contains(u"&nbsp;Active :\t\t\t\t</font></td>"_s + valueCell(u"0</td>"_s)));
    QVERIFY(html.contains(u"&nbsp;Complete Observations :\t\t\t\t</font></td>"_s +
                          valueCell(u"0</td>"_s)));
    QCOMPARE(BuildProviderRows(s.audit.get()), QString());
    // No provider rows: the gap row is followed by the closing row.
    QVERIFY(html.contains(u"\t\t\t\t<tr><td colspan=\"30\" height=\"5\"></td></tr>"
                          u"\t\t\t\t<tr>\t\t\t\t\t<td colspan=\"30\">&nbsp;</td>\t\t\t\t</tr>"_s));
}

// The totals block writes the percentage with no space before "%", unlike PercentText. For
// example, 1 pass of 8 is 12.5 %, which rounds to even as "12%" with "(2-47 %)" in grey.
void TestAuditSummary::totals_data()
{
    QTest::addColumn<int>("passes");
    QTest::addColumn<int>("graded");
    QTest::addColumn<QString>("compliance");
    QTest::addColumn<QString>("interval");
    QTest::newRow("one of eight, 12.5 to even") << 1 << 8 << u"12%"_s << u"(2-47 %)"_s;
    QTest::newRow("three of eight, 37.5 to even") << 3 << 8 << u"38%"_s << u"(14-69 %)"_s;
    QTest::newRow("two of three") << 2 << 3 << u"67%"_s << u"(21-94 %)"_s;
    QTest::newRow("none passed") << 0 << 2 << u"0%"_s << u"(0-66 %)"_s;
}

// Builds one graded observation per item on page 1, all at moment 1. Items with n divisible by 4
// get type 1, the rest get -1, and the first `passes` items are rubs. The Active and Complete
// Observations counters must both equal `graded`.
void TestAuditSummary::totals()
{
    QFETCH(int, passes);
    QFETCH(int, graded);
    QFETCH(QString, compliance);
    QFETCH(QString, interval);
    Session s;
    QList<Observation> observations;
    for (int n = 0; n < graded; ++n)
        observations.append({.page = 1,
                             .item = n + 1,
                             .hcp = n % 4 == 0 ? 1 : -1,
                             .moments = {1},
                             .rub = n < passes});
    s.Record(observations);
    const QString html = BuildAuditSummary(s.audit.get());
    // The interval follows the percentage, in grey.
    QVERIFY(html.contains(u"&nbsp;Compliance :</font></td>"_s + valueCell(compliance) +
                          u"</font><font face=\"Arial\" size=\"2\" color=\"#808080\">&nbsp;"_s +
                          interval + u"</font></td>"_s));
    const QString count = QString::number(graded) + u"</td>"_s;
    QVERIFY(html.contains(u"&nbsp;Active :\t\t\t\t</font></td>"_s + valueCell(count)));
    QVERIFY(
        html.contains(u"&nbsp;Complete Observations :\t\t\t\t</font></td>"_s + valueCell(count)));
}

// Expected provider rows for small sessions: figures for moments 1 to 5 and then the total, one
// row per provider type that has graded observations.
void TestAuditSummary::providerRows_data()
{
    QTest::addColumn<QList<Observation>>("observations");
    QTest::addColumn<QString>("expected");

    // Item 2 has no type of its own and counts under the Nurse row of item 1: 1 rub of 2 gives 50
    // % at moment 1 and in the total.
    QTest::newRow("one pass of two graded")
        << QList<Observation>{{.page = 1, .item = 1, .hcp = 1, .moments = {1}, .rub = true},
                              {.page = 1, .item = 2, .moments = {1}}}
        << providerRow(1, u"Nurse"_s,
                       cells(u"50 %"_s, 1, 2) + none() + none() + none() + none() +
                           cells(u"50 %"_s, 1, 2));

    // An action without a moment grades nothing, so neither observation makes a row.
    QTest::newRow("incomplete observations give no row")
        << QList<Observation>{{.page = 1, .item = 1, .hcp = 2, .gloves = true},
                              {.page = 1, .item = 2, .rub = true}}
        << QString();

    // An observation without a provider type is not a provider named "Select an HCP ...".
    QTest::newRow("no provider type first, rows shaded alternately")
        << QList<Observation>{{.page = 1, .item = 9, .hcp = 3, .moments = {5}},
                              {.page = 1, .item = 5, .hcp = 1, .moments = {4}, .wash = true},
                              {.page = 1, .item = 1, .moments = {1}, .rub = true}}
        << providerRow(1, u"No provider type"_s,
                       cells(u"100 %"_s, 1, 1) + none() + none() + none() + none() +
                           cells(u"100 %"_s, 1, 1)) +
               providerRow(2, u"Nurse"_s,
                           none() + none() + none() + cells(u"100 %"_s, 1, 1) + none() +
                               cells(u"100 %"_s, 1, 1)) +
               providerRow(3, u"Therapist &amp; Aide"_s,
                           none() + none() + none() + none() + cells(u"0 %"_s, 0, 1) +
                               cells(u"0 %"_s, 0, 1));

    // Item 14 ticks two moments and counts once in each of those columns, but only once in the
    // total. The moment columns hold 1 of 2 each, and the total is 2 of 3, which is 67 % with the
    // interval for 2/3.
    QTest::newRow("a group counts under its first item's type")
        << QList<Observation>{{.page = 2, .item = 13, .hcp = 2, .moments = {2}, .rub = true},
                              {.page = 2, .item = 14, .moments = {2, 3}},
                              {.page = 2, .item = 16, .moments = {3}, .wash = true}}
        << providerRow(1, u"Physician"_s,
                       none() + cells(u"50 %"_s, 1, 2) + cells(u"50 %"_s, 1, 2) + none() + none() +
                           cells(u"67 %"_s, 2, 3));
}

// Checks both the provider rows alone and that the full summary contains them unchanged.
void TestAuditSummary::providerRows()
{
    QFETCH(QList<Observation>, observations);
    QFETCH(QString, expected);
    Session s;
    s.Record(observations);
    QCOMPARE(BuildProviderRows(s.audit.get()), expected);
    QVERIFY(BuildAuditSummary(s.audit.get()).contains(expected));
}

// The single observation below is a rub at moments 1 and 5, so every figure it makes is 1 of 1. A
// moment with an empty or missing abbreviation shows Placeholder instead of its figures, even when
// the observation ticked it ("no moments listed" hides moment 1). The total always shows the
// figures.
void TestAuditSummary::momentColumns_data()
{
    QTest::addColumn<QStringList>("moments");
    QTest::addColumn<QString>("figures");

    const QString m1 = cells(u"100 %"_s, 1, 1);
    const QString m5 = cells(u"100 %"_s, 1, 1);
    const QString total = cells(u"100 %"_s, 1, 1);
    QTest::newRow("five moments, the fifth with its figures")
        << TestSupport::FiveMoments() << m1 + none() + none() + none() + m5 + total;
    QTest::newRow("four moments listed")
        << QStringList{u"BEF-PAT"_s, u"BEF-ASP"_s, u"AFT-BFL"_s, u"AFT-PAT"_s}
        << m1 + none() + none() + none() + EmptyFifth + total;
    QTest::newRow("third abbreviation empty")
        << QStringList{u"BEF-PAT"_s, u"BEF-ASP"_s, QString(), u"AFT-PAT"_s, u"AFT-TPS"_s}
        << m1 + none() + Placeholder + none() + m5 + total;
    QTest::newRow("two moments listed")
        << QStringList{u"BEF-PAT"_s, u"AFT-PAT"_s}
        << m1 + none() + Placeholder + Placeholder + EmptyFifth + total;
    QTest::newRow("no moments listed")
        << QStringList{}
        << Placeholder + Placeholder + Placeholder + Placeholder + EmptyFifth + total;
}

// Builds the HCP heading from the same abbreviations. moments.value() gives an empty QString past
// the end of a short list, and that empty value turns into Placeholder.
void TestAuditSummary::momentColumns()
{
    QFETCH(QStringList, moments);
    QFETCH(QString, figures);
    Session s(moments);
    s.Record({{.page = 1, .item = 1, .hcp = 1, .moments = {1, 5}, .rub = true}});

    QString heading =
        u"\t\t\t\t<tr>\t\t\t\t\t<td style=\"border-left-width: 1px; border-right-width: 1px; "
        u"border-top-width: 1px; \" bgcolor=\"#000000\">\t\t\t\t\t<p align=\"left\">"
        u"\t   \t                        <font face=\"Arial\" size=\"2\" color=\"#FFFFFF\">"
        u"\t\t\t\t\t&nbsp;HCP</font>"_s;
    for (int moment = 1; moment <= 5; ++moment)
        heading += headingCell(moment, moments.value(moment - 1));
    heading += u"\t\t\t\t\t<td align=\"left\" width=\"10\">       <td style=\"border-left-width: "
               u"1px; border-right-width: 1px; border-top-width: 1px; \" align=\"left\" "
               u"bgcolor=\"#000000\" colspan=\"4\">\t\t\t\t\t<font face=\"Arial\" size=\"2\" "
               u"color=\"#FFFFFF\">Total&nbsp; </font></td>\t\t\t\t</tr>"
               u"\t\t\t\t<tr><td colspan=\"30\" height=\"5\"></td></tr>"_s;

    const QString row = providerRow(1, u"Nurse"_s, figures);
    QCOMPARE(BuildProviderRows(s.audit.get()), row);
    // The heading, the gap row and the provider row must follow one another with nothing in
    // between.
    QVERIFY(BuildAuditSummary(s.audit.get()).contains(heading + row));
}

// A comment becomes one row with its lines joined by "<br>", split at "\n" and "\r\n" and without
// a trailing empty line, followed by a gap row. With no comment there is neither a row nor a gap.
void TestAuditSummary::commentsSection_data()
{
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("commentRows");
    const QString gap = u"\t<tr height=\"5\">\t  <td colspan=\"2\"></td>\t</tr>"_s;
    QTest::newRow("no comment") << QString() << QString();
    QTest::newRow("comment")
        << u"Quiet night shift"_s
        << u"\t<tr>\t  <td colspan=\"2\"><font face=\"Arial\" size=\"2\" color=\"#808080\">"
           u"Quiet night shift</font></td>\t</tr>"_s +
               gap;
    QTest::newRow("comment over several lines")
        << u"Quiet night\nshift ended\r\nearly\n"_s
        << u"\t<tr>\t  <td colspan=\"2\"><font face=\"Arial\" size=\"2\" color=\"#808080\">"
           u"Quiet night<br>shift ended<br>early</font></td>\t</tr>"_s +
               gap;
}

// Observations are recorded out of order on purpose. The expected rows come sorted by page and
// then item, scratch pads before notes. A note on an item without a type takes its group head's
// label: item 7 shows "Physician B", and page 2 item 6 shows "Therapist &amp; Aide". A lone "\r"
// also splits a note into rows.
void TestAuditSummary::commentsSection()
{
    QFETCH(QString, comment);
    QFETCH(QString, commentRows);
    Session s;
    s.Record({
        {.page = 2, .item = 6, .note = u"Note on page two"_s},
        {.page = 1,
         .item = 5,
         .hcp = 2,
         .letter = u'B',
         .moments = {1},
         .note = u"Called away\nreturned\r\n"_s},
        {.page = 1,
         .item = 1,
         .hcp = 1,
         .letter = u'A',
         .moments = {1},
         .rub = true,
         .scratchPad = u"Gloves on\r\nno rub after\r\nreminded"_s},
        // Scratch pads belong to the group heads; one on another item is not shown.
        {.page = 1, .item = 2, .scratchPad = u"not a group head"_s},
        {.page = 2, .item = 5, .hcp = 3, .scratchPad = u"Second page pad"_s},
        {.page = 1, .item = 7, .note = u"One\rTwo"_s},
    });
    s.audit->setComment(comment);

    const QString scratch =
        textRows(u"Nurse A"_s, {u"Gloves on"_s, u"no rub after"_s, u"reminded"_s}) +
        textRows(u"Therapist &amp; Aide"_s, {u"Second page pad"_s});
    const QString notes = textRows(u"Physician B"_s, {u"Called away"_s, u"returned"_s}) +
                          textRows(u"Physician B"_s, {u"One"_s, u"Two"_s}) +
                          textRows(u"Therapist &amp; Aide"_s, {u"Note on page two"_s});
    QCOMPARE(BuildScratchpadRows(s.audit.get()), scratch);
    QCOMPARE(BuildNoteRows(s.audit.get()), notes);

    // The section holds the heading row, a gap, the comment rows, then scratch pads, notes and a
    // closing blank row, all in one table.
    const QString expected =
        u"<table border=\"0\" width=\"100%\" cellspacing=\"0\" cellpadding=\"0\">\t<tr>"
        u"\t  <td colspan=\"2\" style=\"border-left-width: 1px; border-right-width: 1px; "
        u"border-top-width: 1px; border-bottom: 1px solid #C0C0C0\"><b><font face=\"Arial\" "
        u"size=\"2\">Comments and Observation Notes</font></b></td>\t</tr>"
        u"\t<tr height=\"5\">\t  <td colspan=\"2\"></td>\t</tr>"_s +
        commentRows + scratch + notes + u"\t<tr>\t  <td colspan=\"2\">&nbsp;</td>\t</tr></table>"_s;
    QCOMPARE(BuildCommentsSection(s.audit.get()), expected);
}

// ProviderLabel returns plain text, so "&" is not escaped here. Escaping happens where the label
// is written into the HTML. A type outside the list, a letter that is a lone surrogate, or a
// negative letter each give an empty label.
void TestAuditSummary::providerLabel_data()
{
    QTest::addColumn<bool>("phoneLayout");
    QTest::addColumn<QList<Observation>>("observations");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("expected");

    QTest::newRow("type and letter")
        << false << QList<Observation>{{.hcp = 1, .letter = u'A'}} << 1 << 1 << u"Nurse A"_s;
    QTest::newRow("no letter stored")
        << false << QList<Observation>{{.hcp = 1}} << 1 << 1 << u"Nurse"_s;
    // In the tablet layout the label comes from the group head: item 7 on page 3 shows item 5's
    // type and letter.
    QTest::newRow("tablet: another item of the group")
        << false << QList<Observation>{{.page = 3, .item = 5, .hcp = 2, .letter = u'B'}} << 3 << 7
        << u"Physician B"_s;
    QTest::newRow("phone: the item's own type and letter")
        << true
        << QList<Observation>{{.item = 1, .hcp = 1, .letter = u'A'},
                              {.item = 2, .hcp = 3, .letter = u'C'}}
        << 1 << 2 << u"Therapist & Aide C"_s;
    // In the phone layout each item is labelled by its own type. A missing letter stays missing,
    // so item 2 shows "Physician" without item 1's "A".
    QTest::newRow("phone: no letter borrowed from item 1")
        << true << QList<Observation>{{.item = 1, .hcp = 1, .letter = u'A'}, {.item = 2, .hcp = 2}}
        << 1 << 2 << u"Physician"_s;
    QTest::newRow("no type chosen")
        << false << QList<Observation>{{.letter = u'D'}} << 1 << 1 << u"No provider type D"_s;
    QTest::newRow("type beyond the list")
        << false << QList<Observation>{{.hcp = 99, .letter = u'A'}} << 1 << 1 << QString();
    QTest::newRow("letter no character")
        << false << QList<Observation>{{.hcp = 1, .letter = 0xD800}} << 1 << 1 << QString();
    QTest::newRow("negative letter")
        << false << QList<Observation>{{.hcp = 1, .letter = -5}} << 1 << 1 << QString();
}

void TestAuditSummary::providerLabel()
{
    QFETCH(bool, phoneLayout);
    QFETCH(QList<Observation>, observations);
    QFETCH(int, page);
    QFETCH(int, item);
    QFETCH(QString, expected);
    Session s;
    // The layout mode is set before the observations are recorded.
    s.audit->setSingleObservationMode(phoneLayout);
    s.Record(observations);
    QCOMPARE(ProviderLabel(*s.audit, page, item), expected);
}

// A type outside the list still gives its note a row, but with an empty label cell. It gives no
// provider row.
void TestAuditSummary::rowsWithoutLabel()
{
    Session s;
    s.Record({{.hcp = 99, .letter = u'A', .moments = {1}, .note = u"Unknown type"_s}});
    QCOMPARE(BuildNoteRows(s.audit.get()), textRows(QString(), {u"Unknown type"_s}));
    // The type beyond the list has no row of its own; the document is still whole.
    QCOMPARE(BuildProviderRows(s.audit.get()), QString());
    QVERIFY(BuildAuditSummary(s.audit.get()).endsWith(u"</div>"_s));
}

// Auditor 1's name and the ward text come from the session setup. Each typed or configured text
// must appear only in escaped form.
void TestAuditSummary::typedTextsAreEscaped()
{
    Session s(TestSupport::FiveMoments(), 1); // auditor "Ann & <Bob>"
    s.Record({{.hcp = 3,
               .letter = u'<',
               .moments = {1},
               .rub = true,
               .note = u"<b>bold</b> & \"quoted\""_s,
               .scratchPad = u"<img src=x onerror=alert(1)>"_s}});
    s.audit->setComment(u"<script>alert('x')</script> & more"_s);
    const QString html = BuildAuditSummary(s.audit.get());

    // The absence of "& more" and "& Aide" shows that ampersands are escaped, not only angle
    // brackets.
    for (const QString &raw :
         {u"<script>"_s, u"<b>bold"_s, u"<img"_s, u"<Bob>"_s, u"<ICU>"_s, u"& more"_s, u"& Aide"_s})
        QVERIFY2(!html.contains(raw), qPrintable(raw));
    // The session name is generated from the auditor's ID, the date and the time.
    QVERIFY(html.contains(u"<b>Audit Summary for H0013-24C05140709-0</b>"_s));
    QVERIFY(html.contains(u"&nbsp;Session Name :</font></td>\t\t\t\t<td height=\"18\"><font "
                          u"face=\"Arial\" size=\"2\">H0013-24C05140709-0</font></td>"_s));
    QVERIFY(html.contains(u"<font face=\"Arial\" size=\"2\"><font face=\"Arial\" size=\"2\">Ann "
                          u"&amp; &lt;Bob&gt;</font></td>"_s));
    QVERIFY(html.contains(u"<font face=\"Arial\" size=\"2\">Ward 3 &lt;ICU&gt;</font></td>"_s));
    QVERIFY(html.contains(u"<b>Therapist &amp; Aide</b>"_s));
    // Single quotes in the comment stay as they are, while double quotes in the note become
    // "&quot;".
    QVERIFY(html.contains(u"<font face=\"Arial\" size=\"2\" color=\"#808080\">&lt;script&gt;"
                          u"alert('x')&lt;/script&gt; &amp; more</font>"_s));
    QVERIFY(html.contains(
        textRows(u"Therapist &amp; Aide &lt;"_s, {u"&lt;img src=x onerror=alert(1)&gt;"_s})));
    QVERIFY(html.contains(textRows(u"Therapist &amp; Aide &lt;"_s,
                                   {u"&lt;b&gt;bold&lt;/b&gt; &amp; &quot;quoted&quot;"_s})));
}

// The Date field contributes only its date and the Time field only its time of day. In the second
// row, 23:59:59 is ignored and the 400 ms are dropped, giving 08:05:00.
void TestAuditSummary::sessionDate_data()
{
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("expected");
    QTest::newRow("date and time of day")
        << QDateTime(QDate(2024, 3, 5), QTime(0, 0))
        << QDateTime(QDate(1899, 12, 30), QTime(14, 7, 9)) << u"Tue Mar 05, 2024 14:07:09"_s;
    // A fresh session holds the current moment in both fields: the date of one, the time of
    // day of the other.
    QTest::newRow("both full date-times")
        << QDateTime(QDate(2026, 11, 28), QTime(23, 59, 59))
        << QDateTime(QDate(2026, 11, 28), QTime(8, 5, 0, 400)) << u"Sat Nov 28, 2026 08:05:00"_s;
}

void TestAuditSummary::sessionDate()
{
    QFETCH(QDateTime, date);
    QFETCH(QDateTime, time);
    QFETCH(QString, expected);
    Session s;
    s.audit->setDate(DateTimeToFloat(date));
    s.audit->setTime(DateTimeToFloat(time));
    QVERIFY(BuildAuditSummary(s.audit.get())
                .contains(u"&nbsp;Date :</font></td>\t\t\t\t<td height=\"18\"><font face=\"Arial\" "
                          u"size=\"2\">"_s +
                          expected + u"</font></td>\t\t\t</tr>\t\t</table>"_s));
}

// Under an hour the duration shows two-digit minutes and seconds: 750 s gives "12 m 30 s". From an
// hour up it shows hours and minutes and drops the seconds: 3900 s gives "01 h 05 m". A
// zero-length session gives "0 s", and a session with nothing recorded gives "---".
void TestAuditSummary::sessionDuration_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("expected");
    QTest::newRow("minutes and seconds") << 750 << u"12 m 30 s"_s;
    QTest::newRow("61 seconds, not 60") << 61 << u"01 m 01 s"_s;
    QTest::newRow("hours and minutes") << 3900 << u"01 h 05 m"_s;
    QTest::newRow("at once") << 0 << u"0 s"_s;
    QTest::newRow("nothing recorded") << -1 << u"---"_s;
}

void TestAuditSummary::sessionDuration()
{
    QFETCH(int, seconds);
    QFETCH(QString, expected);
    Session s;
    // Records at the start, then moves the clock to start plus `seconds` and changes the comment,
    // which is the last change. The hour added after that must not lengthen the duration. With -1
    // nothing is recorded.
    if (seconds >= 0) {
        s.Record({{.hcp = 1, .moments = {1}, .rub = true}});
        s.clock.Set(AuditStart.addSecs(seconds));
        s.audit->setComment(u"last change"_s);
        // Later reading moves nothing: the duration ends at the last change.
        s.clock.AdvanceMSecs(3600 * 1000);
    }
    QCOMPARE(SessionDurationText(*s.audit), expected);
    const QString label = u"\t\t\t\t<td width=\"157\" height=\"18\" align=\"left\">\t\t\t\t<font "
                          u"face=\"Arial\" size=\"2\" color=\"#808080\">&nbsp;Duration :"
                          u"\t\t\t\t</font></td>"_s;
    QVERIFY(BuildAuditSummary(s.audit.get())
                .contains(label + durationCell(expected) +
                          u"\t\t\t</tr>\t\t\t</table>\t\t</td>\t</tr>"_s));
}

// The two lambdas copy the result section's label/value row and its full-width grey note row.
void TestAuditSummary::resultSection_data()
{
    QTest::addColumn<QList<Observation>>("observations");
    QTest::addColumn<QList<int>>("timedSeconds");
    QTest::addColumn<QStringList>("rows");

    const auto row = [](const QString &label, const QString &value) -> QString {
        return u"\t<tr>\t  <td width=\"200\"><font face=\"Arial\" size=\"2\" color=\"#808080\">"_s +
               label + u"</font></td>\t  <td><font face=\"Arial\" size=\"2\">"_s + value +
               u"</font></td>\t</tr>"_s;
    };
    const auto note = [](const QString &text) -> QString {
        return u"\t<tr>\t  <td colspan=\"2\"><font face=\"Arial\" size=\"2\" "
               u"color=\"#808080\">"_s +
               text + u"</font></td>\t</tr>"_s;
    };
    // A count of 1 is written as "opportunity", singular. Only the moments and provider types that
    // have opportunities are listed, and they appear consecutively in this order.
    QTest::newRow("few figures listed, nothing timed")
        << QList<Observation>{{.item = 1, .hcp = 1, .moments = {1}, .rub = true},
                              {.item = 5, .hcp = 3, .moments = {4}}}
        << QList<int>{}
        << QStringList{row(u"Overall"_s, u"2 opportunities"_s),
                       row(u"BEF-PAT"_s, u"1 opportunity"_s) +
                           row(u"AFT-PAT"_s, u"1 opportunity"_s) +
                           row(u"Nurse"_s, u"1 opportunity"_s) +
                           row(u"Therapist &amp; Aide"_s, u"1 opportunity"_s),
                       note(u"No hand action was timed."_s)};
    // Thirty rubs at moment 1, sixteen items per page, spread over pages 1 and 2.
    QList<Observation> thirty;
    for (int n = 0; n < 30; ++n)
        thirty.append({.page = 1 + n / 16,
                       .item = 1 + n % 16,
                       .hcp = n % 4 == 0 ? 1 : -1,
                       .moments = {1},
                       .rub = true});
    // The timed actions last 12 s and 25 s. Their median is (12 + 25) / 2 = 18.5 s, and only the
    // 25 s action reaches 20 s, giving "1 of 2".
    QTest::newRow("enough opportunities, two actions timed")
        << thirty << QList<int>{12, 25}
        << QStringList{note(u"Every figure rests on 30 or more opportunities."_s),
                       row(u"Timed :"_s, u"2"_s) + row(u"Median :"_s, u"18.5 s"_s) +
                           row(u"Reached 20 s :"_s, u"1 of 2"_s)};
}

void TestAuditSummary::resultSection()
{
    QFETCH(QList<Observation>, observations);
    QFETCH(QList<int>, timedSeconds);
    QFETCH(QStringList, rows);
    Session s;
    s.Record(observations);
    s.audit->setActivePage(1);
    // Times item i + 1 on active page 1: start, advance the fixed clock by the given seconds, end.
    for (qsizetype i = 0; i < timedSeconds.size(); ++i) {
        const qint32 item = static_cast<qint32>(i + 1);
        s.audit->SetTimeStart(item);
        s.clock.AdvanceMSecs(timedSeconds.at(i) * 1000);
        s.audit->SetTimeEnd(item, 0);
    }
    const QString section = BuildResultSection(s.audit.get());
    for (const QString &row : rows)
        QVERIFY2(section.contains(row), qPrintable(row));
    QVERIFY(section.contains(u"Reading the Figures"_s));
    // After the content of the document.
    QVERIFY(BuildAuditSummary(s.audit.get()).endsWith(u"</table></div>"_s + section));
    QCOMPARE(BuildResultSection(nullptr), QString());
}

// Compares the whole ward-audit document with the stored HTML. On a mismatch it writes the actual
// output next to the executable so the two files can be compared, then fails.
void TestAuditSummary::completeSummary()
{
    Session s;
    TestSupport::RecordWardAudit(*s.audit, s.clock);
    const QString html = BuildAuditSummary(s.audit.get());
    const QString expected =
        QString::fromUtf8(TestSupport::ReadFile(TestSupport::DataFile(u"auditsummary-ward.htm"_s)));
    if (html != expected) {
        const QString actual =
            QCoreApplication::applicationDirPath() + u"/auditsummary-ward.actual.htm"_s;
        TestSupport::WriteFile(actual, html.toUtf8());
        QFAIL(qPrintable(
            u"the summary differs from tests/data/auditsummary-ward.htm; written to "_s + actual));
    }
}

// The session's files and list entry carry its stored name; the summary shows that name, not one
// made up again from the auditor, date and time.
void TestAuditSummary::showsTheStoredName()
{
    // The name is set by hand and ends in "-2". The check that "H0012-" is absent rules out the
    // name a start by auditor 0 at this moment would produce, as summaryOfSavedSession shows.
    Session s;
    s.Record({{.hcp = 1, .moments = {1}, .rub = true}});
    s.audit->setSessionName(u"H0000-24C05140709-2"_s);
    QVERIFY(s.audit->SaveAudit(u".nubo"_s));
    TAuditObj loaded;
    QVERIFY(loaded.LoadFromStream(DataFilePath(u"H0000-24C05140709-2.nubo"_s)).Loaded);
    const QString html = BuildAuditSummary(&loaded);
    QVERIFY(html.contains(u"<b>Audit Summary for H0000-24C05140709-2</b>"_s));
    QVERIFY(html.contains(u"size=\"2\">H0000-24C05140709-2</font></td>"_s));
    QVERIFY(!html.contains(u"H0012-"_s));
}

// A session saved and loaded back must produce the same summary, character for character, as the
// session it came from.
void TestAuditSummary::summaryOfSavedSession()
{
    Session s;
    TestSupport::RecordWardAudit(*s.audit, s.clock);
    QVERIFY(s.audit->SaveAudit(u".nubo"_s));
    const QString path = DataFilePath(s.audit->StoredSessionName() + u".nubo"_s);
    const QString original = BuildAuditSummary(s.audit.get());

    TAuditObj loaded;
    QVERIFY(loaded.LoadFromStream(path).Loaded);
    QCOMPARE(BuildAuditSummary(&loaded), original);
    QVERIFY(original.contains(u"Audit Summary for H0012-24C05140709-0"_s));
    // The final save, 30 seconds after the comment, ends the session.
    QVERIFY(original.contains(durationCell(u"08 m"_s)));
}

// The summary file is written as UTF-8 behind a byte-order mark. The comment's non-ASCII
// characters check the encoding. The second save must overwrite the file, not append to it.
void TestAuditSummary::summaryFile()
{
    Session s;
    TestSupport::RecordWardAudit(*s.audit, s.clock);
    s.audit->setComment(u"Zoë's ward, 3 µg"_s);
    const QString html = BuildAuditSummary(s.audit.get());
    QString error;
    QVERIFY2(SaveAuditSummary(html, &error), qPrintable(error));
    const QString path = DataFolder() + u"/auditsummary.htm"_s;
    QCOMPARE(TestSupport::ReadFile(path), QByteArray("\xEF\xBB\xBF") + html.toUtf8());
    // A later summary replaces the earlier one.
    QVERIFY(SaveAuditSummary(u"<div align=\"center\"></div>"_s));
    QCOMPARE(TestSupport::ReadFile(path), QByteArray("\xEF\xBB\xBF<div align=\"center\"></div>"));
}

// Creating "auditsummary.htm/blocked" makes the summary path a directory. Saving must then fail
// with an error message and leave the directory in place.
void TestAuditSummary::summaryFileFailure()
{
    TestSupport::TempHome home;
    const QString path = DataFilePath(u"auditsummary.htm"_s);
    QVERIFY(QDir().mkpath(path + u"/blocked"_s));
    QString error;
    QVERIFY(!SaveAuditSummary(u"<div align=\"center\"></div>"_s, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(QFileInfo(path + u"/blocked"_s).isDir());
}

// Q_OBJECT is declared in this .cpp, so the moc output is included here. QTEST_MAIN creates the
// application and runs the slots.
QTEST_MAIN(TestAuditSummary)
#include "tst_auditsummary.moc"
