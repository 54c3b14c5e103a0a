// The result shown at the end of a session: figures with their interval and few mark, overall,
// per moment under the configuration's names and per provider type, and the hand-action times.
#include "AuditFixture.h"
#include "SessionBuilder.h"
#include "SessionResult.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// An observation from a compact description: "<hcp>:<moments><R|W>[@<seconds timed>]", such as
// "1:14R@19.5" for a nurse at moments 1 and 4 who rubbed for 19.5 s; "@run" leaves the timer
// running.
TAuditRecord observation(const QString &text)
{
    // Each observation starts from a default record; only the HCP, the listed moments, RUB/WASH
    // and the timer fields are set below.
    TAuditRecord rec;
    // Without a colon, first() and last() are the same text, so it serves as both the HCP and the
    // marks.
    const QStringList parts = text.split(u':');
    rec.HCP = parts.first().toInt();
    const QStringList marks = parts.last().split(u'@');
    // Every digit sets that moment's flag and the letters may appear anywhere, so "14R" flags
    // moments 1 and 4 and sets RUB.
    for (const QChar c : marks.first()) {
        if (c.isDigit())
            *rec.MomentFlag(c.digitValue()) = true;
        rec.RUB = rec.RUB || c == u'R';
        rec.WASH = rec.WASH || c == u'W';
    }
    if (marks.size() > 1) {
        // Timer values are in days, so the seconds are divided by SecondsPerDay: "@31" gives
        // TimerEnd = 45356.5 + 31/SecondsPerDay, and "@run" leaves TimerEnd at 0.
        rec.TimerStart = 45356.5;
        rec.TimerEnd =
            marks.last() == u"run"_s ? 0 : rec.TimerStart + marks.last().toDouble() / SecondsPerDay;
    }
    return rec;
}

QStringList rows(const QList<TResultFigure> &figures)
{
    QStringList lines;
    for (const TResultFigure &f : figures)
        lines << f.Name + u" | "_s + f.Detail + u" | "_s + f.Text + (f.Few ? u" | few"_s : u""_s);
    return lines;
}

QStringList repeated(const QString &record, int times)
{
    QStringList list;
    for (int i = 0; i < times; ++i)
        list << record;
    return list;
}

} // namespace

class TestSessionResult : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void result_data();
    void result();
    void secondsText_data();
    void secondsText();
};

void TestSessionResult::result_data()
{
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QString>("overall");
    QTest::addColumn<QStringList>("moments");
    QTest::addColumn<QStringList>("providers");
    QTest::addColumn<QString>("handActions");

    // A record with no moment flag adds no opportunity, so the result is 0 of 0 with no moment or
    // provider rows.
    QTest::newRow("nothing observed")
        << QStringList{u"1:R"_s} << u"Overall |  | 0 of 0 | few"_s << QStringList{} << QStringList{}
        << u"No hand action was timed."_s;
    // Overall counts records (6 of the 8 have R or W), while moments count each flag: moment 1 is
    // 4 of 5 and moment 4 is 3 of 4. The "@run" action is not counted as timed, so 12, 20 and 31
    // give a median of 20, and 2 of them reach 20 s.
    QTest::newRow("6 of 8 over two moments and two types")
        << QStringList{u"1:1R@12"_s,  u"1:1W"_s, u"1:4R@31"_s,  u"1:4"_s,
                       u"2:14R@20"_s, u"2:1R"_s, u"2:4R@run"_s, u"2:1"_s}
        << u"Overall |  | 6 of 8, 75 % (41-93 %) | few"_s
        << QStringList{u"BEF-PAT | Moment 1 | 4 of 5, 80 % (38-96 %) | few"_s,
                       u"AFT-PAT | Moment 4 | 3 of 4, 75 % (30-95 %) | few"_s}
        << QStringList{u"Nurse |  | 3 of 4, 75 % (30-95 %) | few"_s,
                       u"Physician |  | 3 of 4, 75 % (30-95 %) | few"_s}
        << u"3 timed, median 20 s, 2 of 3 reached 20 s"_s;
    // HCP 0 is listed as "No provider type". Timings of 18 and 21 give a median of 19.5, and only
    // 21 reaches 20 s.
    QTest::newRow("no provider type chosen")
        << QStringList{u"0:2"_s, u"3:5W@18"_s, u"3:5W@21"_s}
        << u"Overall |  | 2 of 3, 67 % (21-94 %) | few"_s
        << QStringList{u"BEF-ASP | Moment 2 | 0 of 1, 0 % (0-79 %) | few"_s,
                       u"AFT-TPS | Moment 5 | 2 of 2, 100 % (34-100 %) | few"_s}
        << QStringList{u"No provider type |  | 0 of 1, 0 % (0-79 %) | few"_s,
                       u"Therapist & Aide |  | 2 of 2, 100 % (34-100 %) | few"_s}
        << u"2 timed, median 19.5 s, 1 of 2 reached 20 s"_s;
    // The rows with 8 or fewer opportunities are marked few, but 30 opportunities are not.
    QTest::newRow("30 opportunities are enough")
        << repeated(u"1:3R"_s, 29) + QStringList{u"1:3"_s}
        << u"Overall |  | 29 of 30, 97 % (83-99 %)"_s
        << QStringList{u"AFT-BFL | Moment 3 | 29 of 30, 97 % (83-99 %)"_s}
        << QStringList{u"Nurse |  | 29 of 30, 97 % (83-99 %)"_s} << u"No hand action was timed."_s;
}

