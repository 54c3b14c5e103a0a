// oxlet-firstframe: starts exactly as the program does (UiSetup::StartMainWindow) and quits once
// the main window has shown its first frame. It prints the CLOCK_MONOTONIC time of that frame in
// nanoseconds, so that a parent that noted the clock before starting it knows how long the start
// took, then the processor time the process used until then (all threads, in nanoseconds), its
// peak resident memory and its resident memory at that frame, in KiB. Exit code 2: no frame
// within 60 s.
#include "BenchSupport.h"
#include "UiSetup.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <ctime>

Q_IMPORT_QML_PLUGIN(OxletPlugin)

namespace {

long long clockNanoseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    UiSetup::StartMainWindow(engine);

    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    QObject::connect(
        window, &QQuickWindow::frameSwapped, &app,
        [] {
            std::printf("%lld %lld %lld %lld\n", clockNanoseconds(CLOCK_MONOTONIC),
                        clockNanoseconds(CLOCK_PROCESS_CPUTIME_ID),
                        static_cast<long long>(Bench::PeakResidentKiB()),
                        static_cast<long long>(Bench::ResidentKiB()));
            std::fflush(stdout);
            QCoreApplication::exit(0);
        },
        Qt::DirectConnection);
    QTimer::singleShot(60000, &app, [] { QCoreApplication::exit(2); });
    return QGuiApplication::exec();
}
