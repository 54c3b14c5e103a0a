// The hand-hygiene audit window's controller: one provider per group, four groups of four
// observation items per page, up to ten pages. Every tap goes straight into the program's
// TAuditObj through its setters, and everything shown is read back from it. Implemented in:
//   Tnuboauditscreen.cpp           creation, show, pages, layout, the refresh routines
//   TnuboauditscreenRecording.cpp  the handlers that record an observation
//   TnuboauditscreenTimers.cpp     item timers, status line, autosave, stop and cancel
#pragma once

#include "AuditGridLayout.h"
#include "AuditItemModel.h"
#include "AuditObj.h"
#include "AuditPopupState.h"
#include "ModalResult.h"
#include "SessionAutosave.h"
#include "SessionResultCard.h"

#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QTimer>
#include <QVariantList>

class Tnuboauditscreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created and initialised by the main window, then shown with OpenAuditWindow.")

    Q_PROPERTY(TAuditItemModel *items READ items CONSTANT)
    // Title label FACILITYANDPCANAME.
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString auditruntime READ auditruntime NOTIFY auditruntimeChanged)
    Q_PROPERTY(QString audittarget READ audittarget NOTIFY audittargetChanged)
    Q_PROPERTY(bool audittargetVisible READ audittargetVisible NOTIFY audittargetChanged)
    Q_PROPERTY(QString comment READ comment NOTIFY commentChanged)
    Q_PROPERTY(bool commentVisible READ commentVisible NOTIFY commentAreaChanged)
    Q_PROPERTY(bool commentDockLeft READ commentDockLeft NOTIFY commentAreaChanged)
    Q_PROPERTY(int commentHeight READ commentHeight NOTIFY commentAreaChanged)
    Q_PROPERTY(QString commentToggleStyle READ commentToggleStyle NOTIFY commentAreaChanged)
    // "audittab" or "PPE".
    Q_PROPERTY(QString currentTab READ currentTab NOTIFY currentTabChanged)
    Q_PROPERTY(QString modebuttonCaption READ modebuttonCaption NOTIFY currentTabChanged)
    Q_PROPERTY(int lastVisiblePage READ lastVisiblePage NOTIFY pagesChanged)
    // Style of page1 .. page10.
    Q_PROPERTY(QStringList pageStyles READ pageStyles NOTIFY pagesChanged)
    // Bars, page buttons and groups for the window's size.
    Q_PROPERTY(TAuditGridLayout *grid READ grid CONSTANT)

    Q_PROPERTY(TAuditPopupState *hcptypepopup READ hcptypepopup CONSTANT)
    Q_PROPERTY(QStringList hcplist READ hcplist NOTIFY hcplistChanged)
    Q_PROPERTY(int hcplistIndex READ hcplistIndex NOTIFY hcplistChanged)

    Q_PROPERTY(TAuditPopupState *attributePopup READ attributePopup CONSTANT)
    Q_PROPERTY(bool glovesChecked READ glovesChecked NOTIFY attributeChecksChanged)
    Q_PROPERTY(bool nailsChecked READ nailsChecked NOTIFY attributeChecksChanged)
    Q_PROPERTY(bool braceletsChecked READ braceletsChecked NOTIFY attributeChecksChanged)
    Q_PROPERTY(bool ringsChecked READ ringsChecked NOTIFY attributeChecksChanged)

    Q_PROPERTY(TAuditPopupState *observationNotePopup READ observationNotePopup CONSTANT)
    // Rows of predefinedobservationdropdown: "Choose a Note..." and the predefined notes.
    Q_PROPERTY(QStringList predefinedNotes READ predefinedNotes NOTIFY predefinedNotesChanged)
    Q_PROPERTY(int predefinedIndex READ predefinedIndex NOTIFY predefinedNotesChanged)
    // Text of the memo observationnote; the view writes what the auditor types.
    Q_PROPERTY(QString observationnote READ observationnote WRITE setObservationnote NOTIFY
                   observationnoteChanged)

    Q_PROPERTY(TAuditPopupState *indicatorActionPopUp READ indicatorActionPopUp CONSTANT)
    // Rows of IndicatorActionsListBox: maps with "text" and "tag".
    Q_PROPERTY(QVariantList indicatorActions READ indicatorActions NOTIFY indicatorActionsChanged)

    // The message dialog: a Yes/No confirmation, or a notice with OK alone.
    Q_PROPERTY(bool dialogVisible READ dialogVisible NOTIFY dialogChanged)
    Q_PROPERTY(QString dialogText READ dialogText NOTIFY dialogChanged)
    Q_PROPERTY(bool dialogConfirmation READ dialogConfirmation NOTIFY dialogChanged)
    // Yes is the answer Return gives, except where the question would discard what is recorded.
    Q_PROPERTY(bool dialogDefaultYes READ dialogDefaultYes NOTIFY dialogChanged)

    Q_PROPERTY(int modalResult READ modalResult NOTIFY finished)
    // The saved session's result, shown until the auditor presses Done.
    Q_PROPERTY(TSessionResultCard *result READ result CONSTANT)

