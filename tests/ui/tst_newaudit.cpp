// The new-audit drawer's controller: its rows and selection pages, the date and time editors, and
// the start of a hand-hygiene and a phone audit with its log lines.
#include "ConfigFile.h"
#include "Constants.h"
#include "MainFixture.h"
#include "TmainTexts.h"
#include "Tsingleobservationauditscreen.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Signed in as demo (auditor 0, ID 101, audits for others) at 2026-03-07 14:05:09.
struct SignedIn : MainFixture
{
    // With no argument the fixture uses the demo configuration with its server on the loopback
    // address; tests that need other settings pass an edited copy of that text.
    explicit SignedIn(const QString &configuration = DemoConfiguration(u"http://127.0.0.1"_s))
        : MainFixture(configuration)
    {
        // Show, sign in, then open the drawer, in that order. Each test then starts on the
        // drawer's start tab, with demo as the auditor and the editors holding the fixed clock's
        // 2026-03-07 14:05:09.
        Show();
        SignIn(DemoUser, DemoPassword);
        Main->newAuditPopupShown();
    }
};

// Collects each row's Text in row order, so a whole list is checked with one QCOMPARE. An empty
// model gives an empty list.
QStringList Texts(const TChoiceListModel &model)
{
    QStringList texts;
    for (int row = 0; row < model.count(); ++row)
        texts << model.At(row)->Text;
    return texts;
}

// Swaps the exact text Pages=10 for Pages= plus the given value; for example "4" gives Pages=4. If
// Pages=10 is absent, the configuration comes back unchanged.
QString ConfigurationWithPages(const QString &pages)
{
    return DemoConfiguration(u"http://127.0.0.1"_s).replace(u"Pages=10"_s, u"Pages="_s + pages);
}

} // namespace

// Each test slot builds its own fixture. A slot ending in _data only feeds rows to the slot of the
// same name, which QtTest then runs once per row.
class TestNewAudit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void drawerOpens();
    void anotherFacilityKeepsTheUnitIndex();
    void noFacility();
    void auditorFixedOrChosen();
    void auditTypes();
    void noCustomAudits();
    void dateAndTime();
    void startHandHygieneAudit_data();
    void startHandHygieneAudit();
    void tabletWindowStopAndCancel();
    void startPhoneAudit();
    void startCustomAudit_data();
    void startCustomAudit();
    void startInTheFutureStartsNow();
    void chosenAuditorSurvivesTheStart();
    void sameSecondTakesTheNextInstance();
    void nameCarriesTheSignedInAuditor();
    void startWithoutAuditor();
    void windowsClosing();
    void shutdownWithOpenWindows();
    void backButton();
};

void TestNewAudit::drawerOpens()
{
    SignedIn f;
    Tmain &m = *f.Main;
    QCOMPARE(m.newaudittab(), NewAuditStartTab);
    QCOMPARE(m.DateEdit1(), QDate(2026, 3, 7));
    QCOMPARE(m.TimeEdit1(), QTime(14, 5, 9));
    QCOMPARE(m.dateEdit1Text(), u"Sat Mar 07, 2026"_s);
    QCOMPARE(m.timeEdit1Text(), u"02:05 PM"_s);
    // The session name follows the drawer's choices. Its 0101 part changes to 0104 with auditor 3,
    // 07 with the editor's day, and 140509 with the typed time. The trailing digit is the
    // instance, which becomes 1 when a session with the same name already exists.
    QCOMPARE(m.sessionitemDetail(), u"H0101-26C07140509-0"_s);
    QCOMPARE(m.audittypeitemDetail(), u"Hand Hygiene"_s);
    QCOMPARE(m.facilityitemDetail(), u"St. Brigid General Hospital"_s);
    QCOMPARE(m.pcaitemDetail(), u"Intensive Care Unit"_s);
    QCOMPARE(m.auditoritemDetail(), u"demo"_s);
    QVERIFY(m.auditoritemOpensList());
    QCOMPARE(Texts(*m.facilitylist()),
             QStringList({u"St. Brigid General Hospital"_s, u"Lakeview Community Hospital"_s,
                          u"Riverside Long-Term Care"_s}));
    QCOMPARE(m.facilitylist()->CheckedRow(), 0);
    QCOMPARE(m.pcaselectlist()->count(), 5);
    QCOMPARE(m.pcaselectlist()->CheckedRow(), 0);
    QCOMPARE(m.auditorselectlist()->count(), 5);
    QCOMPARE(m.auditorselectlist()->CheckedRow(), 0);
    // The facility and unit rows carry index 0. The auditor row's tag stays -1 although the list
    // is checked at row 0 and the detail shows demo; only a choice from the list sets it.
    QCOMPARE(m.FacilityitemTag(), 0);
    QCOMPARE(m.PcaitemTag(), 0);
    QCOMPARE(m.AuditoritemTag(), -1);
}

