// Access to the configuration file "oxlet.ini" in the data folder. The document this process last
// read or wrote is kept and used again while the file is unchanged (same file, size and change
// times, and within the file-time tick the same bytes), so that a tap does not parse the whole
// file; a file changed by anyone else is read again. Writers replace the file atomically, and
// read-modify-write cycles are serialised within the process so that no thread loses another's
// keys.
#pragma once

#include "IniDocument.h"

#include <functional>

namespace ConfigFile {

QString Path();

// Reads the whole file; a missing file is an empty document. *error is set when the file exists
// but cannot be read.
IniDocument Read(QString *error = nullptr);

// Lets `use` read the whole file's document in place, under the process-wide lock: a reader of
// the whole configuration pays for no copy of it. *error as for Read.
void ReadInPlace(const std::function<void(const IniDocument &)> &use, QString *error = nullptr);

// Reads the whole file at the program's start. A file that holds text but no section (damaged,
// or in an encoding the reader does not know) is never written over: it is renamed to the first
// free name of "oxlet.ini.unreadable", "oxlet.ini.unreadable.1", ..., *setAside names that file,
// and the document read is empty, as on a fresh device. When the rename fails, *error says why;
// the file stays, and Update leaves it alone.
IniDocument ReadAtStart(QString *setAside, QString *error = nullptr);

// Reads only the named sections, each whole as Read holds it: a reader of a few keys pays for
// finding their lines in the file, not for parsing all of it.
IniDocument ReadSections(const QStringList &sections, QString *error = nullptr);

// Reads, lets `change` edit the document, and writes it back, all under the process-wide lock.
// False and *error when the file could not be read or written (a file with text but no section
// counts as unreadable); the previous file is then intact.
bool Update(const std::function<void(IniDocument &)> &change, QString *error = nullptr);

// Replaces the whole file with a document (the configuration download), after `carry` has copied
// into it what must survive of the named sections of the file as it is at that moment, all under
// the process-wide lock so that no writer comes between. A file that cannot be read carries
// nothing and is replaced all the same.
bool Replace(IniDocument document, const QStringList &carriedSections,
             const std::function<void(const IniDocument &current, IniDocument &next)> &carry,
             QString *error = nullptr);

// Single keys read by the windows at the moment they need them; failures give the default.
QString ReadString(const QString &section, const QString &key, const QString &defaultValue);
qint32 ReadInteger(const QString &section, const QString &key, qint32 defaultValue);
bool ReadBool(const QString &section, const QString &key, bool defaultValue);
double ReadFloat(const QString &section, const QString &key, double defaultValue);

// Audit Configuration/Pages: a value below 1 or above 10, or one that does not parse, reads 10.
qint32 ReadPages();
// Audit Configuration/AutoStopTimer, seconds (0 when missing).
qint32 ReadAutoStopTimer();
// Audit Configuration/MomentMethod.
qint32 ReadAuditMomentMethod();
// Audit Configuration/ShowTimer (true when missing).
bool ReadShowTimer();
// Sync/Method (0 when missing): note buttons and scratch pads are shown only for 0.
qint32 ReadSyncMethodKey();
// Sync/Last: the last successful configuration download, 0 meaning never.
double ReadLastSync();

} // namespace ConfigFile
