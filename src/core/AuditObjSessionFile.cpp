// The binary session file (.nubo, .nuboautosave) and the "Audit Headers" index of the
// configuration file, which lists the finished sessions waiting for upload.
#include "AuditObj.h"

#include "AtomicFile.h"
#include "ConfigFile.h"
#include "Constants.h"
#include "ServerKeys.h"
#include "SessionFile.h"
#include "SessionStream.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {
// Writes the session to a binary file and keeps the Audit Headers section of the configuration
// file, whose keys are session names and whose values are file paths. SavetoStream writes the
// header fields, the observations that have a moment and the transaction register in a fixed
// order. SaveAudit logs the save first and, for a finished save only, registers the written file
// in the index. LoadFromStream fills the session back from a file read by ReadSessionFile.
// ReplaceConfigurationKeepingSessions lets a new configuration replace the file while keeping the
// device's own index entries.
const QString AuditHeaders = u"Audit Headers"_s;
const QString FinishedExtension = u".nubo"_s;
const QString AutosaveExtension = u".nuboautosave"_s;
const QString FileVersion = u"1.1"_s;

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

void writeTransaction(TSessionStream &out, const TAuditTransactionObj &entry)
{
    out.WriteInteger(entry.Action);
    out.WriteString(entry.Setting);
    out.WriteDouble(entry.Time);
    out.WriteInteger(entry.Page);
    out.WriteInteger(entry.Item);
}
} // namespace

bool TAuditObj::SaveAudit(const QString &ext)
{
    const QString path = DataFilePath(FSessionName + ext);
    // The path is built first only for the log message; an invalid name stops the save before
    // anything is written or logged to the register.
    if (!IsDataFileName(FSessionName)) {
        FLog->Add(u"Error Saving Configuration "_s + path + u" Invalid session name"_s);
        return false;
    }
    const bool finished = ext == FinishedExtension;
    // Timers stop only for a finished save, and before the file is written.
    if (finished)
        StopAllTimers();
    const bool existed = QFileInfo::exists(path);
    // The save is logged before writing, so the file's own register already contains this save.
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
    // A failed sync file is only logged: the finished save still succeeds and the autosave is
    // removed.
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
    // The totals over all providers go into the header.
    const TComplianceObj compliance = GetCompliance(-1);

    TSessionStream out;
    out.WriteString(GetVariable(2)); // the signature: the product's short name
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
    // The moment method is written as a single byte.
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
    // Each block carries its page and item, so a reader can put it back in its slot although empty
    // slots are skipped.
    for (qint32 page = 1; page <= AuditPages; ++page) {
        for (qint32 item = 1; item <= ItemsPerPage; ++item) {
            const TAuditRecord &rec = fAuditArray[page - 1][item - 1];
            if (rec.AnyMoment())
                writeObservation(out, page, item, rec);
        }
    }

    // The whole register follows, count first; the field order here and in writeTransaction is the
    // file layout.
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
    TSessionFile session;
    // A file that cannot be read leaves the session unchanged and returns an unloaded result.
    if (!ReadSessionFile(Filename, session, error))
        return result;
    for (const QString &line : std::as_const(session.LogLines))
        FLog->Add(line);
    // The reason is reported only when the file was not loaded completely, yet a recognised file
    // still fills the session below.
    if (error && !session.Loaded)
        *error = session.Reason;
    // An unrecognised file changes nothing in the session.
    if (!session.Recognised)
        return result;

    FRestored = session.Restored;
    FSessionName = session.SessionName;
    FComment = session.Comment;
    FFacility = session.Facility;
    FPatientCareArea = session.PatientCareArea;
    FAuditor = session.Auditor;
    FPositionRec.Latitude = session.Position.Latitude;
    FPositionRec.Longitude = session.Position.Longitude;
    FDate = session.Date;
    FTime = session.Time;
    FLastModified = session.LastModified;
    FStartTime = session.StartTime;
    FMomentMethod = session.MomentMethod;
    FSingleObservationMode = session.SingleObservationMode;
    PlaceObservations(session, fAuditArray);
    // When the file gave no register, the current transactions are kept.
    if (session.RegisterRead)
        FTransactions = std::move(session.Transactions);

    // The totals are those stored in the file, not recounted from the placed observations.
    result.total = session.Stored;
    result.Loaded = session.Loaded;
    return result;
}

qint32 TAuditObj::AuditsToSync() const
{
    // The number of finished sessions waiting is the number of keys in the index.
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
    // An empty list leaves the configuration file untouched.
    if (SessionNames.isEmpty())
        return;
    ConfigFile::Update([&](IniDocument &ini) {
        for (const QString &name : SessionNames)
            ini.DeleteKey(AuditHeaders, name);
    });
}

bool ReplaceConfigurationKeepingSessions(IniDocument document, QString *error)
{
    // The index belongs to the device: a server's entries would name files to open and post.
    document.EraseSection(AuditHeaders);
    return ConfigFile::Replace(
        std::move(document), {AuditHeaders, u"Appliance"_s},
        [](const IniDocument &current, IniDocument &next) {
            // A current entry is carried over only when the new document lacks its key and its
            // file still exists, so entries of deleted files drop out.
            for (const IniDocument::Entry &entry : current.Entries(AuditHeaders))
                if (!next.HasKey(AuditHeaders, entry.Key) && QFileInfo(entry.Value).isFile())
                    next.WriteString(AuditHeaders, entry.Key, entry.Value);
            ServerKeys::Carry(current, next);
        },
        error);
}
