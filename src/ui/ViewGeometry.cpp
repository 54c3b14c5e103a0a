/*
 * Computes where a popup opens beside its row and how far a scrolled view moves to show an item,
 * as plain functions on rectangles. It also applies the scroll rule to live QML Flickables.
 * PlacePopup and ScrollToShow are built from two one-axis helpers: keepInside fits a span between
 * limits, and showSpan moves a viewport as little as needed. TViewGeometry::keepInView walks up
 * from an item. For each Flickable whose content holds the item, it maps the item's rectangle,
 * grown by a focus-ring margin, into content coordinates and writes back the position ScrollToShow
 * returns.
 */
#include "ViewGeometry.h"

#include <algorithm>

namespace ViewGeometry {

namespace {
// The start of a span of that length, as near as it can be to `wanted` within [low, high].
qreal keepInside(qreal wanted, qreal length, qreal low, qreal high)
{
    // A span longer than [low, high] makes high - length fall below low, so max picks low and the
    // span runs past high. Example: wanted 90, length 30, low 0, high 100 gives min(90, 70) = 70.
    return std::max(low, std::min(wanted, high - length));
}

// Moves a viewport of that length along the content so that [start, start + length) shows.
qreal showSpan(qreal start, qreal length, qreal viewport, qreal position, qreal content)
{
    // The end is fitted before the start, so an item taller than the viewport ends up with its
    // start in view. Example: start 50, length 200, viewport 100, position 0: this sets 150, then
    // the next test sets 50.
    if (start + length > position + viewport)
        position = start + length - viewport;
    if (start < position)
        position = start;
    // When the content is shorter than the viewport, the upper limit becomes 0, so the position
    // can only be 0.
    return std::clamp(position, qreal(0), std::max(qreal(0), content - viewport));
}
} // namespace

QRectF PlacePopup(const QRectF &anchor, const QRectF &row, const QSizeF &size, const QRectF &bounds,
                  bool alignRight)
{
    // The size is cut to the bounds first, so the room tests below compare against a size that can
    // fit.
    const qreal width = std::min(size.width(), bounds.width());
    const qreal height = std::min(size.height(), bounds.height());
    const qreal x = keepInside(alignRight ? anchor.right() - width : anchor.left(), width,
                               bounds.left(), bounds.right());
    // The free room under and over the row is clamped at zero when the row reaches past the
    // bounds.
    const qreal below = std::max(qreal(0), bounds.bottom() - row.bottom());
    const qreal above = std::max(qreal(0), row.top() - bounds.top());
    // Example: bounds from 0 to 600, row from 460 to 500, height 200. Below is 100, which is too
    // small; above is 460, so the popup's top is 260.
    if (height <= below)
        return {x, row.bottom(), width, height};
    if (height <= above)
        return {x, row.top() - height, width, height};

    // Beside the row, the popup is centred on the anchor vertically and then kept inside the
    // bounds.
    const qreal y =
        keepInside(anchor.center().y() - height / 2, height, bounds.top(), bounds.bottom());
    if (width <= bounds.right() - row.right())
        return {row.right(), y, width, height};
    if (width <= row.left() - bounds.left())
        return {row.left() - width, y, width, height};

    // As a last resort the popup fills the larger of the two spaces, with its height cut to that
    // space; a tie goes below.
    if (below >= above)
        return {x, row.bottom(), width, below};
    return {x, bounds.top(), width, above};
}

QPointF ScrollToShow(const QRectF &item, const QSizeF &viewport, const QPointF &position,
                     const QSizeF &content)
{
    return {showSpan(item.x(), item.width(), viewport.width(), position.x(), content.width()),
            showSpan(item.y(), item.height(), viewport.height(), position.y(), content.height())};
}

} // namespace ViewGeometry

void TViewGeometry::keepInView(QQuickItem *item)
{
    constexpr qreal ring = 4;
    // The walk starts at the parent, so the item itself is never scrolled. It goes on after a
    // match, so every enclosing Flickable is scrolled in turn.
    for (QQuickItem *flickable = item ? item->parentItem() : nullptr; flickable;
         flickable = flickable->parentItem()) {
        if (!flickable->inherits("QQuickFlickable"))
            continue;
        auto *content = flickable->property("contentItem").value<QQuickItem *>();
        // Only a Flickable whose content item is an ancestor of the item is moved.
        if (!content || !content->isAncestorOf(item))
            continue;
        // With a ring of 4, a 20 by 10 item maps the rectangle (-4, -4, 28, 18) into content
        // coordinates.
        const QRectF shown = item->mapRectToItem(
            content, QRectF(-ring, -ring, item->width() + 2 * ring, item->height() + 2 * ring));
        const QPointF position = ViewGeometry::ScrollToShow(
            shown, flickable->size(),
            {flickable->property("contentX").toReal(), flickable->property("contentY").toReal()},
            {flickable->property("contentWidth").toReal(),
             flickable->property("contentHeight").toReal()});
        flickable->setProperty("contentX", position.x());
        flickable->setProperty("contentY", position.y());
    }
}
