// The sign-in page: the three fields, the sign-in against the auditor list of the configuration,
// the periodic server connection check and the logout.
#include "Tmain.h"

#include "ConfigFile.h"
#include "Constants.h"
#include "PasswordHash.h"
#include "SyncObj.h"
#include "TmainTexts.h"
#include "Utils.h"

using namespace Qt::StringLiterals;

namespace {
const QString LoginFailedMessage = u"Login Failed. Check username and/or password."_s;
const QString NoAuditorsMessage = u"No Auditors Published.  Contact Administrator."_s;
} // namespace

void Tmain::setLoginusername(const QString &value)
{
    if (FLoginusername == value)
        return;
    FLoginusername = value;
    FLoginFailureHeld = false;
    Q_EMIT loginFieldsChanged();
    LoginDetailsUpdated();
}

void Tmain::setLoginpassword(const QString &value)
{
    if (FLoginpassword == value)
        return;
    FLoginpassword = value;
    FLoginFailureHeld = false;
    Q_EMIT loginFieldsChanged();
    LoginDetailsUpdated();
}

void Tmain::setLoginurl(const QString &value)
{
    if (FLoginurl == value)
        return;
    FLoginurl = value;
    FLoginFailureHeld = false;
    Q_EMIT loginFieldsChanged();
    LoginDetailsUpdated();
}

void Tmain::setLoginButtons(bool loginEnabled, bool initalSyncEnabled)
{
    if (FLoginButtonEnabled == loginEnabled && FInitalSyncButtonEnabled == initalSyncEnabled)
        return;
    FLoginButtonEnabled = loginEnabled;
    FInitalSyncButtonEnabled = initalSyncEnabled;
    Q_EMIT loginButtonsChanged();
}

void Tmain::setCorvenalconnected(const QColor &colour)
{
    if (FCorvenalconnected == colour)
        return;
    FCorvenalconnected = colour;
    Q_EMIT corvenalconnectedChanged();
}

void Tmain::setLoginlabelVisible(bool visible)
{
    if (FLoginlabelVisible == visible)
        return;
    FLoginlabelVisible = visible;
    Q_EMIT loginlabelChanged();
}

void Tmain::ShowLoginFailure(const QString &text)
{
    ShowLoginMessage(text);
    // Read at leisure: the connection checks do not replace it until the auditor acts.
    FLoginFailureHeld = true;
}

void Tmain::ShowLoginMessage(const QString &text)
{
    if (FLoginlabel == text)
        return;
    FLoginlabel = text;
    Q_EMIT loginlabelChanged();
}

bool Tmain::LoginFieldsFilled() const
{
    return !FLoginurl.isEmpty() && !FLoginusername.isEmpty() && !FLoginpassword.isEmpty();
}

void Tmain::LoginDetailsUpdated()
{
    const bool filled = LoginFieldsFilled();
    setLoginButtons(filled, filled);
    resetcount = 0;
}

void Tmain::loginpasswordKeyDown(int key)
{
    resetcount = 0;
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == 13)
        LoginButtonClick();
}

void Tmain::viewPasswordClick()
{
    FLoginFailureHeld = false;
    FLoginpasswordMasked = !FLoginpasswordMasked;
    Q_EMIT loginpasswordMaskedChanged();
    resetcount = 0;
}

void Tmain::loginurlDblClick()
{
    // A short host name becomes the host of that name in the default domain.
    const QString host = FLoginurl.trimmed();
    if (host.isEmpty() || FLoginurl.contains(u"http"_s))
        return;
    setLoginurl(u"https://"_s + host + u'.' + DefaultDomain());
}

QString Tmain::NormalizeURL(const QString &text)
{
    if (text.isEmpty() || text.contains(u"://"_s))
        return text;
    return u"https://"_s + text;
}

void Tmain::CompleteURL()
{
    if (!IsHTTPURL(FLoginurl))
        setLoginurl(NormalizeURL(FLoginurl));
}

bool Tmain::IsConfiguredURL(const QString &text)
{
    return text == ConfigFile::ReadString(u"Appliance"_s, u"RemoteURL"_s, UnconfiguredURL);
}

