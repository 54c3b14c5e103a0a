/*
 * Drives QML views in tests. A harness owns a QQmlApplicationEngine and either loads a view or
 * adopts a window made elsewhere; it then finds items by object name, clicks them, types into
 * them, waits for popups, resizes and grabs screenshots. While a harness lives, a process-wide
 * message handler copies QML warnings into its list, next to the engine's own warnings, and the
 * destructor restores the earlier handler. Window() prefers an adopted window over the engine's
 * first root object, so every lookup and input event follows whichever one is set.
 */
#include "ViewHarness.h"

#include "UiSetup.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <algorithm>
#include <cmath>

Q_IMPORT_QML_PLUGIN(OxletPlugin)

using namespace Qt::StringLiterals;

namespace {
// These hold the current harness's warning list and the handler it replaced. They are
// process-wide, so they serve the most recently constructed harness.
QStringList *activeWarnings = nullptr;
QtMessageHandler previousHandler = nullptr;

// A message counts as QML output when its category starts with "qml" or its text names a qrc:/
// file. Only warnings and worse are recorded, and every message is still passed on to the previous
// handler.
void recordWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const bool fromQml =
        QByteArrayView(context.category ? context.category : "").startsWith("qml") ||
        message.contains(u"qrc:/"_s);
    if (activeWarnings && type >= QtWarningMsg && fromQml)
        activeWarnings->append(message);
    if (previousHandler)
        previousHandler(type, context, message);
}

// Types text into the window's focused item, character by character.
void typeText(QWindow *window, const QString &text)
{
    for (const QChar c : text) {
        // Letters are sent as the Qt::Key equal to their uppercase code, with the character itself
        // as text. For example, 'a' becomes Qt::Key_A with text "a", and a character at 0x80 or
        // above becomes Qt::Key_unknown.
        const char16_t upper = c.toUpper().unicode();
        const auto key = upper < 0x80 ? static_cast<Qt::Key>(upper) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, window, key, QString(c), Qt::NoModifier);
    }
}

// A depth-first search by object name: visual children are searched first, then any QObject
// children that were not already reached as visual children.
QObject *findIn(QObject *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    auto *item = qobject_cast<QQuickItem *>(root);
    if (item) {
        for (QQuickItem *child : item->childItems())
            if (QObject *found = findIn(child, name))
                return found;
    }
    // An item's visual children are mostly its QObject children too: each is searched once, or
    // the search doubles with every level of the tree.
    for (QObject *child : root->children()) {
        auto *childItem = qobject_cast<QQuickItem *>(child);
        if (item && childItem && childItem->parentItem() == item)
            continue;
        if (QObject *found = findIn(child, name))
            return found;
    }
    return nullptr;
}
} // namespace

ViewHarness::ViewHarness()
{
    // The style can be chosen only before the first engine of the process loads the controls.
    static const bool styled = [] {
        UiSetup::ConfigureStyle();
        return true;
    }();
    Q_UNUSED(styled);
    FEngine = std::make_unique<QQmlApplicationEngine>();
    UiSetup::ConfigureEngine(*FEngine);
    activeWarnings = &FWarnings;
    previousHandler = qInstallMessageHandler(recordWarnings);
    QObject::connect(FEngine.get(), &QQmlEngine::warnings, FEngine.get(),
                     [this](const QList<QQmlError> &errors) {
                         for (const QQmlError &error : errors)
                             FWarnings.append(error.toString());
                     });
}

ViewHarness::~ViewHarness()
{
    // The engine is destroyed before the old handler is restored, so warnings raised during
    // teardown are still recorded.
    FEngine.reset();
    qInstallMessageHandler(previousHandler);
    activeWarnings = nullptr;
}

bool ViewHarness::Load(const QString &url)
{
    FEngine->load(QUrl(url));
    if (FEngine->rootObjects().isEmpty())
        return false;
    if (QQuickWindow *window = Window()) {
        // The offscreen screen has no real size to maximise into: use the tablet's landscape size.
        window->showNormal();
        window->resize(1280, 800);
        if (!QTest::qWaitForWindowExposed(window))
            return false;
        // Let the layouts follow the new size before anything is measured or grabbed.
        QTest::qWait(50);
        return true;
    }
    return false;
}

