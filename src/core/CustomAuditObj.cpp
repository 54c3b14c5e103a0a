/*
 * Builds a custom audit's questions, their groups and their response options from numbered
 * sections of the configuration document, and records the auditor's answers to them. The audit
 * owns its groups and questions, and each question holds a raw pointer to a group owned here, so
 * both lists are cleared together. Loading starts from the audit ID: its question list names
 * question sections, each question names a group section and a response list, and each response
 * line names a response section. Answers pass through SetAnswer, which normalises them and calls
 * the change handler only on a real change.
 */
#include "CustomAuditObj.h"

#include "ConfigFile.h"
#include "IniDocument.h"

#include <QCollator>

#include <algorithm>

using namespace Qt::StringLiterals;

// FStartTime and FTime copy FDate, so all three start at the same instant; this works because
// FDate is declared before them.
TCustomAuditObj::TCustomAuditObj() : FDate(Now()), FStartTime(FDate), FTime(FDate) {}

TQuestionObj *TCustomAuditObj::GetQuestion(qint32 Index) const
{
    return Index >= 0 && Index < Count() ? fQuestion[static_cast<size_t>(Index)].get() : nullptr;
}

void TCustomAuditObj::GetGroupList(QList<TGroupListLine> &GroupList) const
{
    // Lines already in GroupList stay and are sorted along with the new ones.
    for (const auto &group : fGroups)
        GroupList.append(
            {QString::number(group->GroupID()) + u'=' + group->GroupName(), group.get()});
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The stable sort keeps groups whose texts compare equal in the order they were added.
    std::stable_sort(GroupList.begin(), GroupList.end(),
                     [&collator](const TGroupListLine &a, const TGroupListLine &b) {
                         return collator.compare(a.Text, b.Text) < 0;
                     });
}

bool TCustomAuditObj::setCustomAuditID(qint32 value, QString *error)
{
    // The same ID neither reads the file nor reloads, even if the file has changed since.
    if (value == FCustomAuditID)
        return true;
    QString readError;
    const IniDocument configuration = ConfigFile::Read(&readError);
    const bool loaded = setCustomAuditID(value, configuration, error);
    // A read error replaces the load result and any load message with one that names the file.
    if (readError.isEmpty())
        return loaded;
    if (error)
        *error = u"The custom audit could not be loaded: the configuration file %1 cannot be "
                 u"read (%2)."_s.arg(ConfigFile::Path(), readError);
    return false;
}

bool TCustomAuditObj::setCustomAuditID(qint32 value, const IniDocument &configuration,
                                       QString *error)
{
    if (value == FCustomAuditID)
        return true;
    FCustomAuditID = value;
    // Questions point at groups, so both go together.
    fQuestion.clear();
    fGroups.clear();
    return load(configuration, error);
}

TGroupObj *TCustomAuditObj::groupFor(const IniDocument &ini, qint32 groupID)
{
    // A group is read from its section only the first time a question names it; later questions
    // share the same object.
    for (const auto &group : fGroups)
        if (group->GroupID() == groupID)
            return group.get();
    // A question without a Group key gets group 0, which is read from section CAGDID0.
    const QString section = u"CAGDID"_s + QString::number(groupID);
    auto group = std::make_unique<TGroupObj>();
    group->setGroupID(groupID);
    group->setGroupName(ini.ReadString(section, u"groupname"_s));
    group->setShowName(ini.ReadBool(section, u"showname"_s, true));
    group->setSequence(ini.ReadInteger(section, u"sequence"_s, 0));
    fGroups.push_back(std::move(group));
    return fGroups.back().get();
}