void Tmain::LoginButtonClick()
{
    resetcount = 0;
    FLoginFailureHeld = false;
    if (NeedsInitialSync()) {
        initalSyncButtonClick();
        return;
    }
    setLoginButtons(false, FInitalSyncButtonEnabled);
    const TAccountRec account = fAuditObj->Account();
    CompleteURL();
    fUSername = FLoginusername;
    fPassword = FLoginpassword;
    fAuditObj->setCurrentLoggedInUser(fUSername);
    fAuditObj->setAuditor(fAuditObj->FindAuditorIndexByUsername(FLoginusername));
    // The sign-in keeps the configured server: only an initial sync stores a new address.
    QString error;
    if (!fAuditObj->setAccount(account, &error))
        AddLog(u"Error Saving Configuration "_s + ConfigurationFilePath() + u' ' + error);

    const int outcome = CheckLogin();
    if (outcome != loSignedIn) {
        DisableDrawers();
        setLoginlabelVisible(true);
        AddLog(u"User "_s + fUSername + u" login attempt failed."_s);
        ShowLoginFailure(outcome == loNoAuditors ? NoAuditorsMessage : LoginFailedMessage);
        setCurrentPage(LoginPage);
    } else {
        AddLog(u"User "_s + fUSername + u" logged in."_s);
        ShowStatusPage();
    }
    LoginDetailsUpdated();
}

int Tmain::CheckLogin()
{
    if (!IsConfiguredURL(FLoginurl)) {
        // Another server than the one the configuration came from: fetch its configuration.
        // This attempt still checks against the auditor list as it stands.
        setLoginlabelVisible(true);
        syncButtonClick();
    }
    if (fAuditObj->ObserverList().empty())
        return loNoAuditors;
    const TObserverObj *auditor = fAuditObj->GetAuditorByName(FLoginusername);
    if (!auditor)
        return loFailed;
    return HashPassword(FLoginpassword).toUpper() == auditor->Password().toUpper() ? loSignedIn
                                                                                   : loFailed;
}

void Tmain::StartConnectionCheck()
{
    if (!FLoginurl.isEmpty() && fSyncObj && !fConnectionCheckRunning) {
        setLoginurl(NormalizeURL(FLoginurl));
        RunConnectionCheck(FLoginurl);
    }
}

void Tmain::VeltraneServerConnectionTimerTimer()
{
    if (!FLoginurl.isEmpty() && fSyncObj && !fConnectionCheckRunning && FCurrentPage == LoginPage)
        RunConnectionCheck(NormalizeURL(FLoginurl));
}

void Tmain::RunConnectionCheck(const QString &HostName)
{
    fConnectionCheckRunning = true;
    fSyncObj->setOnConnectionCheckCompleteHandler(
        [this](TSyncObj *Sender, const TconnectionStatus &connectionStatus) {
            ConnectionCheckCompleted(Sender, connectionStatus);
        });
    // The placeholder address is reported before the call returns; a check that could not start
    // reports nothing, so the next tick may try again.
    if (!fSyncObj->CheckCorvenalConnection(HostName))
        fConnectionCheckRunning = false;
}

void Tmain::ConnectionCheckCompleted(TSyncObj *Sender, const TconnectionStatus &connectionStatus)
{
    Q_UNUSED(Sender);
    const QString host = connectionStatus.Account.HostName;
    const bool ok = connectionStatus.ConnectedStatus == csOK;
    NoteServerKey(connectionStatus.ServerKey);
    const bool keyRefused = connectionStatus.ServerKey.Verdict == TServerKeySeen::kvChanged;
    // The placeholder address names no server either: it shows as "Not Configured" in orange.
    const bool unconfigured = host.isEmpty() || host == UnconfiguredURL;
    setCorvenalconnected(unconfigured ? StripOrange : ok ? StripGreen : StripRed);
    const bool filled = LoginFieldsFilled();
    setLoginButtons(filled, ok && filled);
    QString message;
    if (unconfigured)
        message = GetVariable(2) + u" Not Configured. Required URL/IP for "_s + GetVariable(8);
    else if (keyRefused)
        message = ServerKeyChangedMessage();
    else if (ok)
        message = GetVariable(15) + u" Server Connection Established."_s;
    else
        message =
            GetVariable(15) + u" not responding, or the URL ("_s + host + u") is incorrect."_s;
    // The strip shows the state; a failure stays in the message line until the auditor acts.
    if (!FLoginFailureHeld)
        ShowLoginMessage(message);
    fConnectionCheckRunning = false;
}

void Tmain::LogoutClick()
{
    Q_EMIT closeDrawer(SettingsDrawer);
    setCurrentPage(LoginPage);
    setLoginpassword(QString());
    ShowLoginMessage(QString());
}
