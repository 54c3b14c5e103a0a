// Custom audit definitions: the list of custom audits and the loading of one definition.
#include "ConfigFile.h"
#include "CustomAuditList.h"
#include "CustomAuditObj.h"
#include "TestSupport.h"

#include <QDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Text of the shared hospital.ini fixture. Most tests install it as the configuration before
// loading, and the audits, questions, groups and responses they expect come from it.
QString hospitalText()
{
    return TestSupport::DataFileText(u"hospital.ini"_s);
}

// Reduces GetGroupList to its Text fields so a test can compare the "ID=Name" lines as one string
// list. It starts from an empty list, so the result holds only the audit's own groups, and an
// empty result means the audit has no groups.
QStringList groupLines(const TCustomAuditObj &audit)
{
    QList<TGroupListLine> lines;
    audit.GetGroupList(lines);
    QStringList texts;
    for (const TGroupListLine &line : lines)
        texts << line.Text;
    return texts;
}

// Walks indexes 0 to Count()-1, the range for which GetResponse gives a response, so the texts
// come in the question's own response order.
QStringList responseTexts(const TQuestionObj &question)
{
    QStringList texts;
    for (qint32 i = 0; i < question.Count(); ++i)
        texts << question.GetResponse(i)->ResponseText();
    return texts;
}

// Same walk as responseTexts, collecting each response's order number instead of its text.
QList<int> responseOrders(const TQuestionObj &question)
{
    QList<int> orders;
    for (qint32 i = 0; i < question.Count(); ++i)
        orders << question.GetResponse(i)->ResponseOrder();
    return orders;
}

} // namespace

// Each private slot is one Qt Test case. A slot ending in _data supplies rows to the slot of the
// same name without the suffix, which then runs once per row.
class TestCustomAudit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listReadsCustomAudits();
    void listOfMissingFileIsEmpty();
    void listNumbersThatDoNotParseReadAsZero();
    void initialValues();
    void loadsQuestions_data();
    void loadsQuestions();
    void responsesOfAQuestion();
    void groupsInOrderOfFirstUseAndShared();
    void groupListSortsAsText();
    void indexesOutOfRangeGiveNothing();
    void sameIdDoesNothingOtherIdReplaces();
    void unknownAuditHasNoQuestions();
    void sectionsNamedByIds();
    void missingSectionsGiveDefaults();
    void questionIdNotANumberStopsTheLoad_data();
    void questionIdNotANumberStopsTheLoad();
    void unreadableConfigurationIsReported();
};

void TestCustomAudit::listReadsCustomAudits()
{
    TestSupport::TempHome home;
    QVERIFY(TestSupport::InstallConfiguration(hospitalText()));

    const TCustomAuditListObj list(ConfigFile::Path());
    QCOMPARE(list.Configurationfile(), ConfigFile::Path());
    QCOMPARE(list.ErrorString(), QString());
    // The list starts with a stale entry. After the call only the two "number=name" lines remain,
    // so GetCustomAuditList replaces what the list held rather than adding to it.
    QStringList lines{u"left over"_s};
    list.GetCustomAuditList(lines);
    QCOMPARE(lines,
             (QStringList{u"1=Environmental Cleanliness"_s, u"2=Central Line Insertion Bundle"_s}));
    QCOMPARE(list.Count(), 2);
    // Indexes are 0-based over the two entries: index 1 is the second audit, number 2. Index 2 is
    // past the end and gives number 0, and index -1 gives an empty name.
    QCOMPARE(list.CustomAuditNumber(1), 2);
    QCOMPARE(list.CustomAuditName(1), u"Central Line Insertion Bundle"_s);
    QCOMPARE(list.CustomAuditNumber(2), 0);
    QCOMPARE(list.CustomAuditName(-1), QString());
}

void TestCustomAudit::listOfMissingFileIsEmpty()
{
    TestSupport::TempHome home;
    const TCustomAuditListObj list(ConfigFile::Path());
    QStringList lines{u"left over"_s};
    list.GetCustomAuditList(lines);
    QVERIFY(lines.isEmpty());
    QCOMPARE(list.Count(), 0);
    QCOMPARE(list.ErrorString(), QString());
}

