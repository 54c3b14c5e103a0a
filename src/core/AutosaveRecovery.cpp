#include "AutosaveRecovery.h"

#include "ConfigFile.h"
#include "Constants.h"
#include "SessionFiles.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

const QString AutosaveSuffix = u"nuboautosave"_s;

// The last moment the session is known to have changed: its newest register entry, else the
// newest change of a record.
TDateTime lastChange(const TAuditObj &audit)
{
    TDateTime last = 0;
    for (const TAuditTransactionObj &entry : audit.Transactions())
        last = qMax(last, entry.Time);
    if (last > 0)
        return last;
    for (qint32 page = 1; page <= AuditPages; ++page)
        for (qint32 item = 1; item <= ItemsPerPage; ++item)
            last = qMax(last, audit.Record(page, item).LastModified);
    return last;
}

} // namespace

std::vector<TAutosave> UnfinishedAutosaves()
{
    const QDir folder(DataFolder());
    const QStringList listed = AuditHeaderKeys();
    std::vector<TAutosave> found;
    const QFileInfoList files =
        folder.entryInfoList({u"*."_s + AutosaveSuffix}, QDir::Files, QDir::Time | QDir::Reversed);
    for (const QFileInfo &file : files) {
        const QString name = file.completeBaseName();
        if (name.isEmpty() || listed.contains(name, Qt::CaseInsensitive) ||
            folder.exists(name + u".nubo"_s) || folder.exists(name + u".bak"_s))
            continue;
        found.push_back({name, file.filePath()});
    }
    return found;
}

bool LoadAutosave(TAuditObj &audit, const TAutosave &autosave)
{
    audit.ClearAll(true);
    audit.LoadFromStream(autosave.Path);
    // Loaded or not (a session cut short reads as not loaded), an autosave whose header names the
    // session is an audit begun, which the auditor may go on with.
    if (audit.StoredSessionName() != autosave.SessionName)
        return false;
    audit.StopAllTimers(lastChange(audit));
    return true;
}

bool SetAutosaveAside(const QString &sessionName, QString *error)
{
    return SetAsideFile(DataFilePath(sessionName + u'.' + AutosaveSuffix), nullptr, error);
}
