// The binary session file (.nubo, .nuboautosave) and the "Audit Headers" index of the
// configuration file, which lists the finished sessions waiting for upload.
#include "AuditObj.h"

#include "AtomicFile.h"
#include "ConfigFile.h"
#include "Constants.h"
#include "ServerKeys.h"
#include "SessionStream.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {
const QString AuditHeaders = u"Audit Headers"_s;
const QString FinishedExtension = u".nubo"_s;
const QString AutosaveExtension = u".nuboautosave"_s;
const QString FileVersion = u"1.1"_s;
// Files from this version on carry the transaction register.
constexpr double RegisterVersion = 1.1;
// The least a transaction block takes: action, setting length, time, page and item. The register
// has no fixed limit: one of 1,000 would drop the whole trail of any long session, since 160
// observations take more changes than that. A count beyond the data reads the blocks there are.
constexpr qsizetype MinTransactionBytes = 4 + 4 + 8 + 4 + 4;
// Far above any real session (160 observations and 1,000 transactions with long notes); a larger
// file is not a session file and is not read into memory.
constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

// The signature is the product's short name.
QString signature()
{
    return GetVariable(2);
}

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

void writeObservation(TSessionStream &out, qint32 page, qint32 item, const TAuditRecord &rec)
{
    out.WriteInteger(page);
    out.WriteInteger(item);
    out.WriteInteger(rec.HCP);
    out.WriteInteger(rec.HCPLetter);
    for (const bool flag : {rec.BEFPAT, rec.BEFASP, rec.AFTBFL, rec.AFTPAT, rec.AFTTPS, rec.RUB,
                            rec.WASH, rec.GLOVES, rec.BRACELETS, rec.NAILS, rec.RINGS})
        out.WriteBoolean(flag);
    out.WriteDouble(rec.TimerStart);
    out.WriteDouble(rec.TimerEnd);
    out.WriteString(rec.Notes);
    out.WriteString(rec.ScratchPad);
    out.WriteDouble(rec.LastModified);
}

struct ObservationBlock
{
    qint32 Page = 1;
    qint32 Item = 1;
    TAuditRecord Record;
};

ObservationBlock readObservation(TSessionStream &in)
{
    ObservationBlock block;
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

void writeTransaction(TSessionStream &out, const TAuditTransactionObj &entry)
{
    out.WriteInteger(entry.Action);
    out.WriteString(entry.Setting);
    out.WriteDouble(entry.Time);
    out.WriteInteger(entry.Page);
    out.WriteInteger(entry.Item);
}

// False when the block is cut off by the end of the data or names no known action.
bool readTransaction(TSessionStream &in, TAuditTransactionObj &entry)
{
    const qint32 action = in.ReadInteger();
    entry.Setting = in.ReadString();
    entry.Time = readDateTime(in);
    entry.Page = in.ReadInteger();
    entry.Item = in.ReadInteger();
    if (in.Overrun() || action < aaStartAudit || action > aaSaveAudit)
        return false;
    entry.Action = static_cast<TAuditAction>(action);
    return true;
}
} // namespace

bool TAuditObj::SaveAudit(const QString &ext)
{
    const QString path = DataFilePath(FSessionName + ext);
    if (!IsDataFileName(FSessionName)) {
        FLog->Add(u"Error Saving Configuration "_s + path + u" Invalid session name"_s);
        return false;
    }
    const bool finished = ext == FinishedExtension;
    if (finished)
        StopAllTimers();
    const bool existed = QFileInfo::exists(path);
    AddTransaction(0, FActivePage, aaSaveAudit, path);
    if (!SavetoStream(path))
        return false;
    // Registered once the file is on disk, so that the index never names a session that a
    // failed save left without a file.
    if (!finished)
        return true;
    QString error;
    if (WriteAuditHeader(FSessionName, path, &error))
        return true;
    FLog->Add(u"Error Saving Configuration "_s + ConfigFile::Path() + u' ' + error);
    // A session file that no index lists would be neither shown nor uploaded, yet found again
    // later although the audit goes on (or is cancelled): the save is undone. A file that was
    // there before belongs to an earlier save and stays.
    if (!existed)
        QFile::remove(path);
    return false;
}

