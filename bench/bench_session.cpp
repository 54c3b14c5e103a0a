// A full audit session (160 observations with long notes, 1,000 transactions): the session file
// saved and loaded, its sync file, its summary, and the index entry a finished session gets.
#include "BenchSupport.h"

#include "AuditObj.h"
#include "AuditSummary.h"
#include "Constants.h"

#include <QFile>

using namespace Qt::StringLiterals;
using Bench::ConfigurationSize;

namespace {

// The size's configuration installed and a full session recorded; null after an error.
std::unique_ptr<TAuditObj> prepare(benchmark::State &state, const ConfigurationSize &size)
{
    QString error;
    if (!Bench::UseHome(size, &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return nullptr;
    }
    auto audit = std::make_unique<TAuditObj>();
    // A full session is recorded into the new audit object. The second argument is the number
    // StopTap varies to keep sessions apart; it is fixed here.
    Bench::RecordFullSession(*audit, 1);
    return audit;
}

QString sessionPath(const TAuditObj &audit)
{
    // The session file is the stored session name plus ".nubo", placed in the data folder.
    return DataFilePath(audit.StoredSessionName() + u".nubo"_s);
}

void SessionSave(benchmark::State &state, const ConfigurationSize &size)
{
    const std::unique_ptr<TAuditObj> audit = prepare(state, size);
    if (!audit)
        return;
    const QString path = sessionPath(*audit);
    for (auto _ : state) {
        // Every iteration writes the same path, overwriting the last file, so the size counter
        // afterwards measures one saved session.
        if (!audit->SavetoStream(path)) {
            state.SkipWithError("the session file could not be written");
            return;
        }
    }
    state.counters["file_kB"] = static_cast<double>(QFile(path).size()) / 1024.0;
    state.counters["transactions"] = static_cast<double>(audit->Transactions().size());
}

void SessionLoad(benchmark::State &state, const ConfigurationSize &size)
{
    const std::unique_ptr<TAuditObj> audit = prepare(state, size);
    if (!audit)
        return;
    const QString path = sessionPath(*audit);
    // The file is written once, untimed, so the loop has something to load. A separate reader
    // object loads it, so the loads do not go into the object that recorded the session.
    audit->SavetoStream(path);
    TAuditObj reader;
    for (auto _ : state) {
        if (!reader.LoadFromStream(path).Loaded) {
            state.SkipWithError("the session file could not be read");
            return;
        }
    }
    // The loaded session must carry the 1,000 transactions and all MaxObservations completed
    // observations that RecordFullSession wrote; otherwise the timing is skipped.
    if (reader.Transactions().size() != 1000 || reader.CompletedObservations() != MaxObservations)
        state.SkipWithError("the session read back is not the one written");
}

// The entry of a finished session in "Audit Headers": a rewrite of the configuration file.
void WriteAuditHeader(benchmark::State &state, const ConfigurationSize &size)
{
    const std::unique_ptr<TAuditObj> audit = prepare(state, size);
    if (!audit)
        return;
    const QString path = sessionPath(*audit);
    // Each iteration writes the entry for the same session name and path again.
    for (auto _ : state)
        audit->WriteAuditHeader(audit->StoredSessionName(), path);
}

void ConvertAuditToSync(benchmark::State &state, const ConfigurationSize &size)
{
    const std::unique_ptr<TAuditObj> audit = prepare(state, size);
    if (!audit)
        return;
    QString syncFile;
    for (auto _ : state) {
        QString error;
        syncFile = audit->ConvertAuditToSync(smVeltrane, u"auditor@brennanvalley.example"_s,
                                             mfVeltrane, &error);
        // An empty file name means the conversion failed; the error text it set becomes the skip
        // message.
        if (syncFile.isEmpty()) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
    }
    // Measures the sync file produced by the last iteration.
    state.counters["file_kB"] = static_cast<double>(QFile(syncFile).size()) / 1024.0;
}

void BuildAuditSummaryBench(benchmark::State &state, const ConfigurationSize &size)
{
    const std::unique_ptr<TAuditObj> audit = prepare(state, size);
    if (!audit)
        return;
    qsizetype length = 0;
    for (auto _ : state)
        length = BuildAuditSummary(audit.get()).size();
    state.counters["html_kchars"] = static_cast<double>(length) / 1000.0;
}

} // namespace

int main(int argc, char **argv)
{
    // Each registration takes a benchmark function that receives one configuration size.
    Bench::RegisterPerSize("SessionSave", SessionSave);
    Bench::RegisterPerSize("SessionLoad", SessionLoad);
    Bench::RegisterPerSize("WriteAuditHeader", WriteAuditHeader);
    Bench::RegisterPerSize("ConvertAuditToSync", ConvertAuditToSync);
    Bench::RegisterPerSize("BuildAuditSummary", BuildAuditSummaryBench);
    return Bench::RunBenchmarks(argc, argv);
}
