#include "AuditWindowLauncher.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

using namespace Qt::StringLiterals;

QQuickWindow *OpenAuditWindow(QQmlEngine &engine, const QString &url, QObject *controller,
                              QWindow *transientParent, QString *error)
{
    QQmlComponent component(&engine, QUrl(url));
    QVariantMap properties{{u"controller"_s, QVariant::fromValue(controller)}};
    // Set before the view shows itself, so that it opens over the main window.
    if (transientParent)
        properties.insert(u"transientParent"_s, QVariant::fromValue(transientParent));
    QObject *created =
        component.isReady() ? component.createWithInitialProperties(properties) : nullptr;
    auto *window = qobject_cast<QQuickWindow *>(created);
    if (!window) {
        delete created;
        if (error)
            *error = component.isError() ? component.errorString()
                                         : u"The view "_s + url + u" is not a window."_s;
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(window, QQmlEngine::CppOwnership);
    // QWindow::setParent names a parent window; the owner is set through QObject.
    static_cast<QObject *>(window)->setParent(controller);
    // A closed window is released at once, before the caller releases the controller it shows.
    QObject::connect(window, &QWindow::visibleChanged, window, [window](bool visible) {
        if (!visible)
            window->deleteLater();
    });
    return window;
}
