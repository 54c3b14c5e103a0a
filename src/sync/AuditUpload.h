// The audit upload, the first step of the full sync.
#pragma once

#include <QStringList>

class TAuditObj;
class THttpClient;

// Posts the sync file of every session listed in "Audit Headers"; a session the server accepts
// with exactly "result=1" becomes ".bak" and leaves the index. Returns true when anything failed
// (the configuration download is then skipped); a request without an answer ends the upload. A
// session file that cannot be read, and an entry naming a file outside the data folder, are
// skipped with a log line: they stay listed and hold up nothing.
bool UploadAudits(TAuditObj &AuditObj, THttpClient &Client);

// Fills the list with the "Audit Headers" entries as name=path lines, in file order. False when
// the configuration file exists but cannot be read; the list is then empty.
bool LoadAuditHeaders(QStringList &List);
