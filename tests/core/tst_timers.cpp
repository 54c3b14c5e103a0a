/*
 * Drives the audit object's per-page timers through a fixture whose clock is fixed and moved by
 * hand. It checks start, stop, reset, restart, the automatic stop of abandoned timers, and
 * stopping all timers at once. Times are day fractions, and seconds() converts durations so they
 * can be compared. Each test reads results back through the getters, the record's LastModified
 * stamp and the register lines, which hold the code, timer, page and time of each logged start,
 * stop or reset. ZoneGuard pins the process time zone for the daylight saving case and restores it
 * when the test ends.
 */
#include "AuditFixture.h"

#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// A base time with no milliseconds, so fixtures can add milliseconds to it and the truncation of a
// start shows against the whole second.
const QDateTime TenAM(QDate(2024, 3, 5), QTime(10, 0));

// Durations are fractions of a day, so half a day gives 43200 seconds.
double seconds(TDateTime duration)
{
    return duration * SecondsPerDay;
}

// Sets and restores the process's time zone.
class ZoneGuard
{
public:
    explicit ZoneGuard(const QByteArray &zone)
        : FOld(qgetenv("TZ")), FHad(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
    }
    ~ZoneGuard()
    {
        // FHad tells an unset variable apart from one set to an empty value, so the variable comes
        // back in exactly the state it had.
        if (FHad)
            qputenv("TZ", FOld);
        else
            qunsetenv("TZ");
    }

private:
    QByteArray FOld;
    bool FHad;
};
} // namespace

class TestTimers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startKeepsWholeSecondsAndStopKeepsMilliseconds();
    void stopWithDuration();
    void resetTimer();
    void restartAStoppedTimer();
    void runningTimerHasNegativeDuration();
    void killAbandonedTimers_data();
    void killAbandonedTimers();
    void stopAllTimersAcrossPages();
    void timerStartOnDaylightSavingDay();
};

void TestTimers::startKeepsWholeSecondsAndStopKeepsMilliseconds()
{
    AuditFixture f(QString(), TenAM.addMSecs(700));
    f.Audit->setActivePage(2);
    const TDateTime started = Now();
    f.Audit->SetTimeStart(4);

    // SetTimeStart drops the 700 ms, so the stored start is 10:00:00 while the clock reads
    // 10:00:00.700.
    QCOMPARE(f.Audit->GetTimerStartTime(4), DateTimeToFloat(TenAM));
    QCOMPARE(f.Audit->GetTimerEndTime(4), 0.0);
    QVERIFY(f.Audit->IsTimerRunning(4));
    QCOMPARE(f.Audit->Record(2, 4).LastModified, started);

    const TDateTime stopped = f.Advance(19600); // 10:00:20.300
    f.Audit->SetTimeEnd(4, 0);
    QCOMPARE(f.Audit->GetTimerEndTime(2, 4), stopped);
    QVERIFY(!f.Audit->IsTimerRunning(4));
    // A start truncated to 10:00:00 and a stop at 10:00:20.300 give 20.3 s, not the 19.6 s the
    // clock moved; the tolerance absorbs day-fraction rounding.
    QVERIFY2(std::fabs(seconds(f.Audit->GetDuration(4)) - 20.3) < 1e-4,
             qPrintable(QString::number(seconds(f.Audit->GetDuration(4)), 'g', 17)));
    QCOMPARE(f.Audit->GetDuration(2, 4), f.Audit->GetDuration(4));
    // A stop without a duration does not stamp the record.
    QCOMPARE(f.Audit->Record(2, 4).LastModified, started);

    // Register lines are code, timer, page and time: 9 for the start and 10 for the stop, both on
    // active page 2.
    const QStringList log{u"9|4|2|"_s + FloatToText(started), u"10|4|2|"_s + FloatToText(stopped)};
    QCOMPARE(RegisterLines(*f.Audit), log);
    QCOMPARE(f.Audit->Transactions()[0].Time, started);
    QCOMPARE(f.Audit->Transactions()[1].Time, stopped);
}

