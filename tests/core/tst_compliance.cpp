/*
 * Checks how the audit turns hand-hygiene observations into pass, fail or incomplete states, and
 * into pass/total counts with percentages, overall and for each of the five moments. Each test
 * builds a fresh AuditFixture and fills items in one of two ways: through AddSingleObservation
 * with records from observation(), or through the page-based setters. It then reads
 * GetPassFailState or GetCompliance. figures() flattens a TComplianceObj into six strings so that
 * a whole result compares in one QCOMPARE.
 */
#include "AuditFixture.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// A record from a compact description: the moments set (digits 1 to 5), "R" rub, "W" wash.
TAuditRecord observation(const QString &marks, qint32 hcp = 0)
{
    TAuditRecord rec;
    rec.HCP = hcp;
    for (const QChar c : marks) {
        if (c.isDigit()) {
            // A digit for which MomentFlag gives a null pointer is skipped, so the record sets
            // only moments it has a flag for.
            if (bool *flag = rec.MomentFlag(c.digitValue()))
                *flag = true;
        } else if (c == u'R') {
            rec.RUB = true;
        } else if (c == u'W') {
            rec.WASH = true;
        }
    }
    return rec;
}

// "pass/total" for the overall figure and the five moments, in that order.
QStringList figures(const TComplianceObj &c)
{
    QStringList list;
    for (const ComplianceSubRecord *sub : {&c.total, &c.M1, &c.M2, &c.M3, &c.M4, &c.M5})
        list << QString::number(sub->Pass) + u'/' + QString::number(sub->total);
    return list;
}
} // namespace

class TestCompliance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void passFailState_data();
    void passFailState();
    void passFailStateOnActivePage();
    void compliance_data();
    void compliance();
    void threeOfSevenIsNotRounded();
    void groupRuleInTabletLayout();
    void providerZeroCountsOnlyForAllOrZero_data();
    void providerZeroCountsOnlyForAllOrZero();
    void momentFiveCountsUnderEveryMethod();
};

void TestCompliance::passFailState_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<int>("indicator");
    QTest::addColumn<int>("state");

    QTest::newRow("empty, overall") << u""_s << int(iAll) << int(pfIncomplete);
    // A rub alone, with no moment set, is neither a pass nor a fail: there is no opportunity to
    // judge.
    QTest::newRow("rub without a moment") << u"R"_s << int(iAll) << int(pfIncomplete);
    QTest::newRow("moment 1 rub, overall") << u"1R"_s << int(iAll) << int(pfPass);
    QTest::newRow("moment 1 rub, moment 1") << u"1R"_s << int(iOne) << int(pfPass);
    // An indicator whose moment was not set reads as incomplete, even when another moment of the
    // same record passed.
    QTest::newRow("moment 1 rub, moment 2") << u"1R"_s << int(iTwo) << int(pfIncomplete);
    QTest::newRow("moment 3 wash") << u"3W"_s << int(iThree) << int(pfPass);
    QTest::newRow("moment 4 missed") << u"4"_s << int(iFour) << int(pfFail);
    QTest::newRow("moment 4 missed, overall") << u"4"_s << int(iAll) << int(pfFail);
    QTest::newRow("moment 5 rub and wash") << u"5RW"_s << int(iFive) << int(pfPass);
    QTest::newRow("moment 2 missed, moment 5") << u"2"_s << int(iFive) << int(pfIncomplete);
}

void TestCompliance::passFailState()
{
    QFETCH(QString, record);
    QFETCH(int, indicator);
    QFETCH(int, state);

    AuditFixture f;
    QVERIFY(f.Audit->AddSingleObservation(observation(record), 20)); // page 2, item 4
    QCOMPARE(int(f.Audit->GetPassFailState(2, 4, TIndicator(indicator))), state);
}

void TestCompliance::passFailStateOnActivePage()
{
    AuditFixture f;
    f.Audit->setActivePage(2);
    f.Audit->SetMomentState(4, 1, true);
    // The two-argument form reads the item from the active page, here page 2. Moment 1 with no
    // hand action fails, and adding a rub turns it into a pass.
    QCOMPARE(f.Audit->GetPassFailState(4, iOne), pfFail);
    f.Audit->SetWashState(4, wtRub, true);
    QCOMPARE(f.Audit->GetPassFailState(4, iOne), pfPass);
    f.Audit->setActivePage(1);
    // Page 1 has nothing at item 4, so the same call now reads incomplete. The state follows the
    // active page, not the last item touched.
    QCOMPARE(f.Audit->GetPassFailState(4, iOne), pfIncomplete);
}

