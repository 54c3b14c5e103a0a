// Start of the program to its first shown frame, offscreen: oxlet-firstframe (the program's own
// start-up, quitting at the main window's first frame) is started with the generated
// configuration, and the time runs from just before the process is created to that frame.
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

} // namespace

int main(int argc, char **argv)
{
    Bench::RegisterPerSize("FirstFrame", FirstFrame,
                           [](auto *b) { b->UseManualTime()->Iterations(5); });
    return Bench::RunBenchmarks(argc, argv);
}
