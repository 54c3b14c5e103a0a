// The main window's controller: the pages, drawers and labels of the main window and the state
// the window keeps of its own. The QML view (Main.qml) binds to it and calls its handlers.
// Implemented by topic:
//   Tmain.cpp              creation, show, pages and drawers, the log line
//   TmainLogin.cpp         the sign-in page: fields, sign-in, connection check, logout
//   TmainNewAudit.cpp      the new-audit drawer and the start of an audit
//   TmainAuditWindows.cpp  opening the audit windows and their results
//   TmainLog.cpp           the log page
//   TmainSync.cpp          the threaded sync: initial sync and full sync
//   TmainSavedAudits.cpp   the audits-to-sync drawer and the summary page
//   TmainSettings.cpp      the settings drawer, the about and help pages, the log mail
//   TmainReset.cpp         the factory reset
//   TmainSyncStatus.cpp    the sync status panel and the last-sync time
//   TmainServerKey.cpp     a server certificate that is not the pinned one, and accepting it
#pragma once

#include "AuditObj.h"
#include "AuditsToSyncModel.h"
#include "CallHomeThread.h"
#include "ChoiceListModel.h"
#include "CustomAuditObj.h"
#include "LogMailSender.h"
#include "RecoveryOffer.h"
#include "SmtpClient.h"
#include "StatusSummary.h"
#include "SyncObj.h"
#include "SyncRunner.h"
#include "TCustomAuditsScreen.h"
#include "TickListModel.h"
#include "Tnuboauditscreen.h"
#include "Tsingleobservationauditscreen.h"

#include <QColor>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QTime>
#include <QTimer>

#include <memory>
#include <utility>

class QWindow;

