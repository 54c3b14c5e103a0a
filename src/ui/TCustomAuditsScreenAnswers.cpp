// The answers of the custom audit window: each control reads its state from the model and
// writes every change back at once.
#include "TCustomAuditsScreen.h"

// Every setter goes through here: it copies the question's current answer, lets edit change the
// copy and writes it back with SetAnswer, which fires the change handler Init installed. An
// unknown q, a closed window or a shown result card leave the answer untouched.
void TCustomAuditsScreen::changeAnswer(int q, const std::function<void(TCustomAnswer &)> &edit)
{
    const TQuestionObj *question = fCustomAuditObj ? fCustomAuditObj->GetQuestion(q) : nullptr;
    if (!question || FModalResult != mrNone || FResult.shown())
        return;
    TCustomAnswer answer = question->Answer();
    edit(answer);
    fCustomAuditObj->SetAnswer(q, answer);
}

bool TCustomAuditsScreen::optionChecked(int q, int i) const
{
    const TQuestionObj *question = fCustomAuditObj ? fCustomAuditObj->GetQuestion(q) : nullptr;
    // Checkboxes read from the Options list: option i is ticked when its index is in it.
    return question && question->Answer().Options.contains(i);
}

int TCustomAuditsScreen::dropDownIndex(int q) const
{
    const TQuestionObj *question = fCustomAuditObj ? fCustomAuditObj->GetQuestion(q) : nullptr;
    // A drop-down stores its choice as the only entry of Options; no entry gives -1.
    return question && !question->Answer().Options.isEmpty() ? question->Answer().Options.first()
                                                             : -1;
}

QString TCustomAuditsScreen::answerText(int q) const
{
    const TQuestionObj *question = fCustomAuditObj ? fCustomAuditObj->GetQuestion(q) : nullptr;
    return question ? question->Answer().Text : QString();
}

QString TCustomAuditsScreen::commentText(int q) const
{
    const TQuestionObj *question = fCustomAuditObj ? fCustomAuditObj->GetQuestion(q) : nullptr;
    return question ? question->Answer().Comment : QString();
}

void TCustomAuditsScreen::setOptionChecked(int q, int i, bool on)
{
    changeAnswer(q, [&](TCustomAnswer &answer) {
        // Removing first keeps i at most once: ticking twice leaves one entry, and unticking
        // removes every copy.
        answer.Options.removeAll(i);
        if (on)
            answer.Options.append(i);
    });
}

void TCustomAuditsScreen::setDropDownIndex(int q, int index)
{
    changeAnswer(q, [&](TCustomAnswer &answer) {
        // An index of -1 clears the choice and leaves Options empty.
        answer.Options.clear();
        if (index >= 0)
            answer.Options.append(index);
    });
}

void TCustomAuditsScreen::setAnswerText(int q, const QString &text)
{
    changeAnswer(q, [&](TCustomAnswer &answer) { answer.Text = text; });
}

void TCustomAuditsScreen::setCommentText(int q, const QString &text)
{
    changeAnswer(q, [&](TCustomAnswer &answer) { answer.Comment = text; });
}
