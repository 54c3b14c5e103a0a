// The hand-hygiene audit window's controller over time, with an injected clock: item timers, the
// status line, the autosave, and the two ways out (stop and save, cancel).
#include "HandHygieneSession.h"

#include "ConfigFile.h"
#include "Constants.h"
#include "FileSizeLimit.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace HandHygieneTest;

class TestHandHygieneTimers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void itemTimer_data();
    void itemTimer();
    void runningTimerShownStoppedAndEndedByTheObject();
    void statusLineAndTarget();
    void autosaveSchedule();
    void failedAutosaveIsLoggedAndTheAuditGoesOn();
    void everyChangeIsAutosaved();
    void stopWritesSessionAndSyncFileAndRemovesAutosave();
    void stopThatCannotSaveKeepsTheWindowOpen_data();
    void stopThatCannotSaveKeepsTheWindowOpen();
    void cancelSetsTheAutosaveAside();
    void closeRequestAsksAsCancelDoes();
};

void TestHandHygieneTimers::initTestCase()
{
    // The autosave that follows a change is written at the next turn of the event loop.
    TSessionAutosave::setInterval(0);
}

void TestHandHygieneTimers::itemTimer_data()
{
    QTest::addColumn<int>("moment");
    QTest::addColumn<bool>("showTimer");
    QTest::addColumn<bool>("wash");
    QTest::addColumn<bool>("starts");
    QTest::newRow("moment 1, rub") << 1 << true << false << true;
    QTest::newRow("moment 4, wash") << 4 << true << true << true;
    QTest::newRow("moment 2, rub") << 2 << true << false << false;
    QTest::newRow("moment 5, wash") << 5 << true << true << false;
    QTest::newRow("moment 1, timers off") << 1 << false << false << false;
}

void TestHandHygieneTimers::itemTimer()
{
    QFETCH(int, moment);
    QFETCH(bool, showTimer);
    QFETCH(bool, wash);
    QFETCH(bool, starts);
    QString configuration = hospitalConfiguration();
    if (!showTimer)
        configuration = withLine(configuration, u"ShowTimer=1"_s, u"ShowTimer=0"_s);
    AuditSession s(configuration);
    s.chooseType(13, 1);
    const QString n = u"15"_s;
    switch (moment) {
    case 1:
        s.screen->onClickMoment1(u"m1"_s + n);
        break;
    case 2:
        s.screen->onClickMoment2(u"m2"_s + n);
        break;
    case 4:
        s.screen->onClickMoment4(u"m4"_s + n);
        break;
    case 5:
        s.screen->onClickMoment5(u"m5"_s + n);
        break;
    }
    QVERIFY(s.audit->GetMomentState(15, moment));
    // An idle timer cannot be stopped: it would record an end without a start.
    QVERIFY(!s[u"timer15"_s].Enabled);
    s.screen->onTimerStop(u"timer15"_s);
    QCOMPARE(s.audit->GetTimerEndTime(15), 0.0);

    s.clock.AdvanceMSecs(700);
    if (wash)
        s.screen->onwash(u"wash15"_s);
    else
        s.screen->onRub(u"rub15"_s);
    QCOMPARE(s.audit->IsTimerRunning(15), starts);
    QCOMPARE(s[u"timer15"_s].Enabled, starts);
    QCOMPARE(s[u"timer15"_s].Caption, starts ? u"0 s"_s : u"------"_s);
    if (!starts)
        return;
    // The other hand action while the timer runs does not restart it.
    const TDateTime start = s.audit->GetTimerStartTime(15);
    s.clock.AdvanceMSecs(2000);
    if (wash)
        s.screen->onRub(u"rub15"_s);
    else
        s.screen->onwash(u"wash15"_s);
    QCOMPARE(s.audit->GetTimerStartTime(15), start);

    s.clock.AdvanceMSecs(9600);
    s.screen->onTimerStop(u"timer15"_s);
    QVERIFY(!s.audit->IsTimerRunning(15));
    QVERIFY(!s[u"timer15"_s].Enabled);
    QCOMPARE(s[u"timer15"_s].Caption, u" 12 s"_s);
    // A stopped timer keeps its caption and stays disabled on later ticks.
    s.clock.AdvanceMSecs(30000);
    s.screen->updaterunningtimersTimer();
    QCOMPARE(s[u"timer15"_s].Caption, u" 12 s"_s);
    QVERIFY(!s[u"timer15"_s].Enabled);
    // Wash switched on again after a stop starts the timer anew.
    s.screen->onwash(u"wash15"_s);
    s.screen->onwash(u"wash15"_s);
    QVERIFY(s.audit->IsTimerRunning(15));
    QCOMPARE(s[u"timer15"_s].Caption, u"0 s"_s);
}

