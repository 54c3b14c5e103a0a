// Answered custom audits: answers kept in the model, the score and the share of correct answers
// of the sample checklist, the checklist file written and read back, and damaged or newer files
// refused with the reason.
#include "Checklist.h"
#include "ChecklistCsv.h"
#include "ChecklistFile.h"
#include "ConfigFile.h"
#include "CustomAuditObj.h"
#include "IniDocument.h"
#include "SessionFiles.h"
#include "TestSupport.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The sample hospital's "Environmental Cleanliness Audit". Questions in model order: 0 = 101
// (Patient Room, Yes 1 correct / No 0), 1 = 102 (Equipment, drop-down Clean 2 correct / Dusty 1 /
// Soiled 0), 2 = 103 (Hand Hygiene Stations, text box), 3 = 104 (Equipment, three switches of
// score 1, all correct), 4 = 105 (Patient Room, comments only).
std::unique_ptr<TCustomAuditObj> sampleAudit()
{
    // Returns null when the configuration has no custom audit 1. Every test checks for that before
    // use. The facility, unit and auditor names set here show up again in the CSV rows.
    auto audit = std::make_unique<TCustomAuditObj>();
    const IniDocument ini = IniDocument::FromText(TestSupport::DataFileText(u"hospital.ini"_s));
    if (!audit->setCustomAuditID(1, ini))
        return nullptr;
    audit->setSessionName(u"H0012-24C05103000-0"_s);
    audit->setFacility(0);
    audit->setFacilityName(u"St. Brigid"_s);
    audit->setArea(1);
    audit->setAreaName(u"Ward 3B"_s);
    audit->setAuditor(0);
    audit->setAuditorName(u"Dana Reyes"_s);
    return audit;
}

// Only Options is set. Text and Comment keep their defaults.
TCustomAnswer options(QList<qint32> chosen)
{
    TCustomAnswer answer;
    answer.Options = std::move(chosen);
    return answer;
}

using Answers = QList<QPair<qint32, TCustomAnswer>>;
// Score, maximum, answered, correct.
using Figure = QList<qint32>;

// The list order matches the Figure alias, so one QCOMPARE reports all four numbers together when
// they differ.
Figure figureOf(const TChecklistFigure &figure)
{
    return {figure.Score, figure.MaxScore, figure.Answered, figure.Correct};
}

} // namespace

class TestChecklist : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answersAreCleanedAndTold();
    void scoresTheSampleChecklist_data();
    void scoresTheSampleChecklist();
    void requiredQuestionsWithoutAnswer();
    void fileReadsBackWhatWasWritten();
    void damagedFilesAreRefusedWithTheReason_data();
    void damagedFilesAreRefusedWithTheReason();
    void checklistFilesTakeTheSessionName();
    void csvHasOneRowPerAnswer();
};

// The handler counts how often the model reports a change. Question 3 has options 0 to 2, so 7 and
// -1 are dropped and the repeated 2 is kept once, giving {0, 2}. Two changes have been counted at
// this point.
void TestChecklist::answersAreCleanedAndTold()
{
    auto audit = sampleAudit();
    QVERIFY(audit);
    int changes = 0;
    audit->setChangeHandler([&changes] { ++changes; });
    QVERIFY(!audit->HasAnswers());

    // Options the question does not have are dropped, each counts once, in list order.
    QVERIFY(audit->SetAnswer(3, options({2, 7, 0, 2, -1})));
    QCOMPARE(audit->GetQuestion(3)->Answer().Options, QList<qint32>({0, 2}));
    // A drop-down keeps one entry: the last chosen.
    QVERIFY(audit->SetAnswer(1, options({0, 1})));
    QCOMPARE(audit->GetQuestion(1)->Answer().Options, QList<qint32>({1}));
    QCOMPARE(changes, 2);
    // The same answer again is no change.
    QVERIFY(!audit->SetAnswer(1, options({1})));
    // No question has index 99. Like the repeated answer above, it returns false and the handler
    // does not run.
    QVERIFY(!audit->SetAnswer(99, options({0})));
    QCOMPARE(changes, 2);
    QVERIFY(audit->HasAnswers());
}

