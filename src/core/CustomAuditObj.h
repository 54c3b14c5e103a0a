// One custom audit definition (a checklist of questions in groups) loaded from the configuration
// file for the custom audit window. It holds the definition only: answers are not kept.
#pragma once

#include "DateTimeFloat.h"
#include "GroupObj.h"
#include "QuestionObj.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class IniDocument;

// A line of the group list: group ID, "=", group name, with the group it stands for.
struct TGroupListLine
{
    QString Text;
    TGroupObj *Group = nullptr;
};

class TCustomAuditObj
{
public:
    // Date, start time and time are now; auditor, facility, area and audit ID are -1.
    TCustomAuditObj();
    TCustomAuditObj(const TCustomAuditObj &) = delete;
    TCustomAuditObj &operator=(const TCustomAuditObj &) = delete;

    // The question at a 0-based index; nullptr outside 0..Count()-1.
    TQuestionObj *GetQuestion(qint32 Index) const;
    qint32 Count() const { return static_cast<qint32>(fQuestion.size()); }
    // Appends one line per group to GroupList, then sorts the whole list as text
    // (case-insensitive, by the user's collation): group 10 comes before group 2.
    void GetGroupList(QList<TGroupListLine> &GroupList) const;

    QString SessionName() const { return FSessionName; }
    void setSessionName(const QString &value) { FSessionName = value; }
    TDateTime Date() const { return FDate; }
    void setDate(TDateTime value) { FDate = value; }
    TDateTime StartTime() const { return FStartTime; }
    void setStartTime(TDateTime value) { FStartTime = value; }
    qint32 Auditor() const { return FAuditor; }
    void setAuditor(qint32 value) { FAuditor = value; }
    TDateTime Time() const { return FTime; }
    void setTime(TDateTime value) { FTime = value; }
    qint32 Facility() const { return FFacility; }
    void setFacility(qint32 value) { FFacility = value; }
    qint32 Area() const { return FArea; }
    void setArea(qint32 value) { FArea = value; }
    QString AuditName() const { return FAuditName; }
    QStringList Remarks() const { return FRemarks; }
    void setRemarks(const QStringList &value) { FRemarks = value; }

    qint32 CustomAuditID() const { return FCustomAuditID; }
    // A value different from the current one is stored and its definition loaded from the
    // configuration file, replacing any definition loaded before; the same value does nothing.
    // False and *error when the file cannot be read or a question line of the definition does not
    // name a question by number; the questions before that line stay loaded.
    bool setCustomAuditID(qint32 value, QString *error = nullptr);
    // The same from a configuration already read.
    bool setCustomAuditID(qint32 value, const IniDocument &configuration, QString *error = nullptr);

private:
    bool load(const IniDocument &ini, QString *error);
    TGroupObj *groupFor(const IniDocument &ini, qint32 groupID);

    std::vector<std::unique_ptr<TQuestionObj>> fQuestion;
    QString FSessionName;
    TDateTime FDate;
    TDateTime FStartTime;
    qint32 FAuditor = -1;
    TDateTime FTime;
    qint32 FFacility = -1;
    qint32 FArea = -1;
    qint32 FCustomAuditID = -1;
    QString FAuditName;
    std::vector<std::unique_ptr<TGroupObj>> fGroups;
    QStringList FRemarks;
};
