#include "UiSetup.h"

#include "InstanceLock.h"
#include "PrimaryScreen.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {
// The data folder's lock for as long as the engine, and with it the program, lives.
class InstanceLockHolder : public QObject
{
public:
    explicit InstanceLockHolder(QObject *parent) : QObject(parent) {}
    TInstanceLock Lock;
};
} // namespace

namespace UiSetup {
void ConfigureStyle()
{
    QQuickStyle::setStyle(u"Material"_s);
}

void StartMainWindow(QQmlApplicationEngine &engine)
{
    QGuiApplication::setApplicationName(u"oxlet"_s);
    QGuiApplication::setOrganizationName(u"Astrelle"_s);
    ConfigureStyle();
    // The device type (which audit window opens) follows the screen the program starts on.
    RegisterPrimaryScreen(DescribePrimaryScreen());
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &engine,
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    auto *holder = new InstanceLockHolder(&engine);
    if (!holder->Lock.TryLock()) {
        const QString message = QString::fromUtf16(AlreadyRunningText);
        qCritical("%s", qUtf8Printable(message));
        // Only the window's answer ends this start, with its own exit code.
        QGuiApplication::setQuitOnLastWindowClosed(false);
        engine.setInitialProperties({{u"message"_s, message}});
        engine.load(QUrl(QString::fromLatin1(AlreadyRunningViewUrl)));
        return;
    }
    engine.load(QUrl(QString::fromLatin1(MainViewUrl)));
}
} // namespace UiSetup
