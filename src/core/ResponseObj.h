// One response option of a custom audit question.
#pragma once

#include <QString>

class TResponseObj
{
public:
    qint32 Score() const { return FScore; }
    void setScore(qint32 value) { FScore = value; }
    qint32 Correct() const { return FCorrect; }
    void setCorrect(qint32 value) { FCorrect = value; }
    qint32 ID() const { return FID; }
    void setID(qint32 value) { FID = value; }
    // Order number from the definition; it does not change the order of the options.
    qint32 ResponseOrder() const { return FResponseOrder; }
    void setResponseOrder(qint32 value) { FResponseOrder = value; }
    // 1 means preselected.
    qint32 DefaultResponse() const { return FDefaultResponse; }
    void setDefaultResponse(qint32 value) { FDefaultResponse = value; }
    qint32 DefinitionQuestion() const { return FDefinitionQuestion; }
    void setDefinitionQuestion(qint32 value) { FDefinitionQuestion = value; }
    QString ResponseText() const { return FResponseText; }
    void setResponseText(const QString &value) { FResponseText = value; }

private:
    qint32 FScore = 0;
    qint32 FCorrect = 0;
    qint32 FID = 0;
    qint32 FResponseOrder = 0;
    qint32 FDefaultResponse = 0;
    qint32 FDefinitionQuestion = 0;
    QString FResponseText;
};
