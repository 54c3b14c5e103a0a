// The audits-to-sync drawer: the saved sessions waiting for upload, their summaries, and taking a
// session out of the sync list.
#include "Tmain.h"

#include "AuditSummary.h"
#include "AuditSummaryPdf.h"
#include "ConfigFile.h"
#include "Constants.h"
#include "SessionFiles.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// Section of the configuration that lists sessions waiting for upload: each key is a session name
// and its value the path of the session file.
const QString AuditHeaders = u"Audit Headers"_s;

// Problem text of an entry whose path lies outside the data folder; such an entry is listed
// without being read.
const QString OutsideDataFolder = u"Its file lies outside the data folder"_s;

// The session name is HTML-escaped, so a name holding "<" or "&" shows as text in the summary.
QString UnreadableSummary(const QString &sessionName)
{
    return u"<p>The audit session "_s + sessionName.toHtmlEscaped() + u" could not be read.</p>"_s;
}

} // namespace

// An index with no item, such as -1 or 5 in a list of three, becomes -1, so the selection is
// always a real row or none. The signal fires only on a change.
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

// The list and its selection are cleared before the section is read, and the drawer is shown only
// when the section has at least one entry.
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
    // A row is added per entry in section order, except that an entry whose file is missing adds
    // none.
    for (const IniDocument::Entry &entry : entries)
        AddAuditToSyncItem(loader, entry.Key, entry.Value);
}

void Tmain::AddAuditToSyncItem(const QString &Key, const QString &Path)
{
    // A session loads into an object of its own; the program's object keeps the current audit.
    TAuditObj loader(fAuditObj->LoadedConfiguration(), nullptr);
    AddAuditToSyncItem(loader, Key, Path);
}

// A path outside the data folder gives an unreadable row that is never opened. A path that is not
// a regular file gives no row. A failed load gives an unreadable row with the loader's problem
// text. Only a successful load fills the whole row.
void Tmain::AddAuditToSyncItem(TAuditObj &audit, const QString &Key, const QString &Path)
{
    TAuditsToSyncItem item;
    item.Key = Key;
    item.Path = Path;
    // The key stands in as the name until a successful load replaces it with the name stored in
    // the file.
    item.SessionName = Key;
    // Never opened: listed so that the entry can be taken out.
    if (!IsInDataFolder(Path)) {
        item.Unreadable = true;
        item.Problem = OutsideDataFolder;
        FAuditstosynclist.Add(item);
        return;
    }
    if (!QFileInfo(Path).isFile())
        return;
    const TComplianceObj compliance = audit.LoadFromStream(Path, &item.Problem);
    if (!compliance.Loaded) {
        item.Unreadable = true;
        FAuditstosynclist.Add(item);
        return;
    }
    item.SessionName = audit.StoredSessionName();
    item.HospitalAndUnit = audit.GetFacilityName() + u" | "_s + audit.GetPatientCareAreaName();
    const TObserverObj *auditor = audit.GetAuditorByIndex(audit.Auditor());
    // A missing auditor leaves the name empty.
    item.AuditorName = auditor ? auditor->Name() : QString();
    item.Date = AuditDateText(audit.Date(), audit.Time(), Now());
    item.Compliance = ComplianceText(compliance.total);
    FAuditstosynclist.Add(item);
}

// Opening the drawer clears any selection left from an earlier showing.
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
    // The browser is switched on before the summary is filled, because SetSummaryBrowser(true)
    // clears the text and session name; in the other order the summary would be wiped.
    Q_EMIT closeDrawer(u"splitview"_s);
    setCurrentPage(u"summarypage"_s);
    SetSummaryBrowser(true);
    ShowAuditSummary(FAuditstosynclistItemIndex);
}