void TestNewAudit::anotherFacilityKeepsTheUnitIndex()
{
    SignedIn f;
    Tmain &m = *f.Main;
    m.pcaitemClick();
    QCOMPARE(m.newaudittab(), PcaTab);
    // Choosing a unit both stores its index on the audit and returns the drawer to the start tab.
    m.pcaClick(1);
    QCOMPARE(m.newaudittab(), NewAuditStartTab);
    QCOMPARE(m.pcaitemDetail(), u"Emergency Department"_s);
    QCOMPARE(m.AuditObj().PatientCareArea(), 1);
    QCOMPARE(m.pcaselectlist()->CheckedRow(), 1);

    m.facilityitemClick();
    QCOMPARE(m.newaudittab(), FacilityTab);
    // The unit index 1 survives the facility change. The detail therefore names row 1 of
    // Lakeview's list, 2 North Medicine, not Emergency Department, which is row 0 there.
    m.facilityClick(1);
    QCOMPARE(m.newaudittab(), NewAuditStartTab);
    QCOMPARE(m.facilitylist()->CheckedRow(), 1);
    QCOMPARE(m.facilityitemDetail(), u"Lakeview Community Hospital"_s);
    QCOMPARE(m.FacilityitemTag(), 1);
    QCOMPARE(m.AuditObj().Facility(), 1);
    QCOMPARE(m.AuditObj().PatientCareArea(), 1);
    QCOMPARE(Texts(*m.pcaselectlist()),
             QStringList({u"Emergency Department"_s, u"2 North Medicine"_s, u"Day Surgery"_s}));
    QCOMPARE(m.pcaselectlist()->CheckedRow(), 1);
    QCOMPARE(m.pcaitemDetail(), u"2 North Medicine"_s);

    // A tap beside the list changes nothing.
    m.facilityClick(7);
    // Index 7 lies past the three facilities, so the audit keeps facility 1.
    QCOMPARE(m.AuditObj().Facility(), 1);
}

void TestNewAudit::noFacility()
{
    QString configuration = DemoConfiguration(u"http://127.0.0.1"_s);
    // Renaming the section leaves no facilities. The facility row shows its prompt with tag -1,
    // and the unit row shows (none) with an empty list.
    configuration.replace(u"[FACILITIES]"_s, u"[UnusedFacilities]"_s);
    SignedIn f(configuration);
    QCOMPARE(f.Main->facilityitemDetail(), u"Select a Facility"_s);
    QCOMPARE(f.Main->FacilityitemTag(), -1);
    QCOMPARE(f.Main->facilitylist()->count(), 0);
    QCOMPARE(f.Main->pcaitemDetail(), u"(none)"_s);
    QCOMPARE(f.Main->pcaselectlist()->count(), 0);
}

void TestNewAudit::auditorFixedOrChosen()
{
    // mtremblay may audit only in his own name: the row shows him and opens nothing.
    MainFixture f(DemoConfiguration(u"http://127.0.0.1"_s));
    f.Show();
    // Here there is no SignIn, and the auditor is cleared to -1. Opening the drawer then finds the
    // auditor from the login name: mtremblay is index 2, and the row shows him without opening a
    // list.
    f.Main->setLoginusername(u"mtremblay"_s);
    f.Main->AuditObj().setAuditor(-1);
    f.Main->newAuditPopupShown();
    QVERIFY(!f.Main->auditoritemOpensList());
    QCOMPARE(f.Main->auditoritemDetail(), u"mtremblay"_s);
    QCOMPARE(f.Main->AuditObj().Auditor(), 2);
    // Clicking the fixed auditor row leaves the drawer on the start tab.
    f.Main->auditoritemClick();
    QCOMPARE(f.Main->newaudittab(), NewAuditStartTab);

    // demo audits for others: the row opens the list, and a choice renames the session.
    SignedIn g;
    g.Main->auditoritemClick();
    QCOMPARE(g.Main->newaudittab(), AuditorTab);
    // Choosing row 3 sets the row tag, the audit's auditor and the list check to 3. It also
    // rebuilds the session name, whose 0101 becomes 0104.
    g.Main->observerClick(3);
    QCOMPARE(g.Main->newaudittab(), NewAuditStartTab);
    QCOMPARE(g.Main->auditoritemDetail(), u"apatel"_s);
    QCOMPARE(g.Main->AuditoritemTag(), 3);
    QCOMPARE(g.Main->AuditObj().Auditor(), 3);
    QCOMPARE(g.Main->auditorselectlist()->CheckedRow(), 3);
    QCOMPARE(g.Main->sessionitemDetail(), u"H0104-26C07140509-0"_s);
}

