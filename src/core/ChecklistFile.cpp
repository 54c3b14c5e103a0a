/*
 * Turns a TChecklist into indented JSON text and back, and finds, loads and saves checklist files
 * in the data folder. Writing builds the object tree with the helpers above ChecklistToJson and
 * adds computed scores. Reading passes every field through one Reader, so the first type mismatch
 * anywhere is the one reported. ChecklistFromJson fills a local checklist and moves it to the
 * caller only if the reader never failed. LoadChecklistFile checks the size before parsing, and
 * the listing functions pick files by extension for the loaders.
 */
#include "ChecklistFile.h"

#include "AtomicFile.h"
#include "Constants.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstdint>

using namespace Qt::StringLiterals;

namespace {

// The marker every file carries under "format"; ChecklistFromJson refuses text without it before
// looking at any other field.
const QString FormatName = u"oxlet-checklist"_s;
// A file larger than this is no checklist a person filled in.
constexpr qint64 MaximumFileSize = 16 * 1024 * 1024;

// An invalid time becomes JSON null, which Reader::dateTime reads back as an invalid QDateTime, so
// unset times survive a save and load.
QJsonValue dateTimeValue(const QDateTime &value)
{
    return value.isValid() ? QJsonValue(value.toString(Qt::ISODate)) : QJsonValue();
}

// Facility, unit and auditor share this shape. On reading, a missing index falls back to -1.
QJsonObject place(qint32 index, const QString &name)
{
    return {{u"index"_s, index}, {u"name"_s, name}};
}

// The key "questions" holds the figure's Scored count, not a list of questions.
QJsonObject figureObject(const TChecklistFigure &figure)
{
    return {{u"score"_s, figure.Score},
            {u"maxScore"_s, figure.MaxScore},
            {u"questions"_s, figure.Scored},
            {u"answered"_s, figure.Answered},
            {u"correct"_s, figure.Correct}};
}

// Chosen options are written as indexes into the "options" list of the same object, the form
// readQuestion checks them against. "answerText" and "answered" are for readers of the file only;
// readQuestion never reads them.
QJsonObject questionObject(const TChecklistQuestion &question)
{
    QJsonArray options;
    for (const TChecklistOption &option : question.Options)
        options.append(QJsonObject{
            {u"text"_s, option.Text}, {u"score"_s, option.Score}, {u"correct"_s, option.Correct}});
    QJsonArray chosen;
    for (const qint32 option : question.Answer.Options)
        chosen.append(option);
    QJsonObject object{{u"id"_s, question.ID},
                       {u"number"_s, question.Number},
                       {u"question"_s, question.Text},
                       {u"responseType"_s, question.ResponseType},
                       {u"required"_s, question.Required},
                       {u"options"_s, options},
                       {u"answer"_s, QJsonObject{{u"options"_s, chosen},
                                                 {u"text"_s, question.Answer.Text},
                                                 {u"comment"_s, question.Answer.Comment}}},
                       {u"answerText"_s, AnswerText(question)},
                       {u"answered"_s, IsAnswered(question)}};
    // Score fields appear only for questions with option controls, so other questions have no
    // "score" key at all.
    if (HasOptionControls(question)) {
        object.insert(u"score"_s, QuestionScore(question));
        object.insert(u"maxScore"_s, QuestionMaxScore(question));
        object.insert(u"correct"_s, QuestionCorrect(question));
    }
    return object;
}

// Reads the fields of a JSON object by type, noting the first one that is missing or of another
// type, with where it is.
class Reader
{
public:
    // error may be null; failures are then only remembered in the failed flag.
    explicit Reader(QString *error) : FError(error) {}

    bool failed() const { return FFailed; }
    // Only the first failure's message is stored; later calls leave *FError alone but keep the
    // flag set. It returns false so a caller can end with return reader.fail(...).
    bool fail(const QString &where, const QString &what)
    {
        if (!FFailed && FError)
            *FError = where + u": "_s + what;
        FFailed = true;
        return false;
    }