void TestTimers::stopWithDuration()
{
    AuditFixture f(QString(), TenAM.addMSecs(400));
    f.Audit->SetTimeStart(1);
    const TDateTime stopped = f.Advance(40000);
    f.Audit->SetTimeEnd(1, 12);

    // A non-zero duration sets the end to the start plus those 12 seconds, not the clock time 40 s
    // later, and unlike a plain stop it stamps LastModified.
    QCOMPARE(f.Audit->GetTimerEndTime(1), f.Audit->GetTimerStartTime(1) + 12 / SecondsPerDay);
    QCOMPARE(f.Audit->Record(1, 1).LastModified, stopped);
    QCOMPARE(RegisterLines(*f.Audit).last(), u"10|1|1|"_s + FloatToText(stopped));
}

void TestTimers::resetTimer()
{
    AuditFixture f(QString(), TenAM);
    f.Audit->SetTimeStart(9);
    f.Advance(5000);
    f.Audit->SetTimeEnd(9, 0);
    const TDateTime reset = f.Advance(1000);
    f.Audit->ResetTimer(9);

    QCOMPARE(f.Audit->GetTimerStartTime(9), 0.0);
    QCOMPARE(f.Audit->GetTimerEndTime(9), 0.0);
    QVERIFY(!f.Audit->IsTimerRunning(9));
    QCOMPARE(f.Audit->Record(1, 9).LastModified, reset);
    // Reset zeroes both times and logs code 11 with a zero time, on page 1, where the fixture
    // leaves the active page.
    QCOMPARE(RegisterLines(*f.Audit).last(), u"11|9|1|0"_s);
}

void TestTimers::restartAStoppedTimer()
{
    AuditFixture f(QString(), TenAM);
    f.Audit->SetTimeStart(3);
    f.Advance(5000);
    f.Audit->SetTimeEnd(3, 0);
    f.Advance(60000);
    f.Audit->SetTimeStart(3);

    QVERIFY(f.Audit->IsTimerRunning(3));
    // Restarting clears the old end and takes the new start: 5 s plus 60 s after ten gives
    // 10:01:05.
    QCOMPARE(f.Audit->GetTimerStartTime(3), DateTimeToFloat(TenAM.addSecs(65)));
    QCOMPARE(f.Audit->GetTimerEndTime(3), 0.0);
}

void TestTimers::runningTimerHasNegativeDuration()
{
    AuditFixture f(QString(), TenAM);
    f.Audit->SetTimeStart(3);
    // With the end still 0, end minus start makes a running timer's duration the negative of its
    // start, and an unused timer gives 0.
    QCOMPARE(f.Audit->GetDuration(3), -DateTimeToFloat(TenAM));
    QCOMPARE(f.Audit->GetDuration(1), 0.0);
}

void TestTimers::killAbandonedTimers_data()
{
    QTest::addColumn<int>("autoStop");
    QTest::addColumn<qint64>("runningMsecs");
    QTest::addColumn<bool>("ended");

    // The rows pin the rule. A timer ends only when its running time is strictly over the limit, a
    // limit of zero or less counts as 25 s, and an ended timer's end is its start plus 25 s
    // whatever the limit.
    QTest::newRow("limit 60, 61 s: ends at 25 s") << 60 << qint64(61000) << true;
    QTest::newRow("limit 60, 59 s: keeps running") << 60 << qint64(59000) << false;
    QTest::newRow("limit 60, exactly 60 s: keeps running") << 60 << qint64(60000) << false;
    QTest::newRow("no limit, 26 s: ends at 25 s") << 0 << qint64(26000) << true;
    QTest::newRow("no limit, 24 s: keeps running") << 0 << qint64(24000) << false;
    QTest::newRow("negative limit stands for 25 s") << -5 << qint64(26000) << true;
    QTest::newRow("limit 10, 11 s: ends at 25 s") << 10 << qint64(11000) << true;
    // The current time is taken in whole seconds: 25.9 s is 25 s, not over the limit.
    QTest::newRow("no limit, 25.9 s: keeps running") << 0 << qint64(25900) << false;
}

