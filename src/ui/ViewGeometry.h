// Placement rules of the views that a test can check without rendering: where a popup opens
// beside the row it belongs to, and how far a scrolled view moves to show the focused control.
#pragma once

#include <QObject>
#include <QPointF>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRectF>
#include <QSizeF>

namespace ViewGeometry {
// The rectangle of a popup of that size for a control (anchor) of a row, inside bounds (all in
// one coordinate system). It never covers the row: below it when there is room, else above it,
// else beside it; else in the larger space above or below, cut to that height (its list
// scrolls). Below or above, its left edge is at the anchor's left edge, or with alignRight its
// right edge at the anchor's right edge, moved as little as needed to stay in bounds.
QRectF PlacePopup(const QRectF &anchor, const QRectF &row, const QSizeF &size, const QRectF &bounds,
                  bool alignRight = false);
// The content position of a scrolled view that shows the item (in content coordinates), moving
// as little as possible from the current position and never past the content's ends.
QPointF ScrollToShow(const QRectF &item, const QSizeF &viewport, const QPointF &position,
                     const QSizeF &content);
} // namespace ViewGeometry

// The same for the views.
class TViewGeometry : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ViewGeometry)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QRectF placePopup(const QRectF &anchor, const QRectF &row,
                                         const QSizeF &size, const QRectF &bounds, bool alignRight)
    {
        return ViewGeometry::PlacePopup(anchor, row, size, bounds, alignRight);
    }
    // Scrolls every Flickable the item lies in (the grid, a list, a page) so that it shows with a
    // margin for its focus ring. The views call it for the control that gets the keyboard focus.
    Q_INVOKABLE static void keepInView(QQuickItem *item);
};
