// The result the custom audit window shows once its checklist has been saved: the score of the
// chosen options against the most possible, and the share of questions answered correctly with
// its 95 % interval, overall and per group. "Done" ends the window.
#pragma once

#include "Checklist.h"
#include "ResultFigureModel.h"

#include <QObject>
#include <QQmlEngine>

class TChecklistResultCard : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the custom audit window's controller")

    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString auditName READ auditName NOTIFY changed)
    Q_PROPERTY(QString sessionName READ sessionName NOTIFY changed)
    Q_PROPERTY(QString place READ place NOTIFY changed)
    Q_PROPERTY(QString score READ score NOTIFY changed)
    Q_PROPERTY(QString correct READ correct NOTIFY changed)
    // Per group: name, detail (the score), figure (the correct share).
    Q_PROPERTY(TResultFigureModel *groups READ groups CONSTANT)

public:
    explicit TChecklistResultCard(QObject *parent = nullptr);

    void Show(const TChecklist &checklist);

    bool shown() const { return FShown; }
    QString auditName() const { return FAuditName; }
    QString sessionName() const { return FSessionName; }
    QString place() const { return FPlace; }
    QString score() const { return ChecklistScoreText(FScore.Overall); }
    QString correct() const { return ChecklistCorrectText(FScore.Overall); }
    TResultFigureModel *groups() { return &FGroups; }
    const TChecklistScore &Score() const { return FScore; }

public Q_SLOTS:
    void doneButtonClick();

Q_SIGNALS:
    void changed();
    // Once per shown card.
    void done();

private:
    bool FShown = false;
    bool FDone = false;
    QString FAuditName;
    QString FSessionName;
    QString FPlace;
    TChecklistScore FScore;
    TResultFigureModel FGroups;
};
