// The audits-to-sync drawer: the saved sessions waiting for upload, their summaries, and taking a
// session out of the sync list.
#include "Tmain.h"

#include "AuditSummary.h"
#include "ConfigFile.h"
#include "Constants.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

const QString AuditHeaders = u"Audit Headers"_s;

// The same path with its extension replaced by ".bak" (a path without one gains it).
QString BackupPath(const QString &path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    if (suffix.isEmpty())
        return path + u".bak"_s;
    return path.left(path.size() - suffix.size()) + u"bak"_s;
}

QString UnreadableSummary(const QString &sessionName)
{
    return u"<p>The audit session "_s + sessionName.toHtmlEscaped() + u" could not be read.</p>"_s;
}

} // namespace

void Tmain::setAuditstosynclistItemIndex(int index)
{
    if (!FAuditstosynclist.At(index))
        index = -1;
    if (FAuditstosynclistItemIndex == index)
        return;
    FAuditstosynclistItemIndex = index;
    Q_EMIT auditstosynclistItemIndexChanged();
}

void Tmain::setAuditstosynclistVisible(bool visible)
{
    if (FAuditstosynclistVisible == visible)
        return;
    FAuditstosynclistVisible = visible;
    Q_EMIT auditstosynclistVisibleChanged();
}

void Tmain::setAuditstosynclistCanSwipeDelete(bool allowed)
{
    if (FAuditstosynclistCanSwipeDelete == allowed)
        return;
    FAuditstosynclistCanSwipeDelete = allowed;
    Q_EMIT auditstosynclistCanSwipeDeleteChanged();
}

void Tmain::setRestoreVisible(bool visible)
{
    if (FRestoreVisible == visible)
        return;
    FRestoreVisible = visible;
    Q_EMIT restoreVisibleChanged();
}

void Tmain::RefreshAuditsToSync()
{
    FAuditstosynclist.Clear();
    setAuditstosynclistItemIndex(-1);
    QString error;
    const IniDocument ini = ConfigFile::ReadSections({AuditHeaders}, &error);
    const QList<IniDocument::Entry> entries = ini.Entries(AuditHeaders);
    setAuditstosynclistVisible(!entries.isEmpty());
    if (entries.isEmpty())
        return;
    // One loader for the whole list: an item needs only what every load reads afresh (the
    // session's header and its figures).
    TAuditObj loader(fAuditObj->LoadedConfiguration(), nullptr);
    for (const IniDocument::Entry &entry : entries)
        AddAuditToSyncItem(loader, entry.Key, entry.Value);
}

void Tmain::AddAuditToSyncItem(const QString &Key, const QString &Path)
{
    // A session loads into an object of its own; the program's object keeps the current audit.
    TAuditObj loader(fAuditObj->LoadedConfiguration(), nullptr);
    AddAuditToSyncItem(loader, Key, Path);
}

void Tmain::AddAuditToSyncItem(TAuditObj &audit, const QString &Key, const QString &Path)
{
    if (!QFileInfo(Path).isFile())
        return;
    const TComplianceObj compliance = audit.LoadFromStream(Path);
    if (!compliance.Loaded)
        return;
    TAuditsToSyncItem item;
    item.Key = Key;
    item.Path = Path;
    item.SessionName = audit.StoredSessionName();
    item.HospitalAndUnit = audit.GetFacilityName() + u" | "_s + audit.GetPatientCareAreaName();
    const TObserverObj *auditor = audit.GetAuditorByIndex(audit.Auditor());
    item.AuditorName = auditor ? auditor->Name() : QString();
    item.Date = AuditDateText(audit.Date(), audit.Time(), Now());
    item.Compliance = ComplianceText(compliance.total);
    FAuditstosynclist.Add(item);
}

void Tmain::splitviewShown()
{
    FToolbarspacerVisible = true;
    Q_EMIT toolbarspacerVisibleChanged();
    setAuditstosynclistItemIndex(-1);
}

void Tmain::auditstosynclistDblClick()
{
    // Summaries are for the signed-in auditor only.
    if (!FDrawersEnabled || !FAuditstosynclist.At(FAuditstosynclistItemIndex))
        return;
    Q_EMIT closeDrawer(u"splitview"_s);
    setCurrentPage(u"summarypage"_s);
    SetSummaryBrowser(true);
    ShowAuditSummary(FAuditstosynclistItemIndex);
}

void Tmain::ShowAuditSummary(int Index)
{
    const TAuditsToSyncItem *item = FAuditstosynclist.At(Index);
    if (!item || !FSummarybrowser)
        return;
    TAuditObj audit(fAuditObj->LoadedConfiguration(), nullptr);
    if (!QFileInfo(item->Path).isFile() || !audit.LoadFromStream(item->Path).Loaded) {
        FSummarytext = UnreadableSummary(item->SessionName);
        Q_EMIT summarybrowserChanged();
        return;
    }
    AddLog(u"Audit Session "_s + audit.StoredSessionName() + u" viewed by "_s + fUSername);
    const QString html = BuildAuditSummary(&audit);
    QString error;
    if (!SaveAuditSummary(html, &error))
        AddLog(u"Error Saving Configuration "_s +
               DataFilePath(QString::fromUtf16(AuditSummaryFileName)) + u' ' + error);
    FSummarytext = html;
    Q_EMIT summarybrowserChanged();
}

void Tmain::SetSummaryBrowser(bool Active)
{
    if (!Active && !FSummarybrowser)
        return;
    FSummarybrowser = Active;
    FSummarytext.clear();
    Q_EMIT summarybrowserChanged();
}

void Tmain::auditSummaryBackButtonClick()
{
    SetSummaryBrowser(false);
    setCurrentPage(u"statuspage"_s);
}

void Tmain::restoreClick()
{
    const TAuditsToSyncItem *item = FAuditstosynclist.At(FAuditstosynclistItemIndex);
    if (!item)
        return;
    if (!RemoveAuditFromSync(item->Key))
        return;
    setCurrentPage(u"statuspage"_s);
    const int row = FAuditstosynclistItemIndex;
    setAuditstosynclistItemIndex(-1);
    FAuditstosynclist.RemoveAt(row);
}

bool Tmain::RemoveAuditFromSync(const QString &SessionName)
{
    QString error;
    const IniDocument ini = ConfigFile::ReadSections({AuditHeaders}, &error);
    if (!error.isEmpty() || !ini.HasKey(AuditHeaders, SessionName))
        return false;
    const QString path = ini.ReadString(AuditHeaders, SessionName);
    // A ".bak" of that name may already exist: the file then stays as it is.
    QFile::rename(path, BackupPath(path));
    DeleteAuditHeader(SessionName);
    return !QFileInfo::exists(path);
}

void Tmain::auditstosynclistDeletingItem(int AIndex)
{
    const TAuditsToSyncItem *item = FAuditstosynclist.At(AIndex);
    if (!item)
        return;
    DeleteAuditHeader(item->Key);
    QFile::rename(item->Path, BackupPath(item->Path));
    if (FAuditstosynclistItemIndex == AIndex)
        setAuditstosynclistItemIndex(-1);
    else if (FAuditstosynclistItemIndex > AIndex)
        setAuditstosynclistItemIndex(FAuditstosynclistItemIndex - 1);
    FAuditstosynclist.RemoveAt(AIndex);
}

void Tmain::auditstosynclistPullRefresh()
{
    syncButtonClick();
}
