// The offer of interrupted audits after a sign-in, as the main window's controller drives it:
// autosaves left in a private data folder are offered one at a time, and Resume, Save and Discard
// do what they say to the real files.
#include "ChecklistFile.h"
#include "ConfigFile.h"
#include "Constants.h"
#include "FileSizeLimit.h"
#include "MainFixture.h"
#include "SessionBuilder.h"
#include "TestSupport.h"
#include "Tmain.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// Dates a file's last change back by that many minutes.
bool SetAge(const QString &path, int minutes)
{
    // ReadWrite opens the file without emptying it, so only its change time moves; a missing file
    // or a refused time makes this return false, and the setup check that follows fails. For
    // example, 120 minutes sets the time 7200 seconds back.
    QFile file(path);
    return file.open(QIODevice::ReadWrite) &&
           file.setFileTime(QDateTime::currentDateTime().addSecs(-60 * minutes),
                            QFileDevice::FileModificationTime);
}

// An audit interrupted in its window: recorded as the window records it and autosaved, its first
// item timer running. `age` sets the autosave's time back by that many minutes.
QString Interrupted(FixedClock &clock, bool phone, int observations, int age)
{
    // The audit is built in memory and written only by SaveAutosave below, so an empty returned
    // name means the autosave or its back-dating failed; every caller checks for that.
    TAuditObj audit;
    // The session starts as far back as the file is aged, so an age of 120 starts it two hours
    // before the fixed clock's time.
    StartSession(audit, 0, clock.Current().addSecs(-60 * age));
    // This mode is kept in the autosave; it chooses which window the offer names and which screen
    // Resume opens.
    audit.setSingleObservationMode(phone);
    for (int n = 1; n <= observations; ++n) {
        if (phone) {
            TAuditRecord record;
            record.HCP = 2;
            // Each observation gets its own HCPLetter value: 66, 67 and 68 for three observations.
            record.HCPLetter = 65 + n;
            record.BEFPAT = true;
            record.RUB = true;
            audit.AddSingleObservation(record, n);
        } else {
            // Only the first item gets HCP 2; the later items pass -1.
            Record(audit, clock, {.item = n, .hcp = n == 1 ? 2 : -1, .moments = {1}, .rub = true});
        }
    }
    // In the tablet case the first item's timer is left running, so Resume has a running timer to
    // end.
    if (!phone)
        audit.SetTimeStart(1);
    const QString name = audit.StoredSessionName();
    // The path is the one Autosave() below builds; if either step fails, the name is not returned.
    if (!audit.SaveAutosave() || !SetAge(DataFilePath(name + u".nuboautosave"_s), age))
        return QString();
    return name;
}

// A checklist of the sample hospital's first custom audit, interrupted with its first question
// answered.
QString InterruptedChecklist(const QString &name, const QDateTime &opened)
{
    // Custom audit 1 must exist in the installed configuration, or the empty name fails the
    // caller's check.
    TCustomAuditObj audit;
    if (!audit.setCustomAuditID(1))
        return QString();
    audit.setSessionName(name);
    // Start, date and time come from one instant, so the offer's details show the moment the
    // caller passed.
    audit.setStartTime(DateTimeToFloat(opened));
    audit.setDate(DateTimeToFloat(opened));
    audit.setTime(DateTimeToFloat(opened));
    audit.setAuditorName(u"demo"_s);
    TCustomAnswer answer;
    answer.Options = {0};
    // Question 0 is answered with option 0; the resume test later checks that this option is still
    // checked.
    audit.SetAnswer(0, answer);
    // It is written only under the autosave extension, not the finished one.
    return SaveChecklistFile(ChecklistPath(name, ChecklistAutosaveExtension()), ChecklistOf(audit))
               ? name
               : QString();
}

QString Autosave(const QString &name)
{
    return DataFilePath(name + u".nuboautosave"_s);
}

QString LastLine(const Tmain &main)
{
    // Each action under test logs a line; endsWith is used on it because the start of the line is
    // not compared.
    return main.AuditObj().Log().Lines().last();
}

} // namespace

class TestRecovery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void offeredOneAtATimeAfterSignIn();
    void resumeOpensTheWindowItWasRecordedIn_data();
    void resumeOpensTheWindowItWasRecordedIn();
    void signOutWithdrawsTheOffer();
    void checklistsOfferedAfterTheAudits();
};