public:
    // The view, opened with OpenAuditWindow once the controller is initialised.
    static constexpr char ViewUrl[] = "qrc:/Oxlet/HandHygieneAuditWindow.qml";
    static constexpr int CommentShownHeight = AuditGrid::CommentShownHeight;
    static constexpr int CommentHiddenHeight = 55;
    static constexpr int IndicatorRowHeight = 44;
    static constexpr int BackupInterval = 300000;
    static constexpr int BackupStepInterval = 3000;

    explicit Tnuboauditscreen(QObject *parent = nullptr);
    ~Tnuboauditscreen() override;

    // Before the window is shown: the program's audit object (held, not owned) and the number of
    // page buttons (1..10, anything else gives 10). Leaves the phone layout.
    void Init(TAuditObj *auditObj, int LastVisiblePage);
    bool ShowTimer() const { return fShowTimer; }
    TDateTime LastSaved() const { return fLastSaved; }
    const QTimer &backuptimer() const { return FBackuptimer; }
    const QTimer &updaterunningtimers() const { return FUpdaterunningtimers; }
    // The autosave written after every change, beside the five-minute one of backuptimer.
    TSessionAutosave &changeAutosave() { return FChangeAutosave; }

    // 1, 5, 9 or 13 for the items of a group; 0 for anything else.
    static int groupHeadItem(int n);

    TAuditItemModel *items() { return &FItems; }
    QString title() const { return FTitle; }
    QString auditruntime() const { return FAuditruntime; }
    QString audittarget() const { return FAudittarget; }
    bool audittargetVisible() const { return FAudittargetVisible; }
    QString comment() const { return FComment; }
    bool commentVisible() const { return FCommentVisible; }
    bool commentDockLeft() const { return FGrid.commentDockLeft(); }
    int commentHeight() const { return FCommentVisible ? CommentShownHeight : CommentHiddenHeight; }
    QString commentToggleStyle() const;
    QString currentTab() const { return FCurrentTab; }
    QString modebuttonCaption() const { return FModebuttonCaption; }
    int lastVisiblePage() const { return fLastVisiblePage; }
    QStringList pageStyles() const { return FPageStyles; }
    TAuditGridLayout *grid() { return &FGrid; }
    TAuditPopupState *hcptypepopup() { return &FHcptypepopup; }
    QStringList hcplist() const { return FHcplist; }
    int hcplistIndex() const { return FHcplistIndex; }
    TAuditPopupState *attributePopup() { return &FAttributePopup; }
    bool glovesChecked() const { return FGloves; }
    bool nailsChecked() const { return FNails; }
    bool braceletsChecked() const { return FBracelets; }
    bool ringsChecked() const { return FRings; }
    TAuditPopupState *observationNotePopup() { return &FObservationNotePopup; }
    QStringList predefinedNotes() const { return FPredefinedNotes; }
    int predefinedIndex() const { return FPredefinedIndex; }
    QString observationnote() const { return FObservationnote; }
    void setObservationnote(const QString &value);
    TAuditPopupState *indicatorActionPopUp() { return &FIndicatorActionPopUp; }
    QVariantList indicatorActions() const { return FIndicatorActions; }
    bool dialogVisible() const { return FDialogVisible; }
    QString dialogText() const { return FDialogText; }
    bool dialogConfirmation() const { return FPendingDialog != PendingDialog::Notice; }
    bool dialogDefaultYes() const { return FPendingDialog != PendingDialog::ClearGroup; }
    int modalResult() const { return FModalResult; }
    TSessionResultCard *result() { return &FResult; }

