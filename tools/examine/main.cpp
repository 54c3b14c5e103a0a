// oxlet-examine: a support tool for the files of an oxlet data folder.
//
//   oxlet-examine FILE              the session file (.nubo, .nuboautosave, .bak) as JSON, or
//                                   the checklist of a custom audit (.checklist,
//                                   .checklistautosave, .checklistbak) as the program reads it
//   oxlet-examine --check FILE...   checks each file; exit code 1 when any has a fault
//   oxlet-examine --csv FOLDER      the CSV of the observations of the folder's sessions
//
// It reads with the program's own session reader and changes no file it reads.
#include "AuditObj.h"
#include "ChecklistFile.h"
#include "ObservationCsv.h"
#include "SessionFile.h"
#include "SessionJson.h"
#include "SessionTotals.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// 0 on success, 1 when any file has a fault or was left out, and 2 for wrong arguments or a
// missing folder.
enum ExitCode { Ok = 0, Faulty = 1, Usage = 2 };

// Writes the UTF-8 bytes unchanged, adding no newline, so callers supply their own.
void print(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

// Decided by suffix alone. Anything other than the three checklist suffixes is read as a session
// file.
bool isChecklistFile(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix();
    return suffix == ChecklistExtension() || suffix == ChecklistAutosaveExtension() ||
           suffix == ChecklistAsideExtension();
}

// The checklist as the program reads it (scores computed afresh), or why it does not load.
int showChecklist(const QString &path)
{
    TChecklist checklist;
    QString error;
    // A checklist that does not load is reported as a small JSON object on standard output, not as
    // an error on standard error, and the exit code is Faulty.
    if (!LoadChecklistFile(path, &checklist, &error)) {
        const QByteArray json =
            QJsonDocument(QJsonObject{{u"file"_s, path}, {u"loads"_s, false}, {u"error"_s, error}})
                .toJson();
        std::fwrite(json.constData(), 1, static_cast<size_t>(json.size()), stdout);
        return Faulty;
    }
    const QByteArray json = ChecklistToJson(checklist);
    std::fwrite(json.constData(), 1, static_cast<size_t>(json.size()), stdout);
    return Ok;
}

// Sets *ok, then returns either "fault: " with the error or a summary such as "ok, 12 questions,
// 10 answered, " followed by the overall score text in lower case.
QString checkChecklist(const QString &path, bool *ok)
{
    TChecklist checklist;
    QString error;
    *ok = LoadChecklistFile(path, &checklist, &error);
    if (!*ok)
        return u"fault: "_s + error;
    return u"ok, "_s + QString::number(QuestionCount(checklist)) + u" questions, "_s +
           QString::number(AnsweredCount(checklist)) + u" answered, "_s +
           ChecklistScoreText(ScoreChecklist(checklist).Overall).toLower();
}

int showJson(const QString &path)
{
    if (isChecklistFile(path))
        return showChecklist(path);
    TSessionFile session;
    QString error;
    // Only a file that cannot be read at all fails here. A file with a recorded fault still
    // prints, with the fault inside the JSON.
    if (!ReadSessionFile(path, session, &error)) {
        print(stderr, path + u": "_s + error + u'\n');
        return Faulty;
    }
    const QByteArray json =
        QJsonDocument(SessionJson(session, path, QFileInfo(path).size())).toJson();
    std::fwrite(json.constData(), 1, static_cast<size_t>(json.size()), stdout);
    return Ok;
}

// Every file is checked even after a fault. Once any file is faulty, the result stays Faulty.
int check(const QStringList &paths)
{
    int result = Ok;
    for (const QString &path : paths) {
        if (isChecklistFile(path)) {
            bool ok = false;
            print(stdout, path + u": "_s + checkChecklist(path, &ok) + u'\n');
            result = ok ? result : Faulty;
            continue;
        }
        TSessionFile session;
        QString error;
        // Unlike showJson, a read failure here goes to standard output, in line with the other
        // per-file results.
        if (!ReadSessionFile(path, session, &error)) {
            print(stdout, path + u": cannot be read: "_s + error + u'\n');
            result = Faulty;
        } else if (session.Fault.IsSet()) {
            print(stdout, path + u": fault at byte "_s + QString::number(session.Fault.Offset) +
                              u": "_s + session.Fault.Message + u'\n');
            result = Faulty;
        } else {
            print(stdout, path + u": ok, "_s + QString::number(session.Observations.size()) +
                              u" observations, "_s + QString::number(session.Transactions.size()) +
                              u" transactions\n"_s);
        }
    }
    return result;
}

int writeCsv(const QString &folder, const QString &configurationPath, const QString &output)
{
    if (!QFileInfo(folder).isDir()) {
        print(stderr, folder + u": no such folder\n"_s);
        return Usage;
    }
    // Names come from the folder's own configuration unless another is given.
    const QString configFile =
        configurationPath.isEmpty() ? QDir(folder).filePath(u"oxlet.ini"_s) : configurationPath;
    QString error;
    const IniDocument ini = IniDocument::Load(configFile, IniDocument::Encoding::Utf16LE, &error);
    // A missing or unreadable configuration is not fatal. The CSV is still written, with
    // facilities, units and auditors left unnamed.
    if (!error.isEmpty())
        print(stderr, configFile + u": "_s + error +
                          u"; facilities, units and auditors are left unnamed\n"_s);
    const auto configuration = TAuditObj::ReadConfiguration(ini);

    // The sessions the reports page counts: waiting and set aside, each once, no autosave.
    const TSessionCollection sessions = ReadSessions(SavedSessionFiles(folder));
    QStringList files;
    for (const TSessionDigest &session : sessions.Sessions)
        files << session.Path;
    TCsvExport result;
    // With no --output, the CSV goes to standard output and the report goes to standard error, so
    // they can be redirected separately.
    if (output.isEmpty()) {
        const QByteArray bytes = ObservationCsvOf(files, configuration, result);
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    } else if (!ExportObservationCsv(files, configuration, output, result, &error)) {
        print(stderr, output + u": "_s + error + u'\n');
        return Faulty;
    }
    // Unreadable sessions are added to the skipped list after the export, so they are reported
    // with the files the export left out.
    for (const TUnreadableSession &file : sessions.Unreadable)
        result.Skipped << QFileInfo(file.Path).fileName() + u": "_s + file.Reason;
    for (const QString &skipped : std::as_const(result.Skipped))
        print(stderr, u"left out: "_s + skipped + u'\n');
    print(stderr, QString::number(result.Rows) + u" observations of "_s +
                      QString::number(result.Sessions) + u" sessions\n"_s);
    // Faulty whenever anything was left out, even though the CSV was written.
    return result.Skipped.isEmpty() ? Ok : Faulty;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"oxlet-examine"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Shows an oxlet session file (.nubo, .nuboautosave, .bak) or checklist (.checklist, "
        u".checklistautosave, .checklistbak) as JSON, checks them, "
        "or writes the CSV of the observations of a folder of sessions."_s);
    parser.addHelpOption();
    const QCommandLineOption checkOption(
        u"check"_s,
        u"Check each file; exit code 1 when any has a fault, named by its byte offset."_s);
    const QCommandLineOption csvOption(
        u"csv"_s, u"Write the CSV of the observations of the sessions in <folder>."_s, u"folder"_s);
    const QCommandLineOption configOption(
        u"config"_s,
        u"With --csv: the configuration that names facilities, units, auditors and provider "
        "types (by default oxlet.ini in the folder)."_s,
        u"file"_s);
    const QCommandLineOption outputOption(
        {u"o"_s, u"output"_s}, u"With --csv: write to <file> instead of standard output."_s,
        u"file"_s);
    parser.addOptions({checkOption, csvOption, configOption, outputOption});
    parser.addPositionalArgument(u"files"_s, u"Session files."_s, u"[FILE...]"_s);
    // process handles --help and unknown options itself and ends the program there.
    parser.process(app);

    const QStringList files = parser.positionalArguments();
    if (parser.isSet(csvOption)) {
        // --csv takes only a folder, so positional files or --check with it are a usage error.
        if (!files.isEmpty() || parser.isSet(checkOption)) {
            print(stderr, u"--csv takes a folder and no files\n"_s);
            return Usage;
        }
        return writeCsv(parser.value(csvOption), parser.value(configOption),
                        parser.value(outputOption));
    }
    if (parser.isSet(checkOption))
        return files.isEmpty() ? Usage : check(files);
    // Without options, exactly one file is expected; otherwise the help text goes to standard
    // error.
    if (files.size() != 1) {
        print(stderr, parser.helpText());
        return Usage;
    }
    return showJson(files.first());
}