void TestRecovery::offeredOneAtATimeAfterSignIn()
{
    MainFixture f(DemoConfiguration(u"http://127.0.0.1"_s));
    // The ages put the autosaves in order, 120, 60 and 30 minutes old, and the oldest is offered
    // first.
    const QString older = Interrupted(f.Clock, false, 2, 120);
    const QString newer = Interrupted(f.Clock, true, 3, 60);
    // Finished after its last autosave (a kill between the two): not offered.
    const QString finished = Interrupted(f.Clock, false, 1, 30);
    QVERIFY(!older.isEmpty() && !newer.isEmpty() && !finished.isEmpty());
    // A session file beside the youngest autosave marks that session as finished, so it is
    // skipped; its autosave stays, as the last check shows.
    QVERIFY(WriteFile(DataFilePath(finished + u".nubo"_s), "finished"));
    // Discard must move these exact bytes into the .bak file.
    const QByteArray olderBytes = ReadFile(Autosave(older));
    f.Show();
    TRecoveryOffer *offer = f.Main->recovery();
    // Nothing is offered before sign-in.
    QVERIFY(!offer->visible());

    f.SignIn(DemoUser, DemoPassword);
    QVERIFY(offer->visible());
    QCOMPARE(offer->sessionName(), older);
    QCOMPARE(offer->details(), u"St. Brigid General Hospital | Intensive Care Unit\n"
                               u"Auditor: demo\n2 observations\nStarted 03/07/2026 02:05 PM\n"
                               u"Recorded in the hand-hygiene window"_s);
    // Only autosaves still to be offered are counted; the finished one is not, so the count is 1
    // and not 2.
    QCOMPARE(offer->waitingText(), u"1 more interrupted audit follows."_s);

    // Discard: kept as a backup, never offered again.
    offer->discardClick();
    QCOMPARE(ReadFile(DataFilePath(older + u".bak"_s)), olderBytes);
    QVERIFY(!QFile::exists(Autosave(older)));
    QVERIFY(LastLine(*f.Main).endsWith(u"Interrupted Audit "_s + older +
                                       u" discarded; its autosave is kept as a backup."_s));
    QVERIFY(offer->visible());
    QCOMPARE(offer->sessionName(), newer);
    QVERIFY(offer->details().endsWith(u"3 observations\nStarted 03/07/2026 02:05 PM\n"
                                      u"Recorded in the phone window"_s));
    QVERIFY(offer->waitingText().isEmpty());

    // Save with the disk full: says so, changes nothing, and the offer stays.
    const QByteArray configuration = ReadFile(ConfigurationFilePath());
    {
        // File size is limited to the configuration file's present size, so the save's writes fail
        // as on a full disk; the limit is lifted when the block ends, before the retry below.
        FileSizeLimit limit(static_cast<rlim_t>(configuration.size()));
        offer->saveClick();
    }
    QVERIFY(offer->visible());
    QCOMPARE(offer->message(),
             u"The audit could not be saved. Its autosave stays: try again, or resume it."_s);
    QVERIFY(QFile::exists(Autosave(newer)));
    // The failed save leaves no session file behind.
    QVERIFY(!QFile::exists(DataFilePath(newer + u".nubo"_s)));

    // Save as Stop saves: the session file, its index entry, the sync file, no autosave.
    offer->saveClick();
    QVERIFY(!offer->visible());
    QVERIFY(offer->message().isEmpty());
    // The index entry under Audit Headers maps the session name to the session file's full path.
    QCOMPARE(ConfigFile::Read().ReadString(u"Audit Headers"_s, newer),
             DataFilePath(newer + u".nubo"_s));
    QVERIFY(QFile::exists(DataFilePath(newer + u".corvenal"_s)));
    QVERIFY(!QFile::exists(Autosave(newer)));
    TAuditObj saved;
    // Reading the saved file back shows that all 3 phone observations reached it.
    QCOMPARE(saved.LoadFromStream(DataFilePath(newer + u".nubo"_s)).total.total, 3);
    // Only one audit waits for sync: the one saved here, not the one discarded.
    QCOMPARE(f.Main->auditstosynclist()->count(), 1);
    QCOMPARE(f.Main->auditstosynclist()->At(0)->SessionName, newer);
    QVERIFY(LastLine(*f.Main).endsWith(u"Interrupted Audit "_s + newer + u" saved."_s));

    // After a second sign-in nothing is offered: older is a backup, newer is saved, and finished
    // is still skipped although its autosave exists.
    f.Main->LogoutClick();
    f.SignIn(DemoUser, DemoPassword);
    QVERIFY(!offer->visible());
    QVERIFY(QFile::exists(Autosave(finished)));
}

