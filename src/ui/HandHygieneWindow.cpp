#include "HandHygieneWindow.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

using namespace Qt::StringLiterals;

namespace HandHygieneWindow {

Tnuboauditscreen *Open(QQmlEngine &engine, TAuditObj &auditObj, int LastVisiblePage,
                       QWindow *transientParent, QString *error)
{
    auto *screen = new Tnuboauditscreen;
    screen->Init(&auditObj, LastVisiblePage);
    QQmlComponent component(&engine, QUrl(QString::fromLatin1(Url)));
    // A component with errors must not be instantiated (Qt 6.4 crashes on it).
    QObject *object =
        component.isReady()
            ? component.createWithInitialProperties({{u"screen"_s, QVariant::fromValue(screen)}})
            : nullptr;
    auto *window = qobject_cast<QQuickWindow *>(object);
    if (!window) {
        if (error)
            *error = component.errorString();
        delete object;
        delete screen;
        return nullptr;
    }
    screen->setParent(window);
    if (transientParent)
        window->setTransientParent(transientParent);
    window->setModality(Qt::ApplicationModal);
    // The result reaches the caller first; the window goes once the event loop is back.
    QObject::connect(screen, &Tnuboauditscreen::Completed, window, [window] {
        window->close();
        window->deleteLater();
    });
    screen->FormResize(window->width(), window->height());
    screen->FormShow();
    window->show();
    return screen;
}

} // namespace HandHygieneWindow
