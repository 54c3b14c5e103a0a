// A custom audit as it is kept once answered: the definition the auditor saw (groups, questions,
// options with their scores and correct marks), the answers, and where, by whom and when. It
// stands on its own, so a saved checklist reads the same after the configuration has changed;
// the file, the result, the reports and the export all read this.
#pragma once

#include "CustomAuditAnswer.h"
#include "CustomAuditObj.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

struct TChecklistOption
{
    QString Text;
    qint32 Score = 0;
    bool Correct = false;

    friend bool operator==(const TChecklistOption &, const TChecklistOption &) = default;
};

struct TChecklistQuestion
{
    // The question's ID in the definition.
    qint32 ID = 0;
    // Its display number, such as "3.5".
    QString Number;
    QString Text;
    // A TAuditResponseType ordinal, as the definition gave it (it may name no kind).
    qint32 ResponseType = rtMultiple_Choice;
    bool Required = false;
    QList<TChecklistOption> Options;
    TCustomAnswer Answer;

    friend bool operator==(const TChecklistQuestion &, const TChecklistQuestion &) = default;
};

struct TChecklistGroup
{
    qint32 ID = 0;
    QString Name;
    QList<TChecklistQuestion> Questions;

    friend bool operator==(const TChecklistGroup &, const TChecklistGroup &) = default;
};

struct TChecklist
{
    QString SessionName;
    // Stopped and saved; an autosave of an audit in progress is not.
    bool Finished = false;
    qint32 AuditID = -1;
    QString AuditName;
    // Positions in the configuration's lists when the audit started, and the names they had.
    qint32 Facility = -1;
    QString FacilityName;
    qint32 Area = -1;
    QString AreaName;
    qint32 Auditor = -1;
    QString AuditorName;
    // The date and time the audit was set up for, when its window opened and when it was stopped
    // (invalid while it runs).
    QDateTime Started;
    QDateTime Opened;
    QDateTime Stopped;
    // In the order the window shows them.
    QList<TChecklistGroup> Groups;

    friend bool operator==(const TChecklist &, const TChecklist &) = default;
};

// The checklist of a custom audit and its answers, groups in the window's order.
TChecklist ChecklistOf(const TCustomAuditObj &audit);
// A custom audit rebuilt from a checklist, answers included, to go on with it.
std::unique_ptr<TCustomAuditObj> CustomAuditOf(const TChecklist &checklist);

// A question answered by choosing options: multiple choice or drop-down, with options.
bool HasOptionControls(const TChecklistQuestion &question);
// Answered by a chosen option, the text of a text box, or (for a kind without controls) a
// comment.
bool IsAnswered(const TChecklistQuestion &question);
// The answer as one text: the chosen options' texts joined by "; ", or the text typed.
QString AnswerText(const TChecklistQuestion &question);
// How many questions the checklist has, and how many of them are answered.
int QuestionCount(const TChecklist &checklist);
int AnsweredCount(const TChecklist &checklist);
// The required questions without an answer, as "3.1 Is the bed rail free of visible soil?".
QStringList UnansweredRequired(const TChecklist &checklist);

// ---- scoring ----

// A question's score: the sum of its chosen options' scores.
qint32 QuestionScore(const TChecklistQuestion &question);
// The most a question can score: its highest option score for a drop-down (one entry), the sum
// of its positive option scores for multiple choice (any switches may be on); 0 without options.
qint32 QuestionMaxScore(const TChecklistQuestion &question);
// Answered with options that are all marked correct.
bool QuestionCorrect(const TChecklistQuestion &question);

struct TChecklistFigure
{
    // "Overall" or the group's name.
    QString Name;
    qint32 Score = 0;
    qint32 MaxScore = 0;
    // Questions with options, of them answered, and of those answered correctly.
    qint32 Scored = 0;
    qint32 Answered = 0;
    qint32 Correct = 0;

    friend bool operator==(const TChecklistFigure &, const TChecklistFigure &) = default;
};

struct TChecklistScore
{
    TChecklistFigure Overall;
    // Groups with questions that have options, in the checklist's order.
    QList<TChecklistFigure> Groups;
};

TChecklistScore ScoreChecklist(const TChecklist &checklist);
// "Score 7 of 9 (78 %)"; "Score 0 of 0" without a maximum.
QString ChecklistScoreText(const TChecklistFigure &figure);
// "Correct 6 of 8, 75 % (41-93 %)": correct answers of the questions answered, with the 95 %
// interval.
QString ChecklistCorrectText(const TChecklistFigure &figure);
