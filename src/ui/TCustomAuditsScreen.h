// The custom audit window: a loaded custom audit shown as a scrolling page of question groups,
// built from the model on every show and resize, with a running time and Stop and Cancel. What
// the auditor enters goes into the model at once (a rebuild shows it again) and into the
// checklist's autosave; Stop names required questions left unanswered, saves the checklist and
// shows its result; Cancel with answers asks first and sets the autosave aside. The view
// (CustomAuditsScreen.qml) binds to this controller.
#pragma once

#include "AuditObj.h"
#include "ChecklistResultCard.h"
#include "CustomAuditLayoutModel.h"
#include "CustomAuditObj.h"
#include "ModalResult.h"

#include <QFont>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class TCustomAuditsScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    // The title label: the audit's name.
    Q_PROPERTY(QString auditnameandlocation READ auditnameandlocation NOTIFY auditnameChanged)
    Q_PROPERTY(QString auditruntimeText READ auditruntimeText NOTIFY auditruntimeChanged)
    Q_PROPERTY(bool auditruntimeVisible READ auditruntimeVisible NOTIFY auditruntimeChanged)
    // The group panels of ScrollBox1.
    Q_PROPERTY(CustomAuditLayoutModel *groups READ groups CONSTANT)
    // The view's label font, which option texts are measured in.
    Q_PROPERTY(QFont labelFont READ labelFont WRITE setLabelFont NOTIFY labelFontChanged)
    Q_PROPERTY(int modalResult READ ModalResult NOTIFY finished)
    // Goes up whenever an answer changes: the controls read their state again.
    Q_PROPERTY(int answersRevision READ answersRevision NOTIFY answersChanged)
    // The question dialog: Cancel with answers, Stop with required questions unanswered, or a
    // notice (a save that failed) with OK alone.
    Q_PROPERTY(bool dialogVisible READ dialogVisible NOTIFY dialogChanged)
    Q_PROPERTY(QString dialogText READ dialogText NOTIFY dialogChanged)
    Q_PROPERTY(QString dialogAcceptText READ dialogAcceptText NOTIFY dialogChanged)
    // Empty for a notice.
    Q_PROPERTY(QString dialogRejectText READ dialogRejectText NOTIFY dialogChanged)
    // Return answers with accept, but with reject where accept would leave something undone.
    Q_PROPERTY(bool dialogDefaultAccept READ dialogDefaultAccept NOTIFY dialogChanged)
    // Why the last autosave could not be written; empty while they are.
    Q_PROPERTY(QString autosaveProblem READ autosaveProblem NOTIFY autosaveProblemChanged)
    Q_PROPERTY(TChecklistResultCard *result READ result CONSTANT)

