// The phone's audit window without rendering: pages and header buttons, the provider and letter
// lists, ticking an observation, adding it to the session, the session's counts, a full session,
// and closing the session.
#include "AuditObj.h"
#include "Constants.h"
#include "FileSizeLimit.h"
#include "IniDocument.h"
#include "TestSupport.h"
#include "Tsingleobservationauditscreen.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Screen = Tsingleobservationauditscreen;

// Reads the sample configuration as UTF-8; it is the fixture's default and the source of the
// target rows.
QString hospitalText()
{
    return QString::fromUtf8(TestSupport::ReadFile(TestSupport::DataFile(u"hospital.ini"_s)));
}

// A phone session in a private home: the sample configuration (or the given text), facility 0,
// care area 0, auditor 0, started at a fixed time, and the window initialised and shown.
struct PhoneFixture
{
    // Members are initialised in declaration order: Home first, so InstallConfiguration writes
    // into the temporary home; then Clock, so every Now() in the body returns the fixed time; then
    // Window, before Init is called on it.
    explicit PhoneFixture(const QString &configuration = hospitalText(),
                          TMomentMethod method = mmFive_Moments_Method, qint32 area = 0)
        : Clock(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)))
    {
        // Its result is not checked here; a configuration that fails to install shows up as
        // failures in the tests' own checks.
        TestSupport::InstallConfiguration(configuration);
        Audit = std::make_unique<TAuditObj>();
        // ClearAll(true) empties the object before facility, care area, auditor, times and method
        // are set, in that order.
        Audit->ClearAll(true);
        Audit->setFacility(0);
        Audit->setPatientCareArea(area);
        Audit->setAuditor(0);
        Audit->setDate(Now());
        Audit->setTime(Now());
        Audit->setStartTime(Now());
        Audit->setMomentMethod(method);
        // Stores the name SessionName() generates, so the window reads a stored name;
        // sessionNameIsTheStoredOne relies on the window not generating its own.
        Audit->setSessionName(Audit->SessionName());
        // Init must come before FormShow; 360 by 740 is the phone size at which the expanded notes
        // panel measures 246.
        Window.Init(Audit.get());
        Window.FormResize(360, 740);
        Window.FormShow();
    }

    // Add Observation, the provider type at row typeRow, the letter at row letterRow.
    void StartObservation(int typeRow = 0, int letterRow = 0)
    {
        // Walks three pages: provider types, then letters, then the observation page. The
        // arguments are list rows, not IDs.
        Window.AddObservationClick();
        Window.HCPSelected(typeRow);
        Window.HCPNumberSelected(letterRow);
    }

    // One observation of moment 1 with hand rub.
    void AddPassedObservation()
    {
        // Moment 1 is BEFPAT; ticking Hand Rub unticks Missed; saving stores the record and
        // returns to the session page.
        StartObservation();
        Window.ToggleMomentCheckAccessory(1);
        Window.rublistitemClick();
        Window.savebuttonClick();
    }

    // Destroyed in reverse order: Window before the Audit it points to, and Home last, after
    // everything that wrote into it.
    TestSupport::TempHome Home;
    TestSupport::FixedClock Clock;
    std::unique_ptr<TAuditObj> Audit;
    Screen Window;
};

QStringList captions(const SelectionListModel &model)
{
    QStringList list;
    // Row() returns null past the end, so the loop stays within count().
    for (int row = 0; row < model.count(); ++row)
        list << model.Row(row)->Caption;
    return list;
}

QStringList shownMoments(const TickListModel &model)
{
    QStringList list;
    // Hidden rows are skipped, so the list shows which moments the moment method leaves visible,
    // in row order.
    for (int row = 0; row < model.count(); ++row)
        if (model.IsShown(row))
            list << model.Caption(row);
    return list;
}

} // namespace

// GUI-less: windows are driven through their slots and properties with no rendering.
class TestSingleObservation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void initAndShow();
    void sessionNameIsTheStoredOne();
    void pagesAndHeaderButtons();
    void backButton_data();
    void backButton();
    void providerTypeList();
    void letterList();
    void nothingTickedIsIncomplete();
    void rubTappedTwiceStaysTicked();
    void momentsByMethod_data();
    void momentsByMethod();
    void attributesAndSummary();
    void commentAndNotes();
    void notesPanel();
    void savedRecordAndFormReset();
    void countsAndTargetAfterEachSave();
    void target_data();
    void target();
    void fullSessionAt160();
    void noProviderTypes();
    void hiddenHandActions();
    void everyObservationIsAutosaved();
    void recoveredSessionGoesOnAfterItsObservations();
    void closeSessionSavesAndCompletes();
    void closeSessionThatCannotSave_data();
    void closeSessionThatCannotSave();
    void closeQuery();
};

