// The custom audit window without rendering: the geometry of the group panels and of each
// question's controls by response kind, and the controller's title, running time, rebuilds and
// results.
#include "AuditObj.h"
#include "CustomAuditLayout.h"
#include "IniDocument.h"
#include "TCustomAuditsScreen.h"
#include "TestSupport.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;
using namespace CustomAuditLayout;

namespace {

// Ten units per character of an option; question lines of 27 units, 12 units per character.
class FakeMetrics : public TLayoutMetrics
{
public:
    // Each character of an option label counts as 10 units, so "Aaaaaaaaaa" is 100 wide and a
    // 300-character label is 3000, wider than any panel the tests use.
    double OptionTextWidth(const QString &text) const override { return 10.0 * text.size(); }
    double QuestionTextHeight(const QString &text, double width) const override
    {
        // Lines are the text's 12 units per character divided by the column width, rounded up, and
        // never fewer than one, so an empty question still takes one line of 27; 100 characters in
        // a column 225 wide give ceil(1200 / 225) = 6 lines, 162 high.
        return 27.0 * std::max(1.0, std::ceil(12.0 * text.size() / width));
    }
    double QuestionLineHeight() const override { return 27.0; }
};

// One audit (ID 1) of the given questions, each "group|type|text|option;option;...".
std::unique_ptr<TCustomAuditObj> auditOf(const QStringList &questions)
{
    // Builds the definition as INI text with \r\n line ends: the audit header, then the question
    // list of ID 1, whose keys are the question's position and whose values are its ID.
    QString text = u"[CADHID1]\r\nName=Test audit\r\n[CAAQID1]\r\n"_s;
    // Question and option sections are gathered apart and appended after the loop, so that every
    // list entry added to text stays inside the [CAAQID1] section.
    QString sections;
    // Option IDs count up from 500 across all questions, so they never repeat from one question to
    // the next; element names use the option's position within its question, not this ID.
    int option = 500;
    for (int i = 0; i < questions.size(); ++i) {
        const QStringList parts = questions[i].split(u'|');
        // Question IDs are 100 plus the position, which is why the tests look up names such as
        // comment100 for the first question and question101 for the second.
        const QString id = QString::number(100 + i);
        text += QString::number(i) + u'=' + id + u"\r\n"_s;
        sections += u"[CAQDID"_s + id + u"]\r\nGroup="_s + parts[0] + u"\r\nResponseType="_s +
                    parts[1] + u"\r\nQuestion="_s + parts[2] + u"\r\n"_s;
        // A question with no fourth part, or an empty one, gets no response list at all, which the
        // layout must take as a question without options.
        if (parts.size() < 4 || parts[3].isEmpty())
            continue;
        // The response list section maps each option ID to a placeholder; the option's text lives
        // in its own [CARID] section.
        QString list = u"[CAQRID"_s + id + u"]\r\n"_s;
        for (const QString &optionText : parts[3].split(u';')) {
            const QString optionID = QString::number(option++);
            list += optionID + u"=x\r\n"_s;
            sections += u"[CARID"_s + optionID + u"]\r\nResponseText="_s + optionText + u"\r\n"_s;
        }
        sections += list;
    }
    // Group 3 gets the name Patient Room, and the questions of these tests all name group 3, so
    // each test's audit lays out as a single panel.
    text += sections + u"[CAGDID3]\r\ngroupname=Patient Room\r\n"_s;
    auto audit = std::make_unique<TCustomAuditObj>();
    // The audit is loaded from the text as audit ID 1; the result of setCustomAuditID is not
    // checked here.
    audit->setCustomAuditID(1, IniDocument::FromText(text));
    return audit;
}

// Linear search of a panel's elements for the first with that Name; nullptr when there is none.
const TLayoutElement *find(const TGroupPanelLayout &panel, const QString &name)
{
    for (const TLayoutElement &element : panel.Elements)
        if (element.Name == name)
            return &element;
    return nullptr;
}

QString hospitalText()
{
    // Reads the sample hospital configuration from the test data folder as UTF-8 text.
    return QString::fromUtf8(TestSupport::ReadFile(TestSupport::DataFile(u"hospital.ini"_s)));
}

} // namespace

class TestCustomAuditLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void twoOptionsPerRowIn1200();
    void optionsWrapOntoNextRow();
    void commentBoxByKind_data();
    void commentBoxByKind();
    void answersShown();
    void longQuestionKeepsNextQuestionBelow();
    void longOptionTextStaysInPanel();
    void narrowWindowStacksEachQuestion_data();
    void narrowWindowStacksEachQuestion();
    void groupsSortedAsTextAndStacked();
    void auditWithoutQuestions();
    void titleAndRunningTime();
    void rebuiltOnShowAndResize();
    void initFromTheSession();
    void initWithoutDefinition();
    void initWithBrokenDefinition();
    void stopAndCancel_data();
    void stopAndCancel();
};

// Options whose first text is also the widest, 100 units, in a panel 1200 wide: W = 125, C = 1.
void TestCustomAuditLayout::twoOptionsPerRowIn1200()
{
    // One multiple-choice question in group 3 with two options of 10 and 8 characters, so the
    // widest, and the one that sets the column width, is the first at 100 units.
    const auto audit = auditOf({u"3|0|Clean?|Aaaaaaaaaa;Bbbbbbbb"_s});
    int row = 1;
    std::vector<TLayoutElement> elements;
    const double width =
        LayoutMultipleChoice(*audit->GetQuestion(0), 1200, row, FakeMetrics(), elements);
    QCOMPARE(width, 420.0); // (125 + 85) * 2
    QCOMPARE(row, 1);
    QCOMPARE(elements.size(), size_t(4));
    const TLayoutElement &first = elements[0];
    QCOMPARE(first.Kind, TLayoutElementKind::OptionLabel);
    QCOMPARE(first.Text, u"Aaaaaaaaaa"_s);
    // Within the column the label sits at 335, then a gap of 25 puts the switch at 485, and the
    // switch's 60 plus another 25 put the second label at 570 and its switch at 720.
    QCOMPARE(first.X, 335.0);
    QCOMPARE(first.Y, 50.0);
    QCOMPARE(first.Width, 125.0);
    QCOMPARE(elements[1].Kind, TLayoutElementKind::OptionSwitch);
    QCOMPARE(elements[1].X, 485.0);
    QCOMPARE(elements[1].Width, 60.0);
    // The switch is centred vertically on its label.
    QCOMPARE(elements[1].Y + elements[1].Height / 2, first.Y + first.Height / 2);
    QCOMPARE(elements[2].X, 570.0);
    QCOMPARE(elements[2].Y, 50.0);
    QCOMPARE(elements[3].X, 720.0);
    // A switch shows unchecked while the question has no answer.
    QVERIFY(!elements[1].Checked);

    // In its panel the comment box follows the grid: X = U + 385, the rest of the row wide.
    const TCustomAuditLayout layout = LayoutCustomAudit(*audit, 1210, FakeMetrics());
    QCOMPARE(layout.PanelWidth, 1200.0);
    const TGroupPanelLayout &panel = layout.Panels.at(0);
    const TLayoutElement *comment = find(panel, u"comment100"_s);
    QVERIFY(comment);
    // With U = 420 the box starts at 805; 805 + 345 ends it at 1150.
    QCOMPARE(comment->X, 805.0);
    QCOMPARE(comment->Y, 50.0);
    QCOMPARE(comment->Width, 345.0);
    QCOMPARE(comment->Height, 90.0);
    // Rows are 30 high and a panel adds 60 to them: 4 * 30 + 60 = 180. Row 1 is at Y 50, so each
    // row's Y is 20 + 30 * row.
    QCOMPARE(panel.Height, 180.0); // R = 4
    QCOMPARE(find(panel, u"sequence100"_s)->X, 10.0);
    // The number shown is the group, then the question's place within it.
    QCOMPARE(find(panel, u"sequence100"_s)->Text, u"3.1"_s);
    QCOMPARE(find(panel, u"question100"_s)->X, 85.0);
    QCOMPARE(find(panel, u"question100"_s)->Width, 225.0);
}

