// Autosaves of audits that never finished (the program or the device stopped while the audit
// window was open): found in the data folder, loaded back, or set aside.
#pragma once

#include "AuditObj.h"

#include <QString>

#include <vector>

struct TAutosave
{
    QString SessionName;
    QString Path;
};

// The autosaves in the data folder whose session has not finished: no "Audit Headers" entry, no
// ".nubo" and no ".bak" of that name. Oldest first.
std::vector<TAutosave> UnfinishedAutosaves();

// Loads the autosave into the (cleared) session of `audit`. Item timers that were running end at
// the session's last recorded change: how long the program was down says nothing about a hand
// rub. False when the file is not the autosave of that session (unreadable, or another name).
bool LoadAutosave(TAuditObj &audit, const TAutosave &autosave);

// Renames the session's autosave to "<name>.bak", or "<name>.<n>.bak" with the first free n, so
// that it is kept but no longer offered. False and *error when it could not be renamed.
bool SetAutosaveAside(const QString &sessionName, QString *error = nullptr);