// initTestCase runs once before the first test, so every test writes autosaves at once.
void TestSingleObservation::initTestCase()
{
    // The autosave that follows a change is written at the next turn of the event loop.
    TSessionAutosave::setInterval(0);
}

void TestSingleObservation::initAndShow()
{
    // The fixture picks care area 0 of the sample configuration, whose target reads "37 of 100"
    // before any observation; Missed starts ticked.
    PhoneFixture f;
    QVERIFY(f.Audit->SingleObservationMode());
    QCOMPARE(f.Window.auditcount(), 0);
    QCOMPARE(f.Window.pageIndex(), int(Screen::Session));
    QCOMPARE(f.Window.pagename(), u"Session"_s);
    QCOMPARE(f.Window.sessionName(), u"H1021-24C05140709-0"_s);
    QCOMPARE(f.Window.auditorName(), u"mhartley"_s);
    QCOMPARE(f.Window.facilityName(), u"St. Brennan General Hospital"_s);
    QCOMPARE(f.Window.unitName(), u"Intensive Care Unit"_s);
    QCOMPARE(f.Window.targetText(), u"37 of 100"_s);
    QCOMPARE(f.Window.completedText(), u"0"_s);
    QVERIFY(f.Window.canAddObservation());
    QVERIFY(f.Window.sessionMessage().isEmpty());
    QCOMPARE(f.Window.rubCaption(), u"Hand Rub"_s);
    QCOMPARE(f.Window.washCaption(), u"Soap & Water"_s);
    QCOMPARE(f.Window.missedCaption(), u"Missed"_s);
    QVERIFY(f.Window.rubVisible() && f.Window.washVisible() && f.Window.missedVisible());
    QVERIFY(f.Window.missedChecked());
    QVERIFY(!f.Window.notesPanelExpanded());
    QCOMPARE(f.Window.notesPanelHeight(), Screen::CollapsedNotesPanelHeight);
    QCOMPARE(
        captions(*f.Window.observationnotelistbox()),
        (QStringList{u"Gloves not removed before hand hygiene"_s, u"Hand rub dispenser empty"_s,
                     u"Interrupted by an emergency"_s, u"Jewellery worn"_s,
                     u"Long or artificial nails"_s, u"Sink obstructed"_s}));
}

// Every page shows its caption; back on every page but the first, save only on the observation.
// "Session Name" is the name the session's files carry, also when it is not the first instance.
void TestSingleObservation::sessionNameIsTheStoredOne()
{
    PhoneFixture f;
    // A second window on the same audit must show this stored name, with its suffix, rather than
    // one it builds itself.
    f.Audit->setSessionName(u"H1021-24C05140709-1"_s);
    Screen window;
    window.Init(f.Audit.get());
    window.FormShow();
    QCOMPARE(window.sessionName(), u"H1021-24C05140709-1"_s);
}

void TestSingleObservation::pagesAndHeaderButtons()
{
    PhoneFixture f;
    // Each step must emit pageChanged at least once.
    QSignalSpy pageSpy(&f.Window, &Screen::pageChanged);
    // One user action and what must hold after it: page, header caption, and whether back and save
    // are visible.
    struct Step
    {
        std::function<void()> action;
        Screen::TPage page;
        QString caption;
        bool back;
        bool save;
    };
    // The full path: add, type, letter, observation, attributes and back, comment and back, then
    // save back to Session. Back is hidden only on Session, and save is shown only on the
    // observation page.
    const Step steps[] = {
        {[&] { f.Window.AddObservationClick(); }, Screen::HCPType, u"HCP"_s, true, false},
        {[&] { f.Window.HCPSelected(0); }, Screen::HCPNumber, u"HCP"_s, true, false},
        {[&] { f.Window.HCPNumberSelected(0); }, Screen::Observation, u"Indicators"_s, true, true},
        {[&] { f.Window.attributeslistitemClick(); }, Screen::attributestab, u"Attributes"_s, true,
         false},
        {[&] { f.Window.backbuttonClick(); }, Screen::Observation, u"Indicators"_s, true, true},
        {[&] { f.Window.observationcommentlistboxitemClick(); }, Screen::observationcommenttab,
         u"Comment"_s, true, false},
        {[&] { f.Window.backbuttonClick(); }, Screen::Observation, u"Indicators"_s, true, true},
        {[&] { f.Window.savebuttonClick(); }, Screen::Session, u"Session"_s, false, false},
    };
    for (const Step &step : steps) {
        const qsizetype before = pageSpy.count();
        step.action();
        QCOMPARE(f.Window.pageIndex(), int(step.page));
        QCOMPARE(f.Window.pagename(), step.caption);
        QCOMPARE(f.Window.backbuttonVisible(), step.back);
        QCOMPARE(f.Window.savebuttonVisible(), step.save);
        QVERIFY(pageSpy.count() > before);
    }
}

