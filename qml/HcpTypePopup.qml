import QtQuick
import QtQuick.Controls
import Oxlet

// The provider type chooser, directly below the type button of a group and as wide as it.
Popup {
    id: popup

    property Tnuboauditscreen screen
    // The type button it belongs to.
    property Item anchorItem

    objectName: "hcptypepopup"
    // Where the anchor lies in the popup's parent (the window's content), taken at each opening.
    property point anchorPos

    visible: screen.hcptypepopup.visible
    x: anchorPos.x
    y: anchorPos.y + (anchorItem ? anchorItem.height : 0)
    margins: 4
    width: anchorItem ? Math.max(anchorItem.width, 280) : 280
    height: Math.min(list.contentHeight + topPadding + bottomPadding, 9 * 44 + 8)
    padding: 4
    focus: true
    background: PopupFrame {}
    onAboutToShow: anchorPos = anchorItem ? anchorItem.mapToItem(parent, 0, 0) : Qt.point(0, 0)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: popup.screen.hcptypepopup.visible = false

    ListView {
        id: list
        objectName: "hcplist"
        anchors.fill: parent
        clip: true
        model: popup.screen.hcplist
        currentIndex: popup.screen.hcplistIndex
        ScrollIndicator.vertical: ScrollIndicator {}

        delegate: PlainItemDelegate {
            required property int index
            required property string modelData
            objectName: "hcplist" + index
            width: ListView.view.width
            height: 44
            text: modelData
            highlighted: ListView.isCurrentItem
            font.pixelSize: 16
            onClicked: popup.screen.hcplistClick(index)
        }
    }
}