void TestNewAudit::auditTypes()
{
    SignedIn f;
    Tmain &m = *f.Main;
    m.audittypeitemClick();
    QCOMPARE(m.newaudittab(), AuditTypeTab);
    QCOMPARE(Texts(*m.audittypelist()),
             QStringList({u"Hand Hygiene"_s, u"Environmental Cleaning Checklist"_s,
                          u"Central Line Insertion Bundle"_s}));
    QCOMPARE(m.audittypelist()->CheckedRow(), 0);
    // Row tags match row positions here; row 2's tag of 2 is what AuditType reports after
    // AuditTypeClick(2).
    QCOMPARE(m.audittypelist()->At(2)->Tag, 2);

    // Unlike the facility and unit pages, choosing a type keeps the drawer on the type page.
    m.AuditTypeClick(2);
    QCOMPARE(m.newaudittab(), AuditTypeTab);
    QCOMPARE(m.AuditType(), 2);
    QCOMPARE(m.audittypeitemDetail(), u"Central Line Insertion Bundle"_s);
    QCOMPARE(m.audittypelist()->CheckedRow(), 2);

    // The page is rebuilt at each opening with the mark on the chosen type.
    m.pcabackClick();
    // Going back and reopening puts the check on row 2 again, the type chosen before.
    m.audittypeitemClick();
    QCOMPARE(m.audittypelist()->CheckedRow(), 2);
    m.AuditTypeClick(0);
    QCOMPARE(m.AuditType(), 0);
    QCOMPARE(m.audittypeitemDetail(), u"Hand Hygiene"_s);
}

void TestNewAudit::noCustomAudits()
{
    QString configuration = DemoConfiguration(u"http://127.0.0.1"_s);
    // With the custom audits section renamed, the type page lists no rows at all, not even Hand
    // Hygiene. The type stays 0 and the row still names Hand Hygiene.
    configuration.replace(u"[Custom Audits]"_s, u"[Unused Audits]"_s);
    SignedIn f(configuration);
    f.Main->audittypeitemClick();
    QCOMPARE(f.Main->audittypelist()->count(), 0);
    QCOMPARE(f.Main->AuditType(), 0);
    QCOMPARE(f.Main->audittypeitemDetail(), u"Hand Hygiene"_s);
}

void TestNewAudit::dateAndTime()
{
    SignedIn f;
    Tmain &m = *f.Main;
    // Day 1 moves both the audit's Date and the 07 in the name to 01. The time part stays 140509.
    m.DateEdit1Change(2026, 3, 1);
    QCOMPARE(m.DateEdit1(), QDate(2026, 3, 1));
    QCOMPARE(FloatToDateTime(m.AuditObj().Date()).date(), QDate(2026, 3, 1));
    QCOMPARE(m.sessionitemDetail(), u"H0101-26C01140509-0"_s);

    // 9:30:00 shows as 093000 in the name and as 09:30 AM in the editor text.
    m.TimeEdit1Change(9, 30, 0);
    QCOMPARE(m.TimeEdit1(), QTime(9, 30));
    QCOMPARE(m.timeEdit1Text(), u"09:30 AM"_s);
    QCOMPARE(m.sessionitemDetail(), u"H0101-26C01093000-0"_s);

    // Tomorrow is replaced at once by the current date and time.
    m.DateEdit1Change(2026, 3, 8);
    // Day 8 is after the fixed clock's day, so both editors go back to 7 March 14:05:09. The
    // earlier 9:30 choice is lost too.
    QCOMPARE(m.DateEdit1(), QDate(2026, 3, 7));
    QCOMPARE(m.TimeEdit1(), QTime(14, 5, 9));
    QCOMPARE(m.sessionitemDetail(), u"H0101-26C07140509-0"_s);
    // isFutureDate compares with the clock's day: 8 March is in the future, 7 March is not.
    QVERIFY(m.isFutureDate(2026, 3, 8));
    QVERIFY(!m.isFutureDate(2026, 3, 7));

    // An impossible date changes nothing.
    m.DateEdit1Change(2026, 2, 30);
    // 30 February is not a valid date, so the editors keep 7 March.
    QCOMPARE(m.DateEdit1(), QDate(2026, 3, 7));
}

