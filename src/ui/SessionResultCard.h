// The result card the audit windows show once a session has been saved: compliance overall, per
// moment and per provider type with its interval and the few-opportunities mark, and the
// hand-action times, for the auditor to give feedback on the spot. "Done" ends the window.
#pragma once

#include "ResultFigureModel.h"

#include <QObject>
#include <QQmlEngine>

class TAuditObj;

class TSessionResultCard : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by an audit window controller")

    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString sessionName READ sessionName NOTIFY changed)
    Q_PROPERTY(QString place READ place NOTIFY changed)
    Q_PROPERTY(QString overall READ overall NOTIFY changed)
    Q_PROPERTY(bool overallFew READ overallFew NOTIFY changed)
    Q_PROPERTY(TResultFigureModel *moments READ moments CONSTANT)
    Q_PROPERTY(TResultFigureModel *providers READ providers CONSTANT)
    Q_PROPERTY(QString handActions READ handActions NOTIFY changed)
    // Whether the window timed hand actions at all (the phone window does not).
    Q_PROPERTY(bool handActionsShown READ handActionsShown NOTIFY changed)
    Q_PROPERTY(QString fewNote READ fewNote NOTIFY changed)
    Q_PROPERTY(QString fewMark READ fewMark CONSTANT)

public:
    explicit TSessionResultCard(QObject *parent = nullptr);

    // Takes the result of the saved session in the audit object and shows the card.
    void Show(TAuditObj &audit, bool timed);
    // The window closes by other means while the card shows: ends it as Done does, once the
    // close has run.
    void DoneLater();

    bool shown() const { return FShown; }
    QString sessionName() const { return FSessionName; }
    QString place() const { return FPlace; }
    QString overall() const { return FResult.Overall.Text; }
    bool overallFew() const { return FResult.Overall.Few; }
    TResultFigureModel *moments() { return &FMoments; }
    TResultFigureModel *providers() { return &FProviders; }
    QString handActions() const { return HandActionText(FResult.HandActions); }
    bool handActionsShown() const { return FTimed; }
    QString fewNote() const;
    QString fewMark() const { return QString::fromUtf16(FewOpportunitiesMark); }
    const TSessionResult &Result() const { return FResult; }

public Q_SLOTS:
    void doneButtonClick();

Q_SIGNALS:
    void changed();
    // The auditor has read the result: once per shown card.
    void done();

private:
    bool FShown = false;
    bool FDone = false;
    bool FTimed = true;
    QString FSessionName;
    QString FPlace;
    TSessionResult FResult;
    TResultFigureModel FMoments;
    TResultFigureModel FProviders;
};