void TestSingleObservation::backButton_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // Each row names the page that is opened and the page back leads to.
    QTest::newRow("provider type to session") << int(Screen::HCPType) << int(Screen::Session);
    QTest::newRow("letter to provider type") << int(Screen::HCPNumber) << int(Screen::HCPType);
    QTest::newRow("observation to letter") << int(Screen::Observation) << int(Screen::HCPNumber);
    QTest::newRow("attributes to observation")
        << int(Screen::attributestab) << int(Screen::Observation);
    QTest::newRow("comment to observation")
        << int(Screen::observationcommenttab) << int(Screen::Observation);
}

void TestSingleObservation::backButton()
{
    QFETCH(int, from);
    QFETCH(int, to);
    PhoneFixture f;
    f.Window.AddObservationClick();
    // The >= tests need the page enum ordered HCPType < HCPNumber < Observation, with both
    // sub-pages after Observation, so they pass through the letter and observation pages.
    if (from >= Screen::HCPNumber)
        f.Window.HCPSelected(0);
    if (from >= Screen::Observation)
        f.Window.HCPNumberSelected(0);
    if (from == Screen::attributestab)
        f.Window.attributeslistitemClick();
    if (from == Screen::observationcommenttab)
        f.Window.observationcommentlistboxitemClick();
    QCOMPARE(f.Window.pageIndex(), from);
    f.Window.backbuttonClick();
    QCOMPARE(f.Window.pageIndex(), to);
    // Back is hidden only on Session; save is shown only on the observation page.
    QCOMPARE(f.Window.backbuttonVisible(), to != Screen::Session);
    QCOMPARE(f.Window.savebuttonVisible(), to == Screen::Observation);
}

// The placeholder entry (ID 0) is left out; each row keeps its entry's position in the list.
void TestSingleObservation::providerTypeList()
{
    PhoneFixture f;
    f.Window.AddObservationClick();
    const SelectionListModel &list = *f.Window.hcplistbox();
    QCOMPARE(captions(list), (QStringList{u"Nurse"_s, u"Physician"_s, u"Allied Health"_s,
                                          u"Environmental Services"_s, u"Student"_s, u"Porter"_s}));
    QCOMPARE(list.Row(2)->Detail, u"14"_s);
    // Row 2's Tag is 3 and row 5's is 6: the tag is the entry's position in the configured list,
    // with the placeholder at position 0.
    QCOMPARE(list.Row(2)->Tag, 3);
    QCOMPARE(list.Row(5)->Tag, 6);
    // Past the last row Row() returns null.
    QCOMPARE(list.Row(6), nullptr);
    // Add Observation stamps the working record with the fixed time.
    QCOMPARE(f.Window.WorkingRecord().LastModified, Now());

    // "Allied Health" has ProviderIndex 4 and position 3: the record holds the position.
    f.Window.HCPSelected(2);
    // The record stores the tag (position 3), not the row (2) or the ProviderIndex (4).
    QCOMPARE(f.Window.WorkingRecord().HCP, 3);
    QCOMPARE(f.Window.pageIndex(), int(Screen::HCPNumber));
    // A row that does not exist changes nothing.
    f.Window.HCPSelected(17);
    // Row 17 does not exist, so the record keeps HCP 3.
    QCOMPARE(f.Window.WorkingRecord().HCP, 3);
}

void TestSingleObservation::letterList()
{
    PhoneFixture f;
    f.Window.AddObservationClick();
    f.Window.HCPSelected(2);
    const SelectionListModel &letters = *f.Window.hcpnumberlistbox();
    // One row for each letter; Tag is the row, 0 to 25.
    QCOMPARE(letters.count(), 26);
    QCOMPARE(letters.Row(0)->Caption, u"A"_s);
    QCOMPARE(letters.Row(25)->Caption, u"Z"_s);
    QCOMPARE(letters.Row(25)->Tag, 25);
    QCOMPARE(letters.Row(7)->Detail, u"Allied Health"_s);
    f.Window.HCPNumberSelected(2);
    // The letter is stored as its character code: row 2 is 'A' + 2 = 67 ('C'); row 1 gives 66 and
    // row 25 gives 90.
    QCOMPARE(f.Window.WorkingRecord().HCPLetter, 67);
    QCOMPARE(f.Window.observedProvider(), u"Allied Health C"_s);
    QCOMPARE(f.Window.pageIndex(), int(Screen::Observation));
}