void TestNewAudit::startHandHygieneAudit_data()
{
    QTest::addColumn<QString>("pages");
    QTest::addColumn<int>("shown");
    // Pages 0, -3, 11 and a non-number each fall back to 10 pages; 4 is used as given. So 4 lies
    // inside the accepted range, while 0, negatives, 11 and text do not.
    QTest::newRow("0") << u"0"_s << 10;
    QTest::newRow("-3") << u"-3"_s << 10;
    QTest::newRow("11") << u"11"_s << 10;
    QTest::newRow("4") << u"4"_s << 4;
    QTest::newRow("not a number") << u"four"_s << 10;
}

void TestNewAudit::startHandHygieneAudit()
{
    QFETCH(QString, pages);
    QFETCH(int, shown);
    SignedIn f(ConfigurationWithPages(pages));
    Tmain &m = *f.Main;
    // The typed time 13:00:00 becomes 130000 in the stored session name.
    m.TimeEdit1Change(13, 0, 0);
    // An observation set before the start shows that the start clears the session: GetHCP(1) reads
    // 0 afterwards.
    m.AuditObj().SetHCP(1, 2);
    QSignalSpy closed(&m, &Tmain::closeDrawer);
    // Advancing 60 s puts the start at 14:06:09. This separates it from the typed 13:00 and from
    // the 14:05:09 the editors were loaded with.
    f.Clock.AdvanceMSecs(60000);

    m.startAuditClick();
    // The start closes the drawer exactly once, naming NewAuditDrawer as the signal's first
    // argument.
    QCOMPARE(closed.count(), 1);
    QCOMPARE(closed.first().first().toString(), NewAuditDrawer);
    QCOMPARE(m.StartedAuditWindow(), Tmain::awTablet);
    QCOMPARE(m.LastVisiblePage(), shown);
    QVERIFY(m.TabletAuditScreen());
    QCOMPARE(m.TabletAuditScreen()->lastVisiblePage(), shown);
    TAuditObj &audit = m.AuditObj();
    QCOMPARE(audit.StoredSessionName(), u"H0101-26C07130000-0"_s);
    // The log line is stamped with the clock's 02:06:09 PM, while the name it carries keeps the
    // typed 130000.
    QCOMPARE(audit.Log().Lines().last(),
             u"03/07/2026 02:06:09 PM New Tablet Audit H0101-26C07130000-0 Started"_s);
    // A clean session, dated by the editors, with the audit configuration's settings.
    QVERIFY(audit.Transactions().empty());
    QCOMPARE(audit.GetHCP(1), 0);
    // Date holds midnight of the editor's day, Time holds the typed time and StartTime holds the
    // clock at the start.
    QCOMPARE(audit.Date(), DateTimeToFloat(QDateTime(QDate(2026, 3, 7), QTime(0, 0))));
    QCOMPARE(FloatToDateTime(audit.Time()).time(), QTime(13, 0));
    QCOMPARE(audit.StartTime(), DateTimeToFloat(QDateTime(QDate(2026, 3, 7), QTime(14, 6, 9))));
    // The moment method and the 120 auto-stop duration come from the audit configuration, not from
    // the drawer.
    QCOMPARE(audit.MomentMethod(), mmFive_Moments_Method);
    QCOMPARE(audit.AutoStopDuration(), 120);
    QCOMPARE(audit.Auditor(), 0);
    QCOMPARE(audit.Facility(), 0);
    QVERIFY(!audit.SingleObservationMode());
}

