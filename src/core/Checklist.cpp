/*
 * Converts a live custom audit into a standalone TChecklist and back, then answers questions on
 * that copy: whether an item is answered, the answer text, counts, missing required answers and
 * scores. ChecklistOf walks the audit's group list and, for each group, collects the audit's
 * questions whose group pointer is that group. CustomAuditOf creates each group first, so its
 * questions can point at the group object the audit owns. Scoring counts only questions with
 * option controls. ScoreChecklist sums them per group and overall, and the two text functions
 * format a single figure.
 */
#include "Checklist.h"

#include "ComplianceInterval.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The date comes from Date() and the time of day from Time(), cut to whole seconds. An invalid
// time gives midnight, and an invalid date gives an invalid result whatever the time.
QDateTime startedAt(const TCustomAuditObj &audit)
{
    const QDate date = FloatToDate(audit.Date());
    const QDateTime time = FloatToDateTime(audit.Time());
    const QTime at = time.isValid() ? time.time() : QTime(0, 0);
    return date.isValid() ? QDateTime(date, QTime(at.hour(), at.minute(), at.second()))
                          : QDateTime();
}

// To the second, as the file keeps it.
QDateTime validOrNone(TDateTime value)
{
    // Zero or a negative value means "not set". For example, 12:30:05.750 becomes 12:30:05.
    const QDateTime moment = value > 0 ? FloatToDateTime(value) : QDateTime();
    return moment.isValid() ? moment.addMSecs(-moment.time().msec()) : moment;
}

TChecklistQuestion questionOf(const TQuestionObj &question)
{
    TChecklistQuestion kept;
    kept.ID = question.dbID();
    kept.Number = question.Sequence();
    kept.Text = question.Question();
    kept.ResponseType = question.ResponseType();
    kept.Required = question.RequiredAnswer();
    // Options are copied in order, so the indices in Answer.Options still point at the same
    // entries of kept.Options. Any non-zero Correct value becomes true.
    for (qint32 i = 0; i < question.Count(); ++i) {
        const TResponseObj &option = *question.GetResponse(i);
        kept.Options.append({option.ResponseText(), option.Score(), option.Correct() != 0});
    }
    kept.Answer = question.Answer();
    return kept;
}

} // namespace

TChecklist ChecklistOf(const TCustomAuditObj &audit)
{
    TChecklist checklist;
    checklist.SessionName = audit.SessionName();
    checklist.AuditID = audit.CustomAuditID();
    checklist.AuditName = audit.AuditName();
    checklist.Facility = audit.Facility();
    checklist.FacilityName = audit.FacilityName();
    checklist.Area = audit.Area();
    checklist.AreaName = audit.AreaName();
    checklist.Auditor = audit.Auditor();
    checklist.AuditorName = audit.AuditorName();
    checklist.Started = startedAt(audit);
    checklist.Opened = validOrNone(audit.StartTime());
    checklist.Stopped = validOrNone(audit.EndTime());
    checklist.Finished = audit.EndTime() > 0;

    QList<TGroupListLine> groups;
    audit.GetGroupList(groups);
    for (const TGroupListLine &line : std::as_const(groups)) {
        TChecklistGroup group;
        group.ID = line.Group->GroupID();
        group.Name = line.Group->GroupName();
        // Questions are matched to groups by pointer. A question whose group is not in the list is
        // left out. Within a group, questions keep the audit's order.
        for (qint32 q = 0; q < audit.Count(); ++q)
            if (audit.GetQuestion(q)->Group() == line.Group)
                group.Questions.append(questionOf(*audit.GetQuestion(q)));
        checklist.Groups.append(std::move(group));
    }
    return checklist;
}

