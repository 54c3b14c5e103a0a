// Keeps the autosave of an audit in progress current: every change recorded in the session arms a
// single-shot timer, and the autosave is written when it runs out, so a burst of taps costs one
// write and a crash loses at most the last interval. Owned by an audit window's controller.
#pragma once

#include "AuditObj.h"

#include <QObject>
#include <QTimer>

class TSessionAutosave : public QObject
{
    Q_OBJECT

public:
    // About one write a second at most.
    static constexpr int DefaultInterval = 1000;
    // The interval of every autosave made from now on (tests use 0: the next turn of the event
    // loop, so that they need not wait a second).
    static void setInterval(int msecs);
    // The interval in force; the custom audit window's autosave follows it too.
    static int Interval();

    explicit TSessionAutosave(QObject *parent = nullptr);

    // Follows the changes of that session (the last one attached to a session is the one it
    // tells); nullptr stops following.
    void Attach(TAuditObj *audit);
    // Stops following the session, dropping a write not yet made.
    void Detach() { Attach(nullptr); }
    // The audit is cancelled: stops following it and keeps its autosave under another name, so
    // that it is not offered for recovery (logged when the rename fails).
    void SetAside();
    bool Pending() const { return FTimer.isActive(); }

Q_SIGNALS:
    // An autosave has been written (true) or could not be (false; the audit object logged why).
    void written(bool ok);

private:
    void write();

    TAuditObj *FAudit = nullptr;
    QTimer FTimer;
};
