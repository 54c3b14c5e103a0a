// Resident memory with a configuration loaded. Each size is measured in a fresh process (this
// program started again as a child), so that nothing an earlier benchmark allocated counts.
#include "BenchSupport.h"

#include "AuditObj.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>

using namespace Qt::StringLiterals;
using Bench::ConfigurationSize;

namespace {

const char *const ChildSwitch = "OXLET_BENCH_MEMORY_CHILD";

// In the child: the resident size before, the peak while loading, and the resident size with the
// configuration loaded into the audit object, in KiB on one line.
int measureInChild(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const qint64 before = Bench::ResidentKiB();
    if (!Bench::ResetPeakResident())
        return 2;
    TAuditObj audit;
    const qint64 loaded = Bench::ResidentKiB();
    const qint64 peak = Bench::PeakResidentKiB();
    std::printf("%lld %lld %lld %zu\n", static_cast<long long>(before),
                static_cast<long long>(peak), static_cast<long long>(loaded),
                audit.ObserverList().size());
    return 0;
}

void ResidentMemory(benchmark::State &state, const ConfigurationSize &size)
{
    QString error;
    if (!Bench::UseHome(size, &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    QList<QByteArray> fields;
    for (auto _ : state) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(ChildSwitch), u"1"_s);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {});
        if (!child.waitForFinished(120000) || child.exitCode() != 0) {
            state.SkipWithError("the measuring process failed");
            return;
        }
        fields = child.readAllStandardOutput().trimmed().split(' ');
    }
    if (fields.size() != 4) {
        state.SkipWithError("the measuring process gave no figures");
        return;
    }
    const double before = fields[0].toDouble() / 1024.0;
    const double peak = fields[1].toDouble() / 1024.0;
    const double loaded = fields[2].toDouble() / 1024.0;
    state.counters["process_before_MB"] = before;
    state.counters["peak_MB"] = peak;
    state.counters["loaded_MB"] = loaded;
    state.counters["configuration_peak_MB"] = peak - before;
    state.counters["configuration_held_MB"] = loaded - before;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(ChildSwitch))
        return measureInChild(argc, argv);
    Bench::RegisterPerSize("ResidentMemory", ResidentMemory, [](auto *b) { b->Iterations(1); });
    return Bench::RunBenchmarks(argc, argv);
}