class Tmain : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    // ---- main window ----
    // The page shown by the page control nubostatus: Login, statuspage, summarypage, helpitem,
    // Logs, reports.
    Q_PROPERTY(QString currentPage READ currentPage NOTIFY currentPageChanged)
    Q_PROPERTY(bool drawersEnabled READ drawersEnabled NOTIFY drawersEnabledChanged)
    Q_PROPERTY(int splitviewWidth READ splitviewWidth NOTIFY drawerWidthsChanged)
    Q_PROPERTY(int drawerWidth READ drawerWidth NOTIFY drawerWidthsChanged)
    Q_PROPERTY(int spacerWidth READ spacerWidth NOTIFY spacerWidthChanged)
    Q_PROPERTY(QString caption READ caption CONSTANT)
    Q_PROPERTY(QString slogan READ slogan NOTIFY labelsChanged)
    Q_PROPERTY(QString appversion READ appversion NOTIFY labelsChanged)
    Q_PROPERTY(QString nuboversion READ nuboversion NOTIFY labelsChanged)
    Q_PROPERTY(QString labelTelephone READ labelTelephone NOTIFY labelsChanged)
    Q_PROPERTY(QString labelSupportEmail READ labelSupportEmail NOTIFY labelsChanged)
    Q_PROPERTY(QString labelAddress READ labelAddress NOTIFY labelsChanged)
    Q_PROPERTY(QString aboutRights READ aboutRights NOTIFY labelsChanged)
    Q_PROPERTY(QString labelVersion READ labelVersion NOTIFY labelsChanged)
    Q_PROPERTY(bool quicknewEnabled READ quicknewEnabled NOTIFY quicknewEnabledChanged)
    Q_PROPERTY(bool helpButtonVisible READ helpButtonVisible NOTIFY labelsChanged)
    Q_PROPERTY(bool syncinprogress READ syncinprogress NOTIFY syncinprogressChanged)
    // The page the activity indicator was placed on when the sync started.
    Q_PROPERTY(QString syncinprogressPage READ syncinprogressPage NOTIFY syncinprogressChanged)
    // What the status page says: who is signed in, how many audits wait for upload.
    Q_PROPERTY(TStatusSummary *statussummary READ statussummary CONSTANT)
    // The information dialog of the main window (one OK button).
    Q_PROPERTY(bool messageDialogVisible READ messageDialogVisible NOTIFY messageDialogChanged)
    Q_PROPERTY(QString messageDialogText READ messageDialogText NOTIFY messageDialogChanged)
    // An audit window is open over the main window: the main window's shortcuts do nothing.
    Q_PROPERTY(bool auditWindowOpen READ auditWindowOpen NOTIFY auditWindowOpenChanged)
    // The audits interrupted before they were saved, offered after a sign-in.
    Q_PROPERTY(TRecoveryOffer *recovery READ recovery CONSTANT)

    // ---- sign-in page ----
    Q_PROPERTY(
        QString loginusername READ loginusername WRITE setLoginusername NOTIFY loginFieldsChanged)
    Q_PROPERTY(
        QString loginpassword READ loginpassword WRITE setLoginpassword NOTIFY loginFieldsChanged)
    Q_PROPERTY(QString loginurl READ loginurl WRITE setLoginurl NOTIFY loginFieldsChanged)
    Q_PROPERTY(bool loginpasswordMasked READ loginpasswordMasked NOTIFY loginpasswordMaskedChanged)
    Q_PROPERTY(bool loginButtonEnabled READ loginButtonEnabled NOTIFY loginButtonsChanged)
    Q_PROPERTY(bool initalSyncButtonEnabled READ initalSyncButtonEnabled NOTIFY loginButtonsChanged)
    Q_PROPERTY(bool initalSyncButtonVisible READ initalSyncButtonVisible NOTIFY loginButtonsChanged)
    Q_PROPERTY(QString loginlabel READ loginlabel NOTIFY loginlabelChanged)
    Q_PROPERTY(bool loginlabelVisible READ loginlabelVisible NOTIFY loginlabelChanged)
    // The connection strip at the end of the URL field.
    Q_PROPERTY(QColor corvenalconnected READ corvenalconnected NOTIFY corvenalconnectedChanged)

    // ---- new-audit drawer ----
    // The page of newaudittab: newAuditStarttab, facilitytab, pcatab, auditortab, audittypetab.
    Q_PROPERTY(QString newaudittab READ newaudittab NOTIFY newaudittabChanged)
    Q_PROPERTY(QString audittypeitemDetail READ audittypeitemDetail NOTIFY newAuditRowsChanged)
    Q_PROPERTY(QString sessionitemDetail READ sessionitemDetail NOTIFY newAuditRowsChanged)
    Q_PROPERTY(QString facilityitemDetail READ facilityitemDetail NOTIFY newAuditRowsChanged)
    Q_PROPERTY(QString pcaitemDetail READ pcaitemDetail NOTIFY newAuditRowsChanged)
    Q_PROPERTY(QString auditoritemDetail READ auditoritemDetail NOTIFY newAuditRowsChanged)
    // False while the auditor is fixed to the signed-in auditor: the row then opens nothing.
    Q_PROPERTY(bool auditoritemOpensList READ auditoritemOpensList NOTIFY newAuditRowsChanged)
    Q_PROPERTY(QDate DateEdit1 READ DateEdit1 NOTIFY dateTimeEditsChanged)
    Q_PROPERTY(QString dateEdit1Text READ dateEdit1Text NOTIFY dateTimeEditsChanged)
    Q_PROPERTY(int dateEdit1Year READ dateEdit1Year NOTIFY dateTimeEditsChanged)
    Q_PROPERTY(int dateEdit1Month READ dateEdit1Month NOTIFY dateTimeEditsChanged)
    Q_PROPERTY(int dateEdit1Day READ dateEdit1Day NOTIFY dateTimeEditsChanged)
    Q_PROPERTY(QTime TimeEdit1 READ TimeEdit1 NOTIFY dateTimeEditsChanged)
    Q_PROPERTY(QString timeEdit1Text READ timeEdit1Text NOTIFY dateTimeEditsChanged)
    Q_PROPERTY(int timeEdit1Hour READ timeEdit1Hour NOTIFY dateTimeEditsChanged)
    Q_PROPERTY(int timeEdit1Minute READ timeEdit1Minute NOTIFY dateTimeEditsChanged)
    Q_PROPERTY(TChoiceListModel *facilitylist READ facilitylist CONSTANT)
    Q_PROPERTY(TChoiceListModel *pcaselectlist READ pcaselectlist CONSTANT)
    Q_PROPERTY(TChoiceListModel *auditorselectlist READ auditorselectlist CONSTANT)
    Q_PROPERTY(TChoiceListModel *audittypelist READ audittypelist CONSTANT)

    // ---- log page ----
    Q_PROPERTY(QString systemlogs READ systemlogs NOTIFY systemlogsChanged)

    // ---- sync ----
    Q_PROPERTY(bool syncButtonEnabled READ syncButtonEnabled NOTIFY syncButtonEnabledChanged)
    // Why the last sync left audits behind; empty after a sync that succeeded.
    Q_PROPERTY(QString syncfailed READ syncfailed NOTIFY syncfailedChanged)

    // ---- saved audits ----
    Q_PROPERTY(TAuditsToSyncModel *auditstosynclist READ auditstosynclist CONSTANT)
    // False when "Audit Headers" is empty: "No Audits to Sync" shows instead.
    Q_PROPERTY(bool auditstosynclistVisible READ auditstosynclistVisible NOTIFY
                   auditstosynclistVisibleChanged)
    // The selected item; -1 when none is.
    Q_PROPERTY(int auditstosynclistItemIndex READ auditstosynclistItemIndex WRITE
                   setAuditstosynclistItemIndex NOTIFY auditstosynclistItemIndexChanged)
    Q_PROPERTY(bool auditstosynclistCanSwipeDelete READ auditstosynclistCanSwipeDelete NOTIFY
                   auditstosynclistCanSwipeDeleteChanged)
    Q_PROPERTY(bool restoreVisible READ restoreVisible NOTIFY restoreVisibleChanged)
    Q_PROPERTY(
        bool toolbarspacerVisible READ toolbarspacerVisible NOTIFY toolbarspacerVisibleChanged)
    // The summary view exists (only while summarypage shows a summary) and its document.
    Q_PROPERTY(bool summarybrowser READ summarybrowser NOTIFY summarybrowserChanged)
    Q_PROPERTY(QString summarytext READ summarytext NOTIFY summarybrowserChanged)

    // ---- sync status panel ----
    Q_PROPERTY(
        QString licensedtoorganization READ licensedtoorganization NOTIFY accountDetailsChanged)
    Q_PROPERTY(QString corvenalurllabel READ corvenalurllabel NOTIFY accountDetailsChanged)
    Q_PROPERTY(QString lastsynclabel READ lastsynclabel NOTIFY lastsynclabelChanged)
    Q_PROPERTY(QColor lastsynclabelColor READ lastsynclabelColor NOTIFY lastsynclabelChanged)

    // ---- settings drawer ----
    // The page of setuptabcontroller: settingstab, abouttab, modetab, devicetypetab, SyncLog.
    Q_PROPERTY(QString setuptabcontroller READ setuptabcontroller NOTIFY setuptabcontrollerChanged)
    Q_PROPERTY(
        bool aboutbackbuttonVisible READ aboutbackbuttonVisible NOTIFY setuptabcontrollerChanged)
    Q_PROPERTY(QString aboutlistitemDetail READ aboutlistitemDetail NOTIFY settingsRowsChanged)
    Q_PROPERTY(QString modelistitemDetail READ modelistitemDetail NOTIFY settingsRowsChanged)
    Q_PROPERTY(bool modelistitemVisible READ modelistitemVisible NOTIFY settingsRowsChanged)
    Q_PROPERTY(
        QString devicetypelistitemDetail READ devicetypelistitemDetail NOTIFY settingsRowsChanged)
    Q_PROPERTY(
        bool devicetypelistitemEnabled READ devicetypelistitemEnabled NOTIFY settingsRowsChanged)
    Q_PROPERTY(bool SyncLogItemVisible READ SyncLogItemVisible NOTIFY settingsRowsChanged)
    Q_PROPERTY(TickListModel *syncmodelistbox READ syncmodelistbox CONSTANT)
    Q_PROPERTY(TickListModel *devicetype READ devicetype CONSTANT)
    Q_PROPERTY(QString synclogmemo READ synclogmemo NOTIFY synclogmemoChanged)
    Q_PROPERTY(QString sendtologbuttonText READ sendtologbuttonText NOTIFY sendtologbuttonChanged)
    Q_PROPERTY(
        bool sendtologbuttonEnabled READ sendtologbuttonEnabled NOTIFY sendtologbuttonChanged)
    Q_PROPERTY(
        bool sendtologbuttonVisible READ sendtologbuttonVisible NOTIFY sendtologbuttonChanged)
    // Whether the last log mail went; empty until one has ended.
    Q_PROPERTY(QString sendtologstatus READ sendtologstatus NOTIFY sendtologbuttonChanged)
    // A server's certificate was refused because another is pinned for its address: the
    // settings drawer says so and offers to accept the new one.
    Q_PROPERTY(bool serverkeyRefused READ serverkeyRefused NOTIFY serverkeyChanged)
    Q_PROPERTY(QString serverkeyMessage READ serverkeyMessage NOTIFY serverkeyChanged)
    // The address of the online help page that helpitem shows and opens in the browser.
    Q_PROPERTY(QString helpBrowserAddress READ helpBrowserAddress NOTIFY helpBrowserAddressChanged)
    // Empty once the system browser has taken the address; otherwise why the page shows it.
    Q_PROPERTY(QString helpmessage READ helpmessage NOTIFY helpBrowserAddressChanged)

    // ---- factory reset ----
    // The confirmation asked after five taps on nuboversion.
    Q_PROPERTY(
        bool resetconfirmationVisible READ resetconfirmationVisible NOTIFY resetconfirmationChanged)
    // Its question, followed by how many audits waiting for upload the reset would delete.
    Q_PROPERTY(
        QString resetconfirmationText READ resetconfirmationText NOTIFY resetconfirmationChanged)

