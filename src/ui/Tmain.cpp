/*
 * Drives the main window: it owns the audit object, the sync objects, the call-home thread and the
 * recovery offer, routes every page change through one gate and logs to the audit object's log.
 * The constructor creates the audit object first, because the orphan relisting, the call-home
 * thread and the recovery offer use it. FormShow fills the labels, the sign-in fields and the
 * audits-to-sync list and starts the connection check. setCurrentPage decides which page may show,
 * using the drawers as the signed-in flag, and the destructor tears things down in dependency
 * order.
 */
#include "Tmain.h"

#include "Constants.h"
#include "SessionFiles.h"
#include "TmainTexts.h"
#include "Utils.h"

#include <QDate>

using namespace Qt::StringLiterals;

Tmain::Tmain(QObject *parent) : QObject(parent)
{
    fIsStartup = true;
    // Created before RelistOrphanedSessionsAtStart, whose AddLog writes through it.
    fAuditObj = std::make_unique<TAuditObj>();
    RelistOrphanedSessionsAtStart();
    fSyncObj = std::make_unique<TSyncObj>();
    fSyncRunner = std::make_unique<TSyncRunner>();
    connect(fSyncRunner.get(), &TSyncRunner::finished, this, &Tmain::ThreadedSyncFinished);
    fCallHomeThread = std::make_unique<TCallHomeThread>(fAuditObj.get());
    fRecovery = std::make_unique<TRecoveryOffer>(*fAuditObj);
    connect(fRecovery.get(), &TRecoveryOffer::resumed, this, &Tmain::ResumeAudit);
    connect(fRecovery.get(), &TRecoveryOffer::resumedChecklist, this, &Tmain::ResumeChecklist);
    // An interrupted audit saved from the offer joins the upload list at once.
    connect(fRecovery.get(), &TRecoveryOffer::saved, this, [this](const QString &name) {
        AddLog(u"Interrupted Audit "_s + name + u" saved."_s);
        RefreshAuditsToSync();
    });
    connect(fRecovery.get(), &TRecoveryOffer::discarded, this, [this](const QString &name) {
        AddLog(u"Interrupted Audit "_s + name + u" discarded; its autosave is kept as a backup."_s);
    });
    fUSername.clear();
    fPassword.clear();
    resetcount = 0;

    // Checks the server connection every five seconds; setCurrentPage keeps it running only on the
    // sign-in page.
    VeltraneServerConnectionTimer.setInterval(5000);
    connect(&VeltraneServerConnectionTimer, &QTimer::timeout, this,
            &Tmain::VeltraneServerConnectionTimerTimer);
    FCorvenalconnected = StripRed;
    FAudittypeitemDetail = u"Hand Hygiene"_s;
    FNewaudittab = u"newAuditStarttab"_s;
    InitializeSettings();
}

Tmain::~Tmain()
{
    // Audit windows still open go first: they work on the audit object and the custom audit.
    // Their autosaves stay, to be offered at the next start; nothing is offered now.
    for (QObject *screen : {static_cast<QObject *>(fTabletAuditScreen.data()),
                            static_cast<QObject *>(fPhoneAuditScreen.data()),
                            static_cast<QObject *>(fCustomAuditScreen.data())})
        if (screen)
            disconnect(screen, nullptr, this, nullptr);
    // Disconnected before deletion, so nothing a window emits while being destroyed reaches this
    // object's slots.
    delete fTabletAuditScreen.data();
    delete fPhoneAuditScreen.data();
    delete fCustomAuditScreen.data();
    // The call-home thread reads the audit object: it ends before it. A report under way
    // finishes or times out first.
    fCallHomeThread.reset();
    // A sync still running is cut short and waited for; its result is not applied.
    fSyncRunner.reset();
    // Logged after the threads are gone but before fAuditObj is reset, since AddLog writes through
    // it.
    AddLog(GetVariable(2) + u" Shutdown"_s);
    fRecovery.reset();
    fAuditObj.reset();
    fSyncObj.reset();
}

