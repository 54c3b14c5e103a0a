// Answered checklists as a CSV file for spreadsheet programs, written as the observations' CSV
// is (RFC 4180, CR LF, UTF-8 with a byte-order mark, formula-like texts kept as text): one row
// per question answered or commented.
#pragma once

#include "Checklist.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class TChecklistCsv
{
public:
    // session, facility, unit, auditor, date, checklist, group, question number, question,
    // answer, score, correct, comment.
    static QStringList Columns();

    // Adds a row for each question of the checklist that holds an answer or a comment, in the
    // order the window shows them.
    void AddChecklist(const TChecklist &checklist);
    int Rows() const { return FRows; }
    // The whole file: byte-order mark, the column line, the rows.
    QByteArray Bytes() const;

private:
    QString FText;
    int FRows = 0;
};

// Loads the checklist files and writes their CSV to `target`, replacing it whole. False and
// *error when it could not be written. Files that do not load are left out and named in *skipped
// ("name: reason"); *rows counts the rows written.
bool ExportChecklistCsv(const QStringList &files, const QString &target, int *rows,
                        QStringList *skipped, QString *error = nullptr);