std::unique_ptr<TCustomAuditObj> CustomAuditOf(const TChecklist &checklist)
{
    auto audit = std::make_unique<TCustomAuditObj>();
    audit->setSessionName(checklist.SessionName);
    audit->setFacility(checklist.Facility);
    audit->setFacilityName(checklist.FacilityName);
    audit->setArea(checklist.Area);
    audit->setAreaName(checklist.AreaName);
    audit->setAuditor(checklist.Auditor);
    audit->setAuditorName(checklist.AuditorName);
    // Date is set to the start of Started's day and Time to the full moment. When Started is
    // invalid, neither is set. Stopped is not carried back.
    if (checklist.Started.isValid()) {
        audit->setDate(DateTimeToFloat(checklist.Started.date().startOfDay()));
        audit->setTime(DateTimeToFloat(checklist.Started));
    }
    if (checklist.Opened.isValid())
        audit->setStartTime(DateTimeToFloat(checklist.Opened));
    audit->SetDefinitionIdentity(checklist.AuditID, checklist.AuditName);
    for (const TChecklistGroup &kept : checklist.Groups) {
        auto group = std::make_unique<TGroupObj>();
        group->setGroupID(kept.ID);
        group->setGroupName(kept.Name);
        // AddGroup returns the group the audit now owns. The local unique_ptr is empty after the
        // move, so questions must point at this returned object.
        TGroupObj *owner = audit->AddGroup(std::move(group));
        for (const TChecklistQuestion &keptQuestion : kept.Questions) {
            auto question = std::make_unique<TQuestionObj>();
            question->setGroup(owner);
            question->setdbID(keptQuestion.ID);
            question->setSequence(keptQuestion.Number);
            question->setQuestion(keptQuestion.Text);
            // The cast keeps ordinals outside the known kinds unchanged.
            question->setResponseType(static_cast<TAuditResponseType>(keptQuestion.ResponseType));
            question->setRequiredAnswer(keptQuestion.Required);
            for (const TChecklistOption &keptOption : keptQuestion.Options) {
                auto option = std::make_unique<TResponseObj>();
                option->setResponseText(keptOption.Text);
                option->setScore(keptOption.Score);
                // Written as 1 or 0, the reverse of questionOf's "!= 0".
                option->setCorrect(keptOption.Correct ? 1 : 0);
                question->AddResponse(std::move(option));
            }
            question->setAnswer(keptQuestion.Answer);
            audit->AddQuestion(std::move(question));
        }
    }
    return audit;
}

bool HasOptionControls(const TChecklistQuestion &question)
{
    // A multiple choice or drop-down question with no options is false here, so IsAnswered reads
    // its Comment instead.
    return (question.ResponseType == rtMultiple_Choice || question.ResponseType == rtDrop_Down) &&
           !question.Options.isEmpty();
}

bool IsAnswered(const TChecklistQuestion &question)
{
    // Text made only of spaces does not count as an answer. Every kind other than option questions
    // and text boxes is judged by its Comment.
    if (HasOptionControls(question))
        return !question.Answer.Options.isEmpty();
    if (question.ResponseType == rtText_Boxes)
        return !question.Answer.Text.trimmed().isEmpty();
    return !question.Answer.Comment.trimmed().isEmpty();
}

QString AnswerText(const TChecklistQuestion &question)
{
    QStringList texts;
    // Indices outside the options are skipped, and typed text follows the options. For example,
    // option "Yes" plus text "see note" gives "Yes; see note".
    for (const qint32 option : question.Answer.Options)
        if (option >= 0 && option < question.Options.size())
            texts << question.Options.at(option).Text;
    if (!question.Answer.Text.isEmpty())
        texts << question.Answer.Text;
    return texts.join(u"; "_s);
}

int QuestionCount(const TChecklist &checklist)
{
    int count = 0;
    for (const TChecklistGroup &group : checklist.Groups)
        count += static_cast<int>(group.Questions.size());
    return count;
}

int AnsweredCount(const TChecklist &checklist)
{
    int count = 0;
    for (const TChecklistGroup &group : checklist.Groups)
        count += static_cast<int>(std::count_if(group.Questions.begin(), group.Questions.end(),
                                                [](const auto &q) { return IsAnswered(q); }));
    return count;
}