// The maximum of 6 is 1 (Yes on 101) + 2 (Clean on 102) + 3 (three switches on 104). Equipment
// holds 102 and 104, so its maximum is 5. In "mixed", No scores 0, Dusty scores 1 and is not
// correct, and one switch on 104 scores 1 and is correct. That gives 2 of 6, with 3 answered and 1
// correct.
void TestChecklist::scoresTheSampleChecklist_data()
{
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<Figure>("overall");
    QTest::addColumn<Figure>("equipment");
    QTest::addColumn<Figure>("patientRoom");

    QTest::newRow("nothing answered")
        << Answers{} << Figure{0, 6, 0, 0} << Figure{0, 5, 0, 0} << Figure{0, 1, 0, 0};
    QTest::newRow("all best") << Answers{{0, options({0})},
                                         {1, options({0})},
                                         {3, options({0, 1, 2})}}
                              << Figure{6, 6, 3, 3} << Figure{5, 5, 2, 2} << Figure{1, 1, 1, 1};
    // The text question (103) and the comments-only question (105) add nothing to score or
    // answered, which is why the next row's figures stay at zero.
    QTest::newRow("mixed") << Answers{{0, options({1})}, {1, options({1})}, {3, options({1})}}
                           << Figure{2, 6, 3, 1} << Figure{2, 5, 2, 1} << Figure{0, 1, 1, 0};
    TCustomAnswer text;
    text.Text = u"Beside the door"_s;
    text.Comment = u"Refilled"_s;
    QTest::newRow("text and comments score nothing")
        << Answers{{2, text}, {4, text}} << Figure{0, 6, 0, 0} << Figure{0, 5, 0, 0}
        << Figure{0, 1, 0, 0};
    // A switch on an incorrect option makes the question incorrect, whatever else is on.
    QTest::newRow("correct and incorrect together")
        << Answers{{0, options({0, 1})}} << Figure{1, 6, 1, 0} << Figure{0, 5, 0, 0}
        << Figure{1, 1, 1, 0};
}

// The answers are set without checking their results; only the resulting score is compared.
void TestChecklist::scoresTheSampleChecklist()
{
    QFETCH(Answers, answers);
    auto audit = sampleAudit();
    QVERIFY(audit);
    for (const auto &[index, answer] : answers)
        audit->SetAnswer(index, answer);
    const TChecklistScore score = ScoreChecklist(ChecklistOf(*audit));
    QFETCH(Figure, overall);
    QFETCH(Figure, equipment);
    QFETCH(Figure, patientRoom);
    QCOMPARE(figureOf(score.Overall), overall);
    // Groups in the window's order; the hand hygiene stations have no scored question.
    QCOMPARE(score.Groups.size(), 2);
    QCOMPARE(score.Groups[0].Name, u"Equipment"_s);
    QCOMPARE(figureOf(score.Groups[0]), equipment);
    QCOMPARE(score.Groups[1].Name, u"Patient Room"_s);
    QCOMPARE(figureOf(score.Groups[1]), patientRoom);
}

// 10.4 is listed before 3.1 because the list follows the group order Equipment, then Patient Room,
// not the question numbers. One switch on 104 scores 1 of 6, and 1/6 = 16.7 %, which is shown as
// 17 %.
void TestChecklist::requiredQuestionsWithoutAnswer()
{
    auto audit = sampleAudit();
    QVERIFY(audit);
    QCOMPARE(UnansweredRequired(ChecklistOf(*audit)),
             QStringList({u"10.4 Which surfaces were cleaned today?"_s,
                          u"3.1 Is the bed rail free of visible soil?"_s}));
    audit->SetAnswer(3, options({1}));
    QCOMPARE(UnansweredRequired(ChecklistOf(*audit)),
             QStringList({u"3.1 Is the bed rail free of visible soil?"_s}));
    QCOMPARE(ChecklistScoreText(ScoreChecklist(ChecklistOf(*audit)).Overall),
             u"Score 1 of 6 (17 %)"_s);
    QCOMPARE(ChecklistCorrectText(ScoreChecklist(ChecklistOf(*audit)).Overall),
             u"Correct 1 of 1, 100 % (21-100 %)"_s);
}