void TestSessionResult::result()
{
    QFETCH(QStringList, records);
    QFETCH(QString, overall);
    QFETCH(QStringList, moments);
    QFETCH(QStringList, providers);
    QFETCH(QString, handActions);

    AuditFixture f;
    // The moment names checked below (BEF-PAT and the rest) come from FiveMoments, which is
    // installed before the audit reloads.
    QVERIFY(TestSupport::InstallSummaryConfiguration(TestSupport::FiveMoments()));
    f.Audit->Reload();
    f.Audit->setSingleObservationMode(true);
    for (qsizetype i = 0; i < records.size(); ++i)
        QVERIFY(f.Audit->AddSingleObservation(observation(records[i]), qint32(1 + i * 5)));

    const TSessionResult result = BuildSessionResult(*f.Audit);
    // Overall is a single figure, so it is wrapped in a list to reuse rows().
    QCOMPARE(rows({result.Overall}).first(), overall);
    QCOMPARE(rows(result.Moments), moments);
    QCOMPARE(rows(result.Providers), providers);
    QCOMPARE(HandActionText(result.HandActions), handActions);
}

void TestSessionResult::secondsText_data()
{
    QTest::addColumn<QList<double>>("seconds");
    QTest::addColumn<QString>("median");

    QTest::newRow("none") << QList<double>{} << u"0 s"_s;
    // The values are sorted first, so the middle of 12, 20 and 31 is 20.
    QTest::newRow("odd count") << QList<double>{31, 12, 20} << u"20 s"_s;
    // An even count averages the two middle values: (18 + 21) / 2 = 19.5.
    QTest::newRow("even count") << QList<double>{21, 18} << u"19.5 s"_s;
    QTest::newRow("to a tenth") << QList<double>{20.26} << u"20.3 s"_s;
    // Rounded to a tenth, 19.96 becomes 20.0, which is shown without the ".0".
    QTest::newRow("rounds to whole") << QList<double>{19.96} << u"20 s"_s;
}

void TestSessionResult::secondsText()
{
    QFETCH(QList<double>, seconds);
    QFETCH(QString, median);

    QCOMPARE(SecondsText(MedianSeconds(seconds)), median);
}

// QTEST_APPLESS_MAIN runs the tests without creating a QApplication.
QTEST_APPLESS_MAIN(TestSessionResult)
#include "tst_sessionresult.moc"
