// The program: the main window and the event loop.
#include "UiSetup.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(OxletPlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    UiSetup::StartMainWindow(engine);
    return QGuiApplication::exec();
}