// The third option wraps to the next row; the highest column is counted before the wrap.
void TestCustomAuditLayout::optionsWrapOntoNextRow()
{
    // The second question is a text box that only follows the first, so its Y shows where the
    // first question ends.
    const auto audit = auditOf({u"3|0|Clean?|Aaaaaaaaaa;Bbbbbbbb;Cc"_s, u"3|2|Where?"_s});
    const TCustomAuditLayout layout = LayoutCustomAudit(*audit, 1210, FakeMetrics());
    const TGroupPanelLayout &panel = layout.Panels.at(0);
    // The third option starts the second row at X 335 and Y 20 + 30 * 2 = 80.
    QCOMPARE(find(panel, u"option100_2"_s)->X, 335.0);
    QCOMPARE(find(panel, u"option100_2"_s)->Y, 80.0);
    // U = (125 + 85) * 3 = 630: the box would be 135 wide, so it takes a row of its own.
    const TLayoutElement *comment = find(panel, u"comment100"_s);
    // On a row of its own the box spans from 10 to 1175.
    QCOMPARE(comment->X, 10.0);
    // Y 140 is row 4, below the two rows of options and a blank row; the box's 90 covers rows 4 to
    // 6, so R = 7, and the next question at row 9 lies at 20 + 30 * 9 = 290.
    QCOMPARE(comment->Y, 140.0);
    QCOMPARE(comment->Width, 1165.0);
    // The next question starts two rows below the last one: R = 7, then 9.
    QCOMPARE(find(panel, u"question101"_s)->Y, 290.0);
    QCOMPARE(find(panel, u"sequence101"_s)->Text, u"3.2"_s);
}

void TestCustomAuditLayout::commentBoxByKind_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<double>("panelWidth");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRectF>("comment");
    QTest::addColumn<double>("panelHeight");

    // A drop-down and a text box each take the width left after 635 units and push the comment box
    // to row 3 (Y 110) at every panel width, giving a panel of 6 rows, 240 high.
    for (const double width : {840.0, 1200.0, 2400.0}) {
        QTest::addRow("drop-down in %g", width)
            << u"3|1|Condition?|Clean;Dusty"_s << width << u"dropdown100"_s
            << QRectF(10, 110, width - 35, 90) << 240.0;
        QTest::addRow("text box in %g", width) << u"3|2|Where?"_s << width << u"textbox100"_s
                                               << QRectF(10, 110, width - 35, 90) << 240.0;
    }
    // Kinds 3 to 6, a multiple choice without options and the unknown kinds 9 and -1 get no
    // response control, only a comment box of 250 at 925 on the first row.
    for (const QString &kind : {u"3"_s, u"4"_s, u"5"_s, u"6"_s})
        QTest::addRow("kind %s without controls", qPrintable(kind))
            << u"3|"_s + kind + u"|Notes?"_s << 1200.0 << QString() << QRectF(925, 50, 250, 90)
            << 180.0;
    QTest::newRow("multiple choice without options")
        << u"3|0|Clean?"_s << 1200.0 << QString() << QRectF(925, 50, 250, 90) << 180.0;
    // Ranking and contact give the box the space from 385, ending at 50 short of the panel's edge
    // (1150 of 1200, 790 of 840).
    QTest::newRow("ranking") << u"3|7|Rank"_s << 1200.0 << QString() << QRectF(385, 50, 765, 90)
                             << 180.0;
    QTest::newRow("contact in a narrow panel")
        << u"3|8|Who?"_s << 840.0 << QString() << QRectF(385, 50, 405, 90) << 180.0;
    QTest::newRow("unknown kind 9")
        << u"3|9|Odd?|Yes;No"_s << 1200.0 << QString() << QRectF(925, 50, 250, 90) << 180.0;
    QTest::newRow("unknown kind -1")
        << u"3|-1|Odd?|Yes"_s << 1200.0 << QString() << QRectF(925, 50, 250, 90) << 180.0;
}