public:
    // The view of this controller inside the program's resources.
    static constexpr char ViewUrl[] = "qrc:/Oxlet/CustomAuditsScreen.qml";

    explicit TCustomAuditsScreen(QObject *parent = nullptr);
    ~TCustomAuditsScreen() override;

    // Shows a custom audit that the caller keeps; starts the running time. From then on every
    // change of an answer is autosaved.
    void Init(TCustomAuditObj *CustomAuditObj);
    // Sets the names of the custom audit's facility, unit and auditor from the configuration of
    // the program's audit object.
    static void NamePlace(TCustomAuditObj &custom, const TAuditObj &audit);
    // Loads custom audit CustomAuditNumber for the session being set up in AuditObj (its
    // facility, care area and session name) and the given auditor, date and time, and shows it.
    // The window owns that custom audit and releases it with itself, whatever the result. False
    // and *error when the definition cannot be loaded; nothing is shown then.
    bool Init(const TAuditObj &AuditObj, qint32 CustomAuditNumber, qint32 AuditorIndex,
              TDateTime Date, TDateTime Time, QString *error = nullptr);

    QString auditnameandlocation() const { return FAuditName; }
    QString auditruntimeText() const { return FAuditruntimeText; }
    bool auditruntimeVisible() const { return FAuditruntimeVisible; }
    CustomAuditLayoutModel *groups() const { return FGroups; }
    QFont labelFont() const { return FLabelFont; }
    void setLabelFont(const QFont &font);
    // Text measurement for the layout; by default the view's label font. Replaced by tests.
    void setLayoutMetrics(std::shared_ptr<const TLayoutMetrics> metrics);

    TCustomAuditObj *CustomAuditObj() const { return fCustomAuditObj; }
    TDateTime StartTime() const { return fStartTime; }
    const QTimer &Timer1() const { return FTimer1; }
    // Number of layouts built so far.
    int BuildCount() const { return FBuildCount; }
    int ModalResult() const { return FModalResult; }
    int answersRevision() const { return FAnswersRevision; }
    bool dialogVisible() const { return FPendingDialog != PendingDialog::None; }
    QString dialogText() const { return FDialogText; }
    QString dialogAcceptText() const;
    QString dialogRejectText() const;
    bool dialogDefaultAccept() const { return FPendingDialog != PendingDialog::Required; }
    QString autosaveProblem() const { return FAutosaveProblem; }
    TChecklistResultCard *result() { return &FResult; }
    // Where the checklist was saved; empty until Stop has saved it.
    QString SavedPath() const { return FSavedPath; }

    // The answer controls of question q (its position in the custom audit) and option i.
    Q_INVOKABLE bool optionChecked(int q, int i) const;
    Q_INVOKABLE int dropDownIndex(int q) const;
    Q_INVOKABLE QString answerText(int q) const;
    Q_INVOKABLE QString commentText(int q) const;

public Q_SLOTS:
    void FormShow();
    void ScrollBox1Resize(double width);
    void BuildLayout();
    void Timer1Timer();
    void stopButtonClick();
    void cancelButtonClick();
    // Closing the window by other means is a cancel (which asks first when there are answers),
    // or Done once the result shows.
    bool FormCloseQuery();
    void setOptionChecked(int q, int i, bool on);
    void setDropDownIndex(int q, int index);
    void setAnswerText(int q, const QString &text);
    void setCommentText(int q, const QString &text);
    // The answer of the dialog: accept (true) or reject.
    void DialogResult(bool accept);
    // Writes the autosave now, if a change waits for it.
    void WriteAutosave();

Q_SIGNALS:
    void auditnameChanged();
    void auditruntimeChanged();
    void labelFontChanged();
    // Stop gives mrOk, Cancel mrCancel.
    void finished(int modalResult);
    void answersChanged();
    void dialogChanged();
    void autosaveProblemChanged();
    // The checklist has been saved by Stop, under that path.
    void saved(const QString &path);

private:
    enum class PendingDialog { None, Cancel, Required, Notice };

    void close(int result);
    void changeAnswer(int q, const std::function<void(TCustomAnswer &)> &edit);
    void showDialog(PendingDialog kind, const QString &text);
    bool writeAutosave();
    void stopAndSave();
    void cancelChecklist();

    TCustomAuditObj *fCustomAuditObj = nullptr;
    std::unique_ptr<TCustomAuditObj> FOwnedCustomAudit;
    TDateTime fStartTime = 0;
    QString FAuditName;
    QString FAuditruntimeText = QStringLiteral("Duration : 0 sec");
    bool FAuditruntimeVisible = false;
    CustomAuditLayoutModel *FGroups;
    QFont FLabelFont;
    std::shared_ptr<const TLayoutMetrics> FMetrics;
    QTimer FTimer1;
    bool FShown = false;
    double FScrollBoxWidth = 0;
    int FBuildCount = 0;
    int FModalResult = mrNone;
    int FAnswersRevision = 0;
    PendingDialog FPendingDialog = PendingDialog::None;
    QString FDialogText;
    QString FAutosaveProblem;
    QTimer FAutosaveTimer;
    QString FSavedPath;
    TChecklistResultCard FResult;
};