// The file is checked and loaded again because it may have changed since the list was built. On
// success, the summary is built, shown and kept with the stored name for the PDF button. A failure
// to save it as a data file is only logged.
void Tmain::ShowAuditSummary(int Index)
{
    const TAuditsToSyncItem *item = FAuditstosynclist.At(Index);
    if (!item || !FSummarybrowser)
        return;
    TAuditObj audit(fAuditObj->LoadedConfiguration(), nullptr);
    if (item->Unreadable || !QFileInfo(item->Path).isFile() ||
        !audit.LoadFromStream(item->Path).Loaded) {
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
    FSummarySessionName = audit.StoredSessionName();
    Q_EMIT summarybrowserChanged();
}

// Turning the browser on always clears the text and name; turning it off when already off does
// nothing.
void Tmain::SetSummaryBrowser(bool Active)
{
    if (!Active && !FSummarybrowser)
        return;
    FSummarybrowser = Active;
    FSummarytext.clear();
    FSummarySessionName.clear();
    Q_EMIT summarybrowserChanged();
}

void Tmain::auditSummaryBackButtonClick()
{
    SetSummaryBrowser(false);
    setCurrentPage(u"statuspage"_s);
}

void Tmain::summaryPdfButtonClick()
{
    // An unreadable summary leaves the name empty, because only a successful load sets it, so no
    // PDF is made then.
    if (!FSummarybrowser || FSummarySessionName.isEmpty())
        return;
    // A session name read from a file may not name a file of the data folder.
    const QString fileName = IsDataFileName(FSummarySessionName + u".pdf"_s)
                                 ? FSummarySessionName + u".pdf"_s
                                 : u"auditsummary.pdf"_s;
    // Session "Ward3" is saved as "Ward3.pdf" when IsDataFileName accepts that name, and as
    // "auditsummary.pdf" otherwise.
    const QString path = DataFilePath(fileName);
    QString error;
    if (!SaveAuditSummaryPdf(FSummarytext, u"Audit Summary for "_s + FSummarySessionName, path,
                             &error)) {
        AddLog(u"Error Saving Configuration "_s + path + u' ' + error);
        ShowMessage(u"The summary could not be saved as a PDF: "_s + error);
        return;
    }
    ShowMessage(u"The summary was saved as "_s + path);
}

void Tmain::restoreClick()
{
    const TAuditsToSyncItem *item = FAuditstosynclist.At(FAuditstosynclistItemIndex);
    if (!item)
        return;
    if (!RemoveAuditFromSync(item->Key))
        return;
    setCurrentPage(u"statuspage"_s);
    // The row is taken before the selection is cleared, since clearing it overwrites
    // FAuditstosynclistItemIndex.
    const int row = FAuditstosynclistItemIndex;
    setAuditstosynclistItemIndex(-1);
    FAuditstosynclist.RemoveAt(row);
}

// Returns false when the configuration can't be read or has no such key. Otherwise the entry is
// deleted first. The result is true for a file outside the data folder, and otherwise only when no
// file is left at the path after the set-aside.
bool Tmain::RemoveAuditFromSync(const QString &SessionName)
{
    QString error;
    const IniDocument ini = ConfigFile::ReadSections({AuditHeaders}, &error);
    if (!error.isEmpty() || !ini.HasKey(AuditHeaders, SessionName))
        return false;
    const QString path = ini.ReadString(AuditHeaders, SessionName);
    DeleteAuditHeader(SessionName);
    // A file outside the data folder is not the device's to rename: only the entry goes.
    if (!IsInDataFolder(path))
        return true;
    SetAsideSessionFile(SessionName, path);
    return !QFileInfo::exists(path);
}

void Tmain::SetAsideSessionFile(const QString &SessionName, const QString &Path)
{
    QString error;
    // Only an existing file is set aside; a failure is logged, not shown.
    if (QFileInfo::exists(Path) && !SetAsideFile(Path, nullptr, &error))
        AddLog(u"Audit Session "_s + SessionName + u" could not be set aside: "_s + error);
}

void Tmain::setasideClick(int row)
{
    const TAuditsToSyncItem *item = FAuditstosynclist.At(row);
    // Only unreadable rows can be set aside here; readable ones go through restoreClick or a
    // swipe.
    if (!item || !item->Unreadable || !RemoveAuditFromSync(item->Key))
        return;
    AddLog(u"Unreadable Audit Session "_s + item->Key + u" set aside."_s);
    removeAuditsToSyncRow(row);
}

// Keeps the selection on the same item. With row 3 selected, removing row 1 selects 2, removing
// row 3 clears the selection, and removing row 5 changes nothing. The drawer hides once the list
// is empty.
void Tmain::removeAuditsToSyncRow(int row)
{
    if (FAuditstosynclistItemIndex == row)
        setAuditstosynclistItemIndex(-1);
    else if (FAuditstosynclistItemIndex > row)
        setAuditstosynclistItemIndex(FAuditstosynclistItemIndex - 1);
    FAuditstosynclist.RemoveAt(row);
    setAuditstosynclistVisible(FAuditstosynclist.count() > 0);
}

// Unlike RemoveAuditFromSync, the configuration is not read first: the entry is deleted, the file
// is set aside when it is in the data folder, and the row goes in every case.
void Tmain::auditstosynclistDeletingItem(int AIndex)
{
    const TAuditsToSyncItem *item = FAuditstosynclist.At(AIndex);
    if (!item)
        return;
    DeleteAuditHeader(item->Key);
    if (IsInDataFolder(item->Path))
        SetAsideSessionFile(item->Key, item->Path);
    removeAuditsToSyncRow(AIndex);
}

void Tmain::auditstosynclistPullRefresh()
{
    // Pull-to-refresh runs a full sync, and the list is rebuilt when SyncCompleted runs at its
    // end.
    syncButtonClick();
}