void Tmain::RelistOrphanedSessionsAtStart()
{
    QString error;
    for (const QString &name : RelistOrphanedSessions(&error))
        AddLog(u"Audit Session "_s + name + u" had no entry in Audit Headers; listed again."_s);
    // Each relisted session is logged; an error from the relisting is logged after them, with the
    // configuration file path.
    if (!error.isEmpty())
        AddLog(u"Error Saving Configuration "_s + ConfigurationFilePath() + u' ' + error);
}

QString Tmain::caption() const
{
    return GetVariable(15);
}

int Tmain::DrawerWidth(int windowWidth, int minimum)
{
    // A third of the window, but never below minimum: with minimum 375, a width of 900 gives 375
    // and a width of 1500 gives 500.
    return qMax(windowWidth / 3, minimum);
}

void Tmain::AddLog(const QString &text)
{
    // Every log line is prefixed with a timestamp from LogStamp12.
    fAuditObj->Log().Add(LogStamp12(CurrentDateTime()) + u' ' + text);
}

void Tmain::InitializeStartup()
{
    // Runs once: the constructor sets fIsStartup and this method clears it, so later FormShow
    // calls skip it.
    if (!fIsStartup)
        return;
    setCurrentPage(LoginPage);
    syncmodelistboxIndex = 0;
    fAuditType = 0;
    FQuicknewEnabled = fAuditObj->CanAudit();
    Q_EMIT quicknewEnabledChanged();
    fIsStartup = false;
    SyncNotInProgress = false;
}

void Tmain::UpdateDeviceType()
{
    TAccountRec account = fAuditObj->Account();
    // Any device type other than phone is stored as tablet.
    account.AuditDeviceType = GetDeviceType() == dtPhone ? dtPhone : dtTablet;
    QString error;
    if (!fAuditObj->setAccount(account, &error))
        AddLog(u"Error Saving Configuration "_s + ConfigurationFilePath() + u' ' + error);
}

void Tmain::FormShow()
{
    InitializeStartup();
    fConnectionCheckRunning = false;
    FSyncinprogress = false;
    Q_EMIT syncinprogressChanged();
    setLoginlabelVisible(true);
    DisableDrawers();

    FLabelTelephone = u"tel : "_s + GetVariable(19);
    FLabelSupportEmail = GetVariable(17);
    FLabelAddress = GetVariable(9) + AddressLineSeparator + GetVariable(10) + AddressLineSeparator +
                    GetVariable(13) + AddressLineSeparator + GetVariable(14);
    // The year is taken from the current date each time the form shows.
    FAboutRights = u"Copyright (c) "_s + QString::number(CurrentDateTime().date().year()) + u' ' +
                   GetVariable(8);
    FLabelVersion = u"Version : "_s + GetAppVersion();
    FSlogan = GetVariable(22);
    FAppversion = u"Version "_s + GetAppVersion();
    FNuboversion = GetVariable(8) + u' ' + GetVariable(20);

    UpdateDeviceType();
    FHelpButtonVisible = true;
    Q_EMIT labelsChanged();
    setCurrentPage(LoginPage);

    FSplitviewWidth = 300;
    // Uses the width last given to FormResize.
    FDrawerWidth = DrawerWidth(FWindowWidth, 375);
    Q_EMIT drawerWidthsChanged();

    SetSummaryBrowser(false);
    RefreshAuditsToSync();
    ShowAccountDetails();
    FInitalSyncButtonVisible = NeedsInitialSync();
    Q_EMIT loginButtonsChanged();
    FLoginurl = fAuditObj->Account().HostName;
    const TObserverObj *auditor = fAuditObj->GetCurrentAuditor();
    FLoginusername = auditor ? auditor->Name() : QString();
    Q_EMIT loginFieldsChanged();
    LoginDetailsUpdated();
    // Reset to StripRed each time the form shows.
    setCorvenalconnected(StripRed);
    setAuditstosynclistCanSwipeDelete(fAuditObj->GetOptions().AllowDelete);

    AddLog(u"Veltrane Startup"_s);
    StartConnectionCheck();
    VeltraneServerConnectionTimer.start();
}

