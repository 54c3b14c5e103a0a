/*
 * Tests TAuditObj's observation session. The tests cover each setter's register entries and record
 * changes, time stamps, slots outside the session, and the tablet group rule for provider types.
 * They also cover the wash, moment and note queries, counting, phone observations added by number,
 * and session names. Most tests use AuditFixture, whose clock the test moves forward before an
 * action, so entry times and LastModified can be compared exactly. Register entries are compared
 * as "action|item|page|setting" lines built by RegisterLines. Single-index setters and queries act
 * on the active page, which starts at 1.
 */
#include "AuditFixture.h"
#include "Constants.h"

#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

using Operation = std::function<void(TAuditObj &)>;
// Registers the lambda type and the record type so they can serve as columns in the data tables.
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(TAuditRecord)

namespace {
// Auditors 12, 7 and 12345 get indexes 0, 1 and 2, which the session-name rows select by index.
const QString Configuration = u"[Auditors]\r\n12=jdoe\r\n7=asmith\r\n12345=long\r\n"
                              u"[HCP]\r\n1=1\r\n2=2\r\n3=3\r\n"_s;

// Builds a record whose only set fields are the five moment flags, moment 1 first.
TAuditRecord withMoments(bool m1, bool m2, bool m3, bool m4, bool m5)
{
    TAuditRecord rec;
    rec.BEFPAT = m1;
    rec.BEFASP = m2;
    rec.AFTBFL = m3;
    rec.AFTPAT = m4;
    rec.AFTTPS = m5;
    return rec;
}
} // namespace

class TestAuditSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void setters_data();
    void setters();
    void lettersNotesAndScratchPadsDoNotStamp();
    void settersOutsideTheSessionChangeNothing();
    void groupRule_data();
    void groupRule();
    void washState_data();
    void washState();
    void momentQueries();
    void noteState_data();
    void noteState();
    void completedObservationsAndDataOnPage();
    void addSingleObservation_data();
    void addSingleObservation();
    void sessionName_data();
    void sessionName();
    void storedSessionName();
    void uniqueSessionName_data();
    void uniqueSessionName();
    void commentIsLogged();
    void scriptedTabletSession();
};