void TestSingleObservation::nothingTickedIsIncomplete()
{
    // Row 0 is "Nurse", tag 1; letter row 1 is 'B'.
    PhoneFixture f;
    f.StartObservation(0, 1);
    f.Window.savebuttonClick();
    QCOMPARE(f.Window.auditcount(), 1);
    // The first saved observation goes to page 1, item 1.
    const TAuditRecord &stored = f.Audit->Record(1, 1);
    QVERIFY(!stored.AnyMoment());
    QVERIFY(!stored.RUB && !stored.WASH);
    QCOMPARE(stored.HCP, 1);
    QCOMPARE(stored.HCPLetter, 66);
    // With no moment ticked, the record is incomplete and neither the completed count nor the
    // target moves.
    QCOMPARE(f.Audit->GetPassFailState(1, 1, iAll), pfIncomplete);
    QCOMPARE(f.Window.completedText(), u"0"_s);
    QCOMPARE(f.Window.targetText(), u"37 of 100"_s);
}

void TestSingleObservation::rubTappedTwiceStaysTicked()
{
    PhoneFixture f;
    f.StartObservation();
    QVERIFY(f.Window.missedChecked());
    // Hand Rub and Soap & Water are not toggles: a second tap leaves them ticked, both can be
    // ticked together, and only Missed clears both.
    f.Window.rublistitemClick();
    QVERIFY(f.Window.rubChecked());
    QVERIFY(!f.Window.missedChecked());
    f.Window.rublistitemClick();
    QVERIFY(f.Window.rubChecked());
    f.Window.washlistitemClick();
    QVERIFY(f.Window.rubChecked() && f.Window.washChecked());
    f.Window.washlistitemClick();
    QVERIFY(f.Window.washChecked());
    f.Window.MissedClick();
    QVERIFY(!f.Window.rubChecked() && !f.Window.washChecked());
    QVERIFY(f.Window.missedChecked());
}

void TestSingleObservation::momentsByMethod_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QStringList>("shown");
    // Two moments show only rows 0 and 3; the rows between are hidden, not removed.
    QTest::newRow("two moments") << int(mmTwo_Moments_Method)
                                 << QStringList{u"BEFPAT/ENV"_s, u"AFTPAT/ENV"_s};
    QTest::newRow("four moments") << int(mmFour_Moments_Method)
                                  << QStringList{u"BEFPAT/ENV"_s, u"BEFASP"_s, u"AFTBFL"_s,
                                                 u"AFTPAT/ENV"_s};
    QTest::newRow("five moments") << int(mmFive_Moments_Method)
                                  << QStringList{u"BEFPAT/ENV"_s, u"BEFASP"_s, u"AFTBFL"_s,
                                                 u"AFTPAT/ENV"_s, u"AFTTPS"_s};
}

void TestSingleObservation::momentsByMethod()
{
    QFETCH(int, method);
    QFETCH(QStringList, shown);
    PhoneFixture f(hospitalText(), static_cast<TMomentMethod>(method));
    QCOMPARE(shownMoments(*f.Window.moments()), shown);
    f.StartObservation();
    // A hidden moment cannot be ticked; a shown one flips with each tap.
    for (int moment = 1; moment <= 5; ++moment)
        f.Window.ToggleMomentCheckAccessory(moment);
    // The loop ticks every shown moment; tapping 4 again unticks AFTPAT, and 6 lies past the last
    // moment and is ignored.
    f.Window.ToggleMomentCheckAccessory(4);
    f.Window.ToggleMomentCheckAccessory(6);
    const TAuditRecord &rec = f.Window.WorkingRecord();
    QVERIFY(rec.BEFPAT);
    QVERIFY(!rec.AFTPAT);
    QCOMPARE(rec.BEFASP, shown.contains(u"BEFASP"_s));
    QCOMPARE(rec.AFTTPS, shown.contains(u"AFTTPS"_s));
    // Row 3 is moment 4 whatever the method, so row = moment - 1.
    QCOMPARE(f.Window.moments()->Caption(3), u"AFTPAT/ENV"_s);
    QVERIFY(f.Window.moments()->IsChecked(0));
    QVERIFY(!f.Window.moments()->IsChecked(3));
}

void TestSingleObservation::attributesAndSummary()
{
    PhoneFixture f;
    f.StartObservation();
    f.Window.attributeslistitemClick();
    // Taps attributes 0, 3, 1, 1 and 9: attribute 1 is ticked then unticked, and 9 does not exist,
    // so only Gloves and Rings remain, in list order and joined with ", ".
    f.Window.attributesclick(0);
    f.Window.attributesclick(3);
    f.Window.attributesclick(1);
    f.Window.attributesclick(1);
    f.Window.attributesclick(9);
    QCOMPARE(f.Window.attributesSummary(), u"Gloves, Rings"_s);
    QVERIFY(f.Window.attributes()->IsChecked(0));
    QVERIFY(!f.Window.attributes()->IsChecked(1));
    const TAuditRecord &rec = f.Window.WorkingRecord();
    QVERIFY(rec.GLOVES && rec.RINGS && !rec.NAILS && !rec.BRACELETS);
}

