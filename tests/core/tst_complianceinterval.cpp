/*
 * Checks the Wilson score interval for a pass proportion, and the text built from it.
 * WilsonInterval returns an empty result for input it cannot judge, and FormatIntervalPercent then
 * gives an empty string. FormatComplianceWithInterval joins the counts, the percentage and the
 * rounded bounds into one line. IsFewOpportunities marks counts below 30.
 */
#include "ComplianceInterval.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestComplianceInterval : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void publishedValues_data();
    void publishedValues();
    void noInterval_data();
    void noInterval();
    void formatted_data();
    void formatted();
    void fewOpportunities();
};

// Values from Newcombe (1998), Statistics in Medicine 17:857-872, table I, method 3, and the
// closed forms z^2/(n+z^2) and n/(n+z^2) at the edges.
void TestComplianceInterval::publishedValues_data()
{
    QTest::addColumn<int>("passes");
    QTest::addColumn<int>("opportunities");
    QTest::addColumn<double>("confidence");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");

    // Bounds are given to four decimals, so the check allows 0.00005, half of the last digit. At
    // 95 percent z squared is about 3.8415, so 0 of 10 has an upper bound of 3.8415/(10+3.8415) =
    // 0.2775.
    QTest::newRow("81 of 263") << 81 << 263 << 0.95 << 0.2553 << 0.3662;
    QTest::newRow("15 of 148") << 15 << 148 << 0.95 << 0.0624 << 0.1605;
    QTest::newRow("7 of 50") << 7 << 50 << 0.95 << 0.0695 << 0.2619;
    QTest::newRow("1 of 29") << 1 << 29 << 0.95 << 0.0061 << 0.1718;
    QTest::newRow("0 of 20") << 0 << 20 << 0.95 << 0.0 << 0.1611;
    QTest::newRow("0 of 10") << 0 << 10 << 0.95 << 0.0 << 0.2775;
    QTest::newRow("29 of 29") << 29 << 29 << 0.95 << 0.8830 << 1.0;
    QTest::newRow("1 of 1") << 1 << 1 << 0.95 << 0.2065 << 1.0;
    QTest::newRow("0 of 10 at 99 %") << 0 << 10 << 0.99 << 0.0 << 0.3989;
}

void TestComplianceInterval::publishedValues()
{
    QFETCH(int, passes);
    QFETCH(int, opportunities);
    QFETCH(double, confidence);
    QFETCH(double, lower);
    QFETCH(double, upper);

    const auto interval = WilsonInterval(passes, opportunities, confidence);
    QVERIFY(interval);
    QVERIFY2(std::abs(interval->Lower - lower) < 0.00005,
             qPrintable(QString::number(interval->Lower)));
    QVERIFY2(std::abs(interval->Upper - upper) < 0.00005,
             qPrintable(QString::number(interval->Upper)));
    // At the edges exact equality is required. 0 passes must give a lower bound of exactly 0, and
    // all passes an upper bound of exactly 1.
    if (passes == 0)
        QCOMPARE(interval->Lower, 0.0);
    if (passes == opportunities)
        QCOMPARE(interval->Upper, 1.0);
}

void TestComplianceInterval::noInterval_data()
{
    QTest::addColumn<int>("passes");
    QTest::addColumn<int>("opportunities");
    QTest::addColumn<double>("confidence");

    // No interval exists with no opportunities, with passes outside 0 to the number of
    // opportunities, or with a confidence of 0 or 1.
    QTest::newRow("0 of 0") << 0 << 0 << 0.95;
    QTest::newRow("negative opportunities") << 0 << -3 << 0.95;
    QTest::newRow("more passes than opportunities") << 5 << 4 << 0.95;
    QTest::newRow("negative passes") << -1 << 4 << 0.95;
    QTest::newRow("confidence 1") << 2 << 4 << 1.0;
    QTest::newRow("confidence 0") << 2 << 4 << 0.0;
}

void TestComplianceInterval::noInterval()
{
    QFETCH(int, passes);
    QFETCH(int, opportunities);
    QFETCH(double, confidence);

    QVERIFY(!WilsonInterval(passes, opportunities, confidence));
    QVERIFY(FormatIntervalPercent(passes, opportunities, confidence).isEmpty());
}

void TestComplianceInterval::formatted_data()
{
    QTest::addColumn<int>("passes");
    QTest::addColumn<int>("opportunities");
    QTest::addColumn<QString>("text");

    // Bounds are shown as whole percents: for 6 of 8 they are about 0.409 and 0.929, shown as
    // 41-93. 0 of 0 has no interval and shows only the counts.
    QTest::newRow("6 of 8") << 6 << 8 << u"6 of 8, 75 % (41-93 %)"_s;
    QTest::newRow("none observed") << 0 << 0 << u"0 of 0"_s;
    QTest::newRow("all passed") << 3 << 3 << u"3 of 3, 100 % (44-100 %)"_s;
    QTest::newRow("none passed") << 0 << 4 << u"0 of 4, 0 % (0-49 %)"_s;
}

void TestComplianceInterval::formatted()
{
    QFETCH(int, passes);
    QFETCH(int, opportunities);
    QFETCH(QString, text);

    QCOMPARE(FormatComplianceWithInterval(passes, opportunities), text);
}

void TestComplianceInterval::fewOpportunities()
{
    QVERIFY(IsFewOpportunities(0));
    // The boundary is 30: 29 opportunities are still few, 30 are not, and 0 counts as few.
    QVERIFY(IsFewOpportunities(29));
    QVERIFY(!IsFewOpportunities(30));
}

QTEST_APPLESS_MAIN(TestComplianceInterval)
#include "tst_complianceinterval.moc"