void TestCustomAuditLayout::commentBoxByKind()
{
    QFETCH(QString, question);
    QFETCH(double, panelWidth);
    QFETCH(QString, control);
    QFETCH(QRectF, comment);
    QFETCH(double, panelHeight);
    const auto audit = auditOf({question});
    const TCustomAuditLayout layout =
        LayoutCustomAudit(*audit, panelWidth + 2 * PanelMargin, FakeMetrics());
    const TGroupPanelLayout &panel = layout.Panels.at(0);
    const TLayoutElement *box = find(panel, u"comment100"_s);
    QVERIFY(box);
    QCOMPARE(QRectF(box->X, box->Y, box->Width, box->Height), comment);
    QCOMPARE(panel.Height, panelHeight);
    // Header, number, question and comment, plus the response control when the kind has one.
    QCOMPARE(panel.Elements.size(), size_t(control.isEmpty() ? 4 : 5));
    if (!control.isEmpty()) {
        const TLayoutElement *edit = find(panel, control);
        QVERIFY(edit);
        // The response control starts after the question text at 335 on the first row; at 1200 it
        // is 565 wide, at 840 only 205.
        QCOMPARE(edit->X, 335.0);
        QCOMPARE(edit->Y, 50.0);
        QCOMPARE(edit->Width, panelWidth - 635);
    }
}

void TestCustomAuditLayout::answersShown()
{
    // Questions 0 to 4 of one group: a two-option multiple choice, two drop-downs, a drop-down
    // without options and a text box.
    auto audit = auditOf({u"3|0|Clean?|Yes;No"_s, u"3|1|Condition?|Clean;Dusty;Soiled"_s,
                          u"3|1|Again?|Clean;Dusty"_s, u"3|1|Empty?"_s, u"3|2|Where?"_s});
    // A definition's preselections are no answers: nothing shows chosen before the auditor
    // chooses.
    audit->GetQuestion(0)->GetResponse(1)->setDefaultResponse(1);
    // Both preselections are set on the definition, yet the switches stay unchecked and the
    // drop-down of question 2 still shows -1 below.
    audit->GetQuestion(2)->setDefaultAnswer(1);
    TCustomAnswer answer;
    // Options holds positions within the question, so {2} chooses the third item, Soiled.
    answer.Options = {2};
    answer.Comment = u"Wiped"_s;
    audit->SetAnswer(1, answer);
    // The answer is cleared before reuse so that question 4 gets only its text, not the option and
    // comment of question 1.
    answer = {};
    answer.Text = u"By the door"_s;
    audit->SetAnswer(4, answer);
    const TCustomAuditLayout layout = LayoutCustomAudit(*audit, 1210, FakeMetrics());
    const TGroupPanelLayout &panel = layout.Panels.at(0);
    QVERIFY(!find(panel, u"switch100_0"_s)->Checked);
    QVERIFY(!find(panel, u"switch100_1"_s)->Checked);
    // Question and Option are positions (question 0, option 1), not IDs, so the view can hand them
    // back to the audit when a control changes.
    QCOMPARE(find(panel, u"switch100_1"_s)->Question, 0);
    QCOMPARE(find(panel, u"switch100_1"_s)->Option, 1);
    QCOMPARE(find(panel, u"dropdown101"_s)->Items,
             (QStringList{u"Clean"_s, u"Dusty"_s, u"Soiled"_s}));
    QCOMPARE(find(panel, u"dropdown101"_s)->CurrentIndex, 2);
    QCOMPARE(find(panel, u"dropdown101"_s)->Question, 1);
    QCOMPARE(find(panel, u"comment101"_s)->Text, u"Wiped"_s);
    QCOMPARE(find(panel, u"dropdown102"_s)->CurrentIndex, -1);
    // A drop-down whose question has no options still appears, with no items and nothing chosen.
    QCOMPARE(find(panel, u"dropdown103"_s)->Items, QStringList());
    QCOMPARE(find(panel, u"dropdown103"_s)->CurrentIndex, -1);
    QCOMPARE(find(panel, u"textbox104"_s)->Text, u"By the door"_s);
    QCOMPARE(find(panel, u"textbox104"_s)->Question, 4);
}

// A question whose wrapped text is taller than the comment box's 90 units moves the next
// question below it instead of over it.
void TestCustomAuditLayout::longQuestionKeepsNextQuestionBelow()
{
    const QString longText(100, u'w'); // 1200 units of text: 6 lines of 27 = 162 high
    const auto audit = auditOf({u"3|4|"_s + longText, u"3|4|Short?"_s});
    const TCustomAuditLayout layout = LayoutCustomAudit(*audit, 1210, FakeMetrics());
    const TGroupPanelLayout &panel = layout.Panels.at(0);
    const TLayoutElement *question = find(panel, u"question100"_s);
    QCOMPARE(question->Height, 162.0);
    // The comment box grows with the question to the same 162, instead of keeping its usual 90.
    QCOMPARE(find(panel, u"comment100"_s)->Height, 162.0);
    const TLayoutElement *next = find(panel, u"question101"_s);
    QVERIFY(next->Y >= question->Y + question->Height);
    QVERIFY(panel.Height >= next->Y + 90);
}

