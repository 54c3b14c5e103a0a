// The settings drawer: the settings list with the about, mode, device-type and system log pages,
// the choices stored by "Done", the log mail to support, and the online help page.
#include "Tmain.h"

#include "Constants.h"
#include "SendLogs.h"
#include "TmainTexts.h"
#include "Utils.h"

#include <QDesktopServices>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

const QString SettingsTab = u"settingstab"_s;

QString DisplayName(const QString &enumeratorName)
{
    return EnumDisplayName(enumeratorName, u"_"_s, u" "_s, 2);
}

// One row per enumerator, named after it and captioned with its display text.
std::vector<TTickRow> EnumeratorRows(const QStringList &names)
{
    std::vector<TTickRow> rows;
    for (const QString &name : names) {
        TTickRow row;
        row.Name = name;
        row.Caption = DisplayName(name);
        rows.push_back(row);
    }
    return rows;
}

// Puts the check mark on that row alone.
void CheckOnly(TickListModel &list, int row)
{
    for (int i = 0; i < list.count(); ++i)
        list.SetChecked(i, i == row);
}

} // namespace

std::vector<TTickRow> Tmain::SyncModeRows()
{
    return EnumeratorRows(
        {SyncMethodName(smVeltrane), SyncMethodName(smEmail), SyncMethodName(smStandalone)});
}

std::vector<TTickRow> Tmain::DeviceTypeRows()
{
    return EnumeratorRows(
        {DeviceTypeName(dtDesktop), DeviceTypeName(dtPhone), DeviceTypeName(dtTablet)});
}

void Tmain::InitializeSettings()
{
    FSupportMailServer = SupportMailServer();
    connect(&FLogMailSender, &TLogMailSender::finished, this, &Tmain::LogMailFinished);
}

void Tmain::LogMailFinished(bool sent, const QString &error)
{
    if (sent) {
        FSendtologstatus = u"The logs were sent to support."_s;
    } else {
        FSendtologstatus =
            u"The logs could not be sent to support. Check the network connection and send them again. ("_s +
            error + u')';
        AddLog(u"Logs not sent to support: "_s + error);
        FillSyncLogMemo();
    }
    setSendtologbutton(u"Tap to send logs to support."_s, true);
}

void Tmain::setSetuptabcontroller(const QString &page)
{
    if (FSetuptabcontroller == page)
        return;
    FSetuptabcontroller = page;
    Q_EMIT setuptabcontrollerChanged();
}

void Tmain::setSendtologbutton(const QString &text, bool enabled)
{
    FSendtologbuttonText = text;
    FSendtologbuttonEnabled = enabled;
    Q_EMIT sendtologbuttonChanged();
}

void Tmain::FillSyncLogMemo()
{
    FSynclogmemo = fAuditObj->Log().Text();
    Q_EMIT synclogmemoChanged();
}

void Tmain::setuppopupStartShowing()
{
    FModelistitemVisible = false;
    setSetuptabcontroller(SettingsTab);
    setRestoreVisible(false);
    FAboutlistitemDetail = GetAppVersion();

    const TSyncMethod syncMethod = fAuditObj->Account().SyncMethod;
    FModelistitemDetail = FSyncmodelistbox.Caption(syncMethod);
    syncmodelistboxIndex = syncMethod;
    CheckOnly(FSyncmodelistbox, syncmodelistboxIndex);

    devicetypeIndex = GetDeviceType();
    FDevicetypelistitemDetail = FDevicetype.Caption(devicetypeIndex);
    FDevicetypelistitemEnabled = false;
    CheckOnly(FDevicetype, devicetypeIndex);

    FSyncLogItemVisible = fAuditObj->SyncLogs();
    Q_EMIT settingsRowsChanged();
    FillSyncLogMemo();
    FSendtologbuttonVisible = true;
    Q_EMIT sendtologbuttonChanged();
}

void Tmain::aboutbackbuttonClick()
{
    setSetuptabcontroller(SettingsTab);
}

void Tmain::aboutlistitemClick()
{
    setSetuptabcontroller(u"abouttab"_s);
}

void Tmain::modelistitemClick()
{
    setSetuptabcontroller(u"modetab"_s);
}

void Tmain::devicetypelistitemClick()
{
    setSetuptabcontroller(u"devicetypetab"_s);
}

void Tmain::SyncLogItemClick()
{
    setSetuptabcontroller(u"SyncLog"_s);
}

void Tmain::syncmodedirectClick(int row)
{
    if (row < 0 || row >= FSyncmodelistbox.count())
        return;
    CheckOnly(FSyncmodelistbox, row);
    syncmodelistboxIndex = row;
    FModelistitemDetail = FSyncmodelistbox.Caption(row);
    Q_EMIT settingsRowsChanged();
    setSetuptabcontroller(SettingsTab);
}

void Tmain::devicetypephoneClick(int row)
{
    if (row < 0 || row >= FDevicetype.count())
        return;
    CheckOnly(FDevicetype, row);
    devicetypeIndex = row;
    FDevicetypelistitemDetail = FDevicetype.Caption(row);
    Q_EMIT settingsRowsChanged();
    setSetuptabcontroller(SettingsTab);
}

void Tmain::doneButtonClick()
{
    Q_EMIT closeDrawer(u"setuppopup"_s);
    const TAccountRec kept = fAuditObj->Account();
    TAccountRec account = kept;
    account.SyncMethod = SyncMethodFromOrdinal(syncmodelistboxIndex, account.SyncMethod);
    account.AuditDeviceType = DeviceTypeFromOrdinal(devicetypeIndex, account.AuditDeviceType);
    QString error;
    if (!fAuditObj->setAccount(account, &error)) {
        AddLog(u"Error Saving Configuration "_s + ConfigurationFilePath() + u' ' + error);
        // The program goes on with the settings the file still holds, and says so.
        fAuditObj->setAccount(kept);
        ShowMessage(u"The settings could not be saved. They stay as they were."_s);
    }
    ShowAccountDetails();
}

void Tmain::sendtologbuttonClick()
{
    // One mail at a time: the button stays disabled until the send has ended. What the mail
    // needs is taken here, on the thread that owns the audit object.
    if (!FLogMailSender.start(LogMailInput(*fAuditObj, fUSername, fPassword), FSupportMailServer))
        return;
    FSendtologstatus.clear();
    setSendtologbutton(u"Sending Logs...."_s, false);
}

void Tmain::helpButtonClick()
{
    FHelpBrowserAddress = HelpPageAddress();
    Q_EMIT helpBrowserAddressChanged();
    setCurrentPage(HelpPage);
    helpOpenButtonClick();
}

void Tmain::helpOpenButtonClick()
{
    // A device without a browser (or without a way to start one) keeps the address on the page.
    FHelpmessage = QDesktopServices::openUrl(QUrl(FHelpBrowserAddress))
                       ? QString()
                       : GetVariable(2) + u" could not open a web browser on this device. Open "
                                          u"this address in a browser:"_s;
    Q_EMIT helpBrowserAddressChanged();
}
