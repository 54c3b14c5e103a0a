// Opens the hand-hygiene audit window: its controller over the program's audit object and the
// QML window that shows it, modal over the main window.
#pragma once

#include "Tnuboauditscreen.h"

class QQmlEngine;
class QWindow;

namespace HandHygieneWindow {

inline constexpr char Url[] = "qrc:/Oxlet/HandHygieneAuditWindow.qml";

// Creates the controller (Init with the audit object, which it holds without owning) and its
// window, runs FormShow and shows the window modally over transientParent (may be null).
// The controller's Completed signal reports mrOk or mrCancel; the window then closes and frees
// itself with the controller. Null and *error when the view could not be created.
Tnuboauditscreen *Open(QQmlEngine &engine, TAuditObj &auditObj, int LastVisiblePage,
                       QWindow *transientParent, QString *error = nullptr);

} // namespace HandHygieneWindow
