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
    // Where the anchor lies in the popup's parent (the window's content), taken at each opening.
    property point anchorPos

    visible: screen.observationNotePopup.visible
    x: anchorPos.x - width
    y: anchorPos.y + (anchorItem ? (anchorItem.height - height) / 2 : 0)
    margins: 4
    width: 420
    height: 340
    padding: 12
    modal: true
    dim: true
    focus: true
    background: PopupFrame {}
    onAboutToShow: anchorPos = anchorItem ? anchorItem.mapToItem(parent, 0, 0) : Qt.point(0, 0)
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
            popup.background: PopupFrame {}
            background: Rectangle {
                radius: 6
                border.color: parent.visualFocus ? "#00796b" : "#90a4ae"
                border.width: parent.visualFocus ? 2 : 1
            }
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
                leftPadding: 8
                rightPadding: 8
                topPadding: 6
                bottomPadding: 6
                background: Rectangle {
                    radius: 6
                    border.color: parent.activeFocus ? "#00796b" : "#90a4ae"
                    border.width: parent.activeFocus ? 2 : 1
                }
                Accessible.name: "Observation note"
                onTextChanged: popup.screen.observationnote = text
                // Tab and Backtab move the focus, as in every other field.
                Keys.onTabPressed: nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                Keys.onBacktabPressed: nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
            }
        }
        PrimaryButton {
            objectName: "observationnoteokbutton"
            text: "OK"
            Layout.fillWidth: true
            onClicked: popup.screen.observationnoteokbuttonClick()
        }
    }
}
