// The main window's controller: the pages, drawers and labels of the main window and the state
// the window keeps of its own. The QML view (Main.qml) binds to it and calls its handlers.
// Implemented by topic:
//   Tmain.cpp              creation, show, pages and drawers, the log line
//   TmainSavedAudits.cpp   the audits-to-sync drawer and the summary page
//   TmainSettings.cpp      the settings drawer, the about and help pages, the log mail
//   TmainReset.cpp         the factory reset
//   TmainSyncStatus.cpp    the sync status panel and the last-sync time
#pragma once

#include "AuditObj.h"
#include "AuditsToSyncModel.h"
#include "SmtpClient.h"
#include "TickListModel.h"

#include <QColor>
#include <QFutureWatcher>
#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <memory>

class Tmain : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    // The page shown by the page control nubostatus: Login, statuspage, summarypage, helpitem,
    // Logs.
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
    Q_PROPERTY(bool loginlabelVisible READ loginlabelVisible NOTIFY loginlabelChanged)
    Q_PROPERTY(bool syncinprogress READ syncinprogress NOTIFY syncinprogressChanged)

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
    // The address of the online help page that helpitem shows and opens in the browser.
    Q_PROPERTY(QString helpBrowserAddress READ helpBrowserAddress NOTIFY helpBrowserAddressChanged)

public:
    explicit Tmain(QObject *parent = nullptr);
    ~Tmain() override;

    TAuditObj &AuditObj() const { return *fAuditObj; }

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
    bool loginlabelVisible() const { return FLoginlabelVisible; }
    bool syncinprogress() const { return FSyncinprogress; }

    int AuditType() const { return fAuditType; }
    bool IsStartup() const { return fIsStartup; }

    // A third of the window's width, truncated, but at least the given minimum.
    static int DrawerWidth(int windowWidth, int minimum);

    // Appends "mm/dd/yyyy hh:mm:ss AM/PM <text>" to the application log.
    void AddLog(const QString &text);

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
    QString helpBrowserAddress() const { return FHelpBrowserAddress; }
    // The mailbox the log mail goes to; the build's support mailbox unless replaced.
    void setSupportMailServer(const TSmtpServer &server) { FSupportMailServer = server; }

public Q_SLOTS:
    void FormShow();
    void FormResize(int windowWidth);
    void nubostatusChange(const QString &page);
    void DisableDrawers();

    // ---- saved audits ----
    void RefreshAuditsToSync();
    void splitviewShown();
    void auditstosynclistDblClick();
    // Shows the summary of the session of list item Index in the summary view.
    void ShowAuditSummary(int Index);
    void SetSummaryBrowser(bool Active);
    void auditSummaryBackButtonClick();
    void restoreClick();
    // Sets the session of that "Audit Headers" entry aside as ".bak" and removes the entry; true
    // when no file is left under the session's path.
    bool RemoveAuditFromSync(const QString &SessionName);
    // A swipe deletion of the item at that row: the session is set aside as by "Restore".
    void auditstosynclistDeletingItem(int AIndex);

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

Q_SIGNALS:
    void currentPageChanged();
    void drawersEnabledChanged();
    void drawerWidthsChanged();
    void spacerWidthChanged();
    void labelsChanged();
    void quicknewEnabledChanged();
    void loginlabelChanged();
    void syncinprogressChanged();
    // Asks the view to close a drawer: splitview, setuppopup or newAuditPopup.
    void closeDrawer(const QString &name);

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
    // The help page asks the system browser to open the address.
    void helpBrowserNavigate(const QString &address);

private:
    void InitializeStartup();
    void UpdateDeviceType();
    void setCurrentPage(const QString &page);
    void setDrawersEnabled(bool enabled);

    std::unique_ptr<TAuditObj> fAuditObj;
    QString fUSername;
    QString fPassword;
    int fAuditType = 0;
    bool fIsStartup = true;
    bool SyncNotInProgress = false;
    bool fConnectionCheckRunning = false;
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
    bool FLoginlabelVisible = false;
    bool FSyncinprogress = false;

    // ---- saved audits ----
    // Adds the item of a session file loaded into the given object.
    void AddAuditToSyncItem(TAuditObj &audit, const QString &Key, const QString &Path);
    void setAuditstosynclistVisible(bool visible);
    void setAuditstosynclistCanSwipeDelete(bool allowed);
    void setRestoreVisible(bool visible);

    TAuditsToSyncModel FAuditstosynclist;
    bool FAuditstosynclistVisible = false;
    int FAuditstosynclistItemIndex = -1;
    bool FAuditstosynclistCanSwipeDelete = false;
    bool FRestoreVisible = true;
    bool FToolbarspacerVisible = true;
    bool FSummarybrowser = false;
    QString FSummarytext;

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
    // Fills synclogmemo with the whole log.
    void FillSyncLogMemo();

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
    QString FHelpBrowserAddress;
    TSmtpServer FSupportMailServer;
    QFutureWatcher<void> FLogMailWatcher;
};