// Each operation runs on item 3 of page 2; the record starts empty.
void TestAuditSession::setters_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<TAuditRecord>("expected");
    QTest::addColumn<bool>("stamps");

    TAuditRecord rec;
    rec.HCP = 4;
    // Setting a provider type logs action 2 with item 3, page 2 and the type as the setting.
    QTest::newRow("provider type") << Operation([](TAuditObj &a) { a.SetHCP(3, 4); })
                                   << QStringList{u"2|3|2|4"_s} << rec << true;
    rec = {};
    rec.HCPLetter = 65;
    // The letter logs action 3 with the character code, and it does not stamp LastModified.
    QTest::newRow("letter") << Operation([](TAuditObj &a) { a.SetHCPLetter(3, 65); })
                            << QStringList{u"3|3|2|65"_s} << rec << false;

    const TAuditRecord moments[] = {withMoments(true, false, false, false, false),
                                    withMoments(false, true, false, false, false),
                                    withMoments(false, false, true, false, false),
                                    withMoments(false, false, false, true, false),
                                    withMoments(false, false, false, false, true)};
    // Moment n logs action aaBEFPAT + n - 1 with setting 1. The moment-cleared row shows moment 4
    // as action 7, so moment 1 is action 4.
    for (int moment = 1; moment <= 5; ++moment)
        QTest::addRow("moment %d", moment)
            << Operation([moment](TAuditObj &a) { a.SetMomentState(3, moment, true); })
            << QStringList{QString::number(aaBEFPAT + moment - 1) + u"|3|2|1"_s}
            << moments[moment - 1] << true;
    // Clearing a moment logs a second entry with 0. The record ends empty but still carries the
    // stamp.
    QTest::newRow("moment cleared") << Operation([](TAuditObj &a) {
        a.SetMomentState(3, 4, true);
        a.SetMomentState(3, 4, false);
    }) << QStringList{u"7|3|2|1"_s, u"7|3|2|0"_s}
                                    << TAuditRecord{} << true;
    // Moments outside 1 to 5 log nothing and set no flag, yet still stamp the record.
    QTest::newRow("moment 0 stamps only")
        << Operation([](TAuditObj &a) { a.SetMomentState(3, 0, true); }) << QStringList{}
        << TAuditRecord{} << true;
    QTest::newRow("moment 6 stamps only")
        << Operation([](TAuditObj &a) { a.SetMomentState(3, 6, true); }) << QStringList{}
        << TAuditRecord{} << true;

    rec = {};
    rec.RUB = true;
    QTest::newRow("rub") << Operation([](TAuditObj &a) { a.SetWashState(3, wtRub, true); })
                         << QStringList{u"12|3|2|1"_s} << rec << true;
    rec = {};
    rec.WASH = true;
    QTest::newRow("wash") << Operation([](TAuditObj &a) { a.SetWashState(3, wtWash, true); })
                          << QStringList{u"13|3|2|1"_s} << rec << true;
    // Missed clears wash before rub, logging actions 13 and then 12 with setting 0.
    QTest::newRow("missed clears rub and wash, wash first") << Operation([](TAuditObj &a) {
        a.SetWashState(3, wtRub, true);
        a.SetWashState(3, wtWash, true);
        a.SetWashState(3, wtMissed, true);
    }) << QStringList{u"12|3|2|1"_s, u"13|3|2|1"_s, u"13|3|2|0"_s, u"12|3|2|0"_s}
                                                            << TAuditRecord{} << true;
    // Missed acts on a false state too. It logs that wash was cleared even though wash was never
    // set.
    QTest::newRow("missed ignores its state") << Operation([](TAuditObj &a) {
        a.SetWashState(3, wtRub, true);
        a.SetWashState(3, wtMissed, false);
    }) << QStringList{u"12|3|2|1"_s, u"13|3|2|0"_s, u"12|3|2|0"_s}
                                              << TAuditRecord{} << true;

    rec = {};
    rec.GLOVES = true;
    QTest::newRow("gloves") << Operation([](TAuditObj &a) { a.SetGloveState(3, true); })
                            << QStringList{u"15|3|2|1"_s} << rec << true;
    rec = {};
    rec.BRACELETS = true;
    QTest::newRow("bracelets") << Operation([](TAuditObj &a) { a.SetBraceletState(3, true); })
                               << QStringList{u"17|3|2|1"_s} << rec << true;
    rec = {};
    rec.RINGS = true;
    QTest::newRow("rings") << Operation([](TAuditObj &a) { a.SetRingState(3, true); })
                           << QStringList{u"14|3|2|1"_s} << rec << true;
    rec = {};
    rec.NAILS = true;
    QTest::newRow("nails") << Operation([](TAuditObj &a) { a.SetNailsState(3, true); })
                           << QStringList{u"16|3|2|1"_s} << rec << true;

    rec = {};
    rec.Notes = u"Gloves kept on\r\nReminded"_s;
    QTest::newRow("note") << Operation([](TAuditObj &a) {
        a.SetNote(3, u"Gloves kept on\r\nReminded"_s);
    }) << QStringList{u"18|3|2|Gloves kept on\r\nReminded"_s}
                          << rec << false;
    rec = {};
    rec.ScratchPad = u"bed 4"_s;
    QTest::newRow("scratch pad") << Operation(
                                        [](TAuditObj &a) { a.SetScratchPadNote(3, u"bed 4"_s); })
                                 << QStringList{u"20|3|2|bed 4"_s} << rec << false;

    // ResetObservation logs action 0 with setting 0 and leaves an empty, stamped record.
    QTest::newRow("reset observation") << Operation([](TAuditObj &a) {
        a.SetHCP(3, 2);
        a.SetMomentState(3, 1, true);
        a.SetWashState(3, wtRub, true);
        a.SetNote(3, u"n"_s);
        a.ResetObservation(3);
    }) << QStringList{u"2|3|2|2"_s, u"4|3|2|1"_s, u"12|3|2|1"_s, u"18|3|2|n"_s, u"0|3|2|0"_s}
                                       << TAuditRecord{} << true;
}