void TestRecovery::resumeOpensTheWindowItWasRecordedIn_data()
{
    QTest::addColumn<bool>("phone");
    QTest::newRow("hand-hygiene window") << false;
    QTest::newRow("phone window") << true;
}

void TestRecovery::resumeOpensTheWindowItWasRecordedIn()
{
    QFETCH(bool, phone);
    MainFixture f(DemoConfiguration(u"http://127.0.0.1"_s));
    const QString name = Interrupted(f.Clock, phone, 3, 60);
    // A younger autosave, 10 minutes old, that must wait until the resumed audit's window has
    // closed.
    const QString later = Interrupted(f.Clock, false, 1, 10);
    QVERIFY(!name.isEmpty() && !later.isEmpty());
    // The autosave's last transaction time is read before Resume, or 0 if there is none; the
    // running timer is expected to end at that moment.
    const TDateTime lastChange = [&] {
        TAuditObj audit;
        audit.LoadFromStream(Autosave(name));
        return audit.Transactions().empty() ? 0 : audit.Transactions().back().Time;
    }();
    f.Show();
    f.SignIn(DemoUser, DemoPassword);
    TRecoveryOffer *offer = f.Main->recovery();
    QCOMPARE(offer->sessionName(), name);
    // An hour passes before Resume, so a timer ended at the current time would not match
    // lastChange.
    f.Clock.AdvanceMSecs(3600 * 1000);

    offer->resumeClick();
    QVERIFY(!offer->visible());
    TAuditObj &audit = f.Main->AuditObj();
    QCOMPARE(audit.StoredSessionName(), name);
    QCOMPARE(audit.CompletedObservations(), 3);
    // The stored mode decides which window opens: awPhone or awTablet below.
    QCOMPARE(audit.SingleObservationMode(), phone);
    QVERIFY(f.Main->auditWindowOpen());
    QVERIFY(LastLine(*f.Main).endsWith(u"Interrupted "_s + (phone ? u"Phone"_s : u"Tablet"_s) +
                                       u" Audit "_s + name + u" resumed"_s));
    if (phone) {
        QCOMPARE(f.Main->StartedAuditWindow(), Tmain::awPhone);
        Tsingleobservationauditscreen *screen = f.Main->PhoneAuditScreen();
        QVERIFY(screen);
        screen->FormShow();
        QCOMPARE(screen->auditcount(), 3);
        QCOMPARE(screen->sessionName(), name);
        screen->CloseSessionClick();
    } else {
        QCOMPARE(f.Main->StartedAuditWindow(), Tmain::awTablet);
        Tnuboauditscreen *screen = f.Main->TabletAuditScreen();
        QVERIFY(screen);
        // The item timer that ran when the program stopped ended at the last change.
        audit.setActivePage(1);
        QVERIFY(!audit.IsTimerRunning(1));
        QCOMPARE(audit.GetTimerEndTime(1), lastChange);
        screen->FormShow();
        // Once the screen is shown, the timer control of the stopped timer is disabled.
        QVERIFY(!screen->items()->Control(1, TItemControl::Timer).Enabled);
        // Stop and then the confirmed dialog save the session file and remove the autosave, as the
        // next checks require.
        screen->stopButtonClick();
        screen->DialogResult(true);
    }
    QVERIFY(QFile::exists(DataFilePath(name + u".nubo"_s)));
    QVERIFY(!QFile::exists(Autosave(name)));
    // Only the resumed session waits for sync; later is still an autosave.
    QCOMPARE(audit.AuditsToSync(), 1);
    // The window stays with the session's result until Done.
    QVERIFY(f.Main->auditWindowOpen());
    if (phone)
        f.Main->PhoneAuditScreen()->result()->doneButtonClick();
    else
        f.Main->TabletAuditScreen()->result()->doneButtonClick();

    // Once the window has gone, the audit interrupted after it is offered.
    QTRY_VERIFY(!f.Main->auditWindowOpen());
    QVERIFY(offer->visible());
    QCOMPARE(offer->sessionName(), later);
}

