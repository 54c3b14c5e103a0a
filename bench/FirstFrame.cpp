// oxlet-firstframe: starts exactly as the program does (UiSetup::StartMainWindow) and quits once
// the main window has shown its first frame. It prints the CLOCK_MONOTONIC time of that frame in
// nanoseconds, so that a parent that noted the clock before starting it knows how long the start
// took, then the processor time the process used until then (all threads, in nanoseconds), its
// peak resident memory and its resident memory at that frame, in KiB. Exit code 2: no frame
// within 60 s.
//
// With --reports it then goes on as a signed-in auditor pressing Reports would: it shows the
// status page, presses Reports, waits until the page has read the data folder and prints, at the
// page's next frame, a second line: the clock when Reports was pressed and at that frame, the
// processor time, the peak and the resident memory.
#include "BenchSupport.h"
#include "UiSetup.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <ctime>

using namespace Qt::StringLiterals;

Q_IMPORT_QML_PLUGIN(OxletPlugin)

namespace {

long long clockNanoseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void printFigures(long long since)
{
    if (since >= 0)
        std::printf("%lld ", since);
    std::printf("%lld %lld %lld %lld\n", clockNanoseconds(CLOCK_MONOTONIC),
                clockNanoseconds(CLOCK_PROCESS_CPUTIME_ID),
                static_cast<long long>(Bench::PeakResidentKiB()),
                static_cast<long long>(Bench::ResidentKiB()));
    std::fflush(stdout);
}

// The first object below root, through items and plain children, with that objectName.
QObject *findObject(QObject *root, const QString &name)
{
    if (root->objectName() == name)
        return root;
    QObjectList children = root->children();
    if (auto *item = qobject_cast<QQuickItem *>(root))
        for (QQuickItem *child : item->childItems())
            children.append(child);
    for (QObject *child : std::as_const(children))
        if (QObject *found = findObject(child, name))
            return found;
    return nullptr;
}

// Presses Reports as a signed-in auditor would and prints the figures once the page has read
// the sessions and shown them.
void openReports(QQuickWindow *window)
{
    QObject *controller = findObject(window, u"controller"_s);
    if (!controller) {
        QCoreApplication::exit(3);
        return;
    }
    const long long pressed = clockNanoseconds(CLOCK_MONOTONIC);
    QMetaObject::invokeMethod(controller, "ShowStatusPage");
    QMetaObject::invokeMethod(controller, "reportsButtonClick");
    auto *poll = new QTimer(window);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, window, [window, poll, pressed] {
        QObject *reports = findObject(window->contentItem(), u"reportsController"_s);
        if (!reports || reports->property("reading").toBool())
            return;
        poll->stop();
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [pressed] {
                printFigures(pressed);
                QCoreApplication::exit(0);
            },
            Qt::DirectConnection);
        window->update();
    });
    poll->start();
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const bool reports = QCoreApplication::arguments().contains(u"--reports"_s);
    QQmlApplicationEngine engine;
    UiSetup::StartMainWindow(engine);

    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    auto *first = new QMetaObject::Connection;
    *first = QObject::connect(
        window, &QQuickWindow::frameSwapped, &app,
        [window, reports, first] {
            QObject::disconnect(*first);
            delete first;
            printFigures(-1);
            if (reports)
                QMetaObject::invokeMethod(
                    window, [window] { openReports(window); }, Qt::QueuedConnection);
            else
                QCoreApplication::exit(0);
        },
        Qt::DirectConnection);
    QTimer::singleShot(60000, &app, [] { QCoreApplication::exit(2); });
    return QGuiApplication::exec();
}
