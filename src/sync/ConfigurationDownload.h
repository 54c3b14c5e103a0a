// The configuration download, the last step of the full sync, and its bookkeeping.
#pragma once

#include "SyncTypes.h"

#include <QString>
#include <QStringList>

class TAuditObj;
class THttpClient;

// Fetches the configuration, makes it the configuration file with the device's own Appliance
// keys written back, reloads the object and records the sync time. rcOK only when the new
// configuration was taken over; otherwise the file and the object stay as they were.
TResultCode DownloadConfiguration(TAuditObj &AuditObj, THttpClient &Client);

// Sync/Last := now, Sync/Hash := Sync/LatestHash. False (and a log line) when the file could not
// be written.
bool RecordSyncTime(TAuditObj &AuditObj);

// Lines split at CR LF, CR or LF; a final line break does not start another line.
QStringList SplitLines(const QString &text);
