// The reports page's work: 2,000 saved sessions of a hospital network (Bench::WriteSavedSessions)
// read from the data folder and totalled per unit and month and per week.
#include "BenchSupport.h"

#include "Constants.h"
#include "SessionTotals.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;
using Bench::ConfigurationSize;

namespace {

constexpr int SessionCount = 2000;

void SessionTotals(benchmark::State &state, const ConfigurationSize &size)
{
    QString error;
    if (!Bench::UseHome(size, &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    static bool generated = false;
    if (!generated && !(generated = Bench::WriteSavedSessions(SessionCount, &error))) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    qint64 bytes = 0;
    size_t sessions = 0;
    for (auto _ : state) {
        const QStringList files = SavedSessionFiles(DataFolder());
        const TSessionCollection collection = ReadSessions(files);
        const auto perUnit = TotalsPerUnit(collection.Sessions, TReportFilter(), rpMonth);
        const auto perWeek = TotalsPerPeriod(collection.Sessions, TReportFilter(), rpWeek);
        benchmark::DoNotOptimize(perUnit.data());
        benchmark::DoNotOptimize(perWeek.data());
        sessions = collection.Sessions.size();
        if (sessions != SessionCount || !collection.Unreadable.empty()) {
            state.SkipWithError("the generated sessions did not all read back");
            return;
        }
        if (bytes == 0)
            for (const QString &file : files)
                bytes += QFileInfo(file).size();
    }
    state.counters["sessions"] = static_cast<double>(sessions);
    state.counters["files_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char **argv)
{
    // The sessions do not depend on the configuration's size: measured once, on the large one.
    benchmark::RegisterBenchmark("SessionTotals/large", [](benchmark::State &state) {
        SessionTotals(state, Bench::LargeSize());
    })->Unit(benchmark::kMillisecond);
    return Bench::RunBenchmarks(argc, argv);
}
