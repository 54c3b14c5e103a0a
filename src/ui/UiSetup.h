// Settings every QML engine of the program needs, shared by the program and the view tests.
#pragma once

class QQmlApplicationEngine;
class QQmlEngine;

namespace UiSetup {
// Selects the Material style; call before the first QML engine is created.
void ConfigureStyle();
// The views load nothing from the network: every request of the engine for anything but the
// program's own resources and local files fails (a remote image named in a text, say). Call
// before the engine loads a view.
void ConfigureEngine(QQmlEngine &engine);
// The URL of the main window's view inside the program's resources.
inline constexpr char MainViewUrl[] = "qrc:/Oxlet/Main.qml";
// Shown instead of the main window when another program holds the data folder.
inline constexpr char AlreadyRunningViewUrl[] = "qrc:/Oxlet/AlreadyRunning.qml";
// The program's start once its application object exists: its names, the style, the engine's
// settings, the primary screen for the device type, the data folder locked for this program, and
// the main window loaded into the engine. A window that cannot be created ends the event loop with
// code 1. While another program holds the data folder, a line on standard error and a window say
// that oxlet is already running; closing it ends the event loop with code 1. The lock is the
// engine's: it is released when the engine goes.
void StartMainWindow(QQmlApplicationEngine &engine);
} // namespace UiSetup