void TestCustomAudit::listNumbersThatDoNotParseReadAsZero()
{
    TestSupport::TempHome home;
    // The key "first" is not a number, so that audit's number reads as 0. Its name keeps
    // everything after the first "=", so the later " = " stays part of "Kitchen = Pantry".
    QVERIFY(TestSupport::InstallConfiguration(
        u"[custom audits]\r\nfirst=Kitchen = Pantry\r\n12=Wards\r\n"_s));
    const TCustomAuditListObj list(ConfigFile::Path());
    QCOMPARE(list.Count(), 2);
    QCOMPARE(list.CustomAuditNumber(0), 0);
    QCOMPARE(list.CustomAuditName(0), u"Kitchen = Pantry"_s);
    QCOMPARE(list.CustomAuditNumber(1), 12);
}

void TestCustomAudit::initialValues()
{
    // With the clock fixed, Date, StartTime and Time of a new audit all equal Now(). Auditor,
    // Facility, Area and the audit ID start at -1, there are no questions, so GetQuestion(0) is
    // null, and there are no groups.
    const TestSupport::FixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    const TCustomAuditObj audit;
    QCOMPARE(audit.Date(), Now());
    QCOMPARE(audit.StartTime(), Now());
    QCOMPARE(audit.Time(), Now());
    QCOMPARE(audit.Auditor(), -1);
    QCOMPARE(audit.Facility(), -1);
    QCOMPARE(audit.Area(), -1);
    QCOMPARE(audit.CustomAuditID(), -1);
    QCOMPARE(audit.AuditName(), QString());
    QCOMPARE(audit.SessionName(), QString());
    QVERIFY(audit.Remarks().isEmpty());
    QCOMPARE(audit.Count(), 0);
    QVERIFY(!audit.GetQuestion(0));
    QVERIFY(groupLines(audit).isEmpty());
}

void TestCustomAudit::loadsQuestions_data()
{
    QTest::addColumn<int>("auditID");
    QTest::addColumn<QString>("auditName");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("dbID");
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<int>("groupID");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("required");
    QTest::addColumn<int>("responseType");
    QTest::addColumn<QStringList>("responses");

    const QString cleanliness = u"Environmental Cleanliness Audit"_s;
    const QString bundle = u"Central Line Insertion Bundle"_s;
    // A question's sequence is its group ID, a dot, then its 1-based position in the whole audit,
    // not in the group. Index 0 in group 3 gives "3.1", index 1 in group 10 gives "10.2", and
    // index 3 in group 10 gives "10.4".
    QTest::newRow("1: bed rail") << 1 << cleanliness << 0 << 101 << u"3.1"_s << 3
                                 << u"Is the bed rail free of visible soil?"_s << true
                                 << int(rtMultiple_Choice) << QStringList{u"Yes"_s, u"No"_s};
    QTest::newRow("1: IV pole") << 1 << cleanliness << 1 << 102 << u"10.2"_s << 10
                                << u"Condition of the IV pole"_s << false << int(rtDrop_Down)
                                << QStringList{u"Clean"_s, u"Dusty"_s, u"Soiled"_s};
    QTest::newRow("1: dispenser") << 1 << cleanliness << 2 << 103 << u"2.3"_s << 2
                                  << u"Hand rub dispenser location"_s << false << int(rtText_Boxes)
                                  << QStringList{};
    QTest::newRow("1: surfaces") << 1 << cleanliness << 3 << 104 << u"10.4"_s << 10
                                 << u"Which surfaces were cleaned today?"_s << true
                                 << int(rtMultiple_Choice)
                                 << QStringList{u"Overbed table"_s, u"Call bell"_s,
                                                u"Monitor screen"_s};
    // The second question of group 3 is the fifth of the audit.
    QTest::newRow("1: other") << 1 << cleanliness << 4 << 105 << u"3.5"_s << 3
                              << u"Other observations in the room"_s << false << int(rtComments)
                              << QStringList{};
    // Audit 2 skips index 1 here. Its question 0, the date, has no response options, which is why
    // its list is empty.
    QTest::newRow("2: date") << 2 << bundle << 0 << 201 << u"1.1"_s << 1 << u"Date of insertion"_s
                             << true << int(rtDate) << QStringList{};
    QTest::newRow("2: antisepsis")
        << 2 << bundle << 2 << 203 << u"4.3"_s << 4 << u"Skin antisepsis agent"_s << true
        << int(rtDrop_Down)
        << QStringList{u"Chlorhexidine 2% in alcohol"_s, u"Povidone-iodine"_s, u"Alcohol 70%"_s};
    QTest::newRow("2: inserter") << 2 << bundle << 3 << 204 << u"4.4"_s << 4 << u"Inserter's name"_s
                                 << false << int(rtContact) << QStringList{};
}