void TestNewAudit::tabletWindowStopAndCancel()
{
    SignedIn f;
    Tmain &m = *f.Main;
    m.startAuditClick();
    QPointer<Tnuboauditscreen> screen = m.TabletAuditScreen();
    QVERIFY(screen);
    m.AuditObj().SetHCP(1, 1);
    m.AuditObj().SetMomentState(1, 1, true);
    m.AuditObj().SetWashState(1, wtRub, true);
    // Stop, confirmed: the session is saved, logged once and listed.
    screen->stopButtonClick();
    screen->DialogResult(true);
    QCOMPARE(
        m.AuditObj().Log().Lines().filter(u" completed."_s),
        QStringList({u"03/07/2026 02:05:09 PM New Tablet Audit H0101-26C07140509-0 completed."_s}));
    QCOMPARE(m.auditstosynclist()->rowCount(), 1);
    // The window goes once its result has been read.
    QVERIFY(screen->result()->shown());
    screen->result()->doneButtonClick();
    QTRY_VERIFY(screen.isNull());
    // Closing the window after Stop adds no second completed line.
    QCOMPARE(m.AuditObj().Log().Lines().filter(u" completed."_s).size(), 1);

    // Cancel, confirmed: nothing logged, the list as it was.
    f.Clock.AdvanceMSecs(60000);
    m.newAuditPopupShown();
    m.startAuditClick();
    screen = m.TabletAuditScreen();
    QVERIFY(screen);
    m.AuditObj().SetHCP(1, 1);
    m.AuditObj().SetMomentState(1, 4, true);
    // The line count before Cancel lets mid(lines) look only at lines written after it.
    const qsizetype lines = m.AuditObj().Log().Count();
    screen->cancelButtonClick();
    screen->DialogResult(true);
    QTRY_VERIFY(screen.isNull());
    QCOMPARE(m.AuditObj().Log().Lines().filter(u" completed."_s).size(), 1);
    QCOMPARE(m.AuditObj().Log().Lines().mid(lines).filter(u"New Tablet Audit"_s).size(), 0);
    QCOMPARE(m.auditstosynclist()->rowCount(), 1);
}

void TestNewAudit::startPhoneAudit()
{
    SignedIn f;
    Tmain &m = *f.Main;
    // The account is copied, its device type changed to phone, then stored back; setAccount must
    // succeed for the start to pick the phone window.
    TAccountRec account = m.AuditObj().Account();
    account.AuditDeviceType = dtPhone;
    QVERIFY(m.AuditObj().setAccount(account));
    // With a phone account the start opens the phone window, turns on single-observation mode and
    // logs New Phone Audit.
    m.startAuditClick();
    QCOMPARE(m.StartedAuditWindow(), Tmain::awPhone);
    QVERIFY(m.AuditObj().SingleObservationMode());
    QCOMPARE(m.AuditObj().Log().Lines().last(),
             u"03/07/2026 02:05:09 PM New Phone Audit H0101-26C07140509-0 Started"_s);

    // The single-observation window works on the program's session; one observation, then
    // "Close Session" saves it and completes the audit once.
    QPointer<Tsingleobservationauditscreen> screen = m.PhoneAuditScreen();
    QVERIFY(screen);
    // These steps record exactly one observation: select HCP type 1 and number 0, tick moment 1,
    // pick rub, save.
    screen->FormShow();
    screen->AddObservationClick();
    screen->HCPSelected(1);
    screen->HCPNumberSelected(0);
    screen->ToggleMomentCheckAccessory(1);
    screen->rublistitemClick();
    screen->savebuttonClick();
    QCOMPARE(m.AuditObj().CompletedObservations(), 1);
    // Close Session logs the completion once and lists one audit to sync. It then clears the
    // stored name and resets the observation count to 0.
    screen->CloseSessionClick();
    const QStringList log = m.AuditObj().Log().Lines();
    QCOMPARE(
        log.filter(u" completed."_s),
        QStringList({u"03/07/2026 02:05:09 PM New Phone Audit H0101-26C07140509-0 completed."_s}));
    QCOMPARE(m.AuditObj().AuditsToSync(), 1);
    QCOMPARE(m.auditstosynclist()->rowCount(), 1);
    QVERIFY(m.AuditObj().StoredSessionName().isEmpty());
    QCOMPARE(m.AuditObj().CompletedObservations(), 0);
    // The result card keeps the closed session's score, 1 of 1, after the program's session has
    // been cleared.
    QCOMPARE(screen->result()->overall(), u"1 of 1, 100 % (21-100 %)"_s);
    screen->result()->doneButtonClick();
    QTRY_VERIFY(screen.isNull());
    QCOMPARE(m.AuditObj().Log().Lines().filter(u" completed."_s).size(), 1);
}

void TestNewAudit::startCustomAudit_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::newRow("first") << 1 << u"Environmental Cleaning Checklist"_s;
    QTest::newRow("second") << 2 << u"Central Line Insertion Bundle"_s;
}