public:
    explicit Tmain(QObject *parent = nullptr);
    ~Tmain() override;

    TAuditObj &AuditObj() const { return *fAuditObj; }

    // ---- main window ----
    QString currentPage() const { return FCurrentPage; }
    bool drawersEnabled() const { return FDrawersEnabled; }
    int splitviewWidth() const { return FSplitviewWidth; }
    int drawerWidth() const { return FDrawerWidth; }
    int spacerWidth() const { return FSpacerWidth; }
    QString caption() const;
    QString slogan() const { return FSlogan; }
    QString appversion() const { return FAppversion; }
    QString nuboversion() const { return FNuboversion; }
    QString labelTelephone() const { return FLabelTelephone; }
    QString labelSupportEmail() const { return FLabelSupportEmail; }
    QString labelAddress() const { return FLabelAddress; }
    QString aboutRights() const { return FAboutRights; }
    QString labelVersion() const { return FLabelVersion; }
    bool quicknewEnabled() const { return FQuicknewEnabled; }
    bool helpButtonVisible() const { return FHelpButtonVisible; }
    bool syncinprogress() const { return FSyncinprogress; }
    QString syncinprogressPage() const { return FSyncinprogressPage; }
    TStatusSummary *statussummary() { return &FStatusSummary; }
    bool messageDialogVisible() const { return FMessageDialogVisible; }
    QString messageDialogText() const { return FMessageDialogText; }
    bool auditWindowOpen() const;
    TRecoveryOffer *recovery() const { return fRecovery.get(); }

    int AuditType() const { return fAuditType; }
    bool IsStartup() const { return fIsStartup; }
    QString USername() const { return fUSername; }
    QString Password() const { return fPassword; }
    int ResetCount() const { return resetcount; }

    // A third of the window's width, truncated, but at least the given minimum.
    static int DrawerWidth(int windowWidth, int minimum);

    // Appends "mm/dd/yyyy hh:mm:ss AM/PM <text>" to the application log.
    void AddLog(const QString &text);

    // ---- sign-in page ----
    QString loginusername() const { return FLoginusername; }
    void setLoginusername(const QString &value);
    QString loginpassword() const { return FLoginpassword; }
    void setLoginpassword(const QString &value);
    QString loginurl() const { return FLoginurl; }
    void setLoginurl(const QString &value);
    bool loginpasswordMasked() const { return FLoginpasswordMasked; }
    bool loginButtonEnabled() const { return FLoginButtonEnabled; }
    bool initalSyncButtonEnabled() const { return FInitalSyncButtonEnabled; }
    bool initalSyncButtonVisible() const { return FInitalSyncButtonVisible; }
    QString loginlabel() const { return FLoginlabel; }
    bool loginlabelVisible() const { return FLoginlabelVisible; }
    QColor corvenalconnected() const { return FCorvenalconnected; }
    bool ConnectionCheckRunning() const { return fConnectionCheckRunning; }
    bool ConnectionTimerActive() const { return VeltraneServerConnectionTimer.isActive(); }
    int ConnectionTimerInterval() const { return VeltraneServerConnectionTimer.interval(); }

    // The outcomes of CheckLogin.
    enum TLoginOutcome { loSignedIn = 0, loNoAuditors = 1, loFailed = 2 };
    // Empty text or text containing "://" unchanged; otherwise "https://" + text.
    static QString NormalizeURL(const QString &text);
    // True when text equals, character for character, Appliance/RemoteURL of the configuration.
    static bool IsConfiguredURL(const QString &text);
    bool LoginFieldsFilled() const;
    // The credential check of the fields; a TLoginOutcome.
    int CheckLogin();
    void CompleteURL();
    // Stores the message in loginlabel only when it differs from the text shown.
    void ShowLoginMessage(const QString &text);
    // A failed sign-in or first sync: shown until a field changes or a button of the page is
    // pressed; the connection checks meanwhile show their result in the strip only.
    void ShowLoginFailure(const QString &text);

    // ---- new-audit drawer ----
    QString newaudittab() const { return FNewaudittab; }
    QString audittypeitemDetail() const { return FAudittypeitemDetail; }
    QString sessionitemDetail() const { return FSessionitemDetail; }
    QString facilityitemDetail() const { return FFacilityitemDetail; }
    QString pcaitemDetail() const { return FPcaitemDetail; }
    QString auditoritemDetail() const { return FAuditoritemDetail; }
    bool auditoritemOpensList() const { return FAuditoritemOpensList; }
    QDate DateEdit1() const { return FDateEdit1; }
    QString dateEdit1Text() const;
    int dateEdit1Year() const { return FDateEdit1.year(); }
    int dateEdit1Month() const { return FDateEdit1.month(); }
    int dateEdit1Day() const { return FDateEdit1.day(); }
    QTime TimeEdit1() const { return FTimeEdit1; }
    QString timeEdit1Text() const;
    int timeEdit1Hour() const { return FTimeEdit1.hour(); }
    int timeEdit1Minute() const { return FTimeEdit1.minute(); }
    // True for a day after today: the date editor does not offer it.
    Q_INVOKABLE bool isFutureDate(int year, int month, int day) const;
    TChoiceListModel *facilitylist() { return &FFacilitylist; }
    TChoiceListModel *pcaselectlist() { return &FPcaselectlist; }
    TChoiceListModel *auditorselectlist() { return &FAuditorselectlist; }
    TChoiceListModel *audittypelist() { return &FAudittypelist; }
    // The indexes the rows facilityitem, pcaitem and auditoritem remember (their tags).
    int FacilityitemTag() const { return FFacilityitemTag; }
    int PcaitemTag() const { return FPcaitemTag; }
    int AuditoritemTag() const { return FAuditoritemTag; }

    // The audit window a start asks for, and the pages the hand-hygiene window shows.
    enum TAuditWindow { awNone, awPhone, awTablet, awCustom };
    TAuditWindow StartedAuditWindow() const { return FStartedAuditWindow; }
    int LastVisiblePage() const { return FLastVisiblePage; }
    // The controllers of the open hand-hygiene or single-observation window; null when none is
    // open.
    Tnuboauditscreen *TabletAuditScreen() const { return fTabletAuditScreen; }
    Tsingleobservationauditscreen *PhoneAuditScreen() const { return fPhoneAuditScreen; }
    // The custom audit of the open custom audit window and that window's controller; null when
    // none is open.
    const TCustomAuditObj *CustomAudit() const { return fCustomAuditObj.get(); }
    TCustomAuditsScreen *CustomAuditScreen() const { return fCustomAuditScreen; }

    void ShowSessionName();
    void LoadFacilities();
    void LoadPatientCareAreas();
    void LoadAuditors();
    void LoadAuditTypes();

    // ---- log page ----
    QString systemlogs() const { return FSystemlogs; }

    // ---- sync ----
    bool syncButtonEnabled() const { return FSyncButtonEnabled; }
    QString syncfailed() const { return FSyncfailed; }
    // True while the configuration names no organisation: Login then runs the initial sync.
    bool NeedsInitialSync() const;
    bool SyncRunning() const { return fSyncRunner && fSyncRunner->running(); }
    // The initial sync has been started in this run.
    bool InitialSyncStarted() const { return SyncNotInProgress; }
    // ---- saved audits ----
    TAuditsToSyncModel *auditstosynclist() { return &FAuditstosynclist; }
    bool auditstosynclistVisible() const { return FAuditstosynclistVisible; }
    int auditstosynclistItemIndex() const { return FAuditstosynclistItemIndex; }
    void setAuditstosynclistItemIndex(int index);
    bool auditstosynclistCanSwipeDelete() const { return FAuditstosynclistCanSwipeDelete; }
    bool restoreVisible() const { return FRestoreVisible; }
    bool toolbarspacerVisible() const { return FToolbarspacerVisible; }
    bool summarybrowser() const { return FSummarybrowser; }
    QString summarytext() const { return FSummarytext; }

    // Adds the item of one session file; a file that is missing or does not load adds none.
    void AddAuditToSyncItem(const QString &Key, const QString &Path);

    // ---- sync status panel ----
    QString licensedtoorganization() const { return FLicensedtoorganization; }
    QString corvenalurllabel() const { return FCorvenalurllabel; }
    QString lastsynclabel() const { return FLastsynclabel; }
    QColor lastsynclabelColor() const { return FLastsynclabelColor; }
    // "ddd mmm dd, yyyy hh:mm AM/PM", such as "Fri Mar 06, 2026 02:15 PM".
    static QString LastSyncText(TDateTime value);

    // ---- settings drawer ----
    QString setuptabcontroller() const { return FSetuptabcontroller; }
    bool aboutbackbuttonVisible() const { return FSetuptabcontroller != u"settingstab"; }
    QString aboutlistitemDetail() const { return FAboutlistitemDetail; }
    QString modelistitemDetail() const { return FModelistitemDetail; }
    bool modelistitemVisible() const { return FModelistitemVisible; }
    QString devicetypelistitemDetail() const { return FDevicetypelistitemDetail; }
    bool devicetypelistitemEnabled() const { return FDevicetypelistitemEnabled; }
    bool SyncLogItemVisible() const { return FSyncLogItemVisible; }
    TickListModel *syncmodelistbox() { return &FSyncmodelistbox; }
    TickListModel *devicetype() { return &FDevicetype; }
    // The choices the two lists remember (their tags): ordinals of TSyncMethod and TDeviceType.
    int SyncmodelistboxTag() const { return syncmodelistboxIndex; }
    int DevicetypeTag() const { return devicetypeIndex; }
    QString synclogmemo() const { return FSynclogmemo; }
    QString sendtologbuttonText() const { return FSendtologbuttonText; }
    bool sendtologbuttonEnabled() const { return FSendtologbuttonEnabled; }
    bool sendtologbuttonVisible() const { return FSendtologbuttonVisible; }
    QString sendtologstatus() const { return FSendtologstatus; }
    QString helpBrowserAddress() const { return FHelpBrowserAddress; }
    QString helpmessage() const { return FHelpmessage; }
    bool serverkeyRefused() const { return FRefusedServerKey.Verdict == TServerKeySeen::kvChanged; }
    QString serverkeyMessage() const;
    // The key refused last (verdict kvNone when none is waiting to be accepted).
    TServerKeySeen RefusedServerKey() const { return FRefusedServerKey; }
    // The mailbox the log mail goes to; the build's support mailbox unless replaced.
    void setSupportMailServer(const TSmtpServer &server) { FSupportMailServer = server; }

    // ---- factory reset ----
    bool resetconfirmationVisible() const { return FResetconfirmationVisible; }
    QString resetconfirmationText() const { return FResetconfirmationText; }
    // A reset asked for while a sync runs waits for the sync to end.
    bool ResetPending() const { return fResetAfterSync; }
    // Returns the program to a fresh installation: no server, no configuration, no sessions.
    void FactoryReset();

