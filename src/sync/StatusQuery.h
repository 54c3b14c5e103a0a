// The device status query that the configuration download and the call-home append to their
// URLs, the percent-encoding of those URLs, and the sync log line.
#pragma once

#include "Types.h"

#include <QString>

class TAuditObj;

// What the query takes from an audit object. Read on the thread that owns the object; the query
// can then be built on any thread.
struct TStatusValues
{
    QString Device;
    qint32 Audits = 0;
    qint32 LastAuditor = 0;
    qint32 LastPcid = -1;
    TPositionRec Position;
    QString UserName;
};

TStatusValues CaptureStatusValues(TAuditObj &AuditObj);

// "time=...&mac=...&device=...": the values as they are, not yet encoded.
QString BuildStatusQuery(TAuditObj &AuditObj);
QString BuildStatusQuery(const TStatusValues &values);

// The operating-system value of the query: product name, major.minor and the build in brackets.
QString OSDescription();

// Percent-encodes the UTF-8 bytes below 0x21 or above 0x7E and the characters " # % ' < >, with
// upper-case hexadecimal digits; every other byte stays as it is.
QString EncodeURL(const QString &url);

// Appends "mm/dd/yyyy hh:mm:ss " (24-hour clock) + Text to the audit object's log; nothing
// without an object.
void SyncLog(TAuditObj *AuditObj, const QString &Text);
