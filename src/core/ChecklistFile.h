// The file of an answered custom audit (a checklist): JSON text, UTF-8, in the data folder under
// the session's name. "<session>.checklist" once stopped, "<session>.checklistautosave" while the
// window is open, "<session>.checklistbak" when set aside. The layout is written down in the
// README; "version" goes up when a reader of an older version could misread a file.
#pragma once

#include "Checklist.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <vector>

inline constexpr int ChecklistFormatVersion = 1;

// The extensions, without the point.
QString ChecklistExtension();
QString ChecklistAutosaveExtension();
QString ChecklistAsideExtension();
// "<data folder>/<session>.<extension>".
QString ChecklistPath(const QString &sessionName, const QString &extension);

// The file's text; "score", "maxScore", "correct" and "result" are written for readers and
// computed again when the file is read.
QByteArray ChecklistToJson(const TChecklist &checklist);
// False and *error (why, in words) for text that is not a checklist of a version this program
// reads; *checklist is then unchanged.
bool ChecklistFromJson(const QByteArray &bytes, TChecklist *checklist, QString *error = nullptr);

// Writes the checklist to the file in one step (the file before stays whole when it fails).
bool SaveChecklistFile(const QString &path, const TChecklist &checklist, QString *error = nullptr);
bool LoadChecklistFile(const QString &path, TChecklist *checklist, QString *error = nullptr);

// The stopped checklists (.checklist) of a folder, in name order; those set aside were cancelled
// or discarded and do not count.
QStringList SavedChecklistFiles(const QString &folder);
struct TSavedChecklist
{
    QString Path;
    TChecklist Checklist;
};

// Loads the checklist files; those that do not load are appended to *unreadable as the path and
// the reason.
std::vector<TSavedChecklist> ReadChecklistFiles(const QStringList &files,
                                                QList<QPair<QString, QString>> *unreadable);

// The autosaves of checklists whose audit never stopped (no .checklist of that name), oldest
// first.
QStringList UnfinishedChecklistAutosaves();
