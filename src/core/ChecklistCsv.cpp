/*
 * Collects one CSV row per answered or commented question across any number of checklists into a
 * text buffer, and adds the header only when the bytes are asked for. ExportChecklistCsv loads
 * each file, feeds the ones that load to AddChecklist in list order and writes the result in one
 * step. Bytes should therefore be called after the last AddChecklist.
 */
#include "ChecklistCsv.h"

#include "AtomicFile.h"
#include "ChecklistFile.h"
#include "ObservationCsv.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

QStringList TChecklistCsv::Columns()
{
    return {u"session"_s,  u"facility"_s,  u"unit"_s,  u"auditor"_s,
            u"date"_s,     u"checklist"_s, u"group"_s, u"question number"_s,
            u"question"_s, u"answer"_s,    u"score"_s, u"correct"_s,
            u"comment"_s};
}

void TChecklistCsv::AddChecklist(const TChecklist &checklist)
{
    // Minutes are the finest unit kept. A checklist without a start time gets an empty date cell
    // in each of its rows.
    const QString date =
        checklist.Started.isValid() ? checklist.Started.toString(u"yyyy-MM-dd HH:mm"_s) : QString();
    for (const TChecklistGroup &group : checklist.Groups)
        for (const TChecklistQuestion &question : group.Questions) {
            if (question.Answer.IsEmpty())
                continue;
            // Score and correct cells stay empty unless the question has option controls and is
            // answered, so a row kept only for a comment leaves them blank.
            const bool scored = HasOptionControls(question) && IsAnswered(question);
            // Texts taken from the checklist go through CsvTextField. The date, the score number
            // and yes/no are written as they are.
            const QStringList fields{CsvTextField(checklist.SessionName),
                                     CsvTextField(checklist.FacilityName),
                                     CsvTextField(checklist.AreaName),
                                     CsvTextField(checklist.AuditorName),
                                     date,
                                     CsvTextField(checklist.AuditName),
                                     CsvTextField(group.Name),
                                     CsvTextField(question.Number),
                                     CsvTextField(question.Text),
                                     CsvTextField(AnswerText(question)),
                                     scored ? QString::number(QuestionScore(question)) : QString(),
                                     scored ? (QuestionCorrect(question) ? u"yes"_s : u"no"_s)
                                            : QString(),
                                     CsvTextField(question.Answer.Comment)};
            FText += fields.join(u',') + u"\r\n"_s;
            ++FRows;
        }
}

QByteArray TChecklistCsv::Bytes() const
{
    // The header line is added here rather than kept in FText, so Rows never counts it.
    return QByteArray("\xEF\xBB\xBF") + (Columns().join(u',') + u"\r\n"_s + FText).toUtf8();
}

bool ExportChecklistCsv(const QStringList &files, const QString &target, int *rows,
                        QStringList *skipped, QString *error)
{
    TChecklistCsv csv;
    for (const QString &path : files) {
        TChecklist checklist;
        QString reason;
        if (LoadChecklistFile(path, &checklist, &reason))
            csv.AddChecklist(checklist);
        else if (skipped)
            skipped->append(QFileInfo(path).fileName() + u": "_s + reason);
    }
    if (rows)
        *rows = csv.Rows();
    // The target is written even when every file was skipped; it then holds only the header line,
    // and *rows is 0.
    return WriteFileAtomically(target, csv.Bytes(), error);
}
