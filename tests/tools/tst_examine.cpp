// oxlet-examine run as a support person runs it: a known session as JSON, a check that names the
// byte offset of a fault, the CSV of a folder of sessions, and a checklist of a custom audit.
#include "Constants.h"
#include "ReportFixture.h"
#include "TestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {
struct Run
{
    int ExitCode = -1;
    QByteArray Out;
    QByteArray Err;
};

Run examine(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(OXLET_EXAMINE_PROGRAM), arguments);
    Run run;
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.ExitCode = process.exitCode();
    run.Out = process.readAllStandardOutput();
    run.Err = process.readAllStandardError();
    return run;
}
} // namespace

class TestExamine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void knownSessionAsJson();
    void check_data();
    void check();
    void csvOfAFolder();
    void checklist();
};

void TestExamine::knownSessionAsJson()
{
    const QString path = DataFile(u"session/small-session.nubo"_s);
    const Run run = examine({path});
    QCOMPARE(run.ExitCode, 0);
    QJsonObject shown = QJsonDocument::fromJson(run.Out).object();
    QCOMPARE(shown.take(u"file"_s).toString(), path);
    const QJsonObject expected =
        QJsonDocument::fromJson(ReadFile(DataFile(u"session/small-session.json"_s))).object();
    QVERIFY(!expected.isEmpty());
    QCOMPARE(shown, expected);
}

void TestExamine::check_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("said");

    const QByteArray whole = ReadFile(DataFile(u"session/small-session.nubo"_s));
    QTest::newRow("intact") << whole << 0 << u": ok, 1 observations, 2 transactions"_s;
    // The header is 135 bytes; the observation block begins at 139, after the record count.
    QTest::newRow("truncated") << whole.left(200) << 1
                               << u": fault at byte 139: observation block 1 of 1 is cut off"_s;
    QTest::newRow("not a session")
        << QByteArray("[Appliance]\r\n") << 1 << u": fault at byte 0: the file does not begin"_s;
}

void TestExamine::check()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, exitCode);
    QFETCH(QString, said);

    TempHome home;
    const QString path = home.Path() + u"/checked.nubo"_s;
    QVERIFY(WriteFile(path, bytes));
    const Run run = examine({u"--check"_s, path});
    QCOMPARE(run.ExitCode, exitCode);
    QVERIFY2(QString::fromUtf8(run.Out).startsWith(path + said), run.Out.constData());
}

void TestExamine::csvOfAFolder()
{
    TempHome home;
    FixedClock clock(QDateTime(QDate(2026, 3, 12), QTime(16, 0)));
    QVERIFY(InstallConfiguration(DataFileText(u"hospital.ini"_s)));
    const ReportFixture fixture = WriteReportSessions(clock);

    // The damaged session is left out and named, and the exit code says so.
    const Run run = examine({u"--csv"_s, DataFolder()});
    QCOMPARE(run.ExitCode, 1);
    QVERIFY(run.Err.contains("left out: Damaged.nubo: "));
    QVERIFY(run.Out.startsWith("\xEF\xBB\xBF"
                               "Session,Facility,Unit,Auditor,"));
    QCOMPARE(run.Out.count("\r\n"), 1 + 7 + 1); // the column line, 7 rows, one note of two lines
    // Names come from the folder's own configuration.
    QVERIFY(QString::fromUtf8(run.Out).contains(
        fixture.March + u",St. Brennan General Hospital,Intensive Care Unit,jokafor,"_s));
}

void TestExamine::checklist()
{
    const QString path = DataFile(u"checklist/sample.checklist"_s);
    Run run = examine({path});
    QCOMPARE(run.ExitCode, 0);
    const QJsonObject shown = QJsonDocument::fromJson(run.Out).object();
    QCOMPARE(shown.value(u"session"_s).toString(), u"H1021-24C05103000-0"_s);
    // The score is the program's, computed as it reads the file.
    const QJsonObject result = shown.value(u"result"_s).toObject();
    QCOMPARE(result.value(u"score"_s).toInt(), 5);
    QCOMPARE(result.value(u"maxScore"_s).toInt(), 6);
    QCOMPARE(result.value(u"correct"_s).toInt(), 3);

    run = examine({u"--check"_s, path});
    QCOMPARE(run.ExitCode, 0);
    QCOMPARE(QString::fromUtf8(run.Out),
             path + u": ok, 5 questions, 5 answered, score 5 of 6 (83 %)\n"_s);

    // A newer layout is refused with the reason, as JSON and by the check.
    TempHome home;
    const QString newer = home.Path() + u"/newer.checklist"_s;
    QVERIFY(WriteFile(newer, ReadFile(path).replace("\"version\": 1", "\"version\": 2")));
    run = examine({newer});
    QCOMPARE(run.ExitCode, 1);
    QVERIFY(!QJsonDocument::fromJson(run.Out).object().value(u"loads"_s).toBool(true));
    QVERIFY2(run.Out.contains("newer version of oxlet"), run.Out.constData());
    run = examine({u"--check"_s, newer});
    QCOMPARE(run.ExitCode, 1);
    QVERIFY2(QString::fromUtf8(run.Out).startsWith(newer + u": fault: written by a newer"_s),
             run.Out.constData());
}

QTEST_GUILESS_MAIN(TestExamine)
#include "tst_examine.moc"