void TestNewAudit::startCustomAudit()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    SignedIn f;
    Tmain &m = *f.Main;
    // Facility 2 and unit 1 are chosen before the type so the custom audit can be checked to carry
    // them.
    m.facilityitemClick();
    m.facilityClick(2);
    m.pcaitemClick();
    m.pcaClick(1);
    m.audittypeitemClick();
    m.AuditTypeClick(type);
    m.TimeEdit1Change(9, 0, 0);
    // The count before the start proves that starting and closing a custom audit write nothing to
    // the hand-hygiene log.
    const qsizetype lines = m.AuditObj().Log().Count();
    m.startAuditClick();

    QCOMPARE(m.StartedAuditWindow(), Tmain::awCustom);
    const TCustomAuditObj *custom = m.CustomAudit();
    QVERIFY(custom);
    // The custom audit's ID equals the type row index from the data table, 1 or 2. Its name is
    // that row's text.
    QCOMPARE(custom->CustomAuditID(), type);
    QCOMPARE(custom->AuditName(), name);
    QVERIFY(custom->Count() > 0);
    QCOMPARE(custom->SessionName(), u"H0101-26C07090000-0"_s);
    QCOMPARE(custom->Date(), DateTimeToFloat(QDateTime(QDate(2026, 3, 7), QTime(0, 0))));
    QCOMPARE(FloatToDateTime(custom->Time()).time(), QTime(9, 0));
    // The fixed clock has not moved, so StartTime equals Now() exactly.
    QCOMPARE(custom->StartTime(), Now());
    QCOMPARE(custom->Facility(), 2);
    QCOMPARE(custom->Area(), 1);
    // demo's own index, although the auditor row was never opened.
    QCOMPARE(custom->Auditor(), 0);
    // The hand-hygiene session is left alone and nothing is logged.
    QCOMPARE(m.AuditObj().Log().Count(), lines);

    // The custom audit window shows it, and releases it when it closes, whatever the result.
    QPointer<TCustomAuditsScreen> screen = m.CustomAuditScreen();
    // The window works on the same object the program holds; cancelling deletes the window, and
    // CustomAudit becomes null.
    QVERIFY(screen);
    QCOMPARE(screen->CustomAuditObj(), custom);
    screen->cancelButtonClick();
    QTRY_VERIFY(screen.isNull());
    QVERIFY(!m.CustomAudit());
    QCOMPARE(m.AuditObj().Log().Count(), lines);
}

void TestNewAudit::startInTheFutureStartsNow()
{
    SignedIn f;
    Tmain &m = *f.Main;
    // Later today: the session keeps the name shown, but is dated now.
    m.TimeEdit1Change(15, 0, 0);
    m.startAuditClick();
    QCOMPARE(m.AuditObj().StoredSessionName(), u"H0101-26C07150000-0"_s);
    // The name keeps 150000, but Time is the clock's 14:05:09 and Date stays 7 March.
    QCOMPARE(FloatToDateTime(m.AuditObj().Time()).time(), QTime(14, 5, 9));
    QCOMPARE(FloatToDateTime(m.AuditObj().Date()).date(), QDate(2026, 3, 7));
}

void TestNewAudit::chosenAuditorSurvivesTheStart()
{
    SignedIn f;
    Tmain &m = *f.Main;
    // Auditor 3 is chosen before the start; both the stored and the live session names carry 0104
    // afterwards.
    m.auditoritemClick();
    m.observerClick(3);
    m.startAuditClick();
    QCOMPARE(m.AuditObj().Auditor(), 3);
    QCOMPARE(m.AuditObj().StoredSessionName(), u"H0104-26C07140509-0"_s);
    QCOMPARE(m.AuditObj().SessionName(), u"H0104-26C07140509-0"_s);
}

