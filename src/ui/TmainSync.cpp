// The threaded sync as the main window starts it: the initial sync from the sign-in page and the
// full sync. The sync runs on the thread pool; what it changes in the window is applied on the UI
// thread when it has finished.
#include "Tmain.h"

#include "Constants.h"
#include "TmainTexts.h"

using namespace Qt::StringLiterals;

bool Tmain::NeedsInitialSync() const
{
    return fAuditObj->Company().isEmpty();
}

void Tmain::setSyncinprogress(bool running, const QString &page)
{
    if (FSyncinprogress == running && FSyncinprogressPage == page)
        return;
    FSyncinprogress = running;
    FSyncinprogressPage = page;
    Q_EMIT syncinprogressChanged();
}

void Tmain::setQuicknewEnabled(bool enabled)
{
    if (FQuicknewEnabled == enabled)
        return;
    FQuicknewEnabled = enabled;
    Q_EMIT quicknewEnabledChanged();
}

void Tmain::setSyncButtonEnabled(bool enabled)
{
    if (FSyncButtonEnabled == enabled)
        return;
    FSyncButtonEnabled = enabled;
    Q_EMIT syncButtonEnabledChanged();
}

void Tmain::initalSyncButtonClick()
{
    // Once per run, and never beside a sync that is still running.
    if (SyncNotInProgress || SyncRunning())
        return;
    FLoginFailureHeld = false;
    TAccountRec account = fAuditObj->Account();
    CompleteURL();
    setLoginurl(NormalizeURL(FLoginurl));
    account.HostName = FLoginurl;
    fUSername = FLoginusername;
    fPassword = FLoginpassword;
    QString error;
    if (!fAuditObj->setAccount(account, &error))
        AddLog(u"Error Saving Configuration "_s + ConfigurationFilePath() + u' ' + error);
    fAuditObj->setCurrentLoggedInUser(fUSername);
    SaveSettings();
    SyncNotInProgress = true;
    if (account.HostName.isEmpty() || fUSername.isEmpty() || fPassword.isEmpty())
        return;
    setSyncinprogress(true, LoginPage);
    ShowLoginMessage(u"Please Wait... Sync'ing with "_s + GetVariable(15));
    setLoginButtons(false, FInitalSyncButtonEnabled);
    ExecuteThreadedSync(true);
}

void Tmain::syncButtonClick()
{
    // A sync requested while one runs is ignored; the running one refreshes the window.
    if (SyncRunning())
        return;
    setSyncButtonEnabled(false);
    setSyncinprogress(true, StatusPage);
    ShowLoginMessage(u"Sync In Progress. Please Wait...."_s);
    setLastsynclabel(u"Sync in Progress. Please Wait...."_s, FLastsynclabelColor);
    setQuicknewEnabled(false);
    setCurrentPage(StatusPage);
    Q_EMIT closeDrawer(SavedAuditsDrawer);
    ExecuteThreadedSync(false);
}

void Tmain::ExecuteThreadedSync(bool initialSync)
{
    fInitialSyncRunning = initialSync;
    fSyncRunner->start(*fAuditObj, fUSername, fPassword);
}

void Tmain::ThreadedSyncFinished(TResultCode result)
{
    const bool initialSync = fInitialSyncRunning;
    fInitialSyncRunning = false;
    const TServerKeySeen refused = fSyncRunner->LastResult().RefusedKey;
    NoteServerKey(refused);
    const bool keyRefused = refused.Verdict == TServerKeySeen::kvChanged;
    // The audits drawer tells the auditor, not only the log.
    const QString failed =
        result == rcOK ? QString()
                       : u"The last sync failed. The audits listed stay on this device; sync "
                         u"again once the server can be reached."_s;
    if (FSyncfailed != failed) {
        FSyncfailed = failed;
        Q_EMIT syncfailedChanged();
    }
    SyncCompleted();
    if (fResetAfterSync) {
        resetapplicationExecute();
        return;
    }
    // Only the initial sync signs in: the server has accepted its credentials. A full sync that
    // a failed sign-in started does not.
    if (!initialSync || FCurrentPage != LoginPage) {
        if (keyRefused && FCurrentPage != LoginPage)
            ShowMessage(ServerKeyChangedMessage());
        return;
    }
    if (result == rcOK) {
        ShowStatusPage();
        return;
    }
    // A failed first sync says so and may be run again once a field is corrected; otherwise the
    // waiting message would stay and Login would do nothing until the program restarts.
    SyncNotInProgress = false;
    if (keyRefused)
        ShowLoginFailure(ServerKeyChangedMessage());
    else
        ShowLoginFailure(InitialSyncFailedMessage);
}

void Tmain::SyncCompleted()
{
    setSyncinprogress(false, QString());
    RefreshAuditsToSync();
    ShowLastSync();
    ShowAccountDetails();
    setQuicknewEnabled(true);
    setSyncButtonEnabled(true);
    FillSyncLogMemo();
}
