/*
 * Tests the log's 12-hour and 24-hour time stamps, and TLogList's adding, clearing and joining of
 * lines. The last test has four threads add lines while a fifth thread copies the list, then
 * checks that no line was lost or written twice.
 */
#include "AppLog.h"

#include <QSet>
#include <QTest>
#include <QThread>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

class TestAppLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stamps_data();
    void stamps();
    void addClearAndText();
    void concurrentWritersLoseNothing();
};

void TestAppLog::stamps_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("stamp12");
    QTest::addColumn<QString>("stamp24");
    // The rows sit around midnight and noon, where the 12-hour stamp shows 12 and only AM or PM
    // tells them apart.
    QTest::newRow("afternoon") << QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9))
                               << u"03/07/2026 02:05:09 PM"_s << u"03/07/2026 14:05:09"_s;
    QTest::newRow("half past midnight") << QDateTime(QDate(2026, 12, 1), QTime(0, 30, 0))
                                        << u"12/01/2026 12:30:00 AM"_s << u"12/01/2026 00:30:00"_s;
    QTest::newRow("noon") << QDateTime(QDate(2026, 1, 31), QTime(12, 0, 1))
                          << u"01/31/2026 12:00:01 PM"_s << u"01/31/2026 12:00:01"_s;
}

void TestAppLog::stamps()
{
    QFETCH(QDateTime, when);
    QFETCH(QString, stamp12);
    QFETCH(QString, stamp24);
    QCOMPARE(LogStamp12(when), stamp12);
    QCOMPARE(LogStamp24(when), stamp24);
}

void TestAppLog::addClearAndText()
{
    TLogList log;
    QVERIFY(log.IsEmpty());
    log.Add(u"one"_s);
    // An empty line is kept as an entry. Joining three entries with newlines therefore gives the
    // blank line in the expected text.
    log.Add(QString());
    log.Add(u"three"_s);
    QCOMPARE(log.Count(), 3);
    QCOMPARE(log.Lines(), QStringList({u"one"_s, QString(), u"three"_s}));
    QCOMPARE(log.Text(), u"one\n\nthree"_s);
    log.Clear();
    QVERIFY(log.IsEmpty());
}

void TestAppLog::concurrentWritersLoseNothing()
{
    TLogList log;
    constexpr int Writers = 4;
    constexpr int LinesEach = 2000;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int w = 0; w < Writers; ++w) {
        // Each line names its writer and its index, so every one of the 8000 lines is distinct.
        threads.emplace_back(QThread::create([&log, w] {
            for (int i = 0; i < LinesEach; ++i)
                log.Add(u"writer %1 line %2"_s.arg(w).arg(i));
        }));
    }
    // A reader copies the list while the writers run, as the log mail does.
    std::unique_ptr<QThread> reader(QThread::create([&log] {
        for (int i = 0; i < 200; ++i)
            (void)log.Lines();
    }));
    for (auto &t : threads)
        t->start();
    reader->start();
    // The 30-second waits make a blocked thread fail the test instead of hanging it.
    for (auto &t : threads)
        QVERIFY(t->wait(30000));
    QVERIFY(reader->wait(30000));

    const QStringList lines = log.Lines();
    QCOMPARE(lines.size(), Writers * LinesEach);
    const QSet<QString> unique(lines.begin(), lines.end());
    // Putting the lines into a set removes duplicates. A set of 8000 together with a list of 8000
    // means that no line was lost and none was added twice.
    QCOMPARE(unique.size(), Writers * LinesEach);
    // Each writer's final line, index 1999, must be present.
    for (int w = 0; w < Writers; ++w)
        QVERIFY(unique.contains(u"writer %1 line %2"_s.arg(w).arg(LinesEach - 1)));
}

QTEST_GUILESS_MAIN(TestAppLog)
#include "tst_applog.moc"
