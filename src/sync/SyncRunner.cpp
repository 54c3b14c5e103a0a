#include "SyncRunner.h"

#include "AuditObj.h"
#include "ConfigFile.h"
#include "FullSync.h"

#include <atomic>
#include <mutex>

using namespace Qt::StringLiterals;

TSyncSnapshot CaptureSyncSnapshot(const TAuditObj &AuditObj)
{
    TSyncSnapshot snapshot;
    snapshot.Log = AuditObj.SharedLog();
    snapshot.Account = AuditObj.Account();
    snapshot.MomentMethod = AuditObj.MomentMethod();
    snapshot.Facility = AuditObj.Facility();
    snapshot.PatientCareArea = AuditObj.PatientCareArea();
    snapshot.Auditor = AuditObj.Auditor();
    snapshot.CurrentLoggedInUser = AuditObj.CurrentLoggedInUser();
    snapshot.PositionRec = AuditObj.PositionRec();
    snapshot.ID = AuditObj.ID();
    return snapshot;
}

TSyncResult RunSyncOnSnapshot(const TSyncSnapshot &Snapshot, const QString &UserName,
                              const QString &Password, const std::atomic<bool> *Cancel)
{
    TSyncResult result;
    result.Account = Snapshot.Account;
    // The worker reads the configuration as a fresh object does, but leaves the file alone until
    // it is given the program's account and adds no second device block to the shared log.
    TAuditObj worker(TAuditObj::ReadConfiguration(), Snapshot.Log);
    worker.setMomentMethod(Snapshot.MomentMethod);
    worker.setFacility(Snapshot.Facility);
    worker.setPatientCareArea(Snapshot.PatientCareArea);
    worker.setAuditor(Snapshot.Auditor);
    worker.setCurrentLoggedInUser(Snapshot.CurrentLoggedInUser);
    worker.setPositionRec(Snapshot.PositionRec);
    worker.setID(Snapshot.ID);
    QString error;
    if (!worker.setAccount(Snapshot.Account, &error))
        worker.Log().Add(u"Error Saving Configuration "_s + ConfigFile::Path() + u' ' + error);
    result.Code = RunSync(&worker, UserName, Password, Cancel, &result.RefusedKey);
    return result;
}

void ApplySyncResult(TAuditObj &AuditObj, const TSyncResult &Result)
{
    if (Result.Code == rcOK)
        AuditObj.Reload();
    QString error;
    if (!AuditObj.setAccount(Result.Account, &error))
        AuditObj.Log().Add(u"Error Saving Configuration "_s + ConfigFile::Path() + u' ' + error);
}

// Shared by the runner and the thread of one sync.
struct TSyncRunner::TTask
{
    std::mutex Mutex;
    TSyncResult Result;
    bool Abandoned = false;
    std::atomic<bool> Cancel{false};
};

TSyncRunner::TSyncRunner(QObject *parent) : QObject(parent)
{
    // A queued signal without arguments: the result travels under the task's mutex.
    connect(this, &TSyncRunner::syncEnded, this, &TSyncRunner::onSyncEnded, Qt::QueuedConnection);
}

TSyncRunner::~TSyncRunner()
{
    if (FTask) {
        const std::lock_guard lock(FTask->Mutex);
        FTask->Abandoned = true;
        FTask->Cancel = true;
    }
    if (FThread.joinable())
        FThread.join();
}

bool TSyncRunner::start(TAuditObj &AuditObj, const QString &UserName, const QString &Password)
{
    if (FRunning)
        return false;
    // The previous sync has posted its result; its thread is ending.
    if (FThread.joinable())
        FThread.join();
    FRunning = true;
    FAuditObj = &AuditObj;
    auto task = std::make_shared<TTask>();
    FTask = task;
    FThread =
        std::thread([this, task, snapshot = CaptureSyncSnapshot(AuditObj), UserName, Password] {
            const TSyncResult result =
                RunSyncOnSnapshot(snapshot, UserName, Password, &task->Cancel);
            const std::lock_guard lock(task->Mutex);
            task->Result = result;
            // Emitted while the lock is held: the runner cannot be destroyed before the post.
            if (!task->Abandoned)
                Q_EMIT syncEnded(QPrivateSignal());
        });
    return true;
}

void TSyncRunner::onSyncEnded()
{
    TSyncResult result;
    {
        const std::lock_guard lock(FTask->Mutex);
        result = FTask->Result;
    }
    FRunning = false;
    FLastResult = result;
    ApplySyncResult(*FAuditObj, result);
    Q_EMIT finished(result.Code);
}