void TestHandHygieneTimers::runningTimerShownStoppedAndEndedByTheObject()
{
    AuditSession s;
    s.chooseType(1, 1);
    s.screen->onClickMoment4(u"m43"_s);
    s.screen->onRub(u"rub3"_s);
    s.clock.AdvanceMSecs(7000);
    s.screen->updaterunningtimersTimer();
    QCOMPARE(s[u"timer3"_s].Caption, u" 07 s"_s);
    QVERIFY(s[u"timer3"_s].Enabled);
    // The page shows the timer as stored when it is shown again.
    s.screen->showPage(2);
    QCOMPARE(s[u"timer3"_s].Caption, u"------"_s);
    s.screen->showPage(1);
    QCOMPARE(s[u"timer3"_s].Caption, u" 07 s"_s);
    // Left running beyond the configured 60 s, the audit object ends it at 25 s.
    s.clock.AdvanceMSecs(55000);
    s.screen->updaterunningtimersTimer();
    QVERIFY(!s.audit->IsTimerRunning(3));
    QVERIFY(!s[u"timer3"_s].Enabled);
    QCOMPARE(s[u"timer3"_s].Caption, u" 25 s"_s);
}

void TestHandHygieneTimers::statusLineAndTarget()
{
    AuditSession s;
    // The duration text is not trimmed: nothing elapsed is a single space.
    QCOMPARE(s.screen->auditruntime(), u"Observations : 0 | Duration :  "_s);
    s.clock.AdvanceMSecs(65000);
    s.screen->updaterunningtimersTimer();
    QCOMPARE(s.screen->auditruntime(), u"Observations : 0 | Duration : 01 m 05 s"_s);
    QVERIFY(s.screen->audittargetVisible());
    QCOMPARE(s.screen->audittarget(), u"12 of 60"_s);
    s.chooseType(1, 1);
    s.screen->onClickMoment1(u"m11"_s);
    s.screen->onClickMoment1(u"m12"_s);
    QCOMPARE(s.screen->audittarget(), u"14 of 60"_s);
    s.screen->updaterunningtimersTimer();
    QCOMPARE(s.screen->auditruntime(), u"Observations : 2 | Duration : 01 m 05 s"_s);
    s.chooseType(1, 0);
    s.screen->DialogResult(true);
    QCOMPARE(s.screen->audittarget(), u"12 of 60"_s);
}

void TestHandHygieneTimers::autosaveSchedule()
{
    AuditSession s;
    const QString autosave = s.file(u".nuboautosave"_s);
    QVERIFY(s.screen->backuptimer().isActive());
    QCOMPARE(s.screen->backuptimer().interval(), 300000);
    QVERIFY(!QFile::exists(autosave));
    QCOMPARE(s.screen->LastSaved(), 0.0);
    s.chooseType(1, 1);
    s.screen->onClickMoment1(u"m11"_s);

    // 300 s: saved, then a 3 s step that re-arms 300 s: every 303 s after that.
    s.clock.AdvanceMSecs(300000);
    s.screen->backuptimerTimer();
    QVERIFY(QFile::exists(autosave));
    QCOMPARE(s.screen->LastSaved(), Now());
    QCOMPARE(s.screen->backuptimer().interval(), 3000);
    QVERIFY(s.screen->backuptimer().isActive());
    QCOMPARE(s.audit->Transactions().back().Action, aaSaveAudit);
    QCOMPARE(s.audit->Transactions().back().Setting, autosave);
    QVERIFY2(s.audit->AuditsToSync() == 0, "an autosave is not a saved audit");
    s.clock.AdvanceMSecs(3000);
    s.screen->backuptimerTimer();
    QCOMPARE(s.screen->backuptimer().interval(), 300000);
    const qsizetype saves = s.registerSize();
    s.clock.AdvanceMSecs(300000);
    s.screen->backuptimerTimer();
    QCOMPARE(s.registerSize(), saves + 1);
    QCOMPARE(s.screen->title(), u"Audit (St. Brennan General Hospital | Medical Ward 4B)"_s);
}

void TestHandHygieneTimers::failedAutosaveIsLoggedAndTheAuditGoesOn()
{
    AuditSession s;
    // A folder where the autosave file should be: the save cannot replace it.
    QVERIFY(QDir().mkpath(s.file(u".nuboautosave"_s)));
    s.chooseType(1, 1);
    s.clock.AdvanceMSecs(300000);
    s.screen->backuptimerTimer();
    QCOMPARE(s.screen->LastSaved(), 0.0);
    QVERIFY(s.audit->Log().Lines().last().startsWith(u"Error Saving Configuration "_s));
    QCOMPARE(s.screen->backuptimer().interval(), 3000);
    s.screen->onClickMoment1(u"m11"_s);
    QVERIFY(s.audit->GetMomentState(1, 1));
    QCOMPARE(s.screen->modalResult(), int(mrNone));
}