// A predefined note is appended as a new line; the stored note separates lines by CR LF.
void TestSingleObservation::commentAndNotes()
{
    PhoneFixture f;
    f.StartObservation();
    f.Window.observationcommentlistboxitemClick();
    // Into an empty memo the note goes in without a leading line break.
    f.Window.observationnotelistboxItemClick(1);
    QCOMPARE(f.Window.memo1Text(), u"Hand rub dispenser empty"_s);
    f.Window.setMemo1Text(u"Bed 4\n"_s);
    // The memo already ends with a line break, so no blank line is added; note 40 does not exist
    // and changes nothing.
    f.Window.observationnotelistboxItemClick(3);
    f.Window.observationnotelistboxItemClick(40);
    QCOMPARE(f.Window.memo1Text(), u"Bed 4\nJewellery worn"_s);
    f.Window.backbuttonClick();
    f.Window.ToggleMomentCheckAccessory(2);
    f.Window.savebuttonClick();
    // Stored lines are joined by CR LF, and saving clears the memo.
    QCOMPARE(f.Audit->Record(1, 1).Notes, u"Bed 4\r\nJewellery worn"_s);
    QVERIFY(f.Window.memo1Text().isEmpty());
}

void TestSingleObservation::notesPanel()
{
    PhoneFixture f;
    // The button's style shows which way the panel will move on the next tap.
    QCOMPARE(f.Window.button1StyleName(), u"arrowuptoolbutton"_s);
    f.Window.Button1Click();
    QVERIFY(f.Window.notesPanelExpanded());
    QCOMPARE(f.Window.notesPanelHeight(), 246);
    QCOMPARE(f.Window.button1StyleName(), u"arrowdowntoolbutton"_s);
    f.Window.FormResize(360, 900);
    // The expanded height follows the window's height: 246 at 740, 300 at 900.
    QCOMPARE(f.Window.notesPanelHeight(), 300);
    f.Window.Button1Click();
    // Collapsed, the panel is 48 high whatever the window's height.
    QCOMPARE(f.Window.notesPanelHeight(), 48);
    // Every show starts with the panel collapsed.
    f.Window.Button1Click();
    // FormShow collapses the panel even though it was left expanded.
    f.Window.FormShow();
    QVERIFY(!f.Window.notesPanelExpanded());
}

void TestSingleObservation::savedRecordAndFormReset()
{
    PhoneFixture f;
    // Type row 4 is "Student" (tag 5) and letter row 25 is 'Z' (90); moments 1 and 5 set BEFPAT
    // and AFTTPS, and attribute 2 is BRACELETS.
    f.StartObservation(4, 25);
    f.Window.ToggleMomentCheckAccessory(1);
    f.Window.ToggleMomentCheckAccessory(5);
    f.Window.washlistitemClick();
    f.Window.attributesclick(2);
    f.Window.setMemo1Text(u"Ward round"_s);
    // The clock is fixed, so the time read before saving equals the record's LastModified.
    const TDateTime saved = Now();
    f.Window.savebuttonClick();

    TAuditRecord expected;
    expected.HCP = 5; // "Student", ProviderIndex 7
    expected.HCPLetter = 90;
    expected.BEFPAT = true;
    expected.AFTTPS = true;
    expected.WASH = true;
    expected.BRACELETS = true;
    expected.Notes = u"Ward round"_s;
    expected.LastModified = saved;
    // The whole record is compared, so any field set by mistake fails; slot 2 stays default.
    QCOMPARE(f.Audit->Record(1, 1), expected);
    QCOMPARE(f.Audit->Record(1, 2), TAuditRecord());
    QCOMPARE(f.Audit->GetPassFailState(1, 1, iAll), pfPass);
    // Adding an observation writes no register entry.
    QVERIFY(f.Audit->Transactions().empty());

    // After the save the form is back to its empty state, with Missed ticked, on the session page.
    QCOMPARE(f.Window.WorkingRecord(), TAuditRecord());
    QVERIFY(f.Window.missedChecked());
    QVERIFY(!f.Window.moments()->IsChecked(0));
    QVERIFY(!f.Window.attributes()->IsChecked(2));
    QVERIFY(f.Window.memo1Text().isEmpty());
    QVERIFY(f.Window.observedProvider().isEmpty());
    QCOMPARE(f.Window.pageIndex(), int(Screen::Session));
}

