#include "SessionFile.h"

#include "Constants.h"
#include "SessionStream.h"

#include <QFile>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// Files from this version on carry the transaction register.
constexpr double RegisterVersion = 1.1;
// The layout read here; a file of a later version is refused.
constexpr double LayoutVersion = 1.1;
const QString FileVersion = u"1.1"_s;
// The least a transaction block takes: action, setting length, time, page and item. The register
// has no fixed limit: one of 1,000 would drop the whole trail of any long session, since 160
// observations take more changes than that. A count beyond the data reads the blocks there are.
constexpr qsizetype MinTransactionBytes = 4 + 4 + 8 + 4 + 4;
// Far above any real session (160 observations and 1,000 transactions with long notes); a larger
// file is not a session file and is not read into memory.
constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

const QString Corrupted = u"Corrupted Audit Session."_s;
const QString RegisterDropped =
    u"There is an error in the transaction register. Dropping Transactions."_s;
const QString TransactionError = u"Error in Transaction"_s;
const QString CutShort = u"The file is cut short"_s;

// A page or item outside its range lands on the first one.
qint32 inRangeOrFirst(qint32 value, qint32 last)
{
    return value < 1 || value > last ? 1 : value;
}

// Date-times run from 0001-01-01 to 9999-12-31 (days since 1899-12-30). A value outside, a NaN or
// an infinity can only come from a damaged file and reads as 0, "unset", so that nothing that
// formats or converts it meets a value it cannot hold.
constexpr double FirstDay = -693593;
constexpr double DayAfterLast = 2958466;

double readDateTime(TSessionStream &in)
{
    const double value = in.ReadDouble();
    return value >= FirstDay && value < DayAfterLast ? value : 0;
}

// A coordinate that is not a finite number reads as 0.
double readCoordinate(TSessionStream &in)
{
    const double value = in.ReadDouble();
    return std::isfinite(value) ? value : 0;
}

// A stored pass or opportunity count outside 0..160 reads as 0.
qint32 countOrZero(qint32 value)
{
    return value < 0 || value > MaxObservations ? 0 : value;
}

TSessionObservationBlock readObservation(TSessionStream &in)
{
    TSessionObservationBlock block;
    block.Page = inRangeOrFirst(in.ReadInteger(), AuditPages);
    block.Item = inRangeOrFirst(in.ReadInteger(), ItemsPerPage);
    TAuditRecord &rec = block.Record;
    rec.HCP = in.ReadInteger();
    rec.HCPLetter = in.ReadInteger();
    for (bool *flag : {&rec.BEFPAT, &rec.BEFASP, &rec.AFTBFL, &rec.AFTPAT, &rec.AFTTPS, &rec.RUB,
                       &rec.WASH, &rec.GLOVES, &rec.BRACELETS, &rec.NAILS, &rec.RINGS})
        *flag = in.ReadBoolean();
    rec.TimerStart = readDateTime(in);
    rec.TimerEnd = readDateTime(in);
    rec.Notes = in.ReadString();
    rec.ScratchPad = in.ReadString();
    rec.LastModified = readDateTime(in);
    return block;
}

// The action of a transaction block, or -1 when the block is cut off by the end of the data;
// the caller checks that the action is a known one.
qint32 readTransaction(TSessionStream &in, TAuditTransactionObj &entry)
{
    const qint32 action = in.ReadInteger();
    entry.Setting = in.ReadString();
    entry.Time = readDateTime(in);
    entry.Page = in.ReadInteger();
    entry.Item = in.ReadInteger();
    if (in.Overrun())
        return -1;
    if (action >= aaStartAudit && action <= aaSaveAudit)
        entry.Action = static_cast<TAuditAction>(action);
    return action;
}

QString number(qint64 value)
{
    return QString::number(value);
}

class Parser
{
public:
    Parser(const QByteArray &bytes, const QString &filePath) : in(bytes), path(filePath) {}

