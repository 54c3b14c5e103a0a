#include "SyncRunner.h"

#include "AuditObj.h"
#include "ConfigFile.h"
#include "FullSync.h"

#include <QtConcurrent>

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
    TAuditObj worker(Snapshot.Log);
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
    result.Code = RunSync(&worker, UserName, Password, Cancel);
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

TSyncRunner::TSyncRunner(QObject *parent) : QObject(parent)
{
    connect(&FWatcher, &QFutureWatcher<TSyncResult>::finished, this, &TSyncRunner::onFinished);
}

TSyncRunner::~TSyncRunner()
{
    FCancel = true;
    FWatcher.waitForFinished();
}

bool TSyncRunner::start(TAuditObj &AuditObj, const QString &UserName, const QString &Password)
{
    if (FRunning)
        return false;
    FRunning = true;
    FAuditObj = &AuditObj;
    FCancel = false;
    const TSyncSnapshot snapshot = CaptureSyncSnapshot(AuditObj);
    FWatcher.setFuture(QtConcurrent::run([this, snapshot, UserName, Password] {
        return RunSyncOnSnapshot(snapshot, UserName, Password, &FCancel);
    }));
    return true;
}

void TSyncRunner::onFinished()
{
    const TSyncResult result = FWatcher.result();
    FRunning = false;
    ApplySyncResult(*FAuditObj, result);
    Q_EMIT finished(result.Code);
}
