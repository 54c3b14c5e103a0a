/*
 * Tracks the last kind of input across the whole application by filtering every event sent through
 * the application object; only presses change the mode, and keyboardChanged fires only on a real
 * change.
 */
#include "InputMode.h"

#include <QCoreApplication>
#include <QEvent>

TInputMode::TInputMode(QObject *parent) : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool TInputMode::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        setKeyboard(true);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        setKeyboard(false);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void TInputMode::setKeyboard(bool value)
{
    if (FKeyboard == value)
        return;
    FKeyboard = value;
    Q_EMIT keyboardChanged();
}