// Two audits started with the same typed time: the second takes the next instance number, and
// its Stop leaves the first audit's files and entry as they were.
void TestNewAudit::sameSecondTakesTheNextInstance()
{
    SignedIn f;
    Tmain &m = *f.Main;
    QStringList names;
    // hcp serves as the observation's HCP value and, minus one, as the expected instance: 0 on the
    // first pass, 1 on the second.
    for (qint32 hcp : {1, 2}) {
        // Reopening the drawer reloads the editors, and the same 9:30 is typed each time, so the
        // two names differ only in the instance.
        m.newAuditPopupShown();
        m.TimeEdit1Change(9, 30, 0);
        // Before the second start the drawer already shows instance 1, because the first session
        // was saved under instance 0.
        QCOMPARE(m.sessionitemDetail(), u"H0101-26C07093000-"_s + QString::number(hcp - 1));
        m.startAuditClick();
        TAuditObj &audit = m.AuditObj();
        QCOMPARE(audit.StoredSessionName(), m.sessionitemDetail());
        audit.SetHCP(1, hcp);
        audit.SetMomentState(1, 1, true);
        QVERIFY(audit.SaveAudit(u".nubo"_s));
        names << audit.StoredSessionName();
        // Closing with result 1 completes and lists the saved session before the next pass starts.
        m.TabletAuditClosed(1);
    }
    QCOMPARE(names, QStringList({u"H0101-26C07093000-0"_s, u"H0101-26C07093000-1"_s}));
    // The configuration's Audit Headers section holds both names, in start order.
    QCOMPARE(ConfigFile::Read().Keys(u"Audit Headers"_s), names);
    for (qint32 hcp : {1, 2}) {
        TAuditObj loaded;
        // Each file loads back with its own HCP value, so the second session did not overwrite the
        // first.
        QVERIFY(loaded.LoadFromStream(DataFilePath(names[hcp - 1] + u".nubo"_s)).Loaded);
        QCOMPARE(loaded.Record(1, 1).HCP, hcp);
    }
    QCOMPARE(m.auditstosynclist()->count(), 2);
}

// The drawer opened before any auditor was chosen (the first sign-in, by the initial sync, finds
// "Last User" -1): the name carries the signed-in auditor the drawer loads, not 0000.
void TestNewAudit::nameCarriesTheSignedInAuditor()
{
    // Without SignIn the audit has no auditor (-1) until the drawer is opened.
    MainFixture f(DemoConfiguration(u"http://127.0.0.1"_s));
    f.Show();
    f.Main->setLoginusername(DemoUser);
    QCOMPARE(f.Main->AuditObj().Auditor(), -1);
    f.Main->newAuditPopupShown();
    // Opening the drawer resolves demo to index 0, so the name starts H0101 rather than carrying
    // an unset auditor.
    QCOMPARE(f.Main->AuditObj().Auditor(), 0);
    QCOMPARE(f.Main->sessionitemDetail(), u"H0101-26C07140509-0"_s);
    f.Main->startAuditClick();
    QCOMPARE(f.Main->AuditObj().StoredSessionName(), u"H0101-26C07140509-0"_s);
}

void TestNewAudit::startWithoutAuditor()
{
    // No login name and no auditor: the auditor list opens with nothing checked.
    MainFixture f(DemoConfiguration(u"http://127.0.0.1"_s));
    f.Show();
    QCOMPARE(f.Main->AuditObj().Auditor(), -1);
    f.Main->newAuditPopupShown();
    QVERIFY(f.Main->auditoritemOpensList());
    QCOMPARE(f.Main->auditorselectlist()->CheckedRow(), -1);
    const qsizetype lines = f.Main->AuditObj().Log().Count();

    // The start is refused with a message. No window opens and no log line is written.
    f.Main->startAuditClick();
    QVERIFY(f.Main->messageDialogVisible());
    QCOMPARE(f.Main->messageDialogText(), u"Select an auditor, before starting the audit."_s);
    QCOMPARE(f.Main->StartedAuditWindow(), Tmain::awNone);
    QCOMPARE(f.Main->AuditObj().Log().Count(), lines);
    f.Main->messageDialogClosed();
    QVERIFY(!f.Main->messageDialogVisible());

    // An auditor picked from the list is enough.
    f.Main->newAuditPopupShown();
    // Choosing list row 1 after reopening is enough; the start proceeds with auditor 1.
    f.Main->observerClick(1);
    f.Main->startAuditClick();
    QCOMPARE(f.Main->StartedAuditWindow(), Tmain::awTablet);
    QCOMPARE(f.Main->AuditObj().Auditor(), 1);
}