bool TCustomAuditObj::load(const IniDocument &ini, QString *error)
{
    const QString auditID = QString::number(FCustomAuditID);
    // A missing Name leaves the name empty; the error message below then falls back to the ID.
    FAuditName = ini.ReadString(u"CADHID"_s + auditID, u"Name"_s);

    const QString questionList = u"CAAQID"_s + auditID;
    const QList<IniDocument::Entry> questionLines = ini.Entries(questionList);
    // i counts lines of the question list, which is why it also gives the sequence number below.
    for (qsizetype i = 0; i < questionLines.size(); ++i) {
        const QString &questionText = questionLines[i].Value;
        bool isNumber = false;
        const qint32 questionID = questionText.toInt(&isNumber);
        if (!isNumber) {
            if (error)
                *error =
                    u"The custom audit %1 could not be loaded completely: \"%2\" in section "
                    u"%3 is not a valid question number."_s.arg(
                        FAuditName.isEmpty() ? auditID : FAuditName, questionText, questionList);
            // Questions already appended stay loaded, and later lines are not read.
            return false;
        }
        const QString questionSection = u"CAQDID"_s + QString::number(questionID);
        const qint32 groupID = ini.ReadInteger(questionSection, u"Group"_s, 0);

        auto question = std::make_unique<TQuestionObj>();
        question->setGroup(groupFor(ini, groupID));
        question->setQuestion(ini.ReadString(questionSection, u"Question"_s));
        question->setRequiredAnswer(ini.ReadBool(questionSection, u"RequiresAnswer"_s, false));
        question->setResponseType(static_cast<TAuditResponseType>(
            ini.ReadInteger(questionSection, u"ResponseType"_s, rtMultiple_Choice)));
        question->setdbID(questionID);
        // Numbered by position in the whole audit, so a group's second question may be 3.5.
        question->setSequence(QString::number(groupID) + u'.' + QString::number(i + 1));

        // Response lists name the option before the "=", question lists after it.
        const QList<IniDocument::Entry> responseLines =
            ini.Entries(u"CAQRID"_s + QString::number(questionID));
        for (qsizetype j = 0; j < responseLines.size(); ++j) {
            // The entry's key names the response section: key 17 reads section CARID17.
            const QString responseSection = u"CARID"_s + responseLines[j].Key;
            auto response = std::make_unique<TResponseObj>();
            response->setResponseText(ini.ReadString(responseSection, u"ResponseText"_s));
            response->setDefinitionQuestion(
                ini.ReadInteger(responseSection, u"DefinitionQuestion"_s, 0));
            response->setResponseOrder(
                ini.ReadInteger(responseSection, u"ResponseOrder"_s, static_cast<qint32>(j)));
            response->setScore(ini.ReadInteger(responseSection, u"Score"_s, 0));
            response->setCorrect(ini.ReadInteger(responseSection, u"Correct"_s, 0));
            question->AddResponse(std::move(response));
        }
        fQuestion.push_back(std::move(question));
    }
    return true;
}

bool TCustomAuditObj::SetAnswer(qint32 Index, TCustomAnswer answer)
{
    TQuestionObj *question = GetQuestion(Index);
    if (!question)
        return false;
    QList<qint32> options;
    // Worked: Options {3, 1, 3, 7} on a question with 5 options keep {3, 1}; a drop-down then
    // keeps only 1, while other types sort to {1, 3}.
    for (const qint32 option : std::as_const(answer.Options))
        if (option >= 0 && option < question->Count() && !options.contains(option))
            options.append(option);
    if (question->ResponseType() == rtDrop_Down && options.size() > 1)
        options = {options.constLast()};
    std::sort(options.begin(), options.end());
    answer.Options = options;
    // Text and comment take part in the comparison too, so editing the comment alone counts as a
    // change.
    if (answer == question->Answer())
        return false;
    question->setAnswer(answer);
    // The handler runs after the new answer is stored, so it sees that answer.
    if (FChangeHandler)
        FChangeHandler();
    return true;
}

bool TCustomAuditObj::HasAnswers() const
{
    return std::any_of(fQuestion.begin(), fQuestion.end(),
                       [](const auto &question) { return !question->Answer().IsEmpty(); });
}

void TCustomAuditObj::SetDefinitionIdentity(qint32 auditID, const QString &auditName)
{
    // Unlike setCustomAuditID, nothing is read: the old definition is dropped, and AddGroup and
    // AddQuestion rebuild it.
    FCustomAuditID = auditID;
    FAuditName = auditName;
    fQuestion.clear();
    fGroups.clear();
}

TGroupObj *TCustomAuditObj::AddGroup(std::unique_ptr<TGroupObj> group)
{
    // The returned pointer stays valid until a new definition clears the lists.
    fGroups.push_back(std::move(group));
    return fGroups.back().get();
}

TQuestionObj *TCustomAuditObj::AddQuestion(std::unique_ptr<TQuestionObj> question)
{
    fQuestion.push_back(std::move(question));
    return fQuestion.back().get();
}
