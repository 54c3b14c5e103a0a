/*
 * Keeps the session files of the data folder in step with the "Audit Headers" section of the
 * configuration file, whose entries map session names to file paths. IsInDataFolder decides
 * whether a path really lies in the data folder, and the other checks rely on it before trusting
 * an entry. RelistOrphanedSessions adds an entry for each finished .nubo file that no entry names.
 * SessionNameInUse tells whether a new name would collide with an entry or with any session or
 * checklist file. SetAsideFile renames a file to the first free aside name.
 */
#include "SessionFiles.h"

#include "ChecklistFile.h"
#include "ConfigFile.h"
#include "Constants.h"
#include "IniDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {
const QString AuditHeaders = u"Audit Headers"_s;
const QString FinishedExtension = u".nubo"_s;

// The session files of the data folder that no entry names, as file names.
QStringList unlisted(const QStringList &files, const IniDocument &index)
{
    // Only entries whose path lies in the data folder count, and they are compared with the folder
    // listing by bare file name.
    QSet<QString> named;
    for (const IniDocument::Entry &entry : index.Entries(AuditHeaders))
        if (IsInDataFolder(entry.Value))
            named.insert(QFileInfo(entry.Value).fileName());
    QStringList found;
    for (const QString &file : files)
        if (!named.contains(file))
            found.append(file);
    return found;
}
} // namespace

bool IsInDataFolder(const QString &path)
{
    const QFileInfo info(path);
    // Empty or relative paths, and names that IsDataFileName rejects, fail before the folder is
    // resolved.
    if (path.isEmpty() || info.isRelative() || !IsDataFileName(info.fileName()))
        return false;
    const QString folder = QFileInfo(DataFolder()).canonicalFilePath();
    // An existing file by where it really is (a link may point out of the folder); one that is
    // not there by the folder it would be in.
    const QString canonical = info.canonicalFilePath();
    const QString parent = canonical.isEmpty() ? QFileInfo(info.absolutePath()).canonicalFilePath()
                                               : QFileInfo(canonical).absolutePath();
    // An empty folder path, as when the data folder does not exist, rejects every path.
    return !folder.isEmpty() && parent == folder;
}

bool SetAsideFile(const QString &path, QString *aside, QString *error,
                  const QString &asideExtension)
{
    const QString suffix = QFileInfo(path).suffix();
    const QString base = suffix.isEmpty() ? path : path.left(path.size() - suffix.size() - 1);
    // For example, "s.nubo" with the aside extension "bak" tries "s.bak", then "s.1.bak",
    // "s.2.bak" and so on until one does not exist. A path with no suffix keeps its whole text as
    // the base.
    QString target = base + u'.' + asideExtension;
    for (int n = 1; QFileInfo::exists(target); ++n)
        target = base + u'.' + QString::number(n) + u'.' + asideExtension;
    QFile file(path);
    if (!file.rename(target)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (aside)
        *aside = target;
    return true;
}

bool SessionNameInUse(const QString &name, const IniDocument &index)
{
    if (index.HasKey(AuditHeaders, name))
        return true;
    // The checklist extensions come without a dot, so one is prefixed to each.
    const QStringList extensions{FinishedExtension,
                                 u".nuboautosave"_s,
                                 u".corvenal"_s,
                                 u".bak"_s,
                                 u'.' + ChecklistExtension(),
                                 u'.' + ChecklistAutosaveExtension(),
                                 u'.' + ChecklistAsideExtension()};
    for (const QString &extension : extensions)
        if (QFileInfo::exists(DataFilePath(name + extension)))
            return true;
    return false;
}

QStringList RelistOrphanedSessions(QString *error)
{
    // Only finished .nubo files are relisted, taken in name order.
    const QStringList files =
        QDir(DataFolder()).entryList({u'*' + FinishedExtension}, QDir::Files, QDir::Name);
    // Most starts find every session listed: the index is then not rewritten.
    if (files.isEmpty() || unlisted(files, ConfigFile::ReadSections({AuditHeaders})).isEmpty())
        return {};
    QStringList listed;
    const bool written = ConfigFile::Update(
        [&](IniDocument &ini) {
            // Cleared on entry so that listed holds only the names written by this run of the
            // callback.
            listed.clear();
            // Recomputed against the document being updated rather than the one read above, so the
            // additions match what is written.
            for (const QString &file : unlisted(files, ini)) {
                // For example, the file "Ward 3.nubo" becomes the entry "Ward 3".
                const QString name = file.left(file.size() - FinishedExtension.size());
                // An entry of that name for another session whose file is here keeps its place.
                const QString current = ini.ReadString(AuditHeaders, name);
                if (IsInDataFolder(current) && QFileInfo(current).isFile())
                    continue;
                ini.WriteString(AuditHeaders, name, DataFilePath(file));
                listed.append(name);
            }
        },
        error);
    // The names that were added, or none when Update reports that the file was not written.
    return written ? listed : QStringList();
}