void TestNewAudit::windowsClosing()
{
    SignedIn f;
    Tmain &m = *f.Main;
    m.startAuditClick();
    // What the hand-hygiene window's Stop leaves behind: a saved session with one observation.
    m.AuditObj().SetHCP(1, 1);
    m.AuditObj().SetMomentState(1, 1, true);
    m.AuditObj().SetWashState(1, wtRub, true);
    QVERIFY(m.AuditObj().SaveAudit(u".nubo"_s));
    const qsizetype lines = m.AuditObj().Log().Count();

    // Closed without OK: nothing logged, the list stays as it was.
    m.TabletAuditClosed(2);
    QCOMPARE(m.AuditObj().Log().Count(), lines);
    QCOMPARE(m.auditstosynclist()->rowCount(), 0);
    // Closing with 1 logs completed with the session's own time and adds one entry to the sync
    // list.
    m.TabletAuditClosed(1);
    QCOMPARE(m.AuditObj().Log().Lines().last(),
             u"03/07/2026 02:05:09 PM New Tablet Audit H0101-26C07140509-0 completed."_s);
    QCOMPARE(m.auditstosynclist()->rowCount(), 1);

    // The phone window's completion event, then its close with OK: one line, the session
    // cleared, the auditor kept. Started at the same second as the saved audit, the session
    // takes the next instance number.
    m.newAuditPopupShown();
    // The saved -0 session at the same second gives this start instance -1.
    m.startAuditClick();
    // The completion event logs the line and clears the session. A later close with 1 therefore
    // adds nothing.
    m.CompletePhoneAudit();
    QCOMPARE(m.AuditObj().Log().Lines().last(),
             u"03/07/2026 02:05:09 PM New Phone Audit H0101-26C07140509-1 completed."_s);
    QVERIFY(m.AuditObj().StoredSessionName().isEmpty());
    QCOMPARE(m.AuditObj().Auditor(), 0);
    const qsizetype afterCompletion = m.AuditObj().Log().Count();
    m.PhoneAuditClosed(1);
    QCOMPARE(m.AuditObj().Log().Count(), afterCompletion);

    // Closed with OK without the event: logged by the close; cancelled: not logged. Either way
    // the session is cleared.
    m.newAuditPopupShown();
    m.startAuditClick();
    // Without the completion event, the close with 1 writes the completed line itself. The name is
    // again -1.
    m.PhoneAuditClosed(1);
    QCOMPARE(m.AuditObj().Log().Lines().last(),
             u"03/07/2026 02:05:09 PM New Phone Audit H0101-26C07140509-1 completed."_s);
    QVERIFY(m.AuditObj().StoredSessionName().isEmpty());
    m.newAuditPopupShown();
    m.startAuditClick();
    const qsizetype started = m.AuditObj().Log().Count();
    // Result 2 writes no line, yet the stored session name is still cleared.
    m.PhoneAuditClosed(2);
    QCOMPARE(m.AuditObj().Log().Count(), started);
    QVERIFY(m.AuditObj().StoredSessionName().isEmpty());
}

void TestNewAudit::shutdownWithOpenWindows()
{
    // The program ends while audit windows are open: they go before the objects they work on.
    SignedIn f;
    Tmain &m = *f.Main;
    m.startAuditClick();
    QPointer<Tnuboauditscreen> tablet = m.TabletAuditScreen();
    // Choosing type 1 and starting again opens a custom audit window while the tablet window is
    // still open.
    m.audittypeitemClick();
    m.AuditTypeClick(1);
    m.startAuditClick();
    QPointer<TCustomAuditsScreen> custom = m.CustomAuditScreen();
    QVERIFY(tablet && custom);
    // Both pointers are null straight after the reset, with no event loop run. So destroying the
    // controller deletes its open windows immediately, not later.
    f.Main.reset();
    QVERIFY(tablet.isNull());
    QVERIFY(custom.isNull());
}

void TestNewAudit::backButton()
{
    SignedIn f;
    // The spy counts closeDrawer emissions across both back presses.
    QSignalSpy closed(f.Main.get(), &Tmain::closeDrawer);
    f.Main->facilityitemClick();
    // Back from the facility page returns to the start tab without closing the drawer.
    f.Main->pcabackClick();
    QCOMPARE(f.Main->newaudittab(), NewAuditStartTab);
    QCOMPARE(closed.count(), 0);
    // Back from the start tab closes the drawer once, naming NewAuditDrawer.
    f.Main->pcabackClick();
    QCOMPARE(closed.count(), 1);
    QCOMPARE(closed.first().first().toString(), NewAuditDrawer);
}

// QTEST_MAIN supplies main. The moc include is needed because a Q_OBJECT class is declared in this
// .cpp file.
QTEST_MAIN(TestNewAudit)
#include "tst_newaudit.moc"