// Observation n goes to page (n - 1) div 16 + 1, item (n - 1) mod 16 + 1; the counts follow the
// observations that have a moment.
void TestSingleObservation::countsAndTargetAfterEachSave()
{
    PhoneFixture f;
    QSignalSpy infoSpy(&f.Window, &Screen::sessionInfoChanged);
    // Seventeen saves cross a page boundary; the target rises with each passed observation: 37 +
    // n.
    for (int n = 1; n <= 17; ++n) {
        f.AddPassedObservation();
        QCOMPARE(f.Window.auditcount(), n);
        QCOMPARE(f.Window.completedText(), QString::number(n));
        QCOMPARE(f.Window.targetText(), QString::number(37 + n) + u" of 100"_s);
    }
    QVERIFY(infoSpy.count() >= 17);
    QVERIFY(f.Audit->Record(1, 16).BEFPAT);
    // Observation 17 lands on page (16 div 16) + 1 = 2, item (16 mod 16) + 1 = 1; slot 2 of page 2
    // is still empty.
    QVERIFY(f.Audit->Record(2, 1).BEFPAT);
    QVERIFY(!f.Audit->Record(2, 2).BEFPAT);
    // An observation without a moment takes its slot but adds nothing to the counts.
    f.StartObservation();
    f.Window.savebuttonClick();
    // The eighteenth observation takes page 2, item 2 with HCP 1 (row 0), but the completed count
    // stays 17.
    QCOMPARE(f.Window.auditcount(), 18);
    QCOMPARE(f.Window.completedText(), u"17"_s);
    QCOMPARE(f.Audit->Record(2, 2).HCP, 1);
}

void TestSingleObservation::target_data()
{
    QTest::addColumn<QString>("configuration");
    QTest::addColumn<int>("area");
    QTest::addColumn<QString>("target");
    // Care area 1 reads 65 of 120 after one passed observation; care area 9 does not exist, so
    // there is no target.
    QTest::newRow("care area") << hospitalText() << 1 << u"65 of 120"_s;
    QTest::newRow("no such care area") << hospitalText() << 9 << u"n/a"_s;
    // A care area with Target=0 and Completed=4: one passed observation makes it "5 of 0", not
    // "n/a".
    QTest::newRow("goal of 0")
        << u"[Auditors]\r\n1=a\r\n[HCP]\r\n3=Nurse\r\n[FACILITIES]\r\n"
           u"1=Ward\r\n[PCA]\r\n7=Bay\r\n[PCA7]\r\nFID=1\r\nTarget=0\r\nCompleted=4\r\n"_s
        << 0 << u"5 of 0"_s;
}

void TestSingleObservation::target()
{
    QFETCH(QString, configuration);
    QFETCH(int, area);
    QFETCH(QString, target);
    PhoneFixture f(configuration, mmFive_Moments_Method, area);
    f.AddPassedObservation();
    QCOMPARE(f.Window.targetText(), target);
}

// The session holds 160 observations: the window says so and adds nothing more.
void TestSingleObservation::fullSessionAt160()
{
    PhoneFixture f;
    for (int n = 1; n <= MaxObservations; ++n)
        f.AddPassedObservation();
    QCOMPARE(f.Window.auditcount(), 160);
    // 160 is 10 pages of 16: observation 160 lands on page (159 div 16) + 1 = 10, item (159 mod
    // 16) + 1 = 16.
    QVERIFY(f.Audit->Record(10, 16).BEFPAT);
    QCOMPARE(f.Audit->CompletedObservations(), 160);
    // The window reports itself full and says so; Add Observation then stays on the session page
    // and stores nothing.
    QVERIFY(f.Window.SessionFull());
    QVERIFY(!f.Window.canAddObservation());
    QVERIFY(f.Window.sessionMessage().contains(u"full"_s));
    f.Window.AddObservationClick();
    QCOMPARE(f.Window.pageIndex(), int(Screen::Session));
    QCOMPARE(f.Window.auditcount(), 160);
    QCOMPARE(f.Window.completedText(), u"160"_s);
}

// Only the placeholder provider type: no observation can be added, and the window says why.
void TestSingleObservation::noProviderTypes()
{
    // Only the placeholder type 0, no [PCA] section: the provider list is empty, there is no unit
    // name and the target reads "n/a".
    PhoneFixture f(u"[Auditors]\r\n1=a\r\n[HCP]\r\n0=Nobody\r\n[FACILITIES]\r\n1=Ward\r\n"_s);
    QVERIFY(!f.Window.canAddObservation());
    QVERIFY(f.Window.sessionMessage().contains(u"No provider types"_s));
    f.Window.AddObservationClick();
    QCOMPARE(f.Window.pageIndex(), int(Screen::Session));
    QCOMPARE(f.Window.hcplistbox()->count(), 0);
    QCOMPARE(f.Window.unitName(), QString());
    QCOMPARE(f.Window.targetText(), u"n/a"_s);
}

