#include "UiSetup.h"

#include "PrimaryScreen.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QUrl>

using namespace Qt::StringLiterals;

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
    engine.load(QUrl(QString::fromLatin1(MainViewUrl)));
}
} // namespace UiSetup