public Q_SLOTS:
    // ---- show, pages and layout ----
    void FormShow();
    // The window's size: the layout pass (bars, rows, where the comment area docks).
    void FormResize(qreal width, qreal height);
    void updatePageIcons(const QString &sender);
    void modebuttonClick();
    void refreshItem(int n);
    void showPage(int p);
    void updateTagIcon(int n);
    void updateNoteIcon(int n);
    void updateAuditTarget();
    // False while the session is open: a close request of the window system asks as Cancel does.
    bool FormCloseQuery();

    // ---- recording an observation ----
    void hcptypeClick(const QString &sender);
    void hcplistClick(int row);
    void onClickMoment1(const QString &sender);
    void onClickMoment2(const QString &sender);
    void onClickMoment3(const QString &sender);
    void onClickMoment4(const QString &sender);
    void onClickMoment5(const QString &sender);
    void IndicatorActionsListBoxClick(int row);
    void onMissed(const QString &sender);
    void onRub(const QString &sender);
    void onwash(const QString &sender);
    void attributeClick(const QString &sender);
    void GlovesClick();
    void NailsClick();
    void BraceletsClick();
    void RingsClick();
    void DoneClick();
    void NoteClick(const QString &sender);
    void predefinedobservationdropdownChange(int index);
    void observationnoteokbuttonClick();
    void scratchpadupdate(const QString &sender, const QString &text);
    void commentChangeTracking(const QString &text);
    void commentToggleClick();
    void hcpnumberchange(const QString &sender);

    // ---- timers, autosave, stop and cancel ----
    void onTimerStop(const QString &sender);
    void updaterunningtimersTimer();
    void backuptimerTimer();
    void stopButtonClick();
    void cancelButtonClick();
    // The answer of the shown dialog: Yes (true) or No; a notice's OK passes either.
    void DialogResult(bool yes);

Q_SIGNALS:
    void titleChanged();
    void auditruntimeChanged();
    void audittargetChanged();
    void commentChanged();
    void commentAreaChanged();
    void currentTabChanged();
    void pagesChanged();
    void hcplistChanged();
    void attributeChecksChanged();
    void predefinedNotesChanged();
    void observationnoteChanged();
    void indicatorActionsChanged();
    void dialogChanged();
    // The session has been saved and its result is shown; the main window completes the audit.
    void completed();
    // The window has ended with mrOk (stopped, saved and its result read) or mrCancel; the view
    // closes itself.
    void finished(int modalResult);

private:
    enum class PendingDialog { None, Stop, Cancel, Notice, ClearGroup };

    // Item n of the sender when it names a control of that kind which a person could click.
    int clickableItem(const QString &sender, TItemControl kind) const;
    void onClickMoment(int k, const QString &sender);
    const TControlState &control(int n, TItemControl kind) const { return FItems.Control(n, kind); }
    void applyPressedStyle(int n, TItemControl kind);
    void setButtonState(int n, TItemControl kind, bool state);
    // Missed, rub and wash as stored for item n.
    void showHandActions(int n);
    void updateHandActions(int n);
    void showIndicatorActions(int n, int k, bool state);
    // What choosing no provider type would clear in group h of the active page, as the question
    // that asks first; empty when the group holds nothing.
    QString clearGroupQuestion(int h) const;
    // Sets group h to no provider type and clears its four items.
    void setGroupType(int h, int row);
    void onHandAction(int n, TItemControl kind, TWashType washType);
    void applyMissedDefault(int n);
    void startItemTimer(int n);
    void resetItemTimer(int n);
    // The caption of timer n for the stored timer: "------" idle, the elapsed time while it
    // runs, the duration once stopped.
    QString timerCaption(int n) const;
    void updateTimerButton(int n);
    void layoutPass();
    void hideItemPopups();
    void setTitle(const QString &value);
    void setComment(const QString &value);
    void showDialog(PendingDialog kind, const QString &text);
    // Yes to "stop and save": the session file, the sync file, no autosave, result mrOk.
    void stopAndSave();
    // Yes to "cancel": the autosave is set aside, result mrCancel.
    void cancelSession();
    void finish(int result);

    TAuditObj *fAuditObj = nullptr;
    int fLastVisiblePage = 10;
    bool fShowTimer = true;
    TDateTime fLastSaved = 0;

    TAuditItemModel FItems;
    QTimer FBackuptimer;
    QTimer FUpdaterunningtimers;
    TSessionAutosave FChangeAutosave;
    QString FTitle;
    QString FAuditruntime;
    QString FAudittarget;
    bool FAudittargetVisible = false;
    QString FComment;
    bool FCommentVisible = false;
    QString FCurrentTab = QStringLiteral("audittab");
    QString FModebuttonCaption = QStringLiteral("PPE");
    QStringList FPageStyles;
    TAuditGridLayout FGrid;
    qreal FWidth = 0;
    qreal FHeight = 0;
    TAuditPopupState FHcptypepopup;
    QStringList FHcplist;
    int FHcplistIndex = -1;
    TAuditPopupState FAttributePopup;
    bool FGloves = false;
    bool FNails = false;
    bool FBracelets = false;
    bool FRings = false;
    TAuditPopupState FObservationNotePopup;
    QStringList FPredefinedNotes;
    int FPredefinedIndex = 0;
    QString FObservationnote;
    TAuditPopupState FIndicatorActionPopUp;
    QVariantList FIndicatorActions;
    bool FDialogVisible = false;
    QString FDialogText;
    PendingDialog FPendingDialog = PendingDialog::None;
    // The group whose clearing waits for an answer.
    int FPendingClearGroup = 0;
    int FModalResult = mrNone;
    TSessionResultCard FResult;
};
