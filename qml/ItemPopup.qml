import QtQuick
import QtQuick.Controls
import Oxlet

// A popup of the hand-hygiene grid that belongs to one row: it opens below the row, or above it or
// beside it when there is no room, and never covers the row's buttons. Placed on the window's
// overlay, in window coordinates.
Popup {
    id: popup

    // The control that opened it, and the band of it that must stay uncovered (its row).
    property Item anchorItem
    property Item rowItem
    // The size it asks for; it gets less height only where the window has no room.
    property size wantedSize
    property bool alignRight: false
    property rect placed

    function place() {
        if (!anchorItem)
            return;
        const anchor = anchorItem.mapToItem(null, 0, 0, anchorItem.width, anchorItem.height);
        const row = (rowItem ?? anchorItem).mapToItem(null, 0, 0, (rowItem ?? anchorItem).width, (rowItem ?? anchorItem).height);
        const bounds = Qt.rect(margins, margins, Overlay.overlay.width - 2 * margins, Overlay.overlay.height - 2 * margins);
        placed = ViewGeometry.placePopup(anchor, row, wantedSize, bounds, alignRight);
    }

    parent: Overlay.overlay
    margins: 4
    x: placed.x
    y: placed.y
    width: placed.width
    height: placed.height
    focus: true
    // A tap answers at once: no fading in or out.
    enter: Transition {}
    exit: Transition {}
    background: PopupFrame {}
    onAboutToShow: place()
    onWantedSizeChanged: if (visible)
        place()
}