void TestCustomAuditLayout::longOptionTextStaysInPanel()
{
    const auto audit = auditOf({u"3|0|Clean?|"_s + QString(300, u'x') + u";No"_s});
    const TCustomAuditLayout layout = LayoutCustomAudit(*audit, 1210, FakeMetrics());
    const TGroupPanelLayout &panel = layout.Panels.at(0);
    const TLayoutElement *label = find(panel, u"option100_0"_s);
    const TLayoutElement *toggle = find(panel, u"switch100_0"_s);
    // A label wider than the panel is cut down to what is left: from 335, less the gap of 25, the
    // switch's 60 and 10 at the right edge, 770.
    QCOMPARE(label->Width, 1200.0 - 335 - 25 - 60 - 10);
    QVERIFY(toggle->X + toggle->Width <= panel.Width);
    // One option per row; the comment box below them.
    QCOMPARE(find(panel, u"option100_1"_s)->Y, 80.0);
    QCOMPARE(find(panel, u"comment100"_s)->X, 10.0);
}

void TestCustomAuditLayout::narrowWindowStacksEachQuestion_data()
{
    QTest::addColumn<double>("window");
    QTest::addColumn<double>("panelWidth");
    // The panel is the window less 5 on each side, as in the wide tests.
    QTest::newRow("portrait tablet") << 800.0 << 790.0;
    QTest::newRow("phone") << 412.0 << 402.0;
    // Narrower than anything can be laid out in: the page scrolls sideways.
    QTest::newRow("sliver") << 200.0 << MinimumPanelWidth;
}

// A window narrower than the side-by-side layout needs puts each question's controls under its
// text: every control inside the panel, none over another.
void TestCustomAuditLayout::narrowWindowStacksEachQuestion()
{
    QFETCH(double, window);
    QFETCH(double, panelWidth);
    // One question of each kind that has a control, plus ranking and a kind without one, so every
    // stacked form is checked together.
    const auto audit = auditOf({u"3|0|Clean?|Yes;No;Maybe"_s, u"3|1|Condition?|Clean"_s,
                                u"3|2|Where?"_s, u"3|7|Rank"_s, u"3|4|Notes"_s});
    const TCustomAuditLayout layout = LayoutCustomAudit(*audit, window, FakeMetrics());
    QCOMPARE(layout.PanelWidth, panelWidth);
    // The content is the panel plus the two margins of 5, also for the sliver, where it is wider
    // than the window.
    QCOMPARE(layout.ContentWidth, panelWidth + 10);
    const TGroupPanelLayout &panel = layout.Panels.at(0);
    // Each pair of elements is compared both ways, so any overlap fails with both names.
    for (const TLayoutElement &element : panel.Elements) {
        QVERIFY2(element.Width > 0, qPrintable(element.Name));
        QVERIFY2(element.X >= 0 && element.X + element.Width <= layout.PanelWidth,
                 qPrintable(element.Name));
        QVERIFY2(element.Y + element.Height <= panel.Height, qPrintable(element.Name));
        const QRectF area(element.X, element.Y, element.Width, element.Height);
        for (const TLayoutElement &other : panel.Elements)
            QVERIFY2(&other == &element ||
                         !area.intersects(QRectF(other.X, other.Y, other.Width, other.Height)),
                     qPrintable(element.Name + u" over "_s + other.Name));
    }
    // The drop-down as wide as the question's text, under it.
    const TLayoutElement *question = find(panel, u"question101"_s);
    const TLayoutElement *dropDown = find(panel, u"dropdown101"_s);
    QCOMPARE(dropDown->X, question->X);
    QCOMPARE(dropDown->Width, question->Width);
    QVERIFY(dropDown->Y >= question->Y + question->Height);
}

