// The offer of interrupted audits after a sign-in: an audit whose window never closed (the
// program or the device stopped) left its autosave, and the auditor chooses, one audit at a time,
// to resume it in the window it was recorded in, to save it as Stop does, or to discard it (the
// autosave is set aside, never deleted). Checklists of custom audits are offered after the
// hand-hygiene audits, the same way. The main window owns it; RecoveryDialog.qml shows it.
#pragma once

#include "AuditObj.h"
#include "AutosaveRecovery.h"
#include "ChecklistFile.h"

#include <QObject>
#include <QQmlEngine>
#include <QSet>
#include <QString>

class TRecoveryOffer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the main window's controller.")

    Q_PROPERTY(bool visible READ visible NOTIFY changed)
    Q_PROPERTY(QString sessionName READ sessionName NOTIFY changed)
    // Where, by whom, how much and in which window the offered audit was recorded, one per line.
    Q_PROPERTY(QString details READ details NOTIFY changed)
    // Why the last choice could not be carried out; empty otherwise.
    Q_PROPERTY(QString message READ message NOTIFY changed)
    // How many interrupted audits are offered after this one; empty when none is.
    Q_PROPERTY(QString waitingText READ waitingText NOTIFY changed)

public:
    // The program's audit object: its configuration names places and people, its log takes the
    // lines of the saves, and a resumed audit is loaded into its session.
    explicit TRecoveryOffer(TAuditObj &program, QObject *parent = nullptr);

    bool visible() const { return FVisible; }
    QString sessionName() const { return FCurrent.SessionName; }
    QString details() const { return FDetails; }
    QString message() const { return FMessage; }
    QString waitingText() const;

    // Offers the oldest interrupted audit, if there is one and none is offered already. An
    // autosave that cannot be read is left where it is, with a log line once per run.
    void Offer();
    // Withdraws the offer (the auditor signed out); the audits are offered at the next sign-in.
    void Withdraw();

public Q_SLOTS:
    void resumeClick();
    void saveClick();
    void discardClick();

Q_SIGNALS:
    void changed();
    // The session has been loaded into the program's audit object, its item timers stopped: the
    // main window opens the window it was recorded in.
    void resumed(const QString &sessionName, bool singleObservation);
    // A checklist's autosave: the main window opens the custom audit window on it.
    void resumedChecklist(const QString &autosavePath);
    // Saved as Stop saves: the session file, its index entry and the sync file (or the
    // checklist file); no autosave.
    void saved(const QString &sessionName);
    // The autosave has been set aside.
    void discarded(const QString &sessionName);

private:
    // Shows the next interrupted audit, or hides the offer when none is left.
    void showNext();
    // Offers the next checklist autosave after `skipped` ones; false when none is left.
    bool showChecklist(const QStringList &autosaves, int following);
    void fail(const QString &text);
    void noteUnreadable(const QString &path);

    TAuditObj &FProgram;
    bool FVisible = false;
    TAutosave FCurrent;
    // The offered audit is a checklist of a custom audit.
    bool FChecklist = false;
    QString FDetails;
    QString FMessage;
    int FWaiting = 0;
    // Autosaves found unreadable in this run: logged once.
    QSet<QString> FUnreadable;
};
