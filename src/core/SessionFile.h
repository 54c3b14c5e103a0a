// The reader of the binary session file (.nubo, .nuboautosave, and .bak when set aside): the
// bytes become a plain value with every field, so that the audit object, the reports and the
// support tool read sessions the same way, and it tells where the first fault lies.
#pragma once

#include "AuditObj.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// One observation block as read; page and item are those the block lands on (a number outside
// the session's range lands on the first page or item).
struct TSessionObservationBlock
{
    qint32 Page = 1;
    qint32 Item = 1;
    TAuditRecord Record;
};

// The first fault of a file: the byte offset where it lies and what is wrong there.
struct TSessionFileFault
{
    qsizetype Offset = -1;
    QString Message;

    bool IsSet() const { return Offset >= 0; }
};

struct TSessionFile
{
    // The file begins with the signature and has a layout this reader knows: the fields below
    // were read from it.
    bool Recognised = false;
    QString Version;
    bool Restored = false;
    QString SessionName;
    QString Comment;
    qint32 Facility = 0;
    // The care area's name when it was saved; loading goes by the index.
    QString CareAreaName;
    qint32 PatientCareArea = 0;
    qint32 Auditor = 0;
    TPositionRec Position;
    TDateTime Date = 0;
    TDateTime Time = 0;
    TDateTime LastModified = 0;
    TDateTime StartTime = 0;
    TMomentMethod MomentMethod = mmFour_Moments_Method;
    bool SingleObservationMode = false;
    // The overall passes and opportunities stored in the file (a count outside 0..160 reads 0).
    ComplianceSubRecord Stored;
    qint32 RecordCount = 0;
    // In file order; a later block for the same slot replaces an earlier one.
    std::vector<TSessionObservationBlock> Observations;
    // True when the file carries a register that replaces the audit object's (possibly empty).
    bool RegisterRead = false;
    std::vector<TAuditTransactionObj> Transactions;

    // The file was a valid session (what LoadFromStream reports as Loaded); when not, why.
    bool Loaded = false;
    QString Reason;
    // The lines the loader adds to the application log, in order.
    QStringList LogLines;
    TSessionFileFault Fault;
};

// Why a file did not load and where: "The file is cut short: observation block 2 of 3 is cut off
// by the end of the file (byte 251)".
QString UnreadableReason(const TSessionFile &session);

// The page-by-item slots of a session.
using TSessionSlots = std::array<std::array<TAuditRecord, ItemsPerPage>, AuditPages>;

// Reads the bytes of a session file. Never fails: what is wrong shows in Loaded, Reason,
// LogLines and Fault. The path names the file in the log lines.
TSessionFile ParseSessionFile(const QByteArray &bytes, const QString &path = QString());
// Reads a session file from disk; false and *error when it cannot be opened or is far too large
// to be a session.
bool ReadSessionFile(const QString &path, TSessionFile &session, QString *error = nullptr);
// Puts the observation blocks into their slots, in file order.
void PlaceObservations(const TSessionFile &session, TSessionSlots &slots);
