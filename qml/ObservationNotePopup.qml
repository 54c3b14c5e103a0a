import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Oxlet

// The note of an item: a predefined note can be appended, the text stays editable, OK stores it.
Popup {
    id: popup

    property Tnuboauditscreen screen
    property Item anchorItem

    objectName: "ObservationNotePopup"
    // Where the anchor lies in the popup's parent (the window's content).
    readonly property point anchorPos: anchorItem ? anchorItem.mapToItem(parent, 0, 0) : Qt.point(0, 0)

    visible: screen.observationNotePopup.visible
    x: anchorPos.x - width
    y: anchorPos.y + (anchorItem ? (anchorItem.height - height) / 2 : 0)
    margins: 4
    width: 420
    height: 340
    padding: 12
    modal: true
    dim: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: popup.screen.observationNotePopup.visible = false

    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        Label {
            text: "Observation Comment"
            font.pixelSize: 18
            font.bold: true
        }
        ComboBox {
            objectName: "predefinedobservationdropdown"
            visible: count > 0
            model: popup.screen.predefinedNotes
            currentIndex: popup.screen.predefinedIndex
            font.pixelSize: 15
            implicitHeight: 48
            Layout.fillWidth: true
            Accessible.name: "Predefined notes"
            onActivated: index => popup.screen.predefinedobservationdropdownChange(index)
        }
        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true

            TextArea {
                objectName: "observationnote"
                text: popup.screen.observationnote
                placeholderText: "Enter your custom note or choose from one of the predefined notes."
                wrapMode: TextEdit.Wrap
                font.pixelSize: 15
                Accessible.name: "Observation note"
                onTextChanged: popup.screen.observationnote = text
            }
        }
        Button {
            objectName: "observationnoteokbutton"
            text: "OK"
            highlighted: true
            font.pixelSize: 16
            implicitHeight: 52
            Layout.fillWidth: true
            onClicked: popup.screen.observationnoteokbuttonClick()
        }
    }
}