public Q_SLOTS:
    // ---- main window ----
    void FormShow();
    void FormResize(int windowWidth);
    void nubostatusChange(const QString &page);
    void DisableDrawers();
    // The status page with the three drawers enabled: the auditor is signed in.
    void ShowStatusPage();
    // The reports page, reached from the status page while signed in, and back.
    void reportsButtonClick();
    void reportsBackButtonClick();
    void messageDialogClosed();

    // ---- sign-in page ----
    void LoginDetailsUpdated();
    // Qt key codes; Return and Enter (and the character code 13) sign in.
    void loginpasswordKeyDown(int key);
    void viewPasswordClick();
    void loginurlDblClick();
    void LoginButtonClick();
    void StartConnectionCheck();
    void VeltraneServerConnectionTimerTimer();
    void LogoutClick();

    // ---- new-audit drawer ----
    void newAuditPopupShown();
    void pcabackClick();
    void audittypeitemClick();
    void facilityitemClick();
    void pcaitemClick();
    void auditoritemClick();
    // A tap on the item at a row of the selection page.
    void facilityClick(int row);
    void pcaClick(int row);
    void observerClick(int row);
    void AuditTypeClick(int row);
    void DateEdit1Change(int year, int month, int day);
    void TimeEdit1Change(int hour, int minute, int second);
    void startAuditClick();
    // The single-observation window's completed-audit event.
    void CompletePhoneAudit();
    // What the main window does when an audit window it opened closes (1 = OK); the hand-hygiene
    // window reports OK as soon as its session is saved, while its result is still shown.
    void PhoneAuditClosed(int ModalResult);
    void TabletAuditClosed(int ModalResult);

    // ---- log page ----
    void actionssystemlogExecute();
    void LogBackButtonClick();
    void ClearLogButtonClick();

    // ---- sync ----
    void initalSyncButtonClick();
    void syncButtonClick();

    // ---- saved audits ----
    void RefreshAuditsToSync();
    void splitviewShown();
    void auditstosynclistDblClick();
    // Shows the summary of the session of list item Index in the summary view.
    void ShowAuditSummary(int Index);
    void SetSummaryBrowser(bool Active);
    void auditSummaryBackButtonClick();
    // Saves the summary shown as "<session>.pdf" in the data folder and says where.
    void summaryPdfButtonClick();
    void restoreClick();
    // Sets the session of that "Audit Headers" entry aside as ".bak" and removes the entry; true
    // when no file is left under the session's path.
    bool RemoveAuditFromSync(const QString &SessionName);
    // A swipe deletion of the item at that row: the session is set aside as by "Restore".
    void auditstosynclistDeletingItem(int AIndex);
    // "Set Aside" on an unreadable item: its file becomes ".bak" (never deleted) and its entry
    // leaves "Audit Headers"; an entry naming a file outside the data folder just leaves.
    void setasideClick(int row);
    // Pulling the list down starts a sync.
    void auditstosynclistPullRefresh();

    // ---- sync status panel ----
    void ShowAccountDetails();
    void ShowLastSync();

    // ---- settings drawer ----
    void setuppopupStartShowing();
    void aboutbackbuttonClick();
    void aboutlistitemClick();
    void modelistitemClick();
    void devicetypelistitemClick();
    void SyncLogItemClick();
    // A tap on the item at a row of syncmodelistbox or devicetype.
    void syncmodedirectClick(int row);
    void devicetypephoneClick(int row);
    void doneButtonClick();
    void sendtologbuttonClick();
    void helpButtonClick();
    // Pins the refused key for its address, so that the server is trusted again. Only while
    // signed in (the drawers are enabled).
    void acceptserverkeyClick();
    // Opens the help address in the system browser again.
    void helpOpenButtonClick();

    // ---- factory reset ----
    void nuboversionClick();
    // Ctrl+R: asks the confirmation as the fifth tap does.
    void resetapplicationShortcut();
    // The answer to the confirmation: Yes resets.
    void resetconfirmationClosed(bool Yes);
    void resetapplicationExecute();

