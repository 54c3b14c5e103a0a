#include "Tmain.h"

#include "Constants.h"
#include "Utils.h"

#include <QDate>

using namespace Qt::StringLiterals;

Tmain::Tmain(QObject *parent) : QObject(parent)
{
    fIsStartup = true;
    fAuditObj = std::make_unique<TAuditObj>();
    fUSername.clear();
    fPassword.clear();
    resetcount = 0;
    InitializeSettings();
}

Tmain::~Tmain()
{
    AddLog(GetVariable(2) + u" Shutdown"_s);
    fAuditObj.reset();
}

QString Tmain::caption() const
{
    return GetVariable(15);
}

int Tmain::DrawerWidth(int windowWidth, int minimum)
{
    return qMax(windowWidth / 3, minimum);
}

void Tmain::AddLog(const QString &text)
{
    fAuditObj->Log().Add(LogStamp12(CurrentDateTime()) + u' ' + text);
}

void Tmain::InitializeStartup()
{
    if (!fIsStartup)
        return;
    setCurrentPage(u"Login"_s);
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
    FLoginlabelVisible = true;
    Q_EMIT loginlabelChanged();
    DisableDrawers();

    FLabelTelephone = u"tel : "_s + GetVariable(19);
    FLabelSupportEmail = GetVariable(17);
    FLabelAddress = GetVariable(9) + AddressLineSeparator + GetVariable(10) + AddressLineSeparator +
                    GetVariable(13) + AddressLineSeparator + GetVariable(14);
    FAboutRights = u"Copyright (c) "_s + QString::number(CurrentDateTime().date().year()) + u' ' +
                   GetVariable(8);
    FLabelVersion = u"Version : "_s + GetAppVersion();
    FSlogan = GetVariable(22);
    FAppversion = u"Version "_s + GetAppVersion();
    FNuboversion = GetVariable(8) + u' ' + GetVariable(20);

    UpdateDeviceType();
    FHelpButtonVisible = true;
    Q_EMIT labelsChanged();
    setCurrentPage(u"Login"_s);

    FSplitviewWidth = 300;
    FDrawerWidth = DrawerWidth(FWindowWidth, 375);
    Q_EMIT drawerWidthsChanged();

    SetSummaryBrowser(false);
    RefreshAuditsToSync();
    ShowAccountDetails();
    setAuditstosynclistCanSwipeDelete(fAuditObj->GetOptions().AllowDelete);

    AddLog(u"Veltrane Startup"_s);
}

void Tmain::FormResize(int windowWidth)
{
    FWindowWidth = windowWidth;
    FSpacerWidth = 20;
    Q_EMIT spacerWidthChanged();
    const int width = DrawerWidth(FWindowWidth, 375);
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
}

void Tmain::setCurrentPage(const QString &page)
{
    if (FCurrentPage == page)
        return;
    FCurrentPage = page;
    Q_EMIT currentPageChanged();
}

void Tmain::setDrawersEnabled(bool enabled)
{
    if (FDrawersEnabled == enabled)
        return;
    FDrawersEnabled = enabled;
    Q_EMIT drawersEnabledChanged();
}