    TSessionFile Run()
    {
        s.Loaded = true;
        if (in.AtEnd()) {
            s.LogLines.append(u"Audit session file "_s + path + u" is empty."_s);
            refuse(0, u"The file is empty"_s);
            return std::move(s);
        }
        if (in.ReadString() != GetVariable(2)) {
            s.LogLines.append(u"Audit session file "_s + path + u" is not an audit session."_s);
            refuse(0, u"The file is not an audit session"_s,
                   u"the file does not begin with the signature \""_s + GetVariable(2) + u'"');
            return std::move(s);
        }
        versionAt = in.Position();
        s.Version = field(u"version"_s, [&] { return in.ReadString(); });
        versionNumber = s.Version.toDouble(&versionIsNumber);
        // A later layout may hold anything after the version; reading it as this one would
        // invent observations.
        if (versionIsNumber && versionNumber > LayoutVersion) {
            s.LogLines.append(u"Audit session file "_s + path + u" has layout version "_s +
                              s.Version + u", newer than "_s + FileVersion +
                              u"; it is not read."_s);
            refuse(versionAt,
                   u"Layout version "_s + s.Version + u" is newer than this program reads"_s);
            return std::move(s);
        }
        s.Recognised = true;
        readHeader();
        readObservations();
        readRegister();
        return std::move(s);
    }

private:
    // Only the first fault is kept: the ones after it often follow from it.
    void fault(qsizetype offset, const QString &message)
    {
        if (!s.Fault.IsSet())
            s.Fault = TSessionFileFault{offset, message};
    }
    // The file does not load: the first reason is the one given, the fault says where.
    void refuse(qsizetype offset, const QString &reason, const QString &detail = QString())
    {
        if (s.Loaded)
            s.Reason = reason;
        s.Loaded = false;
        fault(offset, detail.isEmpty() ? reason : detail);
    }

    // Reads one header field, noting a fault when the data ends inside it.
    template<typename Read> auto field(const QString &name, Read read) -> decltype(read())
    {
        const qsizetype at = in.Position();
        auto value = read();
        if (in.Overrun())
            fault(at, u"the file ends inside the "_s + name);
        return value;
    }

    void readHeader()
    {
        s.Restored = field(u"restored flag"_s, [&] { return in.ReadBoolean(); });
        s.SessionName = field(u"session name"_s, [&] { return in.ReadString(); });
        s.Comment = field(u"comment"_s, [&] { return in.ReadString(); });
        s.Facility = field(u"facility"_s, [&] { return in.ReadInteger(); });
        s.CareAreaName = field(u"care-area name"_s, [&] { return in.ReadString(); });
        s.PatientCareArea = field(u"care area"_s, [&] { return in.ReadInteger(); });
        s.Auditor = field(u"auditor"_s, [&] { return in.ReadInteger(); });
        s.Position.Latitude = field(u"latitude"_s, [&] { return readCoordinate(in); });
        s.Position.Longitude = field(u"longitude"_s, [&] { return readCoordinate(in); });
        s.Date = field(u"date"_s, [&] { return readDateTime(in); });
        s.Time = field(u"time"_s, [&] { return readDateTime(in); });
        s.LastModified = field(u"last-modified time"_s, [&] { return readDateTime(in); });
        s.StartTime = field(u"start time"_s, [&] { return readDateTime(in); });
        s.MomentMethod =
            MomentMethodFromOrdinal(field(u"moment method"_s, [&] { return in.ReadByte(); }));
        s.SingleObservationMode = field(u"layout flag"_s, [&] { return in.ReadBoolean(); });
        passed = field(u"passed count"_s, [&] { return in.ReadInteger(); });
        opportunitiesAt = in.Position();
        opportunities = field(u"opportunity count"_s, [&] { return in.ReadInteger(); });
        s.Stored.Pass = countOrZero(passed);
        s.Stored.total = countOrZero(opportunities);
        if (s.Stored.Pass > 0 && s.Stored.total > 0)
            s.Stored.Percentage = static_cast<double>(s.Stored.Pass) / s.Stored.total * 100;
    }