Q_SIGNALS:
    // ---- main window ----
    void currentPageChanged();
    void drawersEnabledChanged();
    void drawerWidthsChanged();
    void spacerWidthChanged();
    void labelsChanged();
    void quicknewEnabledChanged();
    void syncinprogressChanged();
    void messageDialogChanged();
    void auditWindowOpenChanged();
    // Asks the view to close a drawer: splitview, setuppopup or newAuditPopup.
    void closeDrawer(const QString &name);

    // ---- sign-in page ----
    void loginFieldsChanged();
    void loginpasswordMaskedChanged();
    void loginButtonsChanged();
    void loginlabelChanged();
    void corvenalconnectedChanged();

    // ---- new-audit drawer ----
    void newaudittabChanged();
    void newAuditRowsChanged();
    void dateTimeEditsChanged();

    // ---- log page ----
    void systemlogsChanged();

    // ---- sync ----
    void syncButtonEnabledChanged();
    void syncfailedChanged();

    // ---- saved audits ----
    void auditstosynclistVisibleChanged();
    void auditstosynclistItemIndexChanged();
    void auditstosynclistCanSwipeDeleteChanged();
    void restoreVisibleChanged();
    void toolbarspacerVisibleChanged();
    void summarybrowserChanged();

    // ---- sync status panel ----
    void accountDetailsChanged();
    void lastsynclabelChanged();

    // ---- settings drawer ----
    void setuptabcontrollerChanged();
    void settingsRowsChanged();
    void synclogmemoChanged();
    void sendtologbuttonChanged();
    void helpBrowserAddressChanged();
    void serverkeyChanged();

    // ---- factory reset ----
    void resetconfirmationChanged();