void TestAuditSession::setters()
{
    QFETCH(Operation, operation);
    QFETCH(QStringList, log);
    QFETCH(TAuditRecord, expected);
    QFETCH(bool, stamps);

    AuditFixture f;
    f.Audit->setActivePage(2);
    // The clock moves 1500 ms first, so a stamp can be told apart from the start time.
    const TDateTime now = f.Advance(1500);
    operation(*f.Audit);

    QCOMPARE(RegisterLines(*f.Audit), log);
    for (const TAuditTransactionObj &entry : f.Audit->Transactions())
        QCOMPARE(entry.Time, now);
    // The stamp is the operation's time for the rows that stamp, and stays 0 for the others.
    expected.LastModified = stamps ? now : 0;
    QCOMPARE(f.Audit->Record(2, 3), expected);
    // Nothing else changed: the same item on another page and the neighbours stay empty.
    QCOMPARE(f.Audit->Record(1, 3), TAuditRecord{});
    QCOMPARE(f.Audit->Record(2, 2), TAuditRecord{});
    QCOMPARE(f.Audit->Record(2, 4), TAuditRecord{});
}

void TestAuditSession::lettersNotesAndScratchPadsDoNotStamp()
{
    AuditFixture f;
    // Only SetHCP stamps the record here. The letter, note and scratch pad set a minute later
    // leave the first stamp, and a new SetHCP stamps again.
    const TDateTime first = f.Advance(1000);
    f.Audit->SetHCP(1, 2);
    QCOMPARE(f.Audit->Record(1, 1).LastModified, first);

    f.Advance(60000);
    f.Audit->SetHCPLetter(1, 66);
    f.Audit->SetNote(1, u"note"_s);
    f.Audit->SetScratchPadNote(1, u"pad"_s);
    QCOMPARE(f.Audit->Record(1, 1).LastModified, first);
    QCOMPARE(f.Audit->GetHCPLetter(1), 66);
    QCOMPARE(f.Audit->GetNotes(1), u"note"_s);
    QCOMPARE(f.Audit->GetScratchPadNote(1, 1), u"pad"_s);

    const TDateTime later = f.Advance(1000);
    f.Audit->SetHCP(1, 3);
    QCOMPARE(f.Audit->Record(1, 1).LastModified, later);
}

// Windows pass only existing slots; anything else must neither crash nor touch the session.
void TestAuditSession::settersOutsideTheSessionChangeNothing()
{
    AuditFixture f;
    // Items 0 and 17 lie outside 1 to 16, and item -1 is negative.
    f.Audit->SetHCP(0, 1);
    f.Audit->SetHCP(17, 1);
    f.Audit->SetMomentState(-1, 1, true);
    f.Audit->SetWashState(17, wtMissed, true);
    // With page 11 active, item 1 is outside the session as well, so the setters that follow must
    // also change nothing.
    f.Audit->setActivePage(11);
    f.Audit->SetHCP(1, 1);
    f.Audit->SetNote(1, u"lost"_s);
    f.Audit->ResetObservation(1);
    QVERIFY(f.Audit->Transactions().empty());
    QCOMPARE(f.Audit->GetHCP(1), 0);
    QCOMPARE(f.Audit->GetNotes(1), QString());
    QCOMPARE(f.Audit->Record(0, 0), TAuditRecord{});
    QCOMPARE(f.Audit->CompletedObservations(), 0);
    // Every slot of every page must remain empty.
    for (qint32 page = 1; page <= AuditPages; ++page)
        for (qint32 item = 1; item <= ItemsPerPage; ++item)
            QCOMPARE(f.Audit->Record(page, item), TAuditRecord{});
}

void TestAuditSession::groupRule_data()
{
    QTest::addColumn<bool>("phone");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("expected");

    // Page 1 holds type 3 on item 5 (a group head) and type 9 on item 7.
    QTest::newRow("tablet: item 7 answers from item 5") << false << 1 << 7 << 3;
    // On a tablet, items 5 to 8 form one group. Each of them reports the type set on item 5, even
    // item 7, whose own type is 9, while items 4 and 9 fall outside that group.
    QTest::newRow("tablet: group head") << false << 1 << 5 << 3;
    QTest::newRow("tablet: last of the group") << false << 1 << 8 << 3;
    QTest::newRow("tablet: previous group is empty") << false << 1 << 4 << 0;
    QTest::newRow("tablet: next group is empty") << false << 1 << 9 << 0;
    QTest::newRow("tablet: other page") << false << 2 << 7 << 0;
    // In phone mode each item reports only its own type.
    QTest::newRow("phone: item 7's own") << true << 1 << 7 << 9;
    QTest::newRow("phone: item 8's own") << true << 1 << 8 << 0;
    QTest::newRow("phone: item 5's own") << true << 1 << 5 << 3;
    QTest::newRow("tablet: item 17 does not exist") << false << 1 << 17 << 0;
    QTest::newRow("tablet: page 11 does not exist") << false << 11 << 7 << 0;
    QTest::newRow("tablet: page 0 does not exist") << false << 0 << 5 << 0;
}