void TestTimers::killAbandonedTimers()
{
    QFETCH(int, autoStop);
    QFETCH(qint64, runningMsecs);
    QFETCH(bool, ended);

    AuditFixture f(QString(), TenAM);
    f.Audit->setAutoStopDuration(autoStop);
    f.Audit->setActivePage(5);
    const TDateTime started = Now();
    f.Audit->SetTimeStart(16);
    // The log is counted after the start, so the comparison below sees only what the kill adds,
    // which must be nothing.
    const qsizetype logged = f.Audit->Transactions().size();

    f.Advance(runningMsecs);
    f.Audit->KillAbandonedTimers();

    QCOMPARE(f.Audit->IsTimerRunning(16), !ended);
    if (ended) {
        QCOMPARE(f.Audit->GetTimerEndTime(16), started + 25 / SecondsPerDay);
        QVERIFY(std::fabs(seconds(f.Audit->GetDuration(16)) - 25) < 1e-4);
    }
    QCOMPARE(qsizetype(f.Audit->Transactions().size()), logged);
    // Killing a timer leaves LastModified at the stamp set by the start.
    QCOMPARE(f.Audit->Record(5, 16).LastModified, started);
}

void TestTimers::stopAllTimersAcrossPages()
{
    AuditFixture f(QString(), TenAM);
    f.Audit->setActivePage(1);
    f.Audit->SetTimeStart(2); // running on the active page
    f.Audit->setActivePage(7);
    f.Audit->SetTimeStart(16); // running on another page
    f.Audit->setActivePage(2);
    f.Audit->SetTimeStart(5);
    f.Advance(3000);
    f.Audit->SetTimeEnd(5, 0); // already stopped
    const TDateTime stoppedBefore = f.Audit->GetTimerEndTime(5);
    f.Audit->setActivePage(1);
    const qsizetype logged = f.Audit->Transactions().size();

    const TDateTime now = f.Advance(10500);
    // Every running timer on every page ends at the same now. A timer already stopped keeps its
    // end, an unstarted one stays at zero, and nothing is logged.
    f.Audit->StopAllTimers();

    QCOMPARE(f.Audit->GetTimerEndTime(1, 2), now);
    QCOMPARE(f.Audit->GetTimerEndTime(7, 16), now);
    QCOMPARE(f.Audit->GetTimerEndTime(2, 5), stoppedBefore);
    QCOMPARE(f.Audit->GetTimerStartTime(1, 3), 0.0);
    QCOMPARE(f.Audit->GetTimerEndTime(1, 3), 0.0);
    QCOMPARE(qsizetype(f.Audit->Transactions().size()), logged);
    // Page 7's record keeps the stamp of its start at ten, so stopping all timers does not touch
    // LastModified.
    QCOMPARE(f.Audit->Record(7, 16).LastModified, DateTimeToFloat(TenAM));
}

// On the day clocks go forward the afternoon is still the afternoon: dropping the milliseconds of
// a start must not move it by the hour that day lost.
void TestTimers::timerStartOnDaylightSavingDay()
{
    ZoneGuard zone("Europe/Berlin");
    const QDateTime afternoon(QDate(2024, 3, 31), QTime(14, 0, 0, 700));
    AuditFixture f(QString(), afternoon);
    f.Audit->SetTimeStart(1);
    // The start at 14:00:00.700 on the spring-forward day must come back as 14:00:00; with the 2 s
    // advance, the duration is then 2.7 s.
    QCOMPARE(FloatToDateTime(f.Audit->GetTimerStartTime(1)),
             QDateTime(QDate(2024, 3, 31), QTime(14, 0)));
    f.Advance(2000);
    f.Audit->SetTimeEnd(1, 0);
    QVERIFY(std::fabs(seconds(f.Audit->GetDuration(1)) - 2.7) < 1e-4);
}

// QTEST_GUILESS_MAIN builds main with a core application only, so these tests need no display.
QTEST_GUILESS_MAIN(TestTimers)
#include "tst_timers.moc"