// The end time is 600 s expressed as a fraction of a day, so 10:30 plus 10 minutes gives the
// Stopped value of 10:40. The text answer mixes quotes, a newline, a leading '=' and non-ASCII
// letters so the round trip covers escaping.
void TestChecklist::fileReadsBackWhatWasWritten()
{
    TestSupport::TempHome home;
    TestSupport::FixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(10, 30, 0)));
    auto audit = sampleAudit();
    QVERIFY(audit);
    audit->setDate(Now());
    audit->setTime(Now());
    audit->setStartTime(Now());
    audit->SetAnswer(0, options({0}));
    audit->SetAnswer(1, options({2}));
    TCustomAnswer text;
    text.Text = u"Beside the door, \"left\"\nsecond line"_s;
    text.Comment = u"=1+1 Ünïcode"_s;
    audit->SetAnswer(2, text);
    audit->setEndTime(Now() + 600 / SecondsPerDay);
    const TChecklist written = ChecklistOf(*audit);
    QVERIFY(written.Finished);

    const QString path = ChecklistPath(written.SessionName, ChecklistExtension());
    QString error;
    QVERIFY2(SaveChecklistFile(path, written, &error), qPrintable(error));
    TChecklist read;
    QVERIFY2(LoadChecklistFile(path, &read, &error), qPrintable(error));
    QCOMPARE(read, written);
    QCOMPARE(read.Stopped, QDateTime(QDate(2024, 3, 5), QTime(10, 40, 0)));
    // Group 0 is Equipment, and its first question is 102. Option 2 was chosen for it, and that
    // option reads "Soiled".
    QCOMPARE(AnswerText(read.Groups[0].Questions[0]), u"Soiled"_s);

    // The stored score is there for readers of the file.
    const QByteArray json = TestSupport::ReadFile(path);
    QVERIFY(json.contains("\"format\": \"oxlet-checklist\""));
    QVERIFY(json.contains("\"maxScore\": 6"));

    // Rebuilt as a custom audit, it goes on where it stood.
    auto again = CustomAuditOf(read);
    again->setEndTime(audit->EndTime());
    QCOMPARE(ChecklistOf(*again), written);
    QVERIFY(again->SetAnswer(1, options({0})));
    QCOMPARE(again->GetQuestion(1)->dbID(), 104);
}

// "cut short" removes everything from "result" to the end. The only answer is option 0 on question
// 102, the first question of the first group, which is why the error names group 1, question 1.
// The score value of 2 comes from Clean on 102.
void TestChecklist::damagedFilesAreRefusedWithTheReason_data()
{
    // What of the written file is replaced (a pattern), by what, and the reason expected.
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("reason");
    QTest::newRow("cut short") << u"\"result\"[\\s\\S]*$"_s << QString() << u"not JSON text"_s;
    QTest::newRow("another file") << u"\"format\": \"oxlet-checklist\""_s
                                  << u"\"format\": \"notes\""_s << u"not a checklist file"_s;
    QTest::newRow("newer") << u"\"version\": 1"_s << u"\"version\": 2"_s
                           << u"newer version of oxlet"_s;
    QTest::newRow("no such option") << u"\"options\": \\[\\s*0"_s << u"\"options\": [7"_s
                                    << u"group 1, question 1, answer: chooses an option"_s;
    QTest::newRow("state") << u"\"state\": \"in progress\""_s << u"\"state\": \"lost\""_s
                           << u"\"state\""_s;
    QTest::newRow("session") << u"\"session\": \"[^\"]*\""_s << u"\"session\": \"../x\""_s
                             << u"\"session\""_s;
    QTest::newRow("score") << u"\"score\": 2"_s << u"\"score\": \"two\""_s
                           << u"\"score\" is not a whole number"_s;
}