bool ViewHarness::Adopt(QQuickWindow *window, const QSize &size)
{
    // FAdopted is set even to null, which returns Window() to the engine's root window.
    FAdopted = window;
    if (!window)
        return false;
    window->showNormal();
    // Key presses go to the active window's focused item.
    window->requestActivate();
    return QTest::qWaitForWindowExposed(window) && QTest::qWaitForWindowActive(window) &&
           Resize(size);
}

bool ViewHarness::Resize(const QSize &size)
{
    QQuickWindow *window = Window();
    if (!window)
        return false;
    // Waits until two frames have been swapped. After the first frame another update is requested,
    // so a second frame follows. The wait returns false if qWaitFor's timeout passes first.
    window->resize(size);
    // Two frames at the new size: the layouts have followed it.
    QSignalSpy frames(window, &QQuickWindow::frameSwapped);
    window->update();
    return QTest::qWaitFor([&frames, window] {
        if (frames.size() == 1)
            window->update();
        return frames.size() >= 2;
    });
}

QQuickWindow *ViewHarness::Window() const
{
    if (FAdopted)
        return FAdopted;
    const auto roots = FEngine->rootObjects();
    // A first root that is not a QQuickWindow gives null, as does a load with no roots.
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
}

QObject *ViewHarness::Find(const QString &objectName) const
{
    QQuickWindow *window = Window();
    if (!window)
        return nullptr;
    if (window->objectName() == objectName)
        return window;
    if (QObject *found = findIn(window->contentItem(), objectName))
        return found;
    // Popups and drawers are children of the window object, not of its items.
    for (QObject *child : window->children())
        if (QObject *found = findIn(child, objectName))
            return found;
    return nullptr;
}

QQuickItem *ViewHarness::Item(const QString &objectName) const
{
    return qobject_cast<QQuickItem *>(Find(objectName));
}

QList<QQuickItem *> ViewHarness::Items() const
{
    QList<QQuickItem *> items;
    QQuickWindow *window = Window();
    if (!window)
        return items;
    // An iterative walk with an explicit stack. The contains check keeps an item from being listed
    // twice when a popup's root is also reachable from the content item.
    QList<QQuickItem *> roots{window->contentItem()};
    // A popup's items hang below its own item, which the overlay holds only while it is open.
    for (QObject *child : window->findChildren<QObject *>())
        if (child->inherits("QQuickPopup"))
            if (auto *item = child->property("contentItem").value<QQuickItem *>())
                roots.append(item->parentItem() ? item->parentItem() : item);
    while (!roots.isEmpty()) {
        QQuickItem *item = roots.takeLast();
        if (items.contains(item))
            continue;
        items.append(item);
        roots.append(item->childItems());
    }
    return items;
}

QString ViewHarness::Screenshot(const QString &name) const
{
    // The path is returned even when there is no window, in which case no file is written.
    QDir().mkpath(QStringLiteral(OXLET_SCREENSHOT_DIR));
    const QString path = QStringLiteral(OXLET_SCREENSHOT_DIR) + u'/' + name + u".png"_s;
    if (QQuickWindow *window = Window())
        window->grabWindow().save(path);
    return path;
}

bool ViewHarness::Click(const QString &objectName)
{
    return Click(Item(objectName));
}

bool ViewHarness::Type(const QString &objectName, const QString &text)
{
    QQuickItem *item = Item(objectName);
    if (!item || !item->isVisible() || !item->isEnabled())
        return false;
    item->forceActiveFocus();
    typeText(Window(), text);
    return item->hasActiveFocus();
}

