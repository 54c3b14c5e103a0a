// The full sync: upload every saved session, then, when all were accepted, refresh the
// configuration.
#pragma once

#include "ServerKeyCheck.h"
#include "SyncTypes.h"

#include <QString>

#include <atomic>

class TAuditObj;

// Runs on the calling thread and works on the given object only. The account record is the same
// afterwards as before, whatever the downloaded file held. rcError without an object (nothing
// logged), for a sync method other than smVeltrane, and whenever a step failed. A request in
// progress ends without an answer when *Cancel turns true.
//
// HTTPS servers are trusted as TServerTrust says, with the keys pinned in the configuration; a
// successful sync pins the keys it met for the first time. A key refused because another is
// pinned is logged and, with refusedKey, handed back (verdict kvNone when none was).
TResultCode RunSync(TAuditObj *AuditObj, const QString &UserName, const QString &Password,
                    const std::atomic<bool> *Cancel = nullptr,
                    TServerKeySeen *refusedKey = nullptr);
