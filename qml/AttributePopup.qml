import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Oxlet

// Gloves, nails, bracelets and rings of an item, beside its attribute button. Nothing is stored
// until Done.
Popup {
    id: popup

    property Tnuboauditscreen screen
    property Item anchorItem

    objectName: "AttributePopup"
    // Where the anchor lies in the popup's parent (the window's content), taken at each opening.
    property point anchorPos

    visible: screen.attributePopup.visible
    x: anchorPos.x - width
    y: anchorPos.y + (anchorItem ? (anchorItem.height - height) / 2 : 0)
    margins: 4
    width: 260
    padding: 8
    modal: true
    dim: false
    focus: true
    background: PopupFrame {}
    onAboutToShow: anchorPos = anchorItem ? anchorItem.mapToItem(parent, 0, 0) : Qt.point(0, 0)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: popup.screen.attributePopup.visible = false

    ColumnLayout {
        anchors.fill: parent
        spacing: 4

        ListView {
            objectName: "attributelist"
            interactive: false
            implicitHeight: 4 * 48
            Layout.fillWidth: true
            model: [{
                    "name": "Gloves",
                    "checked": popup.screen.glovesChecked
                }, {
                    "name": "Nails",
                    "checked": popup.screen.nailsChecked
                }, {
                    "name": "Bracelets",
                    "checked": popup.screen.braceletsChecked
                }, {
                    "name": "Rings",
                    "checked": popup.screen.ringsChecked
                }]
            delegate: CheckDelegate {
                required property var modelData
                objectName: modelData.name
                width: ListView.view.width
                height: 48
                text: modelData.name
                font.pixelSize: 16
                checkable: false
                checked: modelData.checked
                onClicked: popup.screen[modelData.name + "Click"]()
            }
        }

        PrimaryButton {
            objectName: "Done"
            text: "Done"
            Layout.fillWidth: true
            onClicked: popup.screen.DoneClick()
        }
    }
}
