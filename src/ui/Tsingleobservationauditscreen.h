// The phone's audit window: one observation at a time in a short sequence of full-screen list
// pages (provider type, letter, moments and hand action, attributes, comment), each observation
// added to the session in order. Closing the session saves it and reports completion.
// The view (SingleObservationAuditScreen.qml) binds to this controller and calls its handlers.
#pragma once

#include "AuditObj.h"
#include "ModalResult.h"
#include "SelectionListModel.h"
#include "SessionAutosave.h"
#include "SessionResultCard.h"
#include "TickListModel.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

class Tsingleobservationauditscreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    // The page of singleobservationtabcontroller; its caption; the header buttons.
    Q_PROPERTY(int pageIndex READ pageIndex NOTIFY pageChanged)
    Q_PROPERTY(QString pagename READ pagename NOTIFY pageChanged)
    Q_PROPERTY(bool backbuttonVisible READ backbuttonVisible NOTIFY pageChanged)
    Q_PROPERTY(bool savebuttonVisible READ savebuttonVisible NOTIFY pageChanged)

    // The rows of the session page (ListBox2).
    Q_PROPERTY(QString sessionName READ sessionName NOTIFY sessionInfoChanged)
    Q_PROPERTY(QString auditorName READ auditorName NOTIFY sessionInfoChanged)
    Q_PROPERTY(QString facilityName READ facilityName NOTIFY sessionInfoChanged)
    Q_PROPERTY(QString unitName READ unitName NOTIFY sessionInfoChanged)
    Q_PROPERTY(QString targetText READ targetText NOTIFY sessionInfoChanged)
    Q_PROPERTY(QString completedText READ completedText NOTIFY sessionInfoChanged)
    Q_PROPERTY(int auditcount READ auditcount NOTIFY sessionInfoChanged)
    Q_PROPERTY(bool canAddObservation READ canAddObservation NOTIFY sessionInfoChanged)
    // Why no observation can be added, or why the session could not be saved; empty otherwise.
    Q_PROPERTY(QString sessionMessage READ sessionMessage NOTIFY sessionInfoChanged)
    Q_PROPERTY(bool sessionListEnabled READ sessionListEnabled NOTIFY sessionListEnabledChanged)

    Q_PROPERTY(SelectionListModel *hcplistbox READ hcplistbox CONSTANT)
    Q_PROPERTY(SelectionListModel *hcpnumberlistbox READ hcpnumberlistbox CONSTANT)
    Q_PROPERTY(SelectionListModel *observationnotelistbox READ observationnotelistbox CONSTANT)
    // The provider being observed, such as "Nurse B", shown above the moments.
    Q_PROPERTY(QString observedProvider READ observedProvider NOTIFY observationChanged)

    // The observation page: moment1..moment5, the hand actions, attributes and comment rows.
    Q_PROPERTY(TickListModel *moments READ moments CONSTANT)
    Q_PROPERTY(TickListModel *attributes READ attributes CONSTANT)
    Q_PROPERTY(QString rubCaption READ rubCaption NOTIFY labelsChanged)
    Q_PROPERTY(QString washCaption READ washCaption NOTIFY labelsChanged)
    Q_PROPERTY(QString missedCaption READ missedCaption NOTIFY labelsChanged)
    Q_PROPERTY(bool rubVisible READ rubVisible NOTIFY labelsChanged)
    Q_PROPERTY(bool washVisible READ washVisible NOTIFY labelsChanged)
    Q_PROPERTY(bool missedVisible READ missedVisible NOTIFY labelsChanged)
    Q_PROPERTY(bool rubChecked READ rubChecked NOTIFY observationChanged)
    Q_PROPERTY(bool washChecked READ washChecked NOTIFY observationChanged)
    Q_PROPERTY(bool missedChecked READ missedChecked NOTIFY observationChanged)
    Q_PROPERTY(QString attributesSummary READ attributesSummary NOTIFY observationChanged)

    // The comment page: Memo1 and the notes panel Rectangle1 with its toggle Button1.
    Q_PROPERTY(QString memo1Text READ memo1Text WRITE setMemo1Text NOTIFY memo1TextChanged)
    Q_PROPERTY(bool notesPanelExpanded READ notesPanelExpanded NOTIFY notesPanelChanged)
    Q_PROPERTY(int notesPanelHeight READ notesPanelHeight NOTIFY notesPanelChanged)
    Q_PROPERTY(QString button1StyleName READ button1StyleName NOTIFY notesPanelChanged)

    Q_PROPERTY(int modalResult READ ModalResult NOTIFY finished)
    // The closed session's result, shown until the auditor presses Done.
    Q_PROPERTY(TSessionResultCard *result READ result CONSTANT)

