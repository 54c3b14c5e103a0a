// Start of the program to its first shown frame, offscreen: oxlet-firstframe (the program's own
// start-up, quitting at the main window's first frame) is started with the generated
// configuration, and the time runs from just before the process is created to that frame. And
// the reports page opened over 2,000 saved sessions.
#include "BenchSupport.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <ctime>

using namespace Qt::StringLiterals;
using Bench::ConfigurationSize;

namespace {

long long monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void FirstFrame(benchmark::State &state, const ConfigurationSize &size)
{
    QString error;
    if (!Bench::UseHome(size, &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    // Qt wants a private runtime folder; the program gets one of its own.
    const QTemporaryDir runtime;
    double peakMiB = 0;
    double residentMiB = 0;
    double processorMs = 0;
    for (auto _ : state) {
        // Each start writes the configuration (the device settings): start from the same file.
        if (!Bench::UseHome(size, &error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        environment.insert(u"QT_QUICK_BACKEND"_s, u"software"_s);
        environment.insert(u"QT_LOGGING_RULES"_s, u"qt.qpa.*=false"_s);
        environment.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const long long started = monotonicNanoseconds();
        program.start(QStringLiteral(OXLET_FIRSTFRAME_PROGRAM), {});
        if (!program.waitForFinished(90000) || program.exitCode() != 0) {
            state.SkipWithError("oxlet-firstframe showed no frame");
            return;
        }
        const QList<QByteArray> fields = program.readAllStandardOutput().trimmed().split(' ');
        if (fields.size() != 4) {
            state.SkipWithError("oxlet-firstframe gave no figures");
            return;
        }
        state.SetIterationTime(static_cast<double>(fields[0].toLongLong() - started) / 1e9);
        processorMs += fields[1].toDouble() / 1e6;
        peakMiB = fields[2].toDouble() / 1024.0;
        residentMiB = fields[3].toDouble() / 1024.0;
    }
    state.counters["program_peak_MB"] = peakMiB;
    state.counters["program_resident_MB"] = residentMiB;
    // The processor time of the start, all threads: what it takes when nothing else runs.
    state.counters["program_cpu_ms"] = processorMs / static_cast<double>(state.iterations());
}

// From pressing Reports on the status page to the page's first frame with the figures of 2,000
// saved sessions (read on a worker thread), and the memory the page adds to the program.
void ReportsPage(benchmark::State &state, const ConfigurationSize &size)
{
    QString error;
    if (!Bench::UseHome(size, &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    static bool written = false;
    if (!written && !(written = Bench::WriteSavedSessions(2000, &error))) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    const QTemporaryDir runtime;
    double residentMiB = 0;
    double addedMiB = 0;
    double processorMs = 0;
    for (auto _ : state) {
        if (!Bench::UseHome(size, &error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        environment.insert(u"QT_QUICK_BACKEND"_s, u"software"_s);
        environment.insert(u"QT_LOGGING_RULES"_s, u"qt.qpa.*=false"_s);
        environment.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(OXLET_FIRSTFRAME_PROGRAM), {u"--reports"_s});
        if (!program.waitForFinished(90000) || program.exitCode() != 0) {
            state.SkipWithError("oxlet-firstframe did not show the reports page");
            return;
        }
        const QList<QByteArray> lines = program.readAllStandardOutput().trimmed().split('\n');
        const QList<QByteArray> start = lines.value(0).split(' ');
        const QList<QByteArray> page = lines.value(1).split(' ');
        if (start.size() != 4 || page.size() != 5) {
            state.SkipWithError("oxlet-firstframe gave no figures");
            return;
        }
        state.SetIterationTime(static_cast<double>(page[1].toLongLong() - page[0].toLongLong()) /
                               1e9);
        processorMs += (page[2].toDouble() - start[1].toDouble()) / 1e6;
        residentMiB = page[4].toDouble() / 1024.0;
        addedMiB = (page[4].toDouble() - start[3].toDouble()) / 1024.0;
    }
    state.counters["reports_resident_MB"] = residentMiB;
    state.counters["reports_added_MB"] = addedMiB;
    state.counters["reports_cpu_ms"] = processorMs / static_cast<double>(state.iterations());
}

} // namespace

int main(int argc, char **argv)
{
    Bench::RegisterPerSize("FirstFrame", FirstFrame,
                           [](auto *b) { b->UseManualTime()->Iterations(5); });
    // The sessions, not the configuration, make the page's work: measured on the large one.
    benchmark::RegisterBenchmark(
        "ReportsPage/large",
        [](benchmark::State &state) { ReportsPage(state, Bench::LargeSize()); })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(5);
    return Bench::RunBenchmarks(argc, argv);
}
