// The custom audit window: a loaded custom audit shown as a scrolling page of question groups,
// built from the model on every show and resize, with a running time and Stop and Cancel. It
// reads the model and writes nothing back. The view (CustomAuditsScreen.qml) binds to this
// controller.
#pragma once

#include "AuditObj.h"
#include "CustomAuditLayoutModel.h"
#include "CustomAuditObj.h"
#include "ModalResult.h"

#include <QFont>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QTimer>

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

public:
    // The view of this controller inside the program's resources.
    static constexpr char ViewUrl[] = "qrc:/Oxlet/CustomAuditsScreen.qml";

    explicit TCustomAuditsScreen(QObject *parent = nullptr);
    ~TCustomAuditsScreen() override;

    // Shows a custom audit that the caller keeps; starts the running time.
    void Init(TCustomAuditObj *CustomAuditObj);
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

public Q_SLOTS:
    void FormShow();
    void ScrollBox1Resize(double width);
    void BuildLayout();
    void Timer1Timer();
    void stopButtonClick();
    void cancelButtonClick();
    // Closing the window by other means is a cancel.
    bool FormCloseQuery();

Q_SIGNALS:
    void auditnameChanged();
    void auditruntimeChanged();
    void labelFontChanged();
    // Stop gives mrOk, Cancel mrCancel.
    void finished(int modalResult);

private:
    void close(int result);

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
};