    void readObservations()
    {
        const qsizetype countAt = in.Position();
        const qint32 records = field(u"record count"_s, [&] { return in.ReadInteger(); });
        s.RecordCount = records;
        // A session stopped before any observation: no blocks, no passes, no opportunities, and
        // the register after them. It is a session like any other.
        withoutObservations = records == 0 && passed == 0 && opportunities == 0 && !in.Overrun();
        if (withoutObservations)
            return;
        if (records <= 0 || records > MaxObservations || s.Stored.total <= 0) {
            s.LogLines.append(Corrupted);
            const QString reason = in.Overrun() ? CutShort : u"The observations are damaged"_s;
            if (s.Stored.total <= 0)
                refuse(opportunitiesAt, reason,
                       Corrupted + u" It stores "_s + number(opportunities) + u" opportunities."_s);
            else
                refuse(countAt, reason,
                       Corrupted + u" The record count "_s + number(records) +
                           u" lies outside 1 to "_s + number(MaxObservations) + u'.');
            return;
        }
        s.Observations.reserve(static_cast<size_t>(records));
        for (qint32 i = 0; i < records; ++i) {
            const qsizetype at = in.Position();
            TSessionObservationBlock block = readObservation(in);
            if (in.Overrun()) {
                // A block cut off by the end of the data; nothing follows it.
                refuse(at, CutShort,
                       u"observation block "_s + number(i + 1) + u" of "_s + number(records) +
                           u" is cut off by the end of the file"_s);
                return;
            }
            s.Observations.push_back(std::move(block));
        }
    }

    // Read whatever the record count's outcome, from the position right after the blocks (or
    // right after a rejected count); a file without opportunities has already been refused.
    void readRegister()
    {
        if (!versionIsNumber || versionNumber < RegisterVersion) {
            refuse(versionAt,
                   u"Layout version "_s + s.Version + u" holds no transaction register"_s);
            return;
        }
        if (s.Stored.total <= 0 && !withoutObservations)
            return;
        s.RegisterRead = true;
        const qsizetype countAt = in.Position();
        const qint32 count = in.ReadInteger();
        if (count <= 0) {
            s.LogLines.append(RegisterDropped);
            fault(countAt, in.Overrun()
                               ? u"the file ends before the transaction count"_s
                               : RegisterDropped + u" The count is "_s + number(count) + u'.');
            return;
        }
        s.Transactions.reserve(
            static_cast<size_t>(qMin<qsizetype>(count, in.Remaining() / MinTransactionBytes)));
        for (qint32 i = 0; i < count; ++i) {
            const qsizetype at = in.Position();
            TAuditTransactionObj entry;
            const qint32 action = readTransaction(in, entry);
            if (action >= aaStartAudit && action <= aaSaveAudit) {
                s.Transactions.push_back(std::move(entry));
                continue;
            }
            s.LogLines.append(TransactionError);
            const QString which = u"transaction "_s + number(i + 1) + u" of "_s + number(count);
            if (action < 0) {
                fault(at, which + u" is cut off by the end of the file"_s);
                break; // the data has ended: every further block would fail the same way
            }
            fault(at, which + u" names no known action ("_s + number(action) + u')');
        }
    }

    TSessionStream in;
    QString path;
    TSessionFile s;
    qsizetype versionAt = 0;
    bool versionIsNumber = false;
    double versionNumber = 0;
    qint32 passed = 0;
    qint32 opportunities = 0;
    qsizetype opportunitiesAt = 0;
    bool withoutObservations = false;
};
} // namespace

TSessionFile ParseSessionFile(const QByteArray &bytes, const QString &path)
{
    return Parser(bytes, path).Run();
}

bool ReadSessionFile(const QString &path, TSessionFile &session, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (file.size() > MaxFileSize) {
        if (error)
            *error = u"The file is too large for an audit session"_s;
        return false;
    }
    session = ParseSessionFile(file.readAll(), path);
    return true;
}

QString UnreadableReason(const TSessionFile &session)
{
    QString reason = session.Reason;
    if (session.Fault.Message != session.Reason)
        reason += u": "_s + session.Fault.Message;
    return reason + u" (byte "_s + QString::number(session.Fault.Offset) + u')';
}

void PlaceObservations(const TSessionFile &session, TSessionSlots &slots)
{
    for (const TSessionObservationBlock &block : session.Observations)
        slots[block.Page - 1][block.Item - 1] = block.Record;
}