bool TAuditObj::SaveAutosave()
{
    if (!IsDataFileName(FSessionName))
        return false;
    return SavetoStream(DataFilePath(FSessionName + AutosaveExtension));
}

bool TAuditObj::SaveFinishedAudit(bool WithSyncFile)
{
    if (!SaveAudit(FinishedExtension))
        return false;
    QString error;
    if (WithSyncFile && ConvertAuditToSync(smVeltrane, QString(), mfVeltrane, &error).isEmpty())
        FLog->Add(u"Error writing sync file "_s + error);
    DeleteAudit(AutosaveExtension);
    return true;
}

void TAuditObj::DeleteAudit(const QString &ext)
{
    if (IsDataFileName(FSessionName))
        QFile::remove(DataFilePath(FSessionName + ext));
}

bool TAuditObj::SavetoStream(const QString &Filename)
{
    const TComplianceObj compliance = GetCompliance(-1);

    TSessionStream out;
    out.WriteString(signature());
    out.WriteString(FileVersion);
    out.WriteBoolean(FRestored);
    out.WriteString(FSessionName);
    out.WriteString(FComment);
    out.WriteInteger(FFacility);
    out.WriteString(GetPatientCareAreaName());
    out.WriteInteger(FPatientCareArea);
    out.WriteInteger(FAuditor);
    out.WriteDouble(FPositionRec.Latitude);
    out.WriteDouble(FPositionRec.Longitude);
    out.WriteDouble(FDate);
    out.WriteDouble(FTime);
    out.WriteDouble(FLastModified);
    out.WriteDouble(FStartTime);
    out.WriteByte(FMomentMethod);
    out.WriteBoolean(FSingleObservationMode);
    out.WriteInteger(compliance.total.Pass);
    out.WriteInteger(compliance.total.total);

    // The count is that of the blocks written, the observations with at least one moment.
    qint32 observations = 0;
    for (const auto &page : fAuditArray)
        for (const TAuditRecord &rec : page)
            observations += rec.AnyMoment() ? 1 : 0;
    out.WriteInteger(observations);
    for (qint32 page = 1; page <= AuditPages; ++page) {
        for (qint32 item = 1; item <= ItemsPerPage; ++item) {
            const TAuditRecord &rec = fAuditArray[page - 1][item - 1];
            if (rec.AnyMoment())
                writeObservation(out, page, item, rec);
        }
    }

    out.WriteInteger(static_cast<qint32>(FTransactions.size()));
    for (const TAuditTransactionObj &entry : FTransactions)
        writeTransaction(out, entry);

    QString error;
    if (!WriteFileAtomically(Filename, out.Data(), &error)) {
        FLog->Add(u"Error Saving Configuration "_s + Filename + u' ' + error);
        return false;
    }
    return true;
}