// Groups 10, 2 and 3 of the sample audit: sorted as text, 10 comes first; panels stack with their
// margins.
void TestCustomAuditLayout::groupsSortedAsTextAndStacked()
{
    TCustomAuditObj audit;
    // The sample hospital's audit 1 has questions in groups 10, 2 and 3.
    QVERIFY(audit.setCustomAuditID(1, IniDocument::FromText(hospitalText())));
    const TCustomAuditLayout layout = LayoutCustomAudit(audit, 1280, FakeMetrics());
    QCOMPARE(layout.Panels.size(), size_t(3));
    const TGroupPanelLayout &first = layout.Panels[0];
    // Panels are named and tagged by their position after sorting, not by the group's number.
    QCOMPARE(first.Name, u"GroupBox0"_s);
    QCOMPARE(first.Tag, 0);
    QCOMPARE(first.GroupName, u"Equipment"_s);
    QVERIFY(find(first, u"GroupHeader0"_s));
    QVERIFY(find(first, u"dropdown102"_s));
    QVERIFY(find(first, u"switch104_2"_s));
    QCOMPARE(layout.Panels[1].GroupName, u"Hand Hygiene Stations"_s);
    QCOMPARE(layout.Panels[2].GroupName, u"Patient Room"_s);
    const TLayoutElement *header = find(layout.Panels[2], u"GroupHeader2"_s);
    QVERIFY(header);
    // The header spans the whole panel: 1280 less the margins of 5 on each side is 1270, and it is
    // 33 high.
    QCOMPARE(QRectF(header->X, header->Y, header->Width, header->Height), QRectF(0, 0, 1270, 33));
    QCOMPARE(find(layout.Panels[2], u"sequence105"_s)->Text, u"3.5"_s);

    // The first panel starts one margin of 5 from the top and the left.
    QCOMPARE(first.X, 5.0);
    QCOMPARE(first.Y, 5.0);
    // Drop-down: R 1, comment box on row 3, R 6. Multiple choice of three options, W = 155 and
    // C = 1: R 8, wrap to 9, comment box on row 11, R 14. Height 14 * 30 + 60.
    QCOMPARE(first.Height, 480.0);
    // Panels stand 10 apart, one margin below the panel above and one above the next.
    QCOMPARE(layout.Panels[1].Y, first.Y + first.Height + 10);
    const TGroupPanelLayout &last = layout.Panels[2];
    // One last margin of 5 closes the content below the last panel.
    QCOMPARE(layout.ContentHeight, last.Y + last.Height + 5);
    QCOMPARE(layout.ContentWidth, 1280.0);
}

void TestCustomAuditLayout::auditWithoutQuestions()
{
    const auto audit = auditOf({});
    // An audit with no questions lays out no panels, and its content is 0 high, without the
    // margins of an empty panel.
    const TCustomAuditLayout layout = LayoutCustomAudit(*audit, 1280, FakeMetrics());
    QVERIFY(layout.Panels.empty());
    QCOMPARE(layout.ContentHeight, 0.0);
}

void TestCustomAuditLayout::titleAndRunningTime()
{
    // The fixed clock makes StartTime equal to Now() and lets the test move time forward exactly.
    TestSupport::FixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(9, 0, 0)));
    const auto audit = auditOf({u"3|2|Where?"_s});
    TCustomAuditsScreen screen;
    QVERIFY(!screen.Timer1().isActive());
    QSignalSpy runtime(&screen, &TCustomAuditsScreen::auditruntimeChanged);
    screen.Init(audit.get());
    QCOMPARE(screen.auditnameandlocation(), u"Test audit"_s);
    QCOMPARE(screen.StartTime(), Now());
    QVERIFY(screen.Timer1().isActive());
    QCOMPARE(screen.Timer1().interval(), 1000);
    QVERIFY(!screen.auditruntimeVisible());
    // Until the first tick the runtime is hidden and reads "0 sec"; from the first tick on it
    // reads in s, m and h.
    QCOMPARE(screen.auditruntimeText(), u"Duration : 0 sec"_s);

    screen.Timer1Timer();
    QVERIFY(screen.auditruntimeVisible());
    QCOMPARE(screen.auditruntimeText(), u"Duration : 0 s"_s);
    clock.AdvanceMSecs((3600 + 2 * 60 + 5) * 1000);
    screen.Timer1Timer();
    // 3600 + 2 * 60 + 5 seconds show as 01 h 02 m 05 s, each unit two digits once hours appear.
    QCOMPARE(screen.auditruntimeText(), u"Duration : 01 h 02 m 05 s"_s);
    // Init itself sends no change; each of the two ticks sends one.
    QCOMPARE(runtime.count(), 2);
}

