import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Oxlet

// Gloves, nails, bracelets and rings of an item, below (or above) its row. Done, Return or a tap
// outside stores the ticks; Escape leaves them unstored.
ItemPopup {
    id: popup

    property Tnuboauditscreen screen

    objectName: "AttributePopup"
    visible: screen.attributePopup.visible
    rowItem: anchorItem ? anchorItem.parent : null
    alignRight: true
    wantedSize: Qt.size(260, content.implicitHeight + topPadding + bottomPadding)
    padding: 8
    modal: true
    dim: false
    // A tap outside keeps what was ticked, as Done does; Escape is handled below.
    closePolicy: Popup.CloseOnPressOutside
    onOpened: attributes.itemAtIndex(0).forceActiveFocus()
    onClosed: {
        if (popup.screen.attributePopup.visible)
            popup.screen.DoneClick();
    }

    ColumnLayout {
        id: content
        anchors.fill: parent
        spacing: 4
        Keys.onReturnPressed: popup.screen.DoneClick()
        Keys.onEnterPressed: popup.screen.DoneClick()
        Keys.onEscapePressed: popup.screen.attributePopup.visible = false

        ListView {
            id: attributes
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
                id: attribute
                required property var modelData
                objectName: modelData.name
                width: ListView.view.width
                height: 48
                text: modelData.name
                font.pixelSize: 16
                checkable: false
                checked: modelData.checked
                focusPolicy: Qt.StrongFocus
                Accessible.name: modelData.name
                onClicked: popup.screen[modelData.name + "Click"]()

                FocusRing {
                    anchors.margins: 1
                    control: attribute
                }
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
