import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Oxlet

// The note of an item: a predefined note can be appended, the text stays editable. OK, Ctrl+Return
// or a tap outside stores it; Escape leaves it unstored.
ItemPopup {
    id: popup

    property Tnuboauditscreen screen

    objectName: "ObservationNotePopup"
    visible: screen.observationNotePopup.visible
    rowItem: anchorItem ? anchorItem.parent : null
    alignRight: true
    wantedSize: Qt.size(420, 340)
    padding: 12
    modal: true
    dim: true
    // A tap outside keeps what was typed, as OK does; Escape is handled below.
    closePolicy: Popup.CloseOnPressOutside
    onOpened: note.forceActiveFocus()
    onClosed: {
        if (popup.screen.observationNotePopup.visible)
            popup.screen.observationnoteokbuttonClick();
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 8
        Keys.onReturnPressed: popup.screen.observationnoteokbuttonClick()
        Keys.onEnterPressed: popup.screen.observationnoteokbuttonClick()
        Keys.onEscapePressed: popup.screen.observationNotePopup.visible = false

        Label {
            text: "Observation Comment"
            font.pixelSize: 18
            font.bold: true
        }
        PlainComboBox {
            id: predefined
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
                border.color: predefined.visualFocus ? "#1a237e" : "#90a4ae"
                border.width: predefined.visualFocus ? 3 : 1
            }
            onActivated: index => popup.screen.predefinedobservationdropdownChange(index)
        }
        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true

            TextArea {
                id: note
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
                    border.color: note.activeFocus ? "#1a237e" : "#90a4ae"
                    border.width: note.activeFocus ? 3 : 1
                }
                Accessible.name: "Observation note"
                onTextChanged: popup.screen.observationnote = text
                // Return starts a new line; Ctrl+Return stores the note, as OK does.
                Keys.onPressed: event => {
                    if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && (event.modifiers & Qt.ControlModifier)) {
                        popup.screen.observationnoteokbuttonClick();
                        event.accepted = true;
                    }
                }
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
