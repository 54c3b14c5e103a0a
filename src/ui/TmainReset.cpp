// The factory reset: five taps on the version label of the sign-in page, or Ctrl+R while the main
// window has the focus, and a confirmation that says how many audits waiting for upload would be
// deleted. The program returns to the state of a fresh installation, signed out.
#include "Tmain.h"

#include "Constants.h"
#include "TmainTexts.h"
#include "Utils.h"

#include <QDir>

using namespace Qt::StringLiterals;

void Tmain::nuboversionClick()
{
    ++resetcount;
    if (resetcount <= 4)
        return;
    resetcount = 0;
    AskFactoryReset();
}

void Tmain::resetapplicationShortcut()
{
    // An audit window open over the main window keeps the main window's shortcuts from acting
    // (its session would lose its files under it).
    if (!auditWindowOpen())
        AskFactoryReset();
}

void Tmain::AskFactoryReset()
{
    // Every finished session not yet uploaded is a ".nubo" file of the data folder; the reset
    // deletes them all.
    const qsizetype waiting =
        QDir(DataFolder()).entryList({u"*.nubo"_s}, QDir::Files | QDir::Hidden).size();
    const QString count = waiting == 0   ? u"No audit is waiting for upload."_s
                          : waiting == 1 ? u"1 audit waiting for upload will be deleted."_s
                                         : QString::number(waiting) +
                                               u" audits waiting for upload will be deleted."_s;
    FResetconfirmationText =
        u"Are you sure you want to proceed with the factory reset?\n\n"_s + count;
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
    // The window no longer shows sessions, a server or an organisation that are gone, and the
    // device signs in again as a fresh one: Login runs the initial sync anew.
    RefreshAuditsToSync();
    ShowAccountDetails();
    SyncNotInProgress = false;
    FInitalSyncButtonVisible = NeedsInitialSync();
    Q_EMIT loginButtonsChanged();
    setQuicknewEnabled(fAuditObj->CanAudit());
    setCurrentPage(LoginPage);
}
