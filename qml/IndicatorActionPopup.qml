import QtQuick
import QtQuick.Controls
import Oxlet

// The indicator actions that apply to a moment just switched on, below its button.
Popup {
    id: popup

    property Tnuboauditscreen screen
    property Item anchorItem

    objectName: "IndicatorActionPopUp"
    // Where the anchor lies in the popup's parent (the window's content), taken at each opening.
    property point anchorPos

    visible: screen.indicatorActionPopUp.visible
    x: anchorPos.x
    y: anchorPos.y + (anchorItem ? anchorItem.height : 0)
    margins: 4
    width: 300
    height: screen.indicatorActionPopUp.height + topPadding + bottomPadding
    padding: 0
    focus: true
    background: PopupFrame {}
    onAboutToShow: anchorPos = anchorItem ? anchorItem.mapToItem(parent, 0, 0) : Qt.point(0, 0)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: popup.screen.indicatorActionPopUp.visible = false

    ListView {
        objectName: "IndicatorActionsListBox"
        anchors.fill: parent
        clip: true
        model: popup.screen.indicatorActions
        delegate: PlainItemDelegate {
            required property int index
            required property var modelData
            objectName: "IndicatorActionsListBox" + index
            width: ListView.view.width
            height: 44
            text: modelData.text
            font.pixelSize: 16
            onClicked: popup.screen.IndicatorActionsListBoxClick(index)
        }
    }
}
