// One question of a custom audit with its response options.
#pragma once

#include "AuditResponseType.h"
#include "CustomAuditAnswer.h"
#include "ResponseObj.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TGroupObj;

class TQuestionObj
{
public:
    TQuestionObj() = default;
    TQuestionObj(const TQuestionObj &) = delete;
    TQuestionObj &operator=(const TQuestionObj &) = delete;

    // The option at a 0-based index; nullptr outside 0..Count()-1.
    TResponseObj *GetResponse(qint32 Index) const;
    qint32 Count() const { return static_cast<qint32>(fResponse.size()); }
    // Appends an option; the question owns it from then on.
    TResponseObj *AddResponse(std::unique_ptr<TResponseObj> response);

    QString Question() const { return FQuestion; }
    void setQuestion(const QString &value) { FQuestion = value; }
    // Display number: group ID, a point, position of the question in the audit.
    QString Sequence() const { return FSequence; }
    void setSequence(const QString &value) { FSequence = value; }
    TAuditResponseType AuditResponseType() const { return FAuditResponseType; }
    void setAuditResponseType(TAuditResponseType value) { FAuditResponseType = value; }
    // Index of the preselected drop-down option.
    qint32 DefaultAnswer() const { return FDefaultAnswer; }
    void setDefaultAnswer(qint32 value) { FDefaultAnswer = value; }
    // The question's group, owned by the custom audit.
    TGroupObj *Group() const { return FGroup; }
    void setGroup(TGroupObj *value) { FGroup = value; }
    QString SelectedAnswer() const { return FSelectedAnswer; }
    void setSelectedAnswer(const QString &value) { FSelectedAnswer = value; }
    bool RequiredAnswer() const { return FRequiredAnswer; }
    void setRequiredAnswer(bool value) { FRequiredAnswer = value; }
    // The response kind that the window lays out.
    TAuditResponseType ResponseType() const { return FResponseType; }
    void setResponseType(TAuditResponseType value) { FResponseType = value; }
    // Comment lines shown beside the question.
    QStringList Comment() const { return FComment; }
    void setComment(const QStringList &value) { FComment = value; }
    // The question's ID in the definition.
    qint32 dbID() const { return FdbID; }
    void setdbID(qint32 value) { FdbID = value; }
    // What the auditor entered; the window shows it again whenever it rebuilds its controls.
    const TCustomAnswer &Answer() const { return FAnswer; }
    void setAnswer(const TCustomAnswer &value) { FAnswer = value; }

private:
    std::vector<std::unique_ptr<TResponseObj>> fResponse;
    QString FQuestion;
    QString FSequence;
    TAuditResponseType FAuditResponseType = rtMultiple_Choice;
    qint32 FDefaultAnswer = 0;
    TGroupObj *FGroup = nullptr;
    QString FSelectedAnswer;
    bool FRequiredAnswer = false;
    TAuditResponseType FResponseType = rtMultiple_Choice;
    QStringList FComment;
    qint32 FdbID = 0;
    TCustomAnswer FAnswer;
};