void TestSingleObservation::hiddenHandActions()
{
    // ShowWash=0 and ShowMissed=0 hide those two actions; LabelRub renames the rub action.
    PhoneFixture f(u"[Auditors]\r\n1=a\r\n[HCP]\r\n3=Nurse\r\n[MissedRubWash]\r\nShowWash=0\r\n"
                   u"ShowMissed=0\r\nLabelRub=Alcohol rub\r\n"_s);
    QVERIFY(f.Window.rubVisible());
    QVERIFY(!f.Window.washVisible());
    QVERIFY(!f.Window.missedVisible());
    QCOMPARE(f.Window.rubCaption(), u"Alcohol rub"_s);
    // With no wash label in this configuration, the caption is "Wash".
    QCOMPARE(f.Window.washCaption(), u"Wash"_s);
}

void TestSingleObservation::closeSessionSavesAndCompletes()
{
    PhoneFixture f;
    f.AddPassedObservation();
    f.AddPassedObservation();
    const QString base = DataFolder() + u'/' + f.Audit->StoredSessionName();
    // A stale autosave written by hand; closing the session must remove it.
    QVERIFY(TestSupport::WriteFile(base + u".nuboautosave"_s, "partial"));
    QSignalSpy completed(&f.Window, &Screen::fOnCompletedAudit);
    QSignalSpy finished(&f.Window, &Screen::finished);
    QSignalSpy enabled(&f.Window, &Screen::sessionListEnabledChanged);

    // The completion signal fires once and carries the window itself; the modal result is mrOk.
    f.Window.CloseSessionClick();
    QCOMPARE(completed.count(), 1);
    QCOMPARE(completed.first().first().value<Screen *>(), &f.Window);
    QCOMPARE(f.Window.ModalResult(), int(mrOk));
    // The window stays with the session's result until Done.
    QVERIFY(f.Window.result()->shown());
    // finished waits for Done on the result, not for the close itself.
    QCOMPARE(f.Window.result()->overall(), u"2 of 2, 100 % (34-100 %)"_s);
    QCOMPARE(finished.count(), 0);
    f.Window.result()->doneButtonClick();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toInt(), int(mrOk));
    // The session list is disabled and enabled again around the close, and ends enabled.
    QCOMPARE(enabled.count(), 2);
    QVERIFY(f.Window.sessionListEnabled());
    QVERIFY(QFile::exists(base + u".nubo"_s));
    // The session file is written, the autosave removed, and one audit waits to be synced.
    QVERIFY(!QFile::exists(base + u".nuboautosave"_s));
    QCOMPARE(f.Audit->AuditsToSync(), 1);

    TAuditObj loaded;
    // The written file reloads as a single-observation session with both observations; slot 2
    // holds letter 'A' (65).
    const TComplianceObj compliance = loaded.LoadFromStream(base + u".nubo"_s);
    QVERIFY(compliance.Loaded);
    QCOMPARE(compliance.total.total, 2);
    QVERIFY(loaded.SingleObservationMode());
    QCOMPARE(loaded.Record(1, 2).HCPLetter, 65);

    // The session is closed: a second tap saves nothing and raises nothing.
    QVERIFY(!f.Window.canAddObservation());
    // Closing again emits nothing: both counts stay at 1.
    f.Window.CloseSessionClick();
    f.Window.result()->doneButtonClick();
    QCOMPARE(completed.count(), 1);
    QCOMPARE(finished.count(), 1);
}

void TestSingleObservation::everyObservationIsAutosaved()
{
    PhoneFixture f;
    // The autosave's path is built from the stored session name.
    const QString autosave = DataFilePath(f.Audit->StoredSessionName() + u".nuboautosave"_s);
    f.StartObservation();
    f.Window.ToggleMomentCheckAccessory(1);
    // What is being ticked is not yet in the session.
    QCoreApplication::processEvents();
    // With the interval at 0, processEvents would already have written an autosave if ticking a
    // moment triggered one.
    QVERIFY(!QFile::exists(autosave));
    f.Window.rublistitemClick();
    f.Window.savebuttonClick();
    // Saving the observation triggers the autosave, which is written at the next turn of the event
    // loop, hence QTRY.
    QTRY_VERIFY(QFile::exists(autosave));
    TAuditObj saved;
    QVERIFY(saved.LoadFromStream(autosave).Loaded);
    QVERIFY(saved.SingleObservationMode());
    QCOMPARE(saved.CompletedObservations(), 1);
    QVERIFY(saved.Record(1, 1).RUB);
}