bool ViewHarness::Replace(const QString &objectName, const QString &text)
{
    QQuickItem *item = Item(objectName);
    if (!item || !item->isVisible() || !item->isEnabled())
        return false;
    item->forceActiveFocus();
    // selectAll followed by Delete clears the field, so the typed text replaces the old value
    // instead of being added to it.
    QMetaObject::invokeMethod(item, "selectAll");
    QTest::keyClick(Window(), Qt::Key_Delete);
    typeText(Window(), text);
    return item->hasActiveFocus();
}

void ViewHarness::Resize(int width, int height)
{
    if (QQuickWindow *window = Window()) {
        window->resize(width, height);
        // Unlike the QSize overload, this one waits a fixed 50 ms rather than for frames.
        QTest::qWait(50);
    }
}

bool ViewHarness::Click(QQuickItem *item)
{
    // An item just shown (a toolbar after the sign-in) is placed by its layout at the next polish.
    if (item && item->window())
        QQuickTest::qWaitForPolish(item->window());
    if (!item || !item->isVisible() || !item->isEnabled())
        return false;
    // The item's centre is mapped to scene coordinates, which are the window coordinates the mouse
    // click is sent at.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    return true;
}

// Returns the first top-level window whose "controller" property holds this object, or null when
// there is none.
QWindow *ViewHarness::ControllerWindow(QObject *controller)
{
    for (QWindow *window : QGuiApplication::topLevelWindows())
        if (window->property("controller").value<QObject *>() == controller)
            return window;
    return nullptr;
}

// Returns the first visible item, in depth-first order, whose text matches and that has a
// clicked() signal. The children of a hidden item are still searched.
QQuickItem *ViewHarness::ItemWithText(QQuickItem *root, const QString &text)
{
    if (!root)
        return nullptr;
    if (root->isVisible() && root->property("text").toString() == text &&
        root->metaObject()->indexOfSignal("clicked()") >= 0)
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = ItemWithText(child, text))
            return found;
    return nullptr;
}

bool ViewHarness::WaitOpened(const QString &objectName) const
{
    QObject *popup = Find(objectName);
    if (!popup || !QTest::qWaitFor([popup] { return popup->property("opened").toBool(); }))
        return false;
    // A popup that opens without a transition lays out its lists with the next frame.
    QQuickWindow *window = Window();
    QSignalSpy frames(window, &QQuickWindow::frameSwapped);
    window->update();
    return QTest::qWaitFor([&frames] { return !frames.isEmpty(); });
}

bool ViewHarness::WaitClosed(const QString &objectName) const
{
    QObject *popup = Find(objectName);
    return popup && QTest::qWaitFor([popup] { return !popup->property("visible").toBool(); });
}

// Opens the combo box by clicking it, waits for its popup to open, and asks the list for the
// delegate at row through itemAtIndex. It clicks that delegate, then waits for the popup to close.
// A row with no delegate gives a null item, so the click fails and the method returns false.
bool ViewHarness::ChooseInComboBox(const QString &objectName, int row)
{
    if (!Click(objectName))
        return false;
    // Find cannot return null here, because Click has just found and clicked an item of the same
    // name.
    auto *popup = Find(objectName)->property("popup").value<QObject *>();
    if (!popup || !QTest::qWaitFor([popup] { return popup->property("opened").toBool(); }))
        return false;
    auto *list = popup->property("contentItem").value<QQuickItem *>();
    QQuickItem *item = nullptr;
    if (!list ||
        !QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item),
                                   Q_ARG(int, row)) ||
        !Click(item))
        return false;
    return QTest::qWaitFor([popup] { return !popup->property("visible").toBool(); });
}

// The WCAG contrast ratio. Each channel is linearised from sRGB, the channels are weighted into a
// relative luminance, and the ratio is (lighter + 0.05) / (darker + 0.05), from 1 to 21. For
// example, black and white have luminances 0 and 1, giving 1.05 / 0.05 = 21.
double ViewHarness::ContrastRatio(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &colour) {
        const auto channel = [](double value) {
            return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
               0.0722 * channel(colour.blueF());
    };
    const auto [darker, lighter] = std::minmax(luminance(a), luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}