TComplianceObj TAuditObj::LoadFromStream(const QString &Filename, QString *error)
{
    TComplianceObj result;
    result.Loaded = true;

    QFile file(Filename);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        result.Loaded = false;
        return result;
    }
    if (file.size() > MaxFileSize) {
        if (error)
            *error = u"The file is too large for an audit session"_s;
        result.Loaded = false;
        return result;
    }
    TSessionStream in(file.readAll());
    file.close();

    if (in.AtEnd() || in.ReadString() != signature()) {
        result.Loaded = false;
        return result;
    }

    const QString version = in.ReadString();
    FRestored = in.ReadBoolean();
    FSessionName = in.ReadString();
    FComment = in.ReadString();
    FFacility = in.ReadInteger();
    in.ReadString(); // the care-area name, for people reading the file; the index counts
    FPatientCareArea = in.ReadInteger();
    FAuditor = in.ReadInteger();
    FPositionRec.Latitude = readCoordinate(in);
    FPositionRec.Longitude = readCoordinate(in);
    FDate = readDateTime(in);
    FTime = readDateTime(in);
    FLastModified = readDateTime(in);
    FStartTime = readDateTime(in);
    FMomentMethod = MomentMethodFromOrdinal(in.ReadByte());
    FSingleObservationMode = in.ReadBoolean();

    ComplianceSubRecord &overall = result.total;
    overall.Pass = countOrZero(in.ReadInteger());
    overall.total = countOrZero(in.ReadInteger());
    if (overall.Pass > 0 && overall.total > 0)
        overall.Percentage = static_cast<double>(overall.Pass) / overall.total * 100;

    const qint32 records = in.ReadInteger();
    if (records <= 0 || records > MaxObservations || overall.total <= 0) {
        FLog->Add(u"Corrupted Audit Session."_s);
        result.Loaded = false;
    } else {
        for (qint32 i = 0; i < records; ++i) {
            const ObservationBlock block = readObservation(in);
            if (in.Overrun()) {
                // A block cut off by the end of the data; nothing follows it.
                result.Loaded = false;
                break;
            }
            fAuditArray[block.Page - 1][block.Item - 1] = block.Record;
        }
    }

    // Read whatever the record count's outcome, from the position right after the blocks (or
    // right after a rejected count).
    bool versionIsNumber = false;
    const double versionNumber = version.toDouble(&versionIsNumber);
    if (versionIsNumber && versionNumber >= RegisterVersion && overall.total > 0) {
        const qint32 count = in.ReadInteger();
        FTransactions.clear();
        if (count <= 0) {
            FLog->Add(u"There is an error in the transaction register. Dropping Transactions."_s);
        } else {
            FTransactions.reserve(
                static_cast<size_t>(qMin<qsizetype>(count, in.Remaining() / MinTransactionBytes)));
            for (qint32 i = 0; i < count; ++i) {
                TAuditTransactionObj entry;
                if (readTransaction(in, entry)) {
                    FTransactions.push_back(entry);
                    continue;
                }
                FLog->Add(u"Error in Transaction"_s);
                if (in.Overrun())
                    break; // the data has ended: every further block would fail the same way
            }
        }
    } else {
        result.Loaded = false;
    }
    return result;
}

qint32 TAuditObj::AuditsToSync() const
{
    return static_cast<qint32>(ConfigFile::ReadSections({AuditHeaders}).KeyCount(AuditHeaders));
}

bool TAuditObj::WriteAuditHeader(const QString &Key, const QString &Value, QString *error)
{
    return ConfigFile::Update([&](IniDocument &ini) { ini.WriteString(AuditHeaders, Key, Value); },
                              error);
}

QStringList AuditHeaderKeys()
{
    return ConfigFile::ReadSections({AuditHeaders}).Keys(AuditHeaders);
}

void DeleteAuditHeader(const QString &SessionName)
{
    ConfigFile::Update([&](IniDocument &ini) { ini.DeleteKey(AuditHeaders, SessionName); });
}

void DeleteAuditHeaders(const QStringList &SessionNames)
{
    if (SessionNames.isEmpty())
        return;
    ConfigFile::Update([&](IniDocument &ini) {
        for (const QString &name : SessionNames)
            ini.DeleteKey(AuditHeaders, name);
    });
}

bool ReplaceConfigurationKeepingSessions(IniDocument document, QString *error)
{
    return ConfigFile::Replace(
        std::move(document), {AuditHeaders, u"Appliance"_s},
        [](const IniDocument &current, IniDocument &next) {
            for (const IniDocument::Entry &entry : current.Entries(AuditHeaders))
                if (!next.HasKey(AuditHeaders, entry.Key) && QFileInfo(entry.Value).isFile())
                    next.WriteString(AuditHeaders, entry.Key, entry.Value);
            ServerKeys::Carry(current, next);
        },
        error);
}
