// The full sync: upload every saved session, then, when all were accepted, refresh the
// configuration.
#pragma once

#include "SyncTypes.h"

#include <QString>

#include <atomic>

class TAuditObj;

// Runs on the calling thread and works on the given object only. The account record is the same
// afterwards as before, whatever the downloaded file held. rcError without an object (nothing
// logged), for a sync method other than smVeltrane, and whenever a step failed. A request in
// progress ends without an answer when *Cancel turns true.
TResultCode RunSync(TAuditObj *AuditObj, const QString &UserName, const QString &Password,
                    const std::atomic<bool> *Cancel = nullptr);