// Each show, and each resize of the scroll box once shown, builds the panels afresh.
void TestCustomAuditLayout::rebuiltOnShowAndResize()
{
    const auto audit = auditOf({u"3|1|Condition?|Clean;Dusty"_s});
    TCustomAuditsScreen screen;
    screen.setLayoutMetrics(std::make_shared<FakeMetrics>());
    // Building before Init has no audit to lay out, so the count stays 0.
    screen.BuildLayout();
    QCOMPARE(screen.BuildCount(), 0); // nothing to show yet
    screen.Init(audit.get());
    QSignalSpy resets(screen.groups(), &QAbstractItemModel::modelReset);
    // A resize before the first show only records the width; the build at FormShow then uses 1000,
    // for a panel of 990.
    screen.ScrollBox1Resize(1000);
    QCOMPARE(screen.BuildCount(), 0);
    screen.FormShow();
    QCOMPARE(screen.BuildCount(), 1);
    QCOMPARE(screen.groups()->count(), 1);
    QCOMPARE(screen.groups()->Layout().PanelWidth, 990.0);
    screen.ScrollBox1Resize(1610);
    QCOMPARE(screen.BuildCount(), 2);
    // Each build resets the model once: one for the show and one for the resize.
    QCOMPARE(resets.count(), 2);
    QCOMPARE(screen.groups()->Layout().PanelWidth, 1600.0);
    const QModelIndex panel = screen.groups()->index(0);
    QCOMPARE(panel.data(CustomAuditLayoutModel::NameRole).toString(), u"GroupBox0"_s);
    QCOMPARE(panel.data(CustomAuditLayoutModel::PanelWidthRole).toDouble(), 1600.0);
    const QVariantList elements = panel.data(CustomAuditLayoutModel::ElementsRole).toList();
    QCOMPARE(elements.size(), 5);
    // The fourth element, after the header, the number and the question, is the drop-down.
    const QVariantMap dropDown = elements[3].toMap();
    QCOMPARE(dropDown[u"kind"_s].toString(), u"dropDown"_s);
    // 1600 - 635 = 965, the same width rule as in commentBoxByKind.
    QCOMPARE(dropDown[u"width"_s].toDouble(), 965.0);
    QCOMPARE(dropDown[u"items"_s].toStringList(), (QStringList{u"Clean"_s, u"Dusty"_s}));
    // Nothing chosen yet.
    QCOMPARE(dropDown[u"currentIndex"_s].toInt(), -1);
}

// Started from the session being set up: facility, area and session name of the audit object,
// the auditor given, and the custom audit's definition loaded from the configuration.
void TestCustomAuditLayout::initFromTheSession()
{
    TestSupport::TempHome home;
    TestSupport::FixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(9, 0, 0)));
    QVERIFY(TestSupport::InstallConfiguration(hospitalText()));
    TAuditObj session;
    session.setFacility(1);
    session.setPatientCareArea(2);
    session.setAuditor(3);
    session.setDate(Now());
    session.setTime(Now());
    TCustomAuditsScreen screen;
    QString error;
    // The date and time arguments are copied onto the audit unchanged, and error is filled only on
    // failure.
    QVERIFY2(screen.Init(session, 1, 3, 45000.25, 0.5, &error), qPrintable(error));
    const TCustomAuditObj *audit = screen.CustomAuditObj();
    QVERIFY(audit);
    QCOMPARE(audit->CustomAuditID(), 1);
    QCOMPARE(audit->AuditName(), u"Environmental Cleanliness Audit"_s);
    // The five questions of the sample audit 1 are loaded.
    QCOMPARE(audit->Count(), 5);
    QCOMPARE(audit->Facility(), 1);
    QCOMPARE(audit->Area(), 2);
    QCOMPARE(audit->Auditor(), 3);
    QCOMPARE(audit->Date(), 45000.25);
    QCOMPARE(audit->Time(), 0.5);
    QCOMPARE(audit->StartTime(), Now());
    QCOMPARE(audit->SessionName(), session.SessionName());
    QCOMPARE(screen.auditnameandlocation(), u"Environmental Cleanliness Audit"_s);

    // Every custom audit of the list starts, not only the first.
    TCustomAuditsScreen second;
    // Audit 2 of the same configuration loads through the same session and lays out two groups.
    QVERIFY(second.Init(session, 2, 3, 45000.25, 0.5, &error));
    second.FormShow();
    QCOMPARE(second.auditnameandlocation(), u"Central Line Insertion Bundle"_s);
    QCOMPARE(second.groups()->count(), 2);
    QCOMPARE(second.groups()->Layout().Panels[1].GroupName, u"Insertion"_s);
}

