// The configuration download, the last step of the full sync, and its bookkeeping.
#pragma once

#include "IniDocument.h"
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

// Why a downloaded text cannot be a configuration; empty when it can. Taking over a text that
// names no organisation or no auditor would leave nobody able to sign in.
QString NotAConfiguration(const IniDocument &document);

// The device's own keys that a downloaded configuration gets written back into it.
struct TDeviceKeys
{
    QString RemoteURL;
    qint32 DeviceType = 0;
    qint32 LastUser = -1;
    qint32 Facility = 0;
    qint32 PatientCareArea = 0;
};

// Writes the device's own keys into the section "Appliance" of a downloaded configuration.
void WriteDeviceKeys(IniDocument &document, const TDeviceKeys &keys);
