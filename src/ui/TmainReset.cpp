// The factory reset: five taps on the version label of the sign-in page and a confirmation, or
// Ctrl+R on any page. The program returns to the state of a fresh installation.
#include "Tmain.h"

#include "Constants.h"
#include "TmainTexts.h"
#include "Utils.h"

using namespace Qt::StringLiterals;

void Tmain::nuboversionClick()
{
    ++resetcount;
    if (resetcount <= 4)
        return;
    resetcount = 0;
    FResetconfirmationVisible = true;
    Q_EMIT resetconfirmationChanged();
}

void Tmain::resetconfirmationClosed(bool Yes)
{
    if (!FResetconfirmationVisible)
        return;
    FResetconfirmationVisible = false;
    Q_EMIT resetconfirmationChanged();
    if (!Yes) {
        ShowLoginMessage(QString());
        return;
    }
    resetapplicationExecute();
    ShowLoginMessage(GetVariable(2) + u" has been reset to factory default."_s);
}

void Tmain::resetapplicationExecute()
{
    // A running sync would write the configuration back when it ends; the reset follows it.
    if (SyncRunning()) {
        fResetAfterSync = true;
        return;
    }
    fResetAfterSync = false;
    FactoryReset();
    setCorvenalconnected(StripRed);
}

void Tmain::FactoryReset()
{
    TAccountRec account = fAuditObj->Account();
    account.HostName.clear();
    fUSername.clear();
    fPassword.clear();
    setLoginusername(QString());
    setLoginpassword(QString());
    setLoginurl(QString());
    LoginDetailsUpdated();
    QString error;
    if (!fAuditObj->setAccount(account, &error))
        AddLog(u"Error Saving Configuration "_s + ConfigurationFilePath() + u' ' + error);
    fAuditObj->ClearAll(false);
    SaveSettings();
    const QString folder = DataFolder();
    for (const QString &mask :
         {GetVariable(6), u"*.bak"_s, u"*.nubo"_s, u"*.corvenal"_s, u"auditsummary.htm"_s})
        DeleteFilesByMask(folder, mask);
    fAuditObj->Reload();
    // The window no longer shows sessions, a server or an organisation that are gone.
    RefreshAuditsToSync();
    ShowAccountDetails();
}
