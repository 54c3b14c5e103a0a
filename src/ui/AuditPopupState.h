// The state of one of the hand-hygiene window's popups: shown or hidden, the item it was opened
// for (its tag) and the control it is anchored to. The view shows the popup while `visible` is
// true and reports a dismissal (a press outside, Escape) by writing false.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

class TAuditPopupState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The hand-hygiene window's controller owns its popups.")
    Q_PROPERTY(bool visible READ visible WRITE setVisible NOTIFY visibleChanged)
    Q_PROPERTY(int tag READ tag NOTIFY tagChanged)
    Q_PROPERTY(QString anchor READ anchor NOTIFY anchorChanged)
    Q_PROPERTY(int height READ height NOTIFY heightChanged)

public:
    using QObject::QObject;

    bool visible() const { return FVisible; }
    void setVisible(bool value)
    {
        if (FVisible == value)
            return;
        FVisible = value;
        Q_EMIT visibleChanged();
    }
    int tag() const { return FTag; }
    void setTag(int value)
    {
        if (FTag == value)
            return;
        FTag = value;
        Q_EMIT tagChanged();
    }
    // objectName of the control the popup is placed beside.
    QString anchor() const { return FAnchor; }
    void setAnchor(const QString &value)
    {
        if (FAnchor == value)
            return;
        FAnchor = value;
        Q_EMIT anchorChanged();
    }
    // Requested height; 0 lets the view size the popup to its content.
    int height() const { return FHeight; }
    void setHeight(int value)
    {
        if (FHeight == value)
            return;
        FHeight = value;
        Q_EMIT heightChanged();
    }

    // Opens the popup for an item beside a control.
    void Show(int tag, const QString &anchor)
    {
        setTag(tag);
        setAnchor(anchor);
        setVisible(true);
    }
    void Hide() { setVisible(false); }

Q_SIGNALS:
    void visibleChanged();
    void tagChanged();
    void anchorChanged();
    void heightChanged();

private:
    bool FVisible = false;
    int FTag = 0;
    QString FAnchor;
    int FHeight = 0;
};
