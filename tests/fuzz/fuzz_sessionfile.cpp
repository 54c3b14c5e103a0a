// A session file as a damaged disk or a hostile copy could hold it: arbitrary bytes are loaded
// into the audit object, the result must stay within what a session can hold, a later layout
// version is refused unread, and whatever was loaded must survive a save and a second load
// unchanged.
#include "FuzzSession.h"
#include "SessionFile.h"
#include "SessionStream.h"

using namespace Qt::StringLiterals;

namespace {

TAuditObj *theAudit = nullptr;
TAuditObj *theCopy = nullptr;

void checkBounds(const TAuditObj &audit, const TComplianceObj &result)
{
    const ComplianceSubRecord &overall = result.total;
    FUZZ_CHECK(overall.Pass >= 0 && overall.Pass <= MaxObservations);
    FUZZ_CHECK(overall.total >= 0 && overall.total <= MaxObservations);
    FUZZ_CHECK(overall.Percentage >= 0);
    // A loaded session has opportunities, or no observation at all (stopped before the first).
    if (result.Loaded)
        FUZZ_CHECK(overall.total > 0 || audit.CompletedObservations() == 0);
    FUZZ_CHECK(audit.Transactions().size() <= 1000);
    for (const TAuditTransactionObj &entry : audit.Transactions())
        FUZZ_CHECK(entry.Action >= aaStartAudit && entry.Action <= aaSaveAudit);
    FUZZ_CHECK(audit.CompletedObservations() <= MaxObservations);
}

// Saving what was loaded, loading that and saving again gives the same bytes: every observation
// and the register survive (doubles compared bit for bit, so a NaN read from garbage counts too).
void checkRoundTrip(TAuditObj &audit, TAuditObj &copy)
{
    if (audit.CompletedObservations() == 0)
        return;
    const QString first = DataFilePath(u"fuzz-first.nubo"_s);
    const QString second = DataFilePath(u"fuzz-second.nubo"_s);
    QFile::remove(first);
    QFile::remove(second);
    FUZZ_CHECK(audit.SavetoStream(first));
    copy.ClearAll(true);
    FUZZ_CHECK(copy.LoadFromStream(first).Loaded);
    FUZZ_CHECK(copy.CompletedObservations() == audit.CompletedObservations());
    FUZZ_CHECK(copy.Transactions().size() == audit.Transactions().size());
    FUZZ_CHECK(copy.SavetoStream(second));
    QFile a(first);
    QFile b(second);
    FUZZ_CHECK(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    FUZZ_CHECK(a.readAll() == b.readAll());
}

// A file of a later layout version is refused before anything after the version is read.
void checkLaterLayoutRefused(const uint8_t *data, size_t size, const TAuditObj &audit,
                             const TComplianceObj &result)
{
    TSessionStream in(
        QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    if (in.ReadString() != GetVariable(2))
        return;
    bool isNumber = false;
    const double version = in.ReadString().toDouble(&isNumber);
    if (!isNumber || version <= 1.1)
        return;
    FUZZ_CHECK(!result.Loaded);
    FUZZ_CHECK(audit.CompletedObservations() == 0);
    FUZZ_CHECK(audit.Transactions().empty());
    FUZZ_CHECK(audit.StoredSessionName().isEmpty());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSession::Initialise(argc, argv);
    static TAuditObj audit;
    static TAuditObj copy(audit.SharedLog());
    theAudit = &audit;
    theCopy = &copy;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const TComplianceObj result = FuzzSession::Load(*theAudit, data, size);
    checkBounds(*theAudit, result);
    checkLaterLayoutRefused(data, size, *theAudit, result);
    // The reader names a fault, inside the data, exactly when the loader rejects the file or logs
    // a problem.
    const TSessionFile session = ParseSessionFile(
        QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    FUZZ_CHECK(session.Loaded == result.Loaded);
    FUZZ_CHECK(session.Fault.IsSet() == (!session.Loaded || !session.LogLines.isEmpty()));
    FUZZ_CHECK(session.Fault.Offset <= static_cast<qsizetype>(size));
    checkRoundTrip(*theAudit, *theCopy);
    return 0;
}