public:
    // The pages of singleobservationtabcontroller, in index order.
    enum TPage {
        Session = 0,
        HCPType = 1,
        HCPNumber = 2,
        Observation = 3,
        attributestab = 4,
        observationcommenttab = 5
    };
    Q_ENUM(TPage)

    // Height of the collapsed notes panel.
    static constexpr int CollapsedNotesPanelHeight = 48;
    // The view of this controller inside the program's resources.
    static constexpr char ViewUrl[] = "qrc:/Oxlet/SingleObservationAuditScreen.qml";

    explicit Tsingleobservationauditscreen(QObject *parent = nullptr);

    // Takes the session (held, not owned) and switches it to the phone layout. The count starts
    // after the session's last observation: 0 for a new session, more for a recovered one.
    void Init(TAuditObj *AuditObj);

    int pageIndex() const { return FPageIndex; }
    QString pagename() const;
    bool backbuttonVisible() const { return FBackbuttonVisible; }
    bool savebuttonVisible() const { return FSavebuttonVisible; }

    QString sessionName() const { return FSessionName; }
    QString auditorName() const { return FAuditorName; }
    QString facilityName() const { return FFacilityName; }
    QString unitName() const { return FUnitName; }
    QString targetText() const { return FTargetText; }
    QString completedText() const { return FCompletedText; }
    int auditcount() const { return FAuditcount; }
    bool canAddObservation() const;
    QString sessionMessage() const;
    bool sessionListEnabled() const { return FSessionListEnabled; }
    // A session holds at most 160 observations.
    bool SessionFull() const { return FAuditcount >= MaxObservations; }

    SelectionListModel *hcplistbox() const { return FHcplistbox; }
    SelectionListModel *hcpnumberlistbox() const { return FHcpnumberlistbox; }
    SelectionListModel *observationnotelistbox() const { return FObservationnotelistbox; }
    QString observedProvider() const;

    TickListModel *moments() const { return FMoments; }
    TickListModel *attributes() const { return FAttributes; }
    QString rubCaption() const { return FLabels.LabelRub; }
    QString washCaption() const { return FLabels.LabelWash; }
    QString missedCaption() const { return FLabels.LabelMissed; }
    bool rubVisible() const { return FLabels.ShowRub; }
    bool washVisible() const { return FLabels.ShowWash; }
    bool missedVisible() const { return FLabels.ShowMissed; }
    bool rubChecked() const { return AuditRecord.RUB; }
    bool washChecked() const { return AuditRecord.WASH; }
    // "Missed" is ticked exactly while neither rub nor wash is.
    bool missedChecked() const { return !AuditRecord.RUB && !AuditRecord.WASH; }
    QString attributesSummary() const;

    QString memo1Text() const { return FMemo1Text; }
    void setMemo1Text(const QString &text);
    bool notesPanelExpanded() const { return FNotesPanelExpanded; }
    int notesPanelHeight() const;
    QString button1StyleName() const;

    int ModalResult() const { return FModalResult; }
    // The autosave written after every observation added.
    TSessionAutosave &changeAutosave() { return FChangeAutosave; }
    TSessionResultCard *result() { return &FResult; }
    // The working record of the observation being recorded.
    const TAuditRecord &WorkingRecord() const { return AuditRecord; }

public Q_SLOTS:
    void FormShow();
    // The window's size: the expanded notes panel takes a third of its height.
    void FormResize(int width, int height);
    void backbuttonClick();
    void AddObservationClick();
    void HCPSelected(int row);
    void HCPNumberSelected(int row);
    void ToggleMomentCheckAccessory(int moment);
    void rublistitemClick();
    void washlistitemClick();
    void MissedClick();
    void attributeslistitemClick();
    void attributesclick(int row);
    void observationcommentlistboxitemClick();
    void observationnotelistboxItemClick(int row);
    void Button1Click();
    void savebuttonClick();
    void CloseSessionClick();
    // Asked when the window is to close by other means than "Close Session": true when nothing
    // would be lost (no observation added, or the session already closed); otherwise the close is
    // refused and closeRefused tells the view to say why.
    bool FormCloseQuery();

Q_SIGNALS:
    void pageChanged();
    void sessionInfoChanged();
    void sessionListEnabledChanged();
    void labelsChanged();
    void observationChanged();
    void memo1TextChanged();
    void notesPanelChanged();
    // The session has been saved; the main window completes the audit.
    void fOnCompletedAudit(Tsingleobservationauditscreen *sender);
    // The window is done, with mrOk once the closed session's result has been read, or mrCancel
    // when closed with nothing to keep.
    void finished(int modalResult);
    void closeRefused();

private:
    void showPage(TPage page);
    void singleobservationtabcontrollerChange();
    void updateHeaderButtons();
    void updateSessionInfo();
    // Adds the working observation as the next one of the session; false when the session is full.
    bool addObservation();
    void resetObservationForm();
    // Shows the working record's ticks in the moment and attribute rows.
    void showObservation();
    bool hasProviderTypes() const;

    TAuditObj *fAuditObj = nullptr;
    int FAuditcount = 0;
    TAuditRecord AuditRecord;

    int FPageIndex = Session;
    bool FBackbuttonVisible = false;
    bool FSavebuttonVisible = false;

    QString FSessionName;
    QString FAuditorName;
    QString FFacilityName;
    QString FUnitName;
    QString FTargetText;
    QString FCompletedText;
    QString FSaveError;
    bool FSessionListEnabled = true;

    SelectionListModel *FHcplistbox;
    SelectionListModel *FHcpnumberlistbox;
    SelectionListModel *FObservationnotelistbox;

    TickListModel *FMoments;
    TickListModel *FAttributes;
    TCustomLabels FLabels;

    QString FMemo1Text;
    bool FNotesPanelExpanded = false;
    int FWindowHeight = 740;
    int FModalResult = mrNone;
    TSessionAutosave FChangeAutosave;
    TSessionResultCard FResult;
};