// A session recovered from its autosave: the next observation follows the last one kept.
void TestSingleObservation::recoveredSessionGoesOnAfterItsObservations()
{
    PhoneFixture f;
    f.AddPassedObservation();
    f.AddPassedObservation();
    f.AddPassedObservation();
    // A second window on the same audit object picks up the three observations already stored.
    Screen resumed;
    resumed.Init(f.Audit.get());
    resumed.FormShow();
    QCOMPARE(resumed.auditcount(), 3);
    QCOMPARE(resumed.completedText(), u"3"_s);
    // The new observation, moment 4 for letter 'B', goes to slot 4; slot 1 keeps its BEFPAT.
    resumed.AddObservationClick();
    resumed.HCPSelected(0);
    resumed.HCPNumberSelected(1);
    resumed.ToggleMomentCheckAccessory(4);
    resumed.savebuttonClick();
    QCOMPARE(f.Audit->CompletedObservations(), 4);
    QVERIFY(f.Audit->Record(1, 4).AFTPAT);
    QVERIFY(f.Audit->Record(1, 1).BEFPAT);
}

void TestSingleObservation::closeSessionThatCannotSave_data()
{
    // A true value limits file size; false places a directory where the session file would be
    // written.
    QTest::addColumn<bool>("diskFull"); // else a folder takes the session file's place
    QTest::newRow("session file cannot be written") << false;
    QTest::newRow("index entry cannot be written") << true;
}

// A session that cannot be written, or not listed, stays open with its observations and says so;
// its autosave keeps them.
void TestSingleObservation::closeSessionThatCannotSave()
{
    QFETCH(bool, diskFull);
    PhoneFixture f;
    f.AddPassedObservation();
    const QString base = DataFolder() + u'/' + f.Audit->StoredSessionName();
    const QByteArray configuration = TestSupport::ReadFile(ConfigurationFilePath());
    // The child folder makes the path a non-empty directory, so no session file can be written
    // there.
    if (!diskFull)
        QVERIFY(QDir().mkpath(base + u".nubo/blocked"_s));
    QSignalSpy completed(&f.Window, &Screen::fOnCompletedAudit);
    QSignalSpy finished(&f.Window, &Screen::finished);
    {
        // The limit equals the configuration file's current size and applies only inside this
        // block, so later writes are not limited.
        TestSupport::FileSizeLimit limit(diskFull ? static_cast<rlim_t>(configuration.size())
                                                  : RLIM_INFINITY);
        f.Window.CloseSessionClick();
    }
    // The failed close emits nothing and leaves mrNone; the session list stays usable and the
    // message says the session could not be saved.
    QCOMPARE(completed.count(), 0);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(f.Window.ModalResult(), int(mrNone));
    QVERIFY(f.Window.sessionListEnabled());
    QVERIFY(f.Window.sessionMessage().contains(u"could not be saved"_s));
    QCOMPARE(f.Audit->CompletedObservations(), 1);
    // No session file exists, nothing is queued to sync, and the autosave still holds the
    // observation.
    QVERIFY(!QFileInfo(base + u".nubo"_s).isFile());
    QCOMPARE(f.Audit->AuditsToSync(), 0);
    TAuditObj autosave;
    QVERIFY(autosave.LoadFromStream(base + u".nuboautosave"_s).Loaded);
    QCOMPARE(autosave.CompletedObservations(), 1);

    // Removes the directory; in the other row the path does not exist, and removeRecursively
    // returns true for a missing directory.
    QVERIFY(QDir(base + u".nubo"_s).removeRecursively());
    // Retried with nothing blocking, the close completes, clears the message, queues the session
    // and removes the autosave.
    f.Window.CloseSessionClick();
    QCOMPARE(completed.count(), 1);
    QVERIFY(f.Window.sessionMessage().isEmpty());
    QCOMPARE(f.Audit->AuditsToSync(), 1);
    QVERIFY(!QFile::exists(base + u".nuboautosave"_s));
}

// Closing the window by other means is refused while observations would be lost.
void TestSingleObservation::closeQuery()
{
    {
        PhoneFixture f;
        QSignalSpy finished(&f.Window, &Screen::finished);
        // With no observations the close is allowed, and finished fires at once with mrCancel.
        QVERIFY(f.Window.FormCloseQuery());
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), int(mrCancel));
    }
    PhoneFixture f;
    f.AddPassedObservation();
    QSignalSpy refused(&f.Window, &Screen::closeRefused);
    QSignalSpy finished(&f.Window, &Screen::finished);
    // With an unsaved observation the close is refused and closeRefused is emitted, without
    // finished.
    QVERIFY(!f.Window.FormCloseQuery());
    QCOMPARE(refused.count(), 1);
    QCOMPARE(finished.count(), 0);
    f.Window.CloseSessionClick();
    // Closed while the result shows: the window ends once the close has run, as Done ends it.
    QVERIFY(f.Window.FormCloseQuery());
    // finished has not fired when FormCloseQuery returns; it arrives later from the event loop,
    // hence QTRY.
    QCOMPARE(finished.count(), 0);
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toInt(), int(mrOk));
}

// Builds a main() on QCoreApplication, with no GUI application.
QTEST_GUILESS_MAIN(TestSingleObservation)
#include "tst_singleobservation.moc"