    // Missing and null both read as an empty text without failing. Only a present value of another
    // type fails, and its toString result is still returned so reading can go on.
    QString text(const QJsonObject &object, const QString &key, const QString &where)
    {
        const QJsonValue value = object.value(key);
        if (value.isUndefined() || value.isNull())
            return QString();
        if (!value.isString())
            fail(where, u"\""_s + key + u"\" is not a text"_s);
        return value.toString();
    }
    // A missing key gives the fallback silently. A present value must be a JSON number with no
    // fraction inside the qint32 range: 3.0 gives 3, while 2.5 or 3000000000 fail and return the
    // fallback.
    qint32 integer(const QJsonObject &object, const QString &key, const QString &where,
                   qint32 fallback = 0)
    {
        const QJsonValue value = object.value(key);
        if (value.isUndefined() || value.isNull())
            return fallback;
        const double number = value.toDouble();
        if (!value.isDouble() || number != std::floor(number) || number < INT32_MIN ||
            number > INT32_MAX) {
            fail(where, u"\""_s + key + u"\" is not a whole number"_s);
            return fallback;
        }
        return static_cast<qint32>(number);
    }
    // Missing or null reads as false without failing.
    bool boolean(const QJsonObject &object, const QString &key, const QString &where)
    {
        const QJsonValue value = object.value(key);
        if (value.isUndefined() || value.isNull())
            return false;
        if (!value.isBool())
            fail(where, u"\""_s + key + u"\" is not true or false"_s);
        return value.toBool();
    }
    // Built on text, so a non-text value fails there. An empty text yields an invalid QDateTime,
    // the value dateTimeValue writes as null.
    QDateTime dateTime(const QJsonObject &object, const QString &key, const QString &where)
    {
        const QString value = text(object, key, where);
        if (value.isEmpty())
            return QDateTime();
        // On a parse failure the reader is marked failed, and ChecklistFromJson returns false once
        // it checks the flag.
        QDateTime parsed = QDateTime::fromString(value, Qt::ISODate);
        if (!parsed.isValid())
            fail(where, u"\""_s + key + u"\" is not a date and time"_s);
        // Written to the second.
        return parsed.addMSecs(-parsed.time().msec());
    }
    // Missing or null is an empty list, so a file without "groups" or "options" reads as having
    // none.
    QJsonArray array(const QJsonObject &object, const QString &key, const QString &where)
    {
        const QJsonValue value = object.value(key);
        if (value.isUndefined() || value.isNull())
            return {};
        if (!value.isArray())
            fail(where, u"\""_s + key + u"\" is not a list"_s);
        return value.toArray();
    }
    // A value that is not an object fails and converts to an empty object. Its fields then read as
    // missing rather than failing again.
    QJsonObject object(const QJsonValue &value, const QString &where)
    {
        if (value.isUndefined() || value.isNull())
            return {};
        if (!value.isObject())
            fail(where, u"not an object"_s);
        return value.toObject();
    }

private:
    QString *FError;
    bool FFailed = false;
};

// Options are read before the answer because each chosen index is checked against the number of
// options just read. Returns false when the reader has failed, here or earlier. The question may
// then be partly filled.
bool readQuestion(Reader &reader, const QJsonObject &object, const QString &where,
                  TChecklistQuestion &question)
{
    question.ID = reader.integer(object, u"id"_s, where);
    question.Number = reader.text(object, u"number"_s, where);
    question.Text = reader.text(object, u"question"_s, where);
    // A question without a response type reads as rtMultiple_Choice.
    question.ResponseType = reader.integer(object, u"responseType"_s, where, rtMultiple_Choice);
    question.Required = reader.boolean(object, u"required"_s, where);
    const QJsonArray options = reader.array(object, u"options"_s, where);
    for (qsizetype i = 0; i < options.size(); ++i) {
        // Positions in messages count from 1, so the first option is "option 1".
        const QString at = where + u", option "_s + QString::number(i + 1);
        const QJsonObject option = reader.object(options.at(i), at);
        question.Options.append({reader.text(option, u"text"_s, at),
                                 reader.integer(option, u"score"_s, at),
                                 reader.boolean(option, u"correct"_s, at)});
    }
    const QString at = where + u", answer"_s;
    const QJsonObject answer = reader.object(object.value(u"answer"_s), at);
    const QJsonArray chosen = reader.array(answer, u"options"_s, at);
    for (const QJsonValue &value : chosen) {
        // Each choice must be a whole number from 0 to one less than the option count. With three
        // options, 0, 1 and 2 pass, while 3, -1, 1.5 or a text end the question at once.
        const double number = value.toDouble(-1);
        if (!value.isDouble() || number != std::floor(number) || number < 0 ||
            number >= question.Options.size())
            return reader.fail(at, u"chooses an option the question does not have"_s);
        const auto option = static_cast<qint32>(number);
        // A repeated index is refused rather than merged, so Answer.Options never holds the same
        // option twice.
        if (question.Answer.Options.contains(option))
            return reader.fail(at, u"chooses an option twice"_s);
        question.Answer.Options.append(option);
    }
    question.Answer.Text = reader.text(answer, u"text"_s, at);
    question.Answer.Comment = reader.text(answer, u"comment"_s, at);
    return !reader.failed();
}

} // namespace

QString ChecklistExtension()
{
    return u"checklist"_s;
}

QString ChecklistAutosaveExtension()
{
    return u"checklistautosave"_s;
}