// The inequality check proves the pattern matched. Without it, a row could pass by parsing the
// untouched file. AuditName is preset so the test can show that a refused file leaves the target
// unchanged.
void TestChecklist::damagedFilesAreRefusedWithTheReason()
{
    QFETCH(QString, pattern);
    QFETCH(QString, replacement);
    QFETCH(QString, reason);
    auto audit = sampleAudit();
    QVERIFY(audit);
    audit->SetAnswer(1, options({0}));
    const TChecklist checklist = ChecklistOf(*audit);
    const QString original = QString::fromUtf8(ChecklistToJson(checklist));
    QString json = original;
    json.replace(QRegularExpression(pattern), replacement);
    QVERIFY(json != original);

    TChecklist read;
    read.AuditName = u"untouched"_s;
    QString error;
    QVERIFY(!ChecklistFromJson(json.toUtf8(), &read, &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QCOMPARE(read.AuditName, u"untouched"_s);
}

// An empty index lists no sessions, so the name is "in use" only because of a checklist file on
// disk. The last check shows that a checklist autosave set aside under the aside extension still
// reserves its name.
void TestChecklist::checklistFilesTakeTheSessionName()
{
    TestSupport::TempHome home;
    const IniDocument index;
    QVERIFY(!SessionNameInUse(u"H1-0"_s, index));
    QVERIFY(TestSupport::WriteFile(ChecklistPath(u"H1-0"_s, ChecklistExtension()), "{}"));
    QVERIFY(SessionNameInUse(u"H1-0"_s, index));
    QVERIFY(TestSupport::WriteFile(ChecklistPath(u"H1-1"_s, ChecklistAutosaveExtension()), "{}"));
    QVERIFY(SessionNameInUse(u"H1-1"_s, index));
    QString aside;
    QVERIFY(SetAsideFile(ChecklistPath(u"H1-1"_s, ChecklistAutosaveExtension()), &aside, nullptr,
                         ChecklistAsideExtension()));
    QCOMPARE(aside, ChecklistPath(u"H1-1"_s, ChecklistAsideExtension()));
    QVERIFY(SessionNameInUse(u"H1-1"_s, index));
}

// Only answered questions become rows: 104 and 103, so 2 rows. The output begins with the UTF-8
// byte order mark. Options 0 and 2 are joined with "; ", and their switches score 1 each, for 2.
// The text row leaves score and correct empty, doubles the inner quotes, keeps the newline inside
// quotes and puts an apostrophe before the leading '='.
void TestChecklist::csvHasOneRowPerAnswer()
{
    TestSupport::FixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(10, 30, 0)));
    auto audit = sampleAudit();
    QVERIFY(audit);
    audit->setDate(Now());
    audit->setTime(Now());
    audit->SetAnswer(3, options({0, 2}));
    TCustomAnswer text;
    text.Text = u"Beside the door, \"left\"\nsecond line"_s;
    text.Comment = u"=HYPERLINK(1)"_s;
    audit->SetAnswer(2, text);
    TChecklistCsv csv;
    csv.AddChecklist(ChecklistOf(*audit));
    QCOMPARE(csv.Rows(), 2);
    const QByteArray bytes = csv.Bytes();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QString prefix = u"H0012-24C05103000-0,St. Brigid,Ward 3B,Dana Reyes,2024-03-05 10:30,"
                           u"Environmental Cleanliness Audit,"_s;
    QCOMPARE(QString::fromUtf8(bytes.mid(3)),
             u"session,facility,unit,auditor,date,checklist,group,question number,question,"
             u"answer,score,correct,comment\r\n"_s +
                 prefix +
                 u"Equipment,10.4,Which surfaces were cleaned today?,Overbed table; Monitor "
                 u"screen,2,yes,\r\n"_s +
                 prefix +
                 u"Hand Hygiene Stations,2.3,Hand rub dispenser location,\"Beside the door, "
                 u"\"\"left\"\"\nsecond line\",,,'=HYPERLINK(1)\r\n"_s);
}

QTEST_GUILESS_MAIN(TestChecklist)
#include "tst_checklist.moc"