void TestHandHygieneTimers::everyChangeIsAutosaved()
{
    AuditSession s;
    const QString autosave = s.file(u".nuboautosave"_s);
    QSignalSpy written(&s.screen->changeAutosave(), &TSessionAutosave::written);
    const qsizetype entries = s.registerSize();
    s.chooseType(1, 1);
    s.screen->onClickMoment1(u"m11"_s);
    s.screen->onRub(u"rub1"_s);
    s.screen->scratchpadupdate(u"scratchpad1"_s, u"tall, glasses"_s);
    // A burst of taps is one write, made once the taps have been handled.
    QVERIFY(!QFile::exists(autosave));
    QTRY_COMPARE(written.size(), 1);
    QCOMPARE(written.first().first().toBool(), true);
    QVERIFY(!s.screen->changeAutosave().Pending());
    TAuditObj saved;
    QVERIFY(saved.LoadFromStream(autosave).Loaded);
    QVERIFY(saved.GetMomentState(1, 1));
    QVERIFY(saved.GetWashState(1, wtRub));
    QCOMPARE(saved.GetScratchPadNote(1), u"tall, glasses"_s);
    // The register records what the auditor did, not the autosaves.
    for (const QString &line : s.registerFrom(entries))
        QVERIFY2(!line.startsWith(QString::number(aaSaveAudit) + u' '), qPrintable(line));
    QCOMPARE(saved.Transactions(), s.audit->Transactions());

    s.screen->onClickMoment4(u"m42"_s);
    QTRY_COMPARE(written.size(), 2);
    TAuditObj later;
    QVERIFY(later.LoadFromStream(autosave).Loaded);
    QVERIFY(later.GetMomentState(2, 4));
    QCOMPARE(s.audit->AuditsToSync(), 0);
}

void TestHandHygieneTimers::stopWritesSessionAndSyncFileAndRemovesAutosave()
{
    AuditSession s;
    QSignalSpy completed(s.screen.get(), &Tnuboauditscreen::finished);
    s.chooseType(1, 1);
    s.screen->onClickMoment1(u"m11"_s);
    s.screen->onRub(u"rub1"_s);
    s.clock.AdvanceMSecs(300000);
    s.screen->backuptimerTimer();
    QVERIFY(QFile::exists(s.file(u".nuboautosave"_s)));

    s.screen->stopButtonClick();
    QVERIFY(s.screen->dialogVisible());
    QVERIFY(s.screen->dialogConfirmation());
    QCOMPARE(s.screen->dialogText(), u"Do you want to stop and save this session ?"_s);
    s.screen->DialogResult(false);
    QVERIFY(!s.screen->dialogVisible());
    QVERIFY(!QFile::exists(s.file(u".nubo"_s)));
    QVERIFY(QFile::exists(s.file(u".nuboautosave"_s)));
    QCOMPARE(completed.size(), 0);

    s.screen->stopButtonClick();
    s.screen->DialogResult(true);
    QVERIFY(QFile::exists(s.file(u".nubo"_s)));
    QVERIFY(QFile::exists(s.file(u".corvenal"_s)));
    QVERIFY(!QFile::exists(s.file(u".nuboautosave"_s)));
    QCOMPARE(s.audit->AuditsToSync(), 1);
    // The final save stops the running item timer.
    QVERIFY(!s.audit->IsTimerRunning(1));
    QCOMPARE(s.screen->modalResult(), int(mrOk));
    QVERIFY(!s.screen->backuptimer().isActive());
    QVERIFY(!s.screen->updaterunningtimers().isActive());
    // The result stays until the auditor has read it; Done ends the window.
    QVERIFY(s.screen->result()->shown());
    QCOMPARE(completed.size(), 0);
    s.screen->result()->doneButtonClick();
    QCOMPARE(completed.size(), 1);
    QCOMPARE(completed.first().first().toInt(), int(mrOk));
    const QString sync = QString::fromLatin1(TestSupport::ReadFile(s.file(u".corvenal"_s)));
    QVERIFY(sync.contains(u"[Data]\r\n1:1=1|"_s));
    QVERIFY(s.screen->FormCloseQuery());
}

void TestHandHygieneTimers::stopThatCannotSaveKeepsTheWindowOpen_data()
{
    QTest::addColumn<bool>("diskFull"); // else a folder takes the session file's place
    QTest::newRow("session file cannot be written") << false;
    QTest::newRow("index entry cannot be written") << true;
}