void TestAuditSession::groupRule()
{
    QFETCH(bool, phone);
    QFETCH(int, page);
    QFETCH(int, item);
    QFETCH(int, expected);

    AuditFixture f;
    // These calls act on page 1, the active page.
    f.Audit->SetHCP(5, 3);
    f.Audit->SetHCP(7, 9);
    f.Audit->SetHCPLetter(5, 65);
    f.Audit->setSingleObservationMode(phone);
    QCOMPARE(f.Audit->GetHCPType(page, item), expected);
    // The letter has no group rule: it is always the item's own.
    QCOMPARE(f.Audit->GetHCPLetter(page, item), page == 1 && item == 5 ? 65 : 0);
}

void TestAuditSession::washState_data()
{
    QTest::addColumn<bool>("rub");
    QTest::addColumn<bool>("wash");
    QTest::addColumn<bool>("missed");
    QTest::addColumn<bool>("rubbed");
    QTest::addColumn<bool>("washed");

    QTest::newRow("neither") << false << false << true << false << false;
    QTest::newRow("rub") << true << false << false << true << false;
    QTest::newRow("wash") << false << true << false << false << true;
    // With both rub and wash set, none of the three states reads true, and IsMissed is false.
    QTest::newRow("rub and wash: none of the three") << true << true << false << false << false;
}

void TestAuditSession::washState()
{
    QFETCH(bool, rub);
    QFETCH(bool, wash);
    QFETCH(bool, missed);
    QFETCH(bool, rubbed);
    QFETCH(bool, washed);

    AuditFixture f;
    f.Audit->SetWashState(2, wtRub, rub);
    f.Audit->SetWashState(2, wtWash, wash);
    QCOMPARE(f.Audit->GetWashState(2, wtMissed), missed);
    QCOMPARE(f.Audit->GetWashState(2, wtRub), rubbed);
    QCOMPARE(f.Audit->GetWashState(2, wtWash), washed);
    QCOMPARE(f.Audit->IsMissed(2), !rub && !wash);
}

void TestAuditSession::momentQueries()
{
    AuditFixture f;
    QVERIFY(!f.Audit->MomentSelected(1));
    // A timer moment is judged from the moments set. Moment 2 alone does not count, while moments
    // 4 and 1 each do.
    QVERIFY(!f.Audit->IsTimerMomentSelected(1));

    f.Audit->SetMomentState(1, 2, true);
    QVERIFY(f.Audit->MomentSelected(1));
    QVERIFY(f.Audit->GetMomentState(1, 2));
    QVERIFY(!f.Audit->GetMomentState(1, 1));
    QVERIFY(!f.Audit->IsTimerMomentSelected(1));
    // Moment indexes 0 and 6 read as false.
    QVERIFY(!f.Audit->GetMomentState(1, 0));
    QVERIFY(!f.Audit->GetMomentState(1, 6));

    f.Audit->SetMomentState(2, 4, true);
    QVERIFY(f.Audit->IsTimerMomentSelected(2));
    f.Audit->SetMomentState(3, 1, true);
    QVERIFY(f.Audit->IsTimerMomentSelected(3));

    QVERIFY(!f.Audit->AnyAttributeSelected(1));
    f.Audit->SetBraceletState(1, true);
    QVERIFY(f.Audit->AnyAttributeSelected(1));
    QVERIFY(f.Audit->BraceletSelected(1));
    QVERIFY(!f.Audit->GloveSelected(1) && !f.Audit->RingSelected(1) && !f.Audit->NailSelected(1));
    // A single attribute is enough for GetCommitState, with no provider or moment set.
    QVERIFY(f.Audit->GetCommitState(1));

    // Single-index queries read the active page.
    f.Audit->setActivePage(2);
    QVERIFY(!f.Audit->MomentSelected(1));
    QVERIFY(!f.Audit->BraceletSelected(1));
}