void TestCustomAudit::loadsQuestions()
{
    QFETCH(int, auditID);
    QFETCH(QString, auditName);
    QFETCH(int, index);
    QFETCH(int, dbID);
    QFETCH(QString, sequence);
    QFETCH(int, groupID);
    QFETCH(QString, question);
    QFETCH(bool, required);
    QFETCH(int, responseType);
    QFETCH(QStringList, responses);

    TestSupport::TempHome home;
    QVERIFY(TestSupport::InstallConfiguration(hospitalText()));
    TCustomAuditObj audit;
    QString error;
    // The error pointer is optional. On success the call leaves the message empty and returns
    // true.
    QVERIFY(audit.setCustomAuditID(auditID, &error));
    QCOMPARE(error, QString());

    QCOMPARE(audit.CustomAuditID(), auditID);
    QCOMPARE(audit.AuditName(), auditName);
    // Audit 1 defines five questions and audit 2 four, so the expected count follows the row's
    // audit ID.
    QCOMPARE(audit.Count(), auditID == 1 ? 5 : 4);
    const TQuestionObj *loaded = audit.GetQuestion(index);
    QVERIFY(loaded);
    QCOMPARE(loaded->dbID(), dbID);
    QCOMPARE(loaded->Sequence(), sequence);
    // Group() returns the question's group object, never null for a loaded question, and its
    // GroupID is the number in the question's definition.
    QCOMPARE(loaded->Group()->GroupID(), groupID);
    QCOMPARE(loaded->Question(), question);
    QCOMPARE(loaded->RequiredAnswer(), required);
    QCOMPARE(int(loaded->ResponseType()), responseType);
    QCOMPARE(responseTexts(*loaded), responses);
    // Not fed by the definition.
    QCOMPARE(loaded->AuditResponseType(), rtMultiple_Choice);
    QCOMPARE(loaded->DefaultAnswer(), 0);
    QCOMPARE(loaded->SelectedAnswer(), QString());
    QVERIFY(loaded->Comment().isEmpty());
}

void TestCustomAudit::responsesOfAQuestion()
{
    TestSupport::TempHome home;
    QVERIFY(TestSupport::InstallConfiguration(hospitalText()));
    TCustomAuditObj audit;
    QVERIFY(audit.setCustomAuditID(1));

    // Question 1 of audit 1 is the IV pole, dbID 102. Its three responses carry orders 1, 2 and 3
    // from their definitions.
    const TQuestionObj &pole = *audit.GetQuestion(1);
    QCOMPARE(responseOrders(pole), (QList<int>{1, 2, 3}));
    const TResponseObj &clean = *pole.GetResponse(0);
    QCOMPARE(clean.Score(), 2);
    QCOMPARE(clean.Correct(), 1);
    // DefinitionQuestion holds the ID of the question the response belongs to, 102 here. ID and
    // DefaultResponse stay 0 for a response loaded from a definition.
    QCOMPARE(clean.DefinitionQuestion(), 102);
    QCOMPARE(clean.ID(), 0);
    QCOMPARE(clean.DefaultResponse(), 0);
    QCOMPARE(pole.GetResponse(2)->Score(), 0);

    // Without "ResponseOrder" an option is numbered by its line, from 0.
    QCOMPARE(responseOrders(*audit.GetQuestion(3)), (QList<int>{0, 1, 2}));
}

