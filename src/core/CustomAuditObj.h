// One custom audit (a checklist of questions in groups): its definition, loaded from the
// configuration file or from a saved checklist, and what the auditor answered.
#pragma once

#include "DateTimeFloat.h"
#include "GroupObj.h"
#include "QuestionObj.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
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
    // The names of facility, unit and auditor when the audit started, kept with the answers so
    // that a saved checklist reads the same after the configuration has changed.
    QString FacilityName() const { return FFacilityName; }
    void setFacilityName(const QString &value) { FFacilityName = value; }
    QString AreaName() const { return FAreaName; }
    void setAreaName(const QString &value) { FAreaName = value; }
    QString AuditorName() const { return FAuditorName; }
    void setAuditorName(const QString &value) { FAuditorName = value; }
    // When the audit was stopped; 0 while it runs.
    TDateTime EndTime() const { return FEndTime; }
    void setEndTime(TDateTime value) { FEndTime = value; }

    // Stores the answer of the question at that index: chosen options outside the question's
    // list are dropped, each option counts once, a drop-down keeps one. Tells the change handler
    // when the answer differs from the one before; false when nothing changed.
    bool SetAnswer(qint32 Index, TCustomAnswer answer);
    // True when any question holds an answer or a comment.
    bool HasAnswers() const;
    // Called after every change of an answer (the autosave follows it).
    void setChangeHandler(std::function<void()> handler) { FChangeHandler = std::move(handler); }

    // Builds the audit from a definition kept elsewhere (a saved checklist): the ID and name are
    // set without loading, groups and questions are appended in the order given.
    void SetDefinitionIdentity(qint32 auditID, const QString &auditName);
    TGroupObj *AddGroup(std::unique_ptr<TGroupObj> group);
    TQuestionObj *AddQuestion(std::unique_ptr<TQuestionObj> question);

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
    QString FFacilityName;
    QString FAreaName;
    QString FAuditorName;
    TDateTime FEndTime = 0;
    std::function<void()> FChangeHandler;
};
