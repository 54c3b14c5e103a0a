// UploadAudits of 200 queued sessions (160 observations, long notes, 1,000 transactions each) to
// the reference server on loopback, as the full sync runs it: the worker's audit object, the
// full-sync client, the index "Audit Headers" of the configuration file.
#include "BenchSupport.h"

#include "AuditObj.h"
#include "AuditUpload.h"
#include "ConfigFile.h"
#include "Constants.h"
#include "ReferenceServer.h"
#include "ServerEndpoints.h"
#include "SyncClients.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;
using Bench::ConfigurationSize;

namespace {

constexpr int Sessions = 200;

struct Queue
{
    QStringList Paths;
    QByteArray Configuration; // with the 200 index entries
};

// Writes the sessions once and lists them in the index with one rewrite of the configuration.
bool queueSessions(Queue &queue, QString *error)
{
    TAuditObj recorder;
    QList<QPair<QString, QString>> entries;
    for (int n = 0; n < Sessions; ++n) {
        Bench::RecordFullSession(recorder, n);
        const QString path = DataFilePath(recorder.StoredSessionName() + u".nubo"_s);
        if (!recorder.SavetoStream(path)) {
            *error = u"cannot write "_s + path;
            return false;
        }
        entries.append({recorder.StoredSessionName(), path});
        queue.Paths << path;
    }
    if (!ConfigFile::Update(
            [&entries](IniDocument &ini) {
                for (const auto &[name, path] : entries)
                    ini.WriteString(u"Audit Headers"_s, name, path);
            },
            error))
        return false;
    QFile file(ConfigFile::Path());
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    queue.Configuration = file.readAll();
    return true;
}

// Puts every session back in the queue as it was before an upload: its file, no sync file, the
// index listing it.
bool requeue(const Queue &queue, QString *error)
{
    for (const QString &path : queue.Paths) {
        const QString backup = path.left(path.size() - 4) + u"bak"_s;
        if (QFile::exists(backup) && !QFile::rename(backup, path)) {
            *error = u"cannot restore "_s + path;
            return false;
        }
        QFile::remove(path.left(path.size() - 4) + u"corvenal"_s);
    }
    return Bench::WriteConfiguration(queue.Configuration, error);
}

void UploadAuditsBench(benchmark::State &state, const ConfigurationSize &size)
{
    RefServer::ReferenceServer server;
    QString error;
    if (!server.Start(&error) || !Bench::UseHome(size, &error, server.Address())) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    Queue queue;
    if (!queueSessions(queue, &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    TAuditObj worker;
    bool failed = false;
    for (auto _ : state) {
        state.PauseTiming();
        server.ClearRecords();
        if (!requeue(queue, &error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        THttpClient client = MakeFullSyncClient();
        client.setUserAgent(ServerEndpoints::LibraryUserAgent());
        state.ResumeTiming();
        failed = UploadAudits(worker, client);
    }
    const qsizetype received = server.Uploads().size();
    const qsizetype left =
        ConfigFile::ReadSections({u"Audit Headers"_s}).KeyCount(u"Audit Headers"_s);
    if (failed || received != Sessions || left != 0) {
        const std::string message = "upload failed: " + std::to_string(received) + " received, " +
                                    std::to_string(left) + " left in the index";
        state.SkipWithError(message.c_str());
        return;
    }
    state.counters["sessions"] = Sessions;
    state.counters["sync_file_kB"] =
        static_cast<double>(server.Uploads().constFirst().Body.size()) / 1024.0;
}

} // namespace

int main(int argc, char **argv)
{
    Bench::RegisterPerSize("UploadAudits", UploadAuditsBench, [](auto *b) {
        b->Iterations(2)->MeasureProcessCPUTime()->UseRealTime();
    });
    return Bench::RunBenchmarks(argc, argv);
}