void TestCustomAudit::groupsInOrderOfFirstUseAndShared()
{
    TestSupport::TempHome home;
    QVERIFY(TestSupport::InstallConfiguration(hospitalText()));
    TCustomAuditObj audit;
    QVERIFY(audit.setCustomAuditID(1));

    // Questions that name the same group share one TGroupObj, compared here by pointer. Questions
    // 0 and 4 share group 3, and questions 1 and 3 share group 10.
    TGroupObj *room = audit.GetQuestion(0)->Group();
    QCOMPARE(audit.GetQuestion(4)->Group(), room);
    QCOMPARE(audit.GetQuestion(3)->Group(), audit.GetQuestion(1)->Group());
    QCOMPARE(room->GroupName(), u"Patient Room"_s);
    QCOMPARE(room->ShowName(), true);
    QCOMPARE(room->Sequence(), 1);
    const TGroupObj *equipment = audit.GetQuestion(1)->Group();
    QCOMPARE(equipment->GroupName(), u"Equipment"_s);
    QCOMPARE(equipment->ShowName(), false);
    QCOMPARE(equipment->Sequence(), 3);

    // The group lines are ordered as text, not as numbers. "10=Equipment" therefore comes before
    // "2=…" and "3=…", and each line carries the pointer of the group shared by its questions.
    QList<TGroupListLine> lines;
    audit.GetGroupList(lines);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0].Text, u"10=Equipment"_s);
    QCOMPARE(lines[0].Group, equipment);
    QCOMPARE(lines[1].Text, u"2=Hand Hygiene Stations"_s);
    QCOMPARE(lines[1].Group, audit.GetQuestion(2)->Group());
    QCOMPARE(lines[2].Text, u"3=Patient Room"_s);
    QCOMPARE(lines[2].Group, room);
}

void TestCustomAudit::groupListSortsAsText()
{
    TestSupport::TempHome home;
    QVERIFY(TestSupport::InstallConfiguration(hospitalText()));
    TCustomAuditObj audit;
    QVERIFY(audit.setCustomAuditID(1));

    // The lines are added to what the list holds, and the whole list is sorted without regard
    // to case.
    QList<TGroupListLine> lines{
        {u"B=second"_s, nullptr}, {u"4=Corridor"_s, nullptr}, {u"a=first"_s, nullptr}};
    // The three group lines are merged with the three already present, so six lines come back.
    // Digits sort before letters, and "a=first" comes before "B=second" because case is ignored.
    audit.GetGroupList(lines);
    QStringList texts;
    for (const TGroupListLine &line : lines)
        texts << line.Text;
    QCOMPARE(texts,
             (QStringList{u"10=Equipment"_s, u"2=Hand Hygiene Stations"_s, u"3=Patient Room"_s,
                          u"4=Corridor"_s, u"a=first"_s, u"B=second"_s}));
}

void TestCustomAudit::indexesOutOfRangeGiveNothing()
{
    TestSupport::TempHome home;
    QVERIFY(TestSupport::InstallConfiguration(hospitalText()));
    TCustomAuditObj audit;
    QVERIFY(audit.setCustomAuditID(2));

    // Valid question indexes run from 0 to Count()-1. Count() itself and -1 both give null rather
    // than a question.
    QVERIFY(!audit.GetQuestion(audit.Count()));
    QVERIFY(!audit.GetQuestion(-1));
    // Question 1 of audit 2 has two responses, so GetResponse answers for 0 and 1 only. Question
    // 0, the date, has none, so even index 0 gives null.
    const TQuestionObj &question = *audit.GetQuestion(1);
    QCOMPARE(question.Count(), 2);
    QVERIFY(question.GetResponse(1));
    QVERIFY(!question.GetResponse(2));
    QVERIFY(!question.GetResponse(-1));
    QVERIFY(!audit.GetQuestion(0)->GetResponse(0));
}

void TestCustomAudit::sameIdDoesNothingOtherIdReplaces()
{
    TestSupport::TempHome home;
    QVERIFY(TestSupport::InstallConfiguration(hospitalText()));
    TCustomAuditObj audit;
    QVERIFY(audit.setCustomAuditID(1));
    const TQuestionObj *first = audit.GetQuestion(0);

    // Setting the ID the audit already holds does not reload it. The count stays 5, and
    // GetQuestion(0) returns the very same object as before.
    QVERIFY(audit.setCustomAuditID(1));
    QCOMPARE(audit.Count(), 5);
    QCOMPARE(audit.GetQuestion(0), first);

    // Another definition replaces the first: no questions or groups of both.
    QVERIFY(audit.setCustomAuditID(2));
    QCOMPARE(audit.AuditName(), u"Central Line Insertion Bundle"_s);
    QCOMPARE(audit.Count(), 4);
    QCOMPARE(audit.GetQuestion(0)->dbID(), 201);
    // Only audit 2's groups, 1 and 4, remain after the replacement. None of audit 1's groups is
    // kept.
    QCOMPARE(groupLines(audit), (QStringList{u"1=Preparation"_s, u"4=Insertion"_s}));
}