void TestCompliance::compliance_data()
{
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QList<double>>("percentages");
    QTest::addColumn<bool>("loaded");

    const QStringList none{u"0/0"_s, u"0/0"_s, u"0/0"_s, u"0/0"_s, u"0/0"_s, u"0/0"_s};
    // An empty session gives 0/0 everywhere with percentages of 0, not undefined values, and is
    // not Loaded.
    QTest::newRow("empty session")
        << QStringList{} << none << QList<double>{0, 0, 0, 0, 0, 0} << false;
    QTest::newRow("moments 1 and 4 with rub")
        << QStringList{u"14R"_s}
        << QStringList{u"1/1"_s, u"1/1"_s, u"0/0"_s, u"0/0"_s, u"1/1"_s, u"0/0"_s}
        << QList<double>{100, 100, 0, 0, 100, 0} << true;
    // One failed opportunity already makes the result Loaded: Loaded tracks whether anything was
    // counted, not whether anything passed.
    QTest::newRow("moment 2 missed")
        << QStringList{u"2"_s}
        << QStringList{u"0/1"_s, u"0/0"_s, u"0/1"_s, u"0/0"_s, u"0/0"_s, u"0/0"_s}
        << QList<double>{0, 0, 0, 0, 0, 0} << true;
    QTest::newRow("rub and wash passes")
        << QStringList{u"3RW"_s}
        << QStringList{u"1/1"_s, u"0/0"_s, u"0/0"_s, u"1/1"_s, u"0/0"_s, u"0/0"_s}
        << QList<double>{100, 0, 0, 100, 0, 0} << true;
    QTest::newRow("rub or wash without a moment counts nothing")
        << QStringList{u"R"_s, u"W"_s} << none << QList<double>{0, 0, 0, 0, 0, 0} << false;
    // Worked through: "125W" passes moments 1, 2 and 5, "1" fails moment 1, "4R" passes moment 4
    // and "5" fails moment 5. Overall each record counts once, giving 2 of 4. Moments 1 and 5 are
    // 1/2, and moments 2 and 4 are 1/1.
    QTest::newRow("three moments count once overall")
        << QStringList{u"125W"_s, u"1"_s, u"4R"_s, u"5"_s}
        << QStringList{u"2/4"_s, u"1/2"_s, u"1/1"_s, u"0/0"_s, u"1/1"_s, u"1/2"_s}
        << QList<double>{50, 50, 100, 0, 100, 50} << true;
}

void TestCompliance::compliance()
{
    QFETCH(QStringList, records);
    QFETCH(QStringList, expected);
    QFETCH(QList<double>, percentages);
    QFETCH(bool, loaded);

    AuditFixture f;
    f.Audit->setSingleObservationMode(true);
    // Spread over pages so that every page is counted.
    for (qsizetype i = 0; i < records.size(); ++i)
        QVERIFY(f.Audit->AddSingleObservation(observation(records[i], 1), qint32(1 + i * 37)));

    // -1 asks for all providers. The later call for provider 1 must give the same figures, because
    // every record here was built with HCP 1.
    const TComplianceObj c = f.Audit->GetCompliance(-1);
    QCOMPARE(figures(c), expected);
    const QList<double> actual{c.total.Percentage, c.M1.Percentage, c.M2.Percentage,
                               c.M3.Percentage,    c.M4.Percentage, c.M5.Percentage};
    QCOMPARE(actual, percentages);
    QCOMPARE(c.Loaded, loaded);
    QCOMPARE(c.total.total, f.Audit->CompletedObservations());
    QCOMPARE(figures(f.Audit->GetCompliance(1)), expected);
}