QString ChecklistAsideExtension()
{
    return u"checklistbak"_s;
}

// For the session "ward" and ChecklistExtension() the name "ward.checklist" is passed to
// DataFilePath.
QString ChecklistPath(const QString &sessionName, const QString &extension)
{
    return DataFilePath(sessionName + u'.' + extension);
}

// Scores come from ScoreChecklist and are stored under "result". The overall figure holds a
// "groups" list of per-group figures, each named under "group".
QByteArray ChecklistToJson(const TChecklist &checklist)
{
    QJsonArray groups;
    for (const TChecklistGroup &group : checklist.Groups) {
        QJsonArray questions;
        for (const TChecklistQuestion &question : group.Questions)
            questions.append(questionObject(question));
        groups.append(
            QJsonObject{{u"id"_s, group.ID}, {u"name"_s, group.Name}, {u"questions"_s, questions}});
    }
    const TChecklistScore score = ScoreChecklist(checklist);
    QJsonArray groupResults;
    for (const TChecklistFigure &figure : score.Groups) {
        QJsonObject result = figureObject(figure);
        result.insert(u"group"_s, figure.Name);
        groupResults.append(result);
    }
    QJsonObject result = figureObject(score.Overall);
    result.insert(u"groups"_s, groupResults);
    const QJsonObject root{{u"format"_s, FormatName},
                           {u"version"_s, ChecklistFormatVersion},
                           {u"state"_s, checklist.Finished ? u"finished"_s : u"in progress"_s},
                           {u"session"_s, checklist.SessionName},
                           {u"checklist"_s, QJsonObject{{u"id"_s, checklist.AuditID},
                                                        {u"name"_s, checklist.AuditName}}},
                           {u"facility"_s, place(checklist.Facility, checklist.FacilityName)},
                           {u"unit"_s, place(checklist.Area, checklist.AreaName)},
                           {u"auditor"_s, place(checklist.Auditor, checklist.AuditorName)},
                           {u"started"_s, dateTimeValue(checklist.Started)},
                           {u"opened"_s, dateTimeValue(checklist.Opened)},
                           {u"stopped"_s, dateTimeValue(checklist.Stopped)},
                           {u"groups"_s, groups},
                           {u"result"_s, result}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// Checks run in order: valid JSON, then an object whose "format" matches, then the version, and
// only then the fields. Each kind of failure gets its own message.
bool ChecklistFromJson(const QByteArray &bytes, TChecklist *checklist, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (document.isNull()) {
        if (error)
            *error = u"not JSON text (%1 at byte %2)"_s.arg(parseError.errorString())
                         .arg(parseError.offset);
        return false;
    }
    // A missing or non-text "format" reads as an empty string and is refused the same way as a
    // wrong one.
    if (!document.isObject() || document.object().value(u"format"_s).toString() != FormatName) {
        if (error)
            *error = u"not a checklist file (no \"format\": \"oxlet-checklist\")"_s;
        return false;
    }
    const QJsonObject root = document.object();
    Reader reader(error);
    const QString top = u"checklist file"_s;
    // The fallback -1 turns a missing version into the "no layout version" message below. A
    // version of the wrong type fails the reader instead.
    const qint32 version = reader.integer(root, u"version"_s, top, -1);
    if (reader.failed())
        return false;
    if (version < 1) {
        if (error)
            *error = u"the checklist file has no layout version"_s;
        return false;
    }
    // A file with a higher layout version than ChecklistFormatVersion is refused whole rather than
    // read in part.
    if (version > ChecklistFormatVersion) {
        if (error)
            *error = u"written by a newer version of oxlet (layout version %1; this one reads "
                     u"up to %2)"_s.arg(version)
                         .arg(ChecklistFormatVersion);
        return false;
    }

    // Fields go into this local and reach *checklist only at the end. That keeps *checklist
    // unchanged on every path that returns false.
    TChecklist read;
    const QString state = reader.text(root, u"state"_s, top);
    // A missing state reads as empty and is refused here as well.
    if (state != u"finished"_s && state != u"in progress"_s)
        return reader.fail(top, u"\"state\" is neither \"finished\" nor \"in progress\""_s);
    read.Finished = state == u"finished"_s;
    read.SessionName = reader.text(root, u"session"_s, top);
    // Skipped when reading "session" already failed, so the type error stays the one reported.
    if (!reader.failed() && !IsDataFileName(read.SessionName))
        return reader.fail(top, u"\"session\" is not a session name"_s);
    const QJsonObject definition = reader.object(root.value(u"checklist"_s), u"checklist"_s);
    // Indexes and the checklist id default to -1 when absent. The ids of groups and questions
    // default to 0.
    read.AuditID = reader.integer(definition, u"id"_s, u"checklist"_s, -1);
    read.AuditName = reader.text(definition, u"name"_s, u"checklist"_s);
    const QJsonObject facility = reader.object(root.value(u"facility"_s), u"facility"_s);
    read.Facility = reader.integer(facility, u"index"_s, u"facility"_s, -1);
    read.FacilityName = reader.text(facility, u"name"_s, u"facility"_s);
    const QJsonObject unit = reader.object(root.value(u"unit"_s), u"unit"_s);
    read.Area = reader.integer(unit, u"index"_s, u"unit"_s, -1);
    read.AreaName = reader.text(unit, u"name"_s, u"unit"_s);
    const QJsonObject auditor = reader.object(root.value(u"auditor"_s), u"auditor"_s);
    read.Auditor = reader.integer(auditor, u"index"_s, u"auditor"_s, -1);
    read.AuditorName = reader.text(auditor, u"name"_s, u"auditor"_s);
    read.Started = reader.dateTime(root, u"started"_s, top);
    read.Opened = reader.dateTime(root, u"opened"_s, top);
    read.Stopped = reader.dateTime(root, u"stopped"_s, top);

    const QJsonArray groups = reader.array(root, u"groups"_s, top);
    // Both loops stop at the first failure, so nothing after the error position is read.
    for (qsizetype g = 0; g < groups.size() && !reader.failed(); ++g) {
        const QString where = u"group "_s + QString::number(g + 1);
        const QJsonObject object = reader.object(groups.at(g), where);
        TChecklistGroup group;
        group.ID = reader.integer(object, u"id"_s, where);
        group.Name = reader.text(object, u"name"_s, where);
        const QJsonArray questions = reader.array(object, u"questions"_s, where);
        for (qsizetype q = 0; q < questions.size() && !reader.failed(); ++q) {
            const QString at = where + u", question "_s + QString::number(q + 1);
            TChecklistQuestion question;
            // A question that fails is not appended. The failed flag then ends both loops and
            // makes the function return false.
            if (readQuestion(reader, reader.object(questions.at(q), at), at, question))
                group.Questions.append(std::move(question));
        }
        read.Groups.append(std::move(group));
    }
    if (reader.failed())
        return false;
    *checklist = std::move(read);
    return true;
}

bool SaveChecklistFile(const QString &path, const TChecklist &checklist, QString *error)
{
    return WriteFileAtomically(path, ChecklistToJson(checklist), error);
}

bool LoadChecklistFile(const QString &path, TChecklist *checklist, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // The size is checked before readAll, so a file over 16 MiB is never read into memory.
    if (file.size() > MaximumFileSize) {
        if (error)
            *error = u"the file is too large for a checklist (%1 bytes)"_s.arg(file.size());
        return false;
    }
    return ChecklistFromJson(file.readAll(), checklist, error);
}

// QDir name filters match the whole name, so "*.checklist" leaves out the .checklistautosave and
// .checklistbak files. Unreadable files are filtered out, and each name is joined with the folder.
QStringList SavedChecklistFiles(const QString &folder)
{
    const QDir dir(folder);
    QStringList files;
    for (const QString &name :
         dir.entryList({u"*."_s + ChecklistExtension()}, QDir::Files | QDir::Readable, QDir::Name))
        files.append(dir.filePath(name));
    return files;
}

QStringList UnfinishedChecklistAutosaves()
{
    const QDir folder(DataFolder());
    QStringList found;
    // Time order lists newest first; Reversed makes it oldest first.
    const QFileInfoList files = folder.entryInfoList({u"*."_s + ChecklistAutosaveExtension()},
                                                     QDir::Files, QDir::Time | QDir::Reversed);
    for (const QFileInfo &file : files) {
        // completeBaseName drops only the last suffix, so "ward.checklistautosave" gives "ward".
        // An empty base name is skipped.
        const QString name = file.completeBaseName();
        // An autosave whose session already has a .checklist counts as finished and is left out.
        if (!name.isEmpty() && !folder.exists(name + u'.' + ChecklistExtension()))
            found.append(file.filePath());
    }
    return found;
}

std::vector<TSavedChecklist> ReadChecklistFiles(const QStringList &files,
                                                QList<QPair<QString, QString>> *unreadable)
{
    // The result keeps the order of files. Path is set only after a successful load.
    std::vector<TSavedChecklist> read;
    for (const QString &path : files) {
        TSavedChecklist saved;
        QString reason;
        if (!LoadChecklistFile(path, &saved.Checklist, &reason)) {
            if (unreadable)
                unreadable->append({path, reason});
            continue;
        }
        saved.Path = path;
        read.push_back(std::move(saved));
    }
    return read;
}
