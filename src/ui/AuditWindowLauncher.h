// Opens an audit window's view for a controller that the caller has initialised: the main window
// creates the controller, calls its Init, connects its signals and then opens the view with this.
#pragma once

#include <QString>

class QObject;
class QQmlEngine;
class QQuickWindow;
class QWindow;

// Creates the view at url (a window with a "controller" property that shows itself modally) over
// transientParent. The window closes itself when the controller reports its result and is
// released once closed; the controller must outlive that (release it with deleteLater from the
// handler of its result). nullptr and *error when the view cannot be created.
QQuickWindow *OpenAuditWindow(QQmlEngine &engine, const QString &url, QObject *controller,
                              QWindow *transientParent = nullptr, QString *error = nullptr);