void TestCompliance::threeOfSevenIsNotRounded()
{
    AuditFixture f;
    f.Audit->setSingleObservationMode(true);
    const QStringList records{u"1R"_s, u"1W"_s, u"1RW"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s};
    for (qsizetype i = 0; i < records.size(); ++i)
        QVERIFY(f.Audit->AddSingleObservation(observation(records[i]), qint32(160 - i)));

    const TComplianceObj c = f.Audit->GetCompliance(-1);
    QCOMPARE(c.total.Pass, 3);
    QCOMPARE(c.total.total, 7);
    // 3 passes ("1R", "1W", "1RW") of 7 give 300/7 percent. Exact double equality proves the
    // percentage is kept unrounded, and on failure the message prints 17 digits.
    QVERIFY2(c.total.Percentage == 42.857142857142854,
             qPrintable(QString::number(c.total.Percentage, 'g', 17)));
    QVERIFY(c.M1.Percentage == 42.857142857142854);
}

// In the tablet layout a provider's type sits on the first item of its group of four; the other
// three observations count for that type although their own type field is 0.
void TestCompliance::groupRuleInTabletLayout()
{
    AuditFixture f;
    f.Audit->setActivePage(6);
    f.Audit->SetHCP(9, 3);
    for (qint32 item = 9; item <= 12; ++item)
        f.Audit->SetMomentState(item, 1, true);
    f.Audit->SetWashState(10, wtRub, true);
    f.Audit->SetMomentState(13, 4, true); // the next group, without a type

    // Type 3 covers items 9 to 12 by the group rule. Only item 10 has a rub, so 1 of 4 passes,
    // which is 25 percent.
    TComplianceObj c = f.Audit->GetCompliance(3);
    QCOMPARE(figures(c).first(), u"1/4"_s);
    QCOMPARE(c.total.Percentage, 25.0);
    QVERIFY(c.Loaded);
    // Item 13 belongs to the next group and has no type, so type 0 holds only its failed moment 4:
    // 0 of 1. All providers together give 1 of 5.
    QCOMPARE(figures(f.Audit->GetCompliance(0)).first(), u"0/1"_s);
    QCOMPARE(figures(f.Audit->GetCompliance(-1)).first(), u"1/5"_s);

    // The phone layout has no groups: only item 9 has type 3.
    f.Audit->setSingleObservationMode(true);
    // With no groups, type 3 is item 9 alone, which has no rub and fails. Type 0 takes items 10 to
    // 13, of which only item 10 passes.
    QCOMPARE(figures(f.Audit->GetCompliance(3)).first(), u"0/1"_s);
    QCOMPARE(figures(f.Audit->GetCompliance(0)).first(), u"1/4"_s);
}

void TestCompliance::providerZeroCountsOnlyForAllOrZero_data()
{
    QTest::addColumn<int>("provider");
    QTest::addColumn<int>("counted");

    QTest::newRow("all providers") << -1 << 1;
    QTest::newRow("index 0") << 0 << 1;
    // Only -1 means all providers. Another negative index such as -2 matches no record, while
    // index 0 matches the record whose HCP is 0.
    QTest::newRow("index 1") << 1 << 0;
    QTest::newRow("index -2") << -2 << 0;
}

void TestCompliance::providerZeroCountsOnlyForAllOrZero()
{
    QFETCH(int, provider);
    QFETCH(int, counted);

    AuditFixture f;
    f.Audit->setSingleObservationMode(true);
    QVERIFY(f.Audit->AddSingleObservation(observation(u"2R"_s, 0), 5));
    const TComplianceObj c = f.Audit->GetCompliance(provider);
    QCOMPARE(c.total.total, counted);
    QCOMPARE(c.M2.Pass, counted);
    QCOMPARE(c.Loaded, counted > 0);
}

void TestCompliance::momentFiveCountsUnderEveryMethod()
{
    AuditFixture f;
    // The record is entered after switching to the two-moments method, yet moment 5 is still
    // tallied, 1 of 1 and 100 percent.
    f.Audit->setMomentMethod(mmTwo_Moments_Method);
    QVERIFY(f.Audit->AddSingleObservation(observation(u"5W"_s), 1));
    const TComplianceObj c = f.Audit->GetCompliance(-1);
    QCOMPARE(figures(c).last(), u"1/1"_s);
    QCOMPARE(c.M5.Percentage, 100.0);
}

QTEST_GUILESS_MAIN(TestCompliance)
#include "tst_compliance.moc"