void Tmain::FormResize(int windowWidth)
{
    FWindowWidth = windowWidth;
    FSpacerWidth = 20;
    Q_EMIT spacerWidthChanged();
    const int width = DrawerWidth(FWindowWidth, 375);
    // drawerWidthsChanged fires only when the computed width changes, while spacerWidthChanged
    // fires on every resize.
    if (width != FDrawerWidth) {
        FDrawerWidth = width;
        Q_EMIT drawerWidthsChanged();
    }
}

void Tmain::nubostatusChange(const QString &page)
{
    setCurrentPage(page);
}

void Tmain::DisableDrawers()
{
    setDrawersEnabled(false);
    Q_EMIT closeDrawer(SavedAuditsDrawer);
    Q_EMIT closeDrawer(SettingsDrawer);
    Q_EMIT closeDrawer(NewAuditDrawer);
}

void Tmain::ShowStatusPage()
{
    // The full name comes from the auditor whose name matches the signed-in user name; with no
    // match, only the user name shows.
    const TObserverObj *auditor = fAuditObj->GetAuditorByName(fUSername);
    FStatusSummary.SetSignedIn(fUSername, auditor ? auditor->FullName() : QString());
    setDrawersEnabled(true);
    setCurrentPage(StatusPage);
    // Shown only after a sign-in: audits interrupted earlier are offered now.
    if (!auditWindowOpen())
        fRecovery->Offer();
}

void Tmain::reportsButtonClick()
{
    // From the status page only; signed out, setCurrentPage shows the sign-in page instead.
    if (FCurrentPage == StatusPage)
        setCurrentPage(ReportsPage);
}

void Tmain::reportsBackButtonClick()
{
    if (FCurrentPage == ReportsPage)
        setCurrentPage(StatusPage);
}

void Tmain::setCurrentPage(const QString &requested)
{
    // Signed out (the drawers disabled), only the sign-in, log and help pages can be shown; the
    // sign-in page signs out.
    const bool signedOutPage =
        requested == LoginPage || requested == LogsPage || requested == HelpPage;
    // Example: requesting the reports page while the drawers are disabled shows the sign-in page
    // instead, which also withdraws the recovery offer.
    const QString page = FDrawersEnabled || signedOutPage ? requested : LoginPage;
    if (page == LoginPage) {
        // Done even when the sign-in page already shows, so every request for it leaves the
        // drawers closed and the offer withdrawn.
        DisableDrawers();
        fRecovery->Withdraw();
    }
    if (FCurrentPage == page)
        return;
    FCurrentPage = page;
    // The periodic connection check runs only while the sign-in page is shown.
    if (page == LoginPage)
        VeltraneServerConnectionTimer.start();
    else
        VeltraneServerConnectionTimer.stop();
    Q_EMIT currentPageChanged();
}

bool Tmain::auditWindowOpen() const
{
    // While any of the three windows is open, ShowStatusPage does not make the recovery offer.
    return fTabletAuditScreen || fPhoneAuditScreen || fCustomAuditScreen;
}

void Tmain::ShowMessage(const QString &text)
{
    FMessageDialogText = text;
    FMessageDialogVisible = true;
    Q_EMIT messageDialogChanged();
}

void Tmain::messageDialogClosed()
{
    // A close without a shown message emits nothing.
    if (!FMessageDialogVisible)
        return;
    FMessageDialogVisible = false;
    Q_EMIT messageDialogChanged();
}

void Tmain::SaveSettings()
{
    QString error;
    if (!fAuditObj->SaveConfigurationSettings(&error))
        AddLog(u"Error Saving Configuration "_s + ConfigurationFilePath() + u' ' + error);
}

void Tmain::setDrawersEnabled(bool enabled)
{
    if (FDrawersEnabled == enabled)
        return;
    FDrawersEnabled = enabled;
    Q_EMIT drawersEnabledChanged();
}
