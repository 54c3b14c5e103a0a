// Settings every QML engine of the program needs, shared by the program and the view tests.
#pragma once

class QQmlEngine;

namespace UiSetup {
// Selects the Material style; call before the first QML engine is created.
void ConfigureStyle();
// The URL of the main window's view inside the program's resources.
inline constexpr char MainViewUrl[] = "qrc:/Oxlet/Main.qml";
} // namespace UiSetup
