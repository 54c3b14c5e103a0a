// The program killed (SIGKILL) in the middle of a hand-hygiene audit, after autosaves: what was
// saved before is still there and whole. The audit runs in a child process of this test program
// (started again with --audit-until-killed) over the real window and its QML offscreen, in the
// test's private home; the child autosaves over and over, so the kill may land in a write.
#include "AuditObj.h"
#include "AuditWindowLauncher.h"
#include "ChildProcess.h"
#include "ConfigFile.h"
#include "Constants.h"
#include "IniDocument.h"
#include "SessionBuilder.h"
#include "TestSupport.h"
#include "Tnuboauditscreen.h"
#include "UiSetup.h"
#include "ViewHarness.h"

#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QTest>

#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

const char *ChildArgument = "--audit-until-killed";
// The items recorded before the child reports its first autosave.
constexpr int ItemsBeforeFirstAutosave = 3;

QString configuration()
{
    return TestSupport::DataFileText(u"hospital.ini"_s);
}

// Starts a session as the main window does before it opens the hand-hygiene window.
void startSession(TAuditObj &audit)
{
    audit.ClearAll(true);
    audit.setFacility(0);
    audit.setPatientCareArea(2);
    audit.setAuditor(0);
    audit.setMomentMethod(MomentMethodFromOrdinal(ConfigFile::ReadAuditMomentMethod()));
    audit.setAutoStopDuration(ConfigFile::ReadAutoStopTimer());
    audit.setStartTime(Now());
    audit.setSessionName(audit.SessionName());
}

// One autosave as the window's backup timer makes it: the tick at the long interval saves, the
// next one re-arms it.
void autosave(Tnuboauditscreen &screen)
{
    screen.backuptimerTimer();
    screen.backuptimerTimer();
}

void report(const char *line)
{
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The child: an audit in the real window, autosaved after each observation and then without end.
int auditUntilKilled(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    UiSetup::ConfigureStyle();
    TestSupport::FixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(15, 30, 0)));
    TAuditObj audit;
    startSession(audit);
    ViewHarness view;
    Tnuboauditscreen screen;
    screen.Init(&audit, ConfigFile::ReadPages());
    QString error;
    QPointer<QQuickWindow> window = OpenAuditWindow(
        view.Engine(), QString::fromLatin1(Tnuboauditscreen::ViewUrl), &screen, nullptr, &error);
    if (!window || !view.Adopt(window)) {
        report(qPrintable(u"failed: "_s + error));
        return 1;
    }
    std::printf("session %s\n", qPrintable(audit.StoredSessionName()));
    // A nurse in group 1; each item gets moment 1 (its indicator action passed over) and a rub.
    if (!view.Click(u"hcptype1"_s) || !view.WaitOpened(u"hcptypepopup"_s) ||
        !view.Click(u"hcplist1"_s) || !view.WaitClosed(u"hcptypepopup"_s)) {
        report("failed: could not choose the provider type");
        return 1;
    }
    for (int item = 1; item <= 4; ++item) {
        clock.AdvanceMSecs(15000);
        const QString n = QString::number(item);
        if (!view.Click(u"m1"_s + n) || !view.WaitOpened(u"IndicatorActionPopUp"_s) ||
            !view.Click(u"IndicatorActionsListBox0"_s) ||
            !view.WaitClosed(u"IndicatorActionPopUp"_s) || !view.Click(u"rub"_s + n)) {
            report("failed: could not record an observation");
            return 1;
        }
        if (item >= ItemsBeforeFirstAutosave) {
            autosave(screen);
            std::printf("autosaved %d\n", item);
            std::fflush(stdout);
        }
    }
    for (;;) {
        clock.AdvanceMSecs(303000);
        autosave(screen);
        QCoreApplication::processEvents();
    }
}

} // namespace

class TestCrashSafety : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killedMidAuditLosesNothingSaved();
};