void TestAuditSession::noteState_data()
{
    QTest::addColumn<int>("hcp");
    QTest::addColumn<QString>("note");
    QTest::addColumn<int>("state");

    // With no provider the note state is disabled, whatever the note. HasNotes depends only on
    // whether the text is empty.
    QTest::newRow("no provider, no note") << 0 << QString() << int(nsDisabled);
    QTest::newRow("no provider, a note") << 0 << u"note"_s << int(nsDisabled);
    QTest::newRow("provider, no note") << 2 << QString() << int(nsNone);
    QTest::newRow("provider, a note") << 2 << u"note"_s << int(nsAssigned);
}

void TestAuditSession::noteState()
{
    QFETCH(int, hcp);
    QFETCH(QString, note);
    QFETCH(int, state);

    AuditFixture f;
    f.Audit->SetHCP(6, hcp);
    f.Audit->SetNote(6, note);
    QCOMPARE(int(f.Audit->GetNoteState(6)), state);
    QCOMPARE(f.Audit->HasNotes(6), !note.isEmpty());
}

void TestAuditSession::completedObservationsAndDataOnPage()
{
    AuditFixture f;
    QCOMPARE(f.Audit->CompletedObservations(), 0);

    f.Audit->SetMomentState(1, 1, true);   // missed: a moment, neither rub nor wash
    f.Audit->SetWashState(2, wtRub, true); // rub without a moment is no observation
    // A provider alone is no observation either. The count of 3 comes from item 1 on page 1, item
    // 16 on page 3 and item 1 on page 10.
    f.Audit->SetHCP(3, 2);
    f.Audit->setActivePage(3);
    f.Audit->SetMomentState(16, 5, true);
    f.Audit->SetWashState(16, wtWash, true);
    f.Audit->setActivePage(10);
    f.Audit->SetMomentState(1, 3, true);
    f.Audit->SetMomentState(1, 4, true);

    QCOMPARE(f.Audit->CompletedObservations(), 3);
    QVERIFY(f.Audit->DataOnPage(1));
    QVERIFY(!f.Audit->DataOnPage(2));
    QVERIFY(f.Audit->DataOnPage(3));
    QVERIFY(f.Audit->DataOnPage(10));
    QVERIFY(!f.Audit->DataOnPage(0));
    QVERIFY(!f.Audit->DataOnPage(11));

    // ClearAll(true) empties both the records and the register.
    f.Audit->ClearAll(true);
    QCOMPARE(f.Audit->CompletedObservations(), 0);
    QVERIFY(f.Audit->Transactions().empty());
}

void TestAuditSession::addSingleObservation_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("item");

    // Counts are 1-based with 16 items per page, so count n goes to page (n - 1) / 16 + 1 and item
    // (n - 1) % 16 + 1. Example: 17 gives page 2, item 1, and 160 gives page 10, item 16. Count
    // 161 and counts below 1 are refused.
    QTest::newRow("first") << 1 << 1 << 1;
    QTest::newRow("16") << 16 << 1 << 16;
    QTest::newRow("17 opens page 2") << 17 << 2 << 1;
    QTest::newRow("33") << 33 << 3 << 1;
    QTest::newRow("160, the last") << 160 << 10 << 16;
    QTest::newRow("161: the session is full") << 161 << 0 << 0;
    QTest::newRow("0") << 0 << 0 << 0;
    QTest::newRow("-1") << -1 << 0 << 0;
}

void TestAuditSession::addSingleObservation()
{
    QFETCH(int, count);
    QFETCH(int, page);
    QFETCH(int, item);

    AuditFixture f;
    f.Audit->setSingleObservationMode(true);
    TAuditRecord rec = withMoments(true, false, false, true, false);
    rec.HCP = 2;
    rec.HCPLetter = 67;
    rec.RUB = true;
    rec.TimerStart = 45356.5;
    rec.TimerEnd = 45356.5002;
    rec.Notes = u"from the phone"_s;
    rec.LastModified = 45356.25;
    // The clock moves so that a stamp would differ from the record's own LastModified, which the
    // copy must keep.
    f.Advance(5000);

    const bool added = f.Audit->AddSingleObservation(rec, count);
    QCOMPARE(added, page != 0);
    // Adding an observation this way writes nothing to the register.
    QVERIFY(f.Audit->Transactions().empty());
    QCOMPARE(f.Audit->CompletedObservations(), added ? 1 : 0);
    if (added) {
        QCOMPARE(f.Audit->Record(page, item), rec); // copied unchanged, not stamped
        QCOMPARE(f.Audit->GetHCPType(page, item), 2);
    }
}

