// The full sync in the background. The program's audit object belongs to the UI thread: the sync
// works on a private object that takes the values copied on the UI thread, and what the program's
// object must take over afterwards is applied on the UI thread when the sync has finished.
#pragma once

#include "AppLog.h"
#include "ServerKeyCheck.h"
#include "SyncTypes.h"

#include <QObject>

#include <memory>
#include <thread>

class TAuditObj;

// What the full sync needs of the program's audit object, copied on the UI thread.
struct TSyncSnapshot
{
    std::shared_ptr<TLogList> Log;
    TAccountRec Account;
    TMomentMethod MomentMethod = mmFour_Moments_Method;
    qint32 Facility = 0;
    qint32 PatientCareArea = 0;
    qint32 Auditor = -1;
    QString CurrentLoggedInUser;
    TPositionRec PositionRec;
    qint32 ID = 0;
};

TSyncSnapshot CaptureSyncSnapshot(const TAuditObj &AuditObj);

struct TSyncResult
{
    TResultCode Code = rcError;
    // The account as it was when the sync began; the program's object keeps it.
    TAccountRec Account;
    // A server key refused because another is pinned for its origin (verdict kvNone: none).
    TServerKeySeen RefusedKey;
};

// Any thread: builds a private audit object from the snapshot (sharing its log) and runs the
// full sync on it.
TSyncResult RunSyncOnSnapshot(const TSyncSnapshot &Snapshot, const QString &UserName,
                              const QString &Password, const std::atomic<bool> *Cancel = nullptr);

// UI thread: reloads the program's object when a new configuration was taken over, then stores
// the account as it was before the sync (which saves the device settings).
void ApplySyncResult(TAuditObj &AuditObj, const TSyncResult &Result);

// Starts the full sync on a thread of its own, at most one at a time. Lives on the UI thread.
class TSyncRunner : public QObject
{
    Q_OBJECT

public:
    explicit TSyncRunner(QObject *parent = nullptr);
    // Ends a sync in progress (its request stops without an answer) and waits for it.
    ~TSyncRunner() override;

    // Copies what the sync needs and starts it; false, and nothing started, while one runs. The
    // audit object must outlive the sync; it is touched only on this thread.
    bool start(TAuditObj &AuditObj, const QString &UserName, const QString &Password);
    bool running() const { return FRunning; }
    // What the last finished sync found; valid from its finished signal on.
    TSyncResult LastResult() const { return FLastResult; }

Q_SIGNALS:
    // On the UI thread, after the result has been applied to the audit object.
    void finished(TResultCode result);
    // From the sync's thread: its result is ready.
    void syncEnded(QPrivateSignal);

private:
    struct TTask;

    void onSyncEnded();

    TAuditObj *FAuditObj = nullptr;
    bool FRunning = false;
    TSyncResult FLastResult;
    std::shared_ptr<TTask> FTask;
    std::thread FThread;
};
