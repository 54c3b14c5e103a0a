// Loads a QML view of the program offscreen, records every QML warning, finds objects by their
// objectName, and saves screenshots under the build folder.
#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>

#include <memory>

class ViewHarness
{
public:
    ViewHarness();
    ~ViewHarness();
    ViewHarness(const ViewHarness &) = delete;
    ViewHarness &operator=(const ViewHarness &) = delete;

    // Loads a view by its qrc URL; false when it could not be created.
    bool Load(const QString &url);
    // Takes a window that the program created on Engine() (a modal window it opens) as the one
    // to search, click and grab, and shows it at the size of Resize.
    bool Adopt(QQuickWindow *window, const QSize &size = QSize(1280, 800));
    // Resizes the window; true once it has drawn at the new size.
    bool Resize(const QSize &size);
    QQuickWindow *Window() const;
    QQmlApplicationEngine &Engine() { return *FEngine; }

    // The first object below the window (items, popups, drawers) with that objectName.
    QObject *Find(const QString &objectName) const;
    // True when the item is there and visible: pages and the drawers' contents are made only
    // when first shown, so one not shown yet may not exist.
    bool Shown(const QString &objectName) const;
    QQuickItem *Item(const QString &objectName) const;
    // Every item of the window, its popups and drawers included, shown or not.
    QList<QQuickItem *> Items() const;

    // Warnings emitted by QML since the harness was created.
    QStringList Warnings() const { return FWarnings; }

    // Saves the window as <build>/screenshots/<name>.png and returns the path.
    QString Screenshot(const QString &name) const;

    // Clicks an item in its centre, as a person would.
    bool Click(const QString &objectName);
    bool Click(QQuickItem *item);
    // Gives the item the focus and types the text into it, key by key.
    bool Type(const QString &objectName, const QString &text);
    // Selects everything in a text field and types over it.
    bool Replace(const QString &objectName, const QString &text);
    // Resizes the window and lets the layouts follow.
    void Resize(int width, int height);

    // The top-level window that shows that controller (an audit window the program opened).
    static QWindow *ControllerWindow(QObject *controller);
    // The first visible item below root that shows that text and can be clicked (a button of a
    // dialog's footer, say).
    static QQuickItem *ItemWithText(QQuickItem *root, const QString &text);
    // Wait until the popup or drawer of that objectName has finished opening, or is hidden.
    bool WaitOpened(const QString &objectName) const;
    bool WaitClosed(const QString &objectName) const;
    // Opens a drop-down, clicks one of its rows and waits until the list has closed.
    bool ChooseInComboBox(const QString &objectName, int row);

    // The contrast of two colours as WCAG 2 reckons it: (lighter + 0.05) / (darker + 0.05) of
    // their relative luminances, from 1 to 21.
    static double ContrastRatio(const QColor &a, const QColor &b);

private:
    std::unique_ptr<QQmlApplicationEngine> FEngine;
    QStringList FWarnings;
    QPointer<QQuickWindow> FAdopted;
};