void TestCustomAudit::unknownAuditHasNoQuestions()
{
    TestSupport::TempHome home;
    QVERIFY(TestSupport::InstallConfiguration(hospitalText()));
    TCustomAuditObj audit;
    QString error;
    // An ID with no definition is not an error. The call returns true with no message, stores ID
    // 9, and leaves the name, questions and groups empty.
    QVERIFY(audit.setCustomAuditID(9, &error));
    QCOMPARE(error, QString());
    QCOMPARE(audit.CustomAuditID(), 9);
    QCOMPARE(audit.AuditName(), QString());
    QCOMPARE(audit.Count(), 0);
    QVERIFY(groupLines(audit).isEmpty());
}

void TestCustomAudit::sectionsNamedByIds()
{
    // Question lists name the question after the "=", response lists the option before it;
    // the question's number is read as a number, the option's text as written.
    TestSupport::TempHome home;
    // Section names match whatever their case ("cadhid3", "caqrid7"). In CAAQID3 the keys "7" and
    // "x" only fix the order, and the values 8 and 07 name the questions, so "07" reads as
    // question 7. In caqrid7 the keys "7" and "07" name the response sections as written, CARID7
    // and CARID07, while "No" and "Yes" are not used.
    QVERIFY(TestSupport::InstallConfiguration(uR"(
[cadhid3]
name=Kitchen
[CAAQID3]
7=8
x=07
[CAQDID7]
Group=5
Question=Fridge temperature logged
ResponseType=12
[CAQDID8]
Group=5
Question=Wrong question
[caqrid7]
7=No
07=Yes
[CARID7]
ResponseText=Seven
[CARID07]
ResponseText=Oh seven
)"_s));
    TCustomAuditObj audit;
    QVERIFY(audit.setCustomAuditID(3));

    QCOMPARE(audit.AuditName(), u"Kitchen"_s);
    QCOMPARE(audit.Count(), 2);
    // Question 0 is the one the first list line names, 8. It is the "Wrong question", and the
    // fridge question comes second.
    QCOMPARE(audit.GetQuestion(0)->Question(), u"Wrong question"_s);
    const TQuestionObj &fridge = *audit.GetQuestion(1);
    QCOMPARE(fridge.dbID(), 7);
    QCOMPARE(fridge.Question(), u"Fridge temperature logged"_s);
    // Group 5 with position 2 in the audit gives "5.2".
    QCOMPARE(fridge.Sequence(), u"5.2"_s);
    // The response type 12 is kept as read, although IsKnownResponseType rejects it.
    QCOMPARE(int(fridge.ResponseType()), 12);
    QVERIFY(!IsKnownResponseType(fridge.ResponseType()));
    QCOMPARE(responseTexts(fridge), (QStringList{u"Seven"_s, u"Oh seven"_s}));
}

void TestCustomAudit::missingSectionsGiveDefaults()
{
    TestSupport::TempHome home;
    // Only the question list and the response list exist: there is no header, question or response
    // section. Every field the missing sections would supply falls back to its default.
    QVERIFY(TestSupport::InstallConfiguration(u"[CAAQID4]\r\n0=40\r\n[CAQRID40]\r\n1=a\r\n"_s));
    TCustomAuditObj audit;
    QVERIFY(audit.setCustomAuditID(4));

    QCOMPARE(audit.AuditName(), QString());
    QCOMPARE(audit.Count(), 1);
    const TQuestionObj &question = *audit.GetQuestion(0);
    QCOMPARE(question.Question(), QString());
    // With no group in the definition, the question lands in group 0. As the first question, its
    // sequence is "0.1".
    QCOMPARE(question.Sequence(), u"0.1"_s);
    QCOMPARE(question.RequiredAnswer(), false);
    QCOMPARE(question.ResponseType(), rtMultiple_Choice);
    QCOMPARE(question.Group()->GroupID(), 0);
    QCOMPARE(question.Group()->GroupName(), QString());
    // A group with no definition of its own has an empty name, shows its name, and has sequence 0.
    QCOMPARE(question.Group()->ShowName(), true);
    QCOMPARE(question.Group()->Sequence(), 0);
    const TResponseObj &response = *question.GetResponse(0);
    // The "a" after the "=" in the response list is not used as text. The text comes only from a
    // response section, and none exists here.
    QCOMPARE(response.ResponseText(), QString());
    QCOMPARE(response.ResponseOrder(), 0);
    QCOMPARE(response.Score(), 0);
    QCOMPARE(response.Correct(), 0);
    // DefinitionQuestion reads 0 here, not 40, so it is not filled from the question list.
    QCOMPARE(response.DefinitionQuestion(), 0);
}

void TestCustomAudit::questionIdNotANumberStopsTheLoad_data()
{
    QTest::addColumn<QString>("badLine");
    // Each bad value sits on the third line of the question list. "7.5" is not an integer and
    // 99999999999 does not fit in 32 bits, so all four rows fail to read as a question ID.
    QTest::newRow("word") << u"2=abc"_s;
    QTest::newRow("empty") << u"2="_s;
    QTest::newRow("decimal") << u"2=7.5"_s;
    QTest::newRow("beyond 32 bits") << u"2=99999999999"_s;
}

void TestCustomAudit::questionIdNotANumberStopsTheLoad()
{
    QFETCH(QString, badLine);
    // mid(2) drops the "2=" key, leaving the bare value that the error message must quote.
    const QString badValue = badLine.mid(2);

    TestSupport::TempHome home;
    QVERIFY(TestSupport::InstallConfiguration(u"[CADHID6]\r\nName=Pharmacy\r\n[CAAQID6]\r\n"
                                              u"0=61\r\n1=62\r\n"_s +
                                              badLine +
                                              u"\r\n3=63\r\n[CAQDID61]\r\nGroup=1\r\n"_s));
    TCustomAuditObj audit;
    QString error;
    QVERIFY(!audit.setCustomAuditID(6, &error));

    // The message quotes the bad value and names both the section and the audit's name, so a
    // reader can find the line.
    QVERIFY2(error.contains(u"\""_s + badValue + u"\""_s), qPrintable(error));
    QVERIFY2(error.contains(u"CAAQID6"_s), qPrintable(error));
    QVERIFY2(error.contains(u"Pharmacy"_s), qPrintable(error));
    QCOMPARE(audit.CustomAuditID(), 6);
    QCOMPARE(audit.AuditName(), u"Pharmacy"_s);
    QCOMPARE(audit.Count(), 2);
    QCOMPARE(audit.GetQuestion(1)->dbID(), 62);
    // Question 61's section gives group 1, and 62 has no section, so it falls in group 0. Neither
    // group has a name, so their lines are "0=" and "1=".
    QCOMPARE(groupLines(audit), (QStringList{u"0="_s, u"1="_s}));

    // The caller that passes no message still learns that the load failed.
    TCustomAuditObj quiet;
    QVERIFY(!quiet.setCustomAuditID(6));
    // Without an error pointer the failure is still reported through the return value, and the
    // partial load is the same.
    QCOMPARE(quiet.Count(), 2);
}

void TestCustomAudit::unreadableConfigurationIsReported()
{
    TestSupport::TempHome home;
    // A folder where the file should be cannot be read as a file.
    QVERIFY(QDir().mkpath(ConfigFile::Path()));
    TCustomAuditObj audit;
    QString error;
    // Unlike an unknown audit ID, an unreadable file makes the load fail with a message that names
    // the path. The requested ID is still stored, and no questions are loaded.
    QVERIFY(!audit.setCustomAuditID(1, &error));
    QVERIFY2(error.contains(ConfigFile::Path()), qPrintable(error));
    QCOMPARE(audit.CustomAuditID(), 1);
    QCOMPARE(audit.Count(), 0);

    const TCustomAuditListObj list(ConfigFile::Path());
    QCOMPARE(list.Count(), 0);
    // The list has no return value to fail with, so it reports the same problem through
    // ErrorString and stays empty.
    QVERIFY(!list.ErrorString().isEmpty());
}

QTEST_GUILESS_MAIN(TestCustomAudit)
#include "tst_customaudit.moc"
