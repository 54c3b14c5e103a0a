// Whether the person works the windows from the keyboard just now: true after a key press, false
// after a press of the mouse, a finger or a pen. The focus ring shows on the focused control
// while it is true, also where the focus came back from a closed popup rather than by Tab.
#pragma once

#include <QObject>
#include <QQmlEngine>

class TInputMode : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(InputMode)
    QML_SINGLETON
    Q_PROPERTY(bool keyboard READ keyboard NOTIFY keyboardChanged)

public:
    explicit TInputMode(QObject *parent = nullptr);

    bool keyboard() const { return FKeyboard; }

Q_SIGNALS:
    void keyboardChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setKeyboard(bool value);

    bool FKeyboard = false;
};