void TestRecovery::signOutWithdrawsTheOffer()
{
    MainFixture f(DemoConfiguration(u"http://127.0.0.1"_s));
    const QString name = Interrupted(f.Clock, false, 1, 60);
    QVERIFY(!name.isEmpty());
    // The file has the autosave extension but not a session inside it; at 120 minutes it is older
    // than the real autosave, so it would be offered first if it could be read.
    const QString unreadable = Autosave(u"H0101-26C07000000-0"_s);
    QVERIFY(WriteFile(unreadable, "not a session"));
    QVERIFY(SetAge(unreadable, 120));
    const QString unreadableLine =
        u"The autosave "_s + unreadable + u" cannot be read; it stays in the data folder."_s;
    f.Show();
    f.SignIn(DemoUser, DemoPassword);
    TRecoveryOffer *offer = f.Main->recovery();
    QVERIFY(offer->visible());
    QCOMPARE(offer->sessionName(), name);
    // The unreadable file is logged once and passed over, so the readable one is shown.
    QCOMPARE(f.Main->AuditObj().Log().Lines().filter(unreadableLine).size(), 1);

    f.Main->LogoutClick();
    QVERIFY(!offer->visible());
    // Save on a withdrawn offer writes nothing.
    offer->saveClick();
    QVERIFY(!QFile::exists(DataFilePath(name + u".nubo"_s)));
    f.SignIn(DemoUser, DemoPassword);
    QVERIFY(offer->visible());
    QCOMPARE(offer->sessionName(), name);
    // After the second sign-in the line is still there once.
    QCOMPARE(f.Main->AuditObj().Log().Lines().filter(unreadableLine).size(), 1);
    // The unreadable file stays where it was.
    QVERIFY(QFile::exists(unreadable));
}

// Checklists of custom audits interrupted in their window are offered after the hand-hygiene
// audits: resumed in the custom audit window with their answers, or saved as Stop saves them.
void TestRecovery::checklistsOfferedAfterTheAudits()
{
    MainFixture f(DemoConfiguration(u"http://127.0.0.1"_s));
    const QString audit = Interrupted(f.Clock, false, 1, 90);
    // Both checklists carry the clock's current time; the first is then aged 60 minutes so it is
    // offered before the second.
    const QString first = InterruptedChecklist(u"H0001-26C07130000-0"_s, f.Clock.Current());
    QVERIFY(!audit.isEmpty() && !first.isEmpty());
    QVERIFY(SetAge(ChecklistPath(first, ChecklistAutosaveExtension()), 60));
    const QString second = InterruptedChecklist(u"H0001-26C07131000-0"_s, f.Clock.Current());
    QVERIFY(!second.isEmpty());
    f.Show();
    f.SignIn(DemoUser, DemoPassword);
    TRecoveryOffer *offer = f.Main->recovery();
    QCOMPARE(offer->sessionName(), audit);
    // Audits and checklists are counted together: two checklists wait behind the audit.
    QCOMPARE(offer->waitingText(), u"2 more interrupted audits follow."_s);
    offer->discardClick();

    QCOMPARE(offer->sessionName(), first);
    QVERIFY2(offer->details().startsWith(u"Environmental Cleaning Checklist\n"_s),
             qPrintable(offer->details()));
    // The details give the answered questions out of the checklist's total.
    QVERIFY(offer->details().contains(u"Auditor: demo\n1 of "_s));
    QVERIFY(offer->details().endsWith(u"Recorded in the custom audit window"_s));
    offer->resumeClick();
    QVERIFY(LastLine(*f.Main).endsWith(u"Interrupted Custom Audit "_s + first + u" resumed"_s));
    TCustomAuditsScreen *screen = f.Main->CustomAuditScreen();
    QVERIFY(screen);
    QCOMPARE(f.Main->StartedAuditWindow(), Tmain::awCustom);
    QVERIFY(screen->optionChecked(0, 0));
    screen->setOptionChecked(1, 0, true);
    screen->stopButtonClick();
    screen->DialogResult(true);
    TChecklist saved;
    QVERIFY(LoadChecklistFile(ChecklistPath(first, ChecklistExtension()), &saved));
    // The first question keeps option 0, the answer given before the interruption.
    QCOMPARE(saved.Groups.first().Questions.first().Answer.Options, QList<qint32>({0}));
    QVERIFY(!QFile::exists(ChecklistPath(first, ChecklistAutosaveExtension())));
    screen->result()->doneButtonClick();

    // Once the window has gone, the next is offered and saved as Stop saves it.
    QTRY_VERIFY(!f.Main->auditWindowOpen());
    QCOMPARE(offer->sessionName(), second);
    offer->saveClick();
    QVERIFY(!offer->visible());
    QVERIFY(LoadChecklistFile(ChecklistPath(second, ChecklistExtension()), &saved));
    // Save marks the checklist as finished, as Stop would.
    QVERIFY(saved.Finished);
    QVERIFY(!QFile::exists(ChecklistPath(second, ChecklistAutosaveExtension())));
    QVERIFY(LastLine(*f.Main).endsWith(u"Interrupted Audit "_s + second + u" saved."_s));
}

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