void TestCrashSafety::killedMidAuditLosesNothingSaved()
{
    TestSupport::TempHome home;
    QVERIFY(TestSupport::InstallConfiguration(configuration()));

    // An audit saved earlier, waiting in the index to be uploaded.
    QString earlierSession;
    TComplianceObj earlierCompliance;
    {
        TestSupport::FixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(9, 10, 0)));
        TAuditObj audit;
        startSession(audit);
        TestSupport::RecordWardAudit(audit, clock);
        QVERIFY(audit.SaveAudit(u".nubo"_s));
        earlierSession = audit.StoredSessionName();
        earlierCompliance = audit.GetCompliance(-1);
    }
    const QString earlierFile = DataFilePath(earlierSession + u".nubo"_s);
    const QByteArray earlierBytes = TestSupport::ReadFile(earlierFile);
    QVERIFY(!earlierBytes.isEmpty());
    const QByteArray configurationBefore = TestSupport::ReadFile(DataFilePath(GetVariable(6)));

    QString session;
    int autosaves = 0;
    {
        RefServer::ChildProcess child;
        QString error;
        QVERIFY2(child.Start(QCoreApplication::applicationFilePath(),
                             {QString::fromLatin1(ChildArgument)}, false, &error),
                 qPrintable(error));
        QByteArray line;
        while (autosaves < 2 && child.ReadLine(&line, 30000)) {
            QVERIFY2(!line.startsWith("failed"), line.constData());
            if (line.startsWith("session "))
                session = QString::fromUtf8(line.mid(8));
            if (line.startsWith("autosaved "))
                ++autosaves;
        }
        QCOMPARE(autosaves, 2);
        // The child is now rewriting its autosave file over and over.
        QTest::qWait(50);
        child.Kill();
        int code = 0;
        QVERIFY2(!child.WaitForExit(10000, &code), "ended by the signal, not by itself");
    }
    QVERIFY(!session.isEmpty());

    // The earlier audit: the same bytes, still listed, still loading with its figures.
    QCOMPARE(TestSupport::ReadFile(earlierFile), earlierBytes);
    TAuditObj after;
    QCOMPARE(after.AuditsToSync(), 1);
    TComplianceObj loaded = after.LoadFromStream(earlierFile);
    QVERIFY(loaded.Loaded);
    QCOMPARE(loaded.total.Pass, earlierCompliance.total.Pass);
    QCOMPARE(loaded.total.total, earlierCompliance.total.total);

    // The configuration: whole, the same organisation and lists, the index entry kept.
    const auto utf16 = IniDocument::Encoding::Utf16LE;
    QString error;
    const IniDocument ini = IniDocument::Load(DataFilePath(GetVariable(6)), utf16, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const IniDocument before = IniDocument::FromBytes(configurationBefore, utf16);
    QCOMPARE(ini.ReadString(u"Appliance"_s, u"Company"_s),
             before.ReadString(u"Appliance"_s, u"Company"_s));
    QVERIFY(!ini.ReadString(u"Appliance"_s, u"Company"_s).isEmpty());
    QCOMPARE(ini.Keys(u"Auditors"_s), before.Keys(u"Auditors"_s));
    QCOMPARE(ini.Keys(u"Audit Headers"_s), before.Keys(u"Audit Headers"_s));
    QVERIFY(after.CanAudit());

    // The audit in progress: its autosave is whole and holds what was recorded before the
    // reported autosaves.
    const QString autosaveFile = DataFilePath(session + u".nuboautosave"_s);
    QVERIFY(QFile::exists(autosaveFile));
    TAuditObj recovered;
    loaded = recovered.LoadFromStream(autosaveFile);
    QVERIFY2(loaded.Loaded, "the autosave file is torn");
    recovered.setActivePage(1);
    for (int item = 1; item <= ItemsBeforeFirstAutosave + 1; ++item) {
        QVERIFY2(recovered.GetMomentState(item, 1), qPrintable(QString::number(item)));
        QVERIFY2(recovered.GetWashState(item, wtRub), qPrintable(QString::number(item)));
    }
    QVERIFY2(!QFile::exists(DataFilePath(session + u".nubo"_s)), "never stopped, never saved");
    QCOMPARE(after.AuditsToSync(), 1);
}

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], ChildArgument) == 0)
            return auditUntilKilled(argc, argv);
    QGuiApplication app(argc, argv);
    TestCrashSafety test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crashsafety.moc"