QStringList UnansweredRequired(const TChecklist &checklist)
{
    QStringList unanswered;
    for (const TChecklistGroup &group : checklist.Groups)
        for (const TChecklistQuestion &question : group.Questions)
            if (question.Required && !IsAnswered(question))
                unanswered << question.Number + u' ' + question.Text;
    return unanswered;
}

qint32 QuestionScore(const TChecklistQuestion &question)
{
    qint32 score = 0;
    // Out-of-range indices add nothing, and negative option scores lower the total.
    for (const qint32 option : question.Answer.Options)
        if (option >= 0 && option < question.Options.size())
            score += question.Options.at(option).Score;
    return score;
}

qint32 QuestionMaxScore(const TChecklistQuestion &question)
{
    if (!HasOptionControls(question))
        return 0;
    // With option scores 3, 2 and -1, a drop-down gives 3 and multiple choice gives 5. A drop-down
    // whose options are all negative gives 0, because highest starts at 0.
    if (question.ResponseType == rtDrop_Down) {
        qint32 highest = 0;
        for (const TChecklistOption &option : question.Options)
            highest = std::max(highest, option.Score);
        return highest;
    }
    qint32 sum = 0;
    for (const TChecklistOption &option : question.Options)
        sum += std::max(option.Score, 0);
    return sum;
}

bool QuestionCorrect(const TChecklistQuestion &question)
{
    const QList<qint32> &chosen = question.Answer.Options;
    // The isEmpty check is needed because all_of is true on an empty range. A single out-of-range
    // index makes the result false.
    return !chosen.isEmpty() && std::all_of(chosen.begin(), chosen.end(), [&](qint32 option) {
        return option >= 0 && option < question.Options.size() &&
               question.Options.at(option).Correct;
    });
}

TChecklistScore ScoreChecklist(const TChecklist &checklist)
{
    TChecklistScore score;
    score.Overall.Name = u"Overall"_s;
    for (const TChecklistGroup &group : checklist.Groups) {
        TChecklistFigure figure;
        // An unnamed group with ID 4 is shown as "Group 4".
        figure.Name = group.Name.isEmpty() ? u"Group "_s + QString::number(group.ID) : group.Name;
        for (const TChecklistQuestion &question : group.Questions) {
            // Questions without options add nothing. An unanswered option question still adds its
            // MaxScore, which lowers the percentage.
            if (!HasOptionControls(question))
                continue;
            ++figure.Scored;
            figure.MaxScore += QuestionMaxScore(question);
            if (!IsAnswered(question))
                continue;
            ++figure.Answered;
            figure.Score += QuestionScore(question);
            if (QuestionCorrect(question))
                ++figure.Correct;
        }
        // Groups with no scored questions are left out of both Groups and Overall.
        if (figure.Scored == 0)
            continue;
        score.Overall.Score += figure.Score;
        score.Overall.MaxScore += figure.MaxScore;
        score.Overall.Scored += figure.Scored;
        score.Overall.Answered += figure.Answered;
        score.Overall.Correct += figure.Correct;
        score.Groups.append(figure);
    }
    return score;
}

QString ChecklistScoreText(const TChecklistFigure &figure)
{
    QString text =
        u"Score "_s + QString::number(figure.Score) + u" of "_s + QString::number(figure.MaxScore);
    // The MaxScore check prevents a division by zero. For example, 7 of 9 gives 77.8, which lround
    // makes 78.
    if (figure.MaxScore > 0)
        text += u" ("_s + QString::number(std::lround(100.0 * figure.Score / figure.MaxScore)) +
                u" %)"_s;
    return text;
}

QString ChecklistCorrectText(const TChecklistFigure &figure)
{
    // The base is the answered questions, not all scored ones.
    return u"Correct "_s + FormatComplianceWithInterval(figure.Correct, figure.Answered);
}