private:
    // ---- main window ----
    void InitializeStartup();
    // Finished sessions (.nubo) that "Audit Headers" lacks are listed again, a log line each.
    void RelistOrphanedSessionsAtStart();
    void UpdateDeviceType();
    void setCurrentPage(const QString &page);
    void setDrawersEnabled(bool enabled);
    void ShowMessage(const QString &text);
    void SaveSettings();

    std::unique_ptr<TAuditObj> fAuditObj;
    std::unique_ptr<TSyncObj> fSyncObj;
    // Reports the device state to the server for the whole run.
    std::unique_ptr<TCallHomeThread> fCallHomeThread;
    QString fUSername;
    QString fPassword;
    int fAuditType = 0;
    bool fIsStartup = true;
    bool SyncNotInProgress = false;
    int resetcount = 0;
    int syncmodelistboxIndex = 0;

    QString FCurrentPage;
    bool FDrawersEnabled = false;
    int FSplitviewWidth = 300;
    int FDrawerWidth = 375;
    int FWindowWidth = 0;
    int FSpacerWidth = 0;
    QString FSlogan;
    QString FAppversion;
    QString FNuboversion;
    QString FLabelTelephone;
    QString FLabelSupportEmail;
    QString FLabelAddress;
    QString FAboutRights;
    QString FLabelVersion;
    bool FQuicknewEnabled = false;
    bool FHelpButtonVisible = false;
    bool FSyncinprogress = false;
    QString FSyncinprogressPage;
    bool FMessageDialogVisible = false;
    QString FMessageDialogText;

    // ---- sign-in page ----
    void setLoginButtons(bool loginEnabled, bool initalSyncEnabled);
    void setCorvenalconnected(const QColor &colour);
    void setLoginlabelVisible(bool visible);
    void RunConnectionCheck(const QString &HostName);
    void ConnectionCheckCompleted(TSyncObj *Sender, const TconnectionStatus &connectionStatus);

    bool fConnectionCheckRunning = false;
    QTimer VeltraneServerConnectionTimer;
    QString FLoginusername;
    QString FLoginpassword;
    QString FLoginurl;
    bool FLoginpasswordMasked = true;
    bool FLoginButtonEnabled = false;
    bool FInitalSyncButtonEnabled = false;
    bool FInitalSyncButtonVisible = false;
    QString FLoginlabel;
    bool FLoginlabelVisible = false;
    QColor FCorvenalconnected;
    bool FLoginFailureHeld = false;

    // ---- new-audit drawer ----
    void setNewaudittab(const QString &page);
    // The editors' date and time values; a start in the future is replaced by the current
    // moment.
    std::pair<TDateTime, TDateTime> StartDateTime() const;
    void StartHandHygieneAudit();
    void StartCustomAudit();
    void OpenTabletAuditWindow();
    void OpenPhoneAuditWindow();
    void OpenCustomAuditWindow();
    // Opens the custom audit window on the checklist an autosave kept.
    void ResumeChecklist(const QString &autosavePath);
    // Opens the window an interrupted audit was recorded in, on the session the recovery offer
    // has loaded.
    void ResumeAudit(const QString &sessionName, bool singleObservation);
    // Called when an audit window's controller is gone: the shortcuts work again, and audits
    // still interrupted are offered.
    void AuditWindowClosed();
    // Opens the view of an audit window's controller over the main window; false, with a log
    // line, when the view cannot be created. Without a QML engine (the controller tests) no
    // view opens and the controller is driven directly.
    bool ShowAuditWindow(QObject *controller, const QString &url);
    QWindow *MainWindow() const;

    QString FNewaudittab;
    QString FAudittypeitemDetail;
    QString FSessionitemDetail;
    QString FFacilityitemDetail;
    QString FPcaitemDetail;
    QString FAuditoritemDetail;
    bool FAuditoritemOpensList = true;
    int FFacilityitemTag = 0;
    int FPcaitemTag = 0;
    int FAuditoritemTag = -1;
    QDate FDateEdit1;
    QTime FTimeEdit1;
    TChoiceListModel FFacilitylist;
    TChoiceListModel FPcaselectlist;
    TChoiceListModel FAuditorselectlist;
    TChoiceListModel FAudittypelist;
    TAuditWindow FStartedAuditWindow = awNone;
    int FLastVisiblePage = 0;
    // The single-observation window's completion event has handled the session.
    bool fPhoneAuditCompleted = false;
    QPointer<Tnuboauditscreen> fTabletAuditScreen;
    QPointer<Tsingleobservationauditscreen> fPhoneAuditScreen;
    std::unique_ptr<TCustomAuditObj> fCustomAuditObj;
    QPointer<TCustomAuditsScreen> fCustomAuditScreen;

    // ---- log page ----
    QString FSystemlogs;

    // ---- sync ----
    void setSyncinprogress(bool running, const QString &page);
    void setQuicknewEnabled(bool enabled);
    void setSyncButtonEnabled(bool enabled);
    // Starts the full sync on the thread pool; the initial sync signs in when it succeeds.
    void ExecuteThreadedSync(bool initialSync);
    void SyncCompleted();
    void ThreadedSyncFinished(TResultCode result);

    std::unique_ptr<TSyncRunner> fSyncRunner;
    bool fInitialSyncRunning = false;
    bool FSyncButtonEnabled = true;
    QString FSyncfailed;

    // ---- saved audits ----
    // Adds the item of a session file loaded into the given object.
    void AddAuditToSyncItem(TAuditObj &audit, const QString &Key, const QString &Path);
    // Renames a session's file to ".bak" under a free name; a failure is logged.
    void SetAsideSessionFile(const QString &SessionName, const QString &Path);
    void removeAuditsToSyncRow(int row);
    void setAuditstosynclistVisible(bool visible);
    void setAuditstosynclistCanSwipeDelete(bool allowed);
    void setRestoreVisible(bool visible);

    TAuditsToSyncModel FAuditstosynclist;
    // Counts the list above: declared after it.
    TStatusSummary FStatusSummary{&FAuditstosynclist};
    bool FAuditstosynclistVisible = false;
    int FAuditstosynclistItemIndex = -1;
    bool FAuditstosynclistCanSwipeDelete = false;
    bool FRestoreVisible = true;
    bool FToolbarspacerVisible = true;
    bool FSummarybrowser = false;
    QString FSummarytext;
    // The stored name of the session whose summary is shown.
    QString FSummarySessionName;

    // ---- sync status panel ----
    void setLastsynclabel(const QString &text, const QColor &colour);

    QString FLicensedtoorganization;
    QString FCorvenalurllabel;
    QString FLastsynclabel;
    QColor FLastsynclabelColor = QColor::fromRgba(0xFFA9A9A9);

    // ---- settings drawer ----
    // Called once by the constructor.
    void InitializeSettings();
    void setSetuptabcontroller(const QString &page);
    void setSendtologbutton(const QString &text, bool enabled);
    // The end of a log mail: the button back, the result shown, a failure logged with its reason.
    void LogMailFinished(bool sent, const QString &error);
    // Fills synclogmemo with the whole log.
    void FillSyncLogMemo();
    // What a check or a sync found of a server's key: a refused key is kept (and logged once)
    // for the drawer to offer; a key trusted again for that address clears it.
    void NoteServerKey(const TServerKeySeen &seen);

    QString FSetuptabcontroller = QStringLiteral("settingstab");
    QString FAboutlistitemDetail;
    QString FModelistitemDetail;
    bool FModelistitemVisible = false;
    QString FDevicetypelistitemDetail;
    bool FDevicetypelistitemEnabled = false;
    bool FSyncLogItemVisible = false;
    // One row per enumerator, in order: the row is the ordinal.
    static std::vector<TTickRow> SyncModeRows();
    static std::vector<TTickRow> DeviceTypeRows();
    TickListModel FSyncmodelistbox{SyncModeRows()};
    TickListModel FDevicetype{DeviceTypeRows()};
    int devicetypeIndex = 0;
    QString FSynclogmemo;
    QString FSendtologbuttonText = QStringLiteral("Send Logs to Support");
    bool FSendtologbuttonEnabled = true;
    bool FSendtologbuttonVisible = true;
    QString FSendtologstatus;
    QString FHelpBrowserAddress;
    QString FHelpmessage;
    TSmtpServer FSupportMailServer;
    TLogMailSender FLogMailSender;
    TServerKeySeen FRefusedServerKey;

    // ---- recovery of interrupted audits ----
    std::unique_ptr<TRecoveryOffer> fRecovery;

    // ---- factory reset ----
    // Shows the confirmation with the number of audits that the reset would delete.
    void AskFactoryReset();
    bool FResetconfirmationVisible = false;
    QString FResetconfirmationText;
    bool fResetAfterSync = false;
};