void TestAuditSession::sessionName_data()
{
    QTest::addColumn<int>("auditor");
    QTest::addColumn<double>("date");
    QTest::addColumn<double>("time");
    QTest::addColumn<QString>("expected");

    const double march5 = DateTimeToFloat(QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    // 14:07:09 is 50829 seconds, taken as a fraction of a day.
    const double at140709 = (14 * 3600 + 7 * 60 + 9) / SecondsPerDay;
    // The name is H, the auditor's ID padded to four digits, the year's last two digits, a month
    // letter (A for January, C for March, L for December), the day, hhmmss and the instance.
    // Example: auditor 12 on 2024-03-05 at 14:07:09 gives H0012-24C05140709-0.
    QTest::newRow("auditor 12") << 0 << march5 << at140709 << u"H0012-24C05140709-0"_s;
    QTest::newRow("auditor 7") << 1 << march5 << at140709 << u"H0007-24C05140709-0"_s;
    QTest::newRow("five-digit ID is not cut")
        << 2 << march5 << at140709 << u"H12345-24C05140709-0"_s;
    // An index of -1 or past the end of the list gives ID 0000.
    QTest::newRow("no auditor") << -1 << march5 << at140709 << u"H0000-24C05140709-0"_s;
    QTest::newRow("index past the list") << 9 << march5 << at140709 << u"H0000-24C05140709-0"_s;
    QTest::newRow("December, early morning")
        << 0 << DateTimeToFloat(QDateTime(QDate(2009, 12, 31), QTime(0, 0)))
        << (3 * 3600 + 4) / SecondsPerDay << u"H0012-09L31030004-0"_s;
    QTest::newRow("January") << 0 << DateTimeToFloat(QDateTime(QDate(2030, 1, 9), QTime(0, 0)))
                             << at140709 << u"H0012-30A09140709-0"_s;
    // The time part of a full date-time counts; its milliseconds do not round up the seconds.
    QTest::newRow("time of a date-time")
        << 0 << march5 << DateTimeToFloat(QDateTime(QDate(2020, 6, 1), QTime(23, 59, 58, 999)))
        << u"H0012-24C05235958-0"_s;
    // Only the day of the date counts and only the time of day of the time; the other parts are
    // ignored.
    QTest::newRow("date with a time of day")
        << 0 << DateTimeToFloat(QDateTime(QDate(2024, 3, 5), QTime(23, 0))) << at140709
        << u"H0012-24C05140709-0"_s;
    // A date or time that is not a number, lies out of range or is infinite gives the default
    // name.
    QTest::newRow("date not a number")
        << 0 << std::numeric_limits<double>::quiet_NaN() << at140709 << u"Default Session Name"_s;
    QTest::newRow("date out of range") << 0 << 1e12 << at140709 << u"Default Session Name"_s;
    QTest::newRow("time infinite")
        << 0 << march5 << std::numeric_limits<double>::infinity() << u"Default Session Name"_s;
}

void TestAuditSession::sessionName()
{
    QFETCH(int, auditor);
    QFETCH(double, date);
    QFETCH(double, time);
    QFETCH(QString, expected);

    AuditFixture f(Configuration);
    f.Audit->setAuditor(auditor);
    f.Audit->setDate(date);
    f.Audit->setTime(time);
    QCOMPARE(f.Audit->SessionName(), expected);
}

void TestAuditSession::storedSessionName()
{
    AuditFixture f(Configuration);
    f.Audit->setAuditor(0);
    f.Audit->setDate(DateTimeToFloat(QDateTime(QDate(2024, 3, 5), QTime(0, 0))));
    f.Audit->setTime((14 * 3600 + 7 * 60 + 9) / SecondsPerDay);
    // Nothing is stored until setSessionName is called. An empty name then stores the computed
    // one, while a custom name is stored and SessionName keeps computing its own.
    QCOMPARE(f.Audit->StoredSessionName(), QString());

    f.Audit->setSessionName(QString());
    QCOMPARE(f.Audit->StoredSessionName(), u"H0012-24C05140709-0"_s);

    f.Audit->setSessionName(u"Ward 4 morning"_s);
    QCOMPARE(f.Audit->StoredSessionName(), u"Ward 4 morning"_s);
    QCOMPARE(f.Audit->SessionName(), u"H0012-24C05140709-0"_s);

    f.Audit->ClearAll(true);
    // ClearAll(true) clears the stored name as well.
    QCOMPARE(f.Audit->StoredSessionName(), QString());
}

void TestAuditSession::uniqueSessionName_data()
{
    QTest::addColumn<QStringList>("taken"); // entries as "index:<name>", files as file names
    QTest::addColumn<QString>("expected");
    const QString base = u"H0012-24C05140709-"_s;
    QTest::newRow("nothing there") << QStringList() << base + u'0';
    QTest::newRow("listed in the index") << QStringList{u"index:"_s + base + u'0'} << base + u'1';
    for (const QString &extension : {u".nubo"_s, u".nuboautosave"_s, u".corvenal"_s, u".bak"_s})
        QTest::addRow("a %s file", qPrintable(extension))
            << QStringList{base + u'0' + extension} << base + u'1';
    QTest::newRow("three taken") << QStringList{base + u"0.bak"_s, u"index:"_s + base + u'1',
                                                base + u"2.nuboautosave"_s}
                                 << base + u'3';
    QTest::newRow("a gap is used")
        << QStringList{base + u"0.nubo"_s, base + u"2.nubo"_s} << base + u'1';
    QTest::newRow("another auditor's session")
        << QStringList{u"H0013-24C05140709-0.nubo"_s} << base + u'0';
}

// No save replaces another audit's files: the name's instance number goes up while a session of
// that name exists in the index or in the data folder.
void TestAuditSession::uniqueSessionName()
{
    QFETCH(QStringList, taken);
    QFETCH(QString, expected);
    AuditFixture f(Configuration);
    for (const QString &name : taken) {
        // Entries prefixed with "index:" are written as audit headers under the name that follows
        // the six-character prefix; the others become files in the data folder.
        if (name.startsWith(u"index:"_s))
            f.Audit->WriteAuditHeader(name.mid(6), DataFilePath(name.mid(6) + u".nubo"_s));
        else
            QVERIFY(TestSupport::WriteFile(DataFilePath(name), "taken"));
    }
    f.Audit->setAuditor(0);
    f.Audit->setDate(DateTimeToFloat(QDateTime(QDate(2024, 3, 5), QTime(0, 0))));
    f.Audit->setTime((14 * 3600 + 7 * 60 + 9) / SecondsPerDay);
    // UniqueSessionName only computes a name. It leaves the instance at 0 and the stored name
    // empty.
    QCOMPARE(f.Audit->UniqueSessionName(), expected);
    QCOMPARE(f.Audit->Instance(), 0);
    QVERIFY(f.Audit->StoredSessionName().isEmpty());
    QCOMPARE(f.Audit->ShownSessionName(), u"H0012-24C05140709-0"_s);

    // NameSessionUniquely stores the name and takes the instance from its third dash-separated
    // part. Example: H0012-24C05140709-3 gives 3.
    f.Audit->NameSessionUniquely();
    QCOMPARE(f.Audit->StoredSessionName(), expected);
    QCOMPARE(f.Audit->SessionName(), expected);
    QCOMPARE(f.Audit->Instance(), expected.section(u'-', 2).toInt());
    QCOMPARE(f.Audit->ShownSessionName(), expected);
    // Saved, the name is taken for the next session started at the same second.
    QVERIFY(f.Audit->SaveAudit(u".nubo"_s));
    QVERIFY(f.Audit->UniqueSessionName() != expected);
}

void TestAuditSession::commentIsLogged()
{
    AuditFixture f;
    f.Audit->setActivePage(4);
    const TDateTime now = f.Advance(2000);
    f.Audit->setComment(u"Night shift, two agency nurses"_s);
    QCOMPARE(f.Audit->Comment(), u"Night shift, two agency nurses"_s);
    // A comment is logged as action 19 with item 0 and the active page, 4.
    QCOMPARE(RegisterLines(*f.Audit), QStringList{u"19|0|4|Night shift, two agency nurses"_s});
    QCOMPARE(f.Audit->Transactions().front().Time, now);
}

// A tablet audit as the window drives it: every tap lands in the register in order, with the page
// shown at that moment and the time of the tap.
void TestAuditSession::scriptedTabletSession()
{
    AuditFixture f(Configuration);
    TAuditObj &a = *f.Audit;
    a.setActivePage(3);

    struct Step
    {
        std::function<void()> tap;
        QStringList entries;
    };
    // Each step lists the register entries its tap must add, in order; the missed tap adds two.
    const std::vector<Step> script = {
        {[&] { a.SetHCP(5, 2); }, {u"2|5|3|2"_s}},
        {[&] { a.SetHCPLetter(5, 66); }, {u"3|5|3|66"_s}},
        {[&] { a.SetMomentState(5, 1, true); }, {u"4|5|3|1"_s}},
        {[&] { a.SetWashState(5, wtRub, true); }, {u"12|5|3|1"_s}},
        {[&] { a.SetMomentState(6, 4, true); }, {u"7|6|3|1"_s}},
        {[&] { a.SetWashState(6, wtWash, true); }, {u"13|6|3|1"_s}},
        {[&] { a.SetMomentState(7, 2, true); }, {u"5|7|3|1"_s}},
        {[&] { a.SetMomentState(7, 3, true); }, {u"6|7|3|1"_s}},
        {[&] { a.SetMomentState(7, 5, true); }, {u"8|7|3|1"_s}},
        {[&] { a.SetWashState(7, wtMissed, true); }, {u"13|7|3|0"_s, u"12|7|3|0"_s}},
        {[&] { a.SetGloveState(5, true); }, {u"15|5|3|1"_s}},
        {[&] { a.SetRingState(5, true); }, {u"14|5|3|1"_s}},
        {[&] { a.SetNailsState(6, true); }, {u"16|6|3|1"_s}},
        {[&] { a.SetBraceletState(6, true); }, {u"17|6|3|1"_s}},
        {[&] { a.SetGloveState(5, false); }, {u"15|5|3|0"_s}},
        {[&] { a.SetNote(6, u"Gown not removed"_s); }, {u"18|6|3|Gown not removed"_s}},
        {[&] { a.SetScratchPadNote(5, u"Bay B"_s); }, {u"20|5|3|Bay B"_s}},
        {[&] { a.SetMomentState(5, 1, false); }, {u"4|5|3|0"_s}},
        {[&] { a.setComment(u"Busy ward"_s); }, {u"19|0|3|Busy ward"_s}},
        {[&] {
             a.setActivePage(4);
             a.SetHCP(1, 1);
         },
         {u"2|1|4|1"_s}},
    };

    QStringList expected;
    std::vector<TDateTime> times;
    for (const Step &step : script) {
        const TDateTime now = f.Advance(1000);
        step.tap();
        expected += step.entries;
        // Each entry of a step gets that step's time, so both of the missed tap's entries share
        // one time.
        times.insert(times.end(), step.entries.size(), now);
    }
    const QStringList actual = RegisterLines(a);
    QCOMPARE(actual.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QCOMPARE(actual[i], expected[i]);
        QCOMPARE(a.Transactions()[i].Time, times[i]);
    }

    // The records the taps built.
    QCOMPARE(a.GetHCPType(3, 7), 2);
    QCOMPARE(a.GetHCPLetter(3, 5), 66);
    // Item 5's only moment was cleared later in the script.
    QVERIFY(!a.Record(3, 5).AnyMoment());
    QVERIFY(a.Record(3, 5).RUB && a.Record(3, 5).RINGS && !a.Record(3, 5).GLOVES);
    QVERIFY(a.Record(3, 6).AFTPAT && a.Record(3, 6).WASH && a.Record(3, 6).NAILS);
    QCOMPARE(a.GetNotes(3, 6), u"Gown not removed"_s);
    QCOMPARE(a.GetScratchPadNote(3, 5), u"Bay B"_s);
    QCOMPARE(a.Comment(), u"Busy ward"_s);
    // Items 6 and 7 on page 3 are counted, while item 5 lost its moment.
    QCOMPARE(a.CompletedObservations(), 2);
    // GetHCP reads page 4, the page active after the last step.
    QCOMPARE(a.GetHCP(1), 1);
}

QTEST_GUILESS_MAIN(TestAuditSession)
#include "tst_auditsession.moc"