// Stop succeeds only with the session file and its index entry written: otherwise the window
// stays open with everything recorded, and the autosave holds it all.
void TestHandHygieneTimers::stopThatCannotSaveKeepsTheWindowOpen()
{
    QFETCH(bool, diskFull);
    AuditSession s;
    QSignalSpy completed(s.screen.get(), &Tnuboauditscreen::finished);
    s.chooseType(1, 1);
    s.screen->onClickMoment1(u"m11"_s);
    s.screen->onRub(u"rub1"_s);
    QVERIFY(s.audit->IsTimerRunning(1));
    QTRY_VERIFY(QFile::exists(s.file(u".nuboautosave"_s)));
    const QByteArray configuration = TestSupport::ReadFile(ConfigurationFilePath());
    if (!diskFull)
        QVERIFY(QDir().mkpath(s.file(u".nubo"_s)));
    s.screen->stopButtonClick();
    {
        // The configuration file, rewritten with the new entry, is the largest file written.
        TestSupport::FileSizeLimit limit(diskFull ? static_cast<rlim_t>(configuration.size())
                                                  : RLIM_INFINITY);
        s.screen->DialogResult(true);
    }
    QCOMPARE(completed.size(), 0);
    QCOMPARE(s.screen->modalResult(), int(mrNone));
    QVERIFY(s.screen->dialogVisible());
    QVERIFY(!s.screen->dialogConfirmation());
    QVERIFY(s.screen->dialogText().startsWith(u"The session could not be saved."_s));
    QVERIFY(!QFileInfo(s.file(u".nubo"_s)).isFile());
    QVERIFY(!QFile::exists(s.file(u".corvenal"_s)));
    QCOMPARE(s.audit->AuditsToSync(), 0);
    QCOMPARE(TestSupport::ReadFile(ConfigurationFilePath()), configuration);
    // The autosave holds the session as Stop left it: the item timer stopped.
    TAuditObj autosave;
    QVERIFY(autosave.LoadFromStream(s.file(u".nuboautosave"_s)).Loaded);
    QVERIFY(autosave.GetWashState(1, wtRub));
    QVERIFY(autosave.GetTimerEndTime(1) > 0);
    QCOMPARE(autosave.GetTimerEndTime(1), s.audit->GetTimerEndTime(1));

    s.screen->DialogResult(true);
    QVERIFY(!s.screen->dialogVisible());
    QCOMPARE(completed.size(), 0);
    s.screen->onClickMoment2(u"m21"_s);
    QVERIFY(s.audit->GetMomentState(1, 2));
}

void TestHandHygieneTimers::cancelSetsTheAutosaveAside()
{
    AuditSession s;
    QSignalSpy completed(s.screen.get(), &Tnuboauditscreen::finished);
    s.chooseType(1, 1);
    s.screen->onClickMoment1(u"m11"_s);
    QTRY_VERIFY(QFile::exists(s.file(u".nuboautosave"_s)));
    const QByteArray autosave = TestSupport::ReadFile(s.file(u".nuboautosave"_s));

    s.screen->cancelButtonClick();
    QCOMPARE(s.screen->dialogText(), u"Are You sure ? All Observation Data will be lost."_s);
    s.screen->DialogResult(false);
    QCOMPARE(completed.size(), 0);
    s.screen->cancelButtonClick();
    // A change still waits to be autosaved when the audit is cancelled.
    s.screen->onClickMoment4(u"m42"_s);
    s.screen->DialogResult(true);
    QCOMPARE(completed.size(), 1);
    QCOMPARE(completed.first().first().toInt(), int(mrCancel));
    QCoreApplication::processEvents();
    // Kept under another name, so not offered for recovery, and never written again.
    QVERIFY(!QFile::exists(s.file(u".nuboautosave"_s)));
    QCOMPARE(TestSupport::ReadFile(s.file(u".bak"_s)), autosave);
    QVERIFY(!QFile::exists(s.file(u".nubo"_s)));
    QVERIFY(!QFile::exists(s.file(u".corvenal"_s)));
    QCOMPARE(s.audit->AuditsToSync(), 0);
}

void TestHandHygieneTimers::closeRequestAsksAsCancelDoes()
{
    AuditSession s;
    QVERIFY(!s.screen->FormCloseQuery());
    QVERIFY(s.screen->dialogVisible());
    QCOMPARE(s.screen->dialogText(), u"Are You sure ? All Observation Data will be lost."_s);
    s.screen->DialogResult(true);
    QCOMPARE(s.screen->modalResult(), int(mrCancel));
    QVERIFY(s.screen->FormCloseQuery());
}

QTEST_MAIN(TestHandHygieneTimers)
#include "tst_handhygienetimers.moc"