// A custom audit listed without a definition shows an empty page.
void TestCustomAuditLayout::initWithoutDefinition()
{
    TestSupport::TempHome home;
    // The audit is listed but no [CADHID3] section or questions exist for it.
    QVERIFY(TestSupport::InstallConfiguration(u"[Custom Audits]\r\n3=Empty\r\n"_s));
    TAuditObj session;
    TCustomAuditsScreen screen;
    // Init succeeds and starts the timer, though the page has no name, no groups and no height.
    QVERIFY(screen.Init(session, 3, 0, 0, 0));
    screen.FormShow();
    QCOMPARE(screen.groups()->count(), 0);
    QCOMPARE(screen.groups()->contentHeight(), 0.0);
    QCOMPARE(screen.auditnameandlocation(), QString());
    QVERIFY(screen.Timer1().isActive());
}

void TestCustomAuditLayout::initWithBrokenDefinition()
{
    TestSupport::TempHome home;
    QVERIFY(
        TestSupport::InstallConfiguration(u"[CADHID4]\r\nName=Broken\r\n[CAAQID4]\r\n0=abc\r\n"_s));
    TAuditObj session;
    TCustomAuditsScreen screen;
    QString error;
    QVERIFY(!screen.Init(session, 4, 0, 0, 0, &error));
    QVERIFY(!error.isEmpty());
    // After a failed Init no audit object is kept and the timer is not started.
    QCOMPARE(screen.CustomAuditObj(), nullptr);
    QVERIFY(!screen.Timer1().isActive());
}

void TestCustomAuditLayout::stopAndCancel_data()
{
    QTest::addColumn<bool>("stop");
    QTest::addColumn<int>("result");
    QTest::newRow("stop") << true << int(mrOk);
    QTest::newRow("cancel") << false << int(mrCancel);
}

void TestCustomAuditLayout::stopAndCancel()
{
    QFETCH(bool, stop);
    QFETCH(int, result);
    TestSupport::TempHome home;
    const auto audit = auditOf({u"3|2|Where?"_s});
    // The session name becomes the file name of the saved checklist.
    audit->setSessionName(u"H0001-24C05090000-0"_s);
    TCustomAuditsScreen screen;
    screen.Init(audit.get());
    QSignalSpy finished(&screen, &TCustomAuditsScreen::finished);
    if (stop) {
        // Saved, the result shows until Done.
        screen.stopButtonClick();
        // Stop saves first and shows the result card; finished waits for Done.
        QVERIFY(screen.result()->shown());
        QVERIFY(QFile::exists(home.DataFolder() + u"/H0001-24C05090000-0.checklist"_s));
        QCOMPARE(finished.count(), 0);
        screen.result()->doneButtonClick();
    } else {
        // Cancel finishes at once, without saving and without a result card.
        screen.cancelButtonClick();
    }
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toInt(), result);
    QCOMPARE(screen.ModalResult(), result);
    // The runtime timer stops once the window has a result.
    QVERIFY(!screen.Timer1().isActive());
    // The window then closes: no second result.
    QVERIFY(screen.FormCloseQuery());
    screen.cancelButtonClick();
    // A cancel after the result is given sends no second finished.
    QCOMPARE(finished.count(), 1);
}

QTEST_MAIN(TestCustomAuditLayout)
#include "tst_customauditlayout.moc"
