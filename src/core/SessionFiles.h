// The files of saved sessions in the data folder: where an index entry may point, setting a
// session's file aside, which session names are taken, and finished sessions that no entry of
// "Audit Headers" lists.
#pragma once

#include <QString>
#include <QStringList>

class IniDocument;

// True when the path names a file directly inside the data folder, links and ".." resolved. An
// index entry that points anywhere else is never opened, posted or renamed.
bool IsInDataFolder(const QString &path);

// Sets a file aside: renames it to the same name with the extension ".bak" (or the one given) or,
// when a file of that name exists already, to the first free "<name>.1.bak", "<name>.2.bak", ...
// Nothing is deleted. False and *error when the file could not be renamed; *aside names the new
// file.
bool SetAsideFile(const QString &path, QString *aside = nullptr, QString *error = nullptr,
                  const QString &asideExtension = QStringLiteral("bak"));

// True when a session of that name exists: an entry of "Audit Headers" in the index given, or a
// .nubo, .nuboautosave, .corvenal or .bak file, or a checklist file, of that name in the data
// folder.
bool SessionNameInUse(const QString &name, const IniDocument &index);

// Lists in "Audit Headers" every .nubo file of the data folder that no entry names (a session
// saved just before a kill, one whose entry went with an unreadable configuration, one restored
// from a backup), under its file name. Set-aside sessions are ".bak", so such a file is always a
// finished session waiting for upload. Returns the names listed; *error when the index could not
// be written.
QStringList RelistOrphanedSessions(QString *error = nullptr);
