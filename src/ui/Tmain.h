// The main window's controller: the pages, drawers and labels of the main window and the state
// the window keeps of its own. The QML view (Main.qml) binds to it and calls its handlers.
#pragma once

#include "AuditObj.h"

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

public Q_SLOTS:
    void FormShow();
    void FormResize(int windowWidth);
    void nubostatusChange(const QString &page);
    void DisableDrawers();

Q_SIGNALS:
    void currentPageChanged();
    void drawersEnabledChanged();
    void drawerWidthsChanged();
    void spacerWidthChanged();
    void labelsChanged();
    void quicknewEnabledChanged();
    void loginlabelChanged();
    void syncinprogressChanged();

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
};
