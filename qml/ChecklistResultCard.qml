import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Oxlet

// The saved checklist's result over the whole custom audit window: the score of the chosen
// options against the most possible and the share of questions answered correctly with its
// interval, overall and per group, and "Done", which closes the window.
Popup {
    id: popup
    required property TChecklistResultCard card

    objectName: "checklistResultCard"
    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    visible: card.shown
    background: Rectangle { color: "#fafafa" }
    // Return or Space closes it from the keyboard.
    onOpened: doneButton.forceActiveFocus()

    component SectionTitle: Label {
        font.pixelSize: 14
        font.bold: true
        font.capitalization: Font.AllUppercase
        color: "#00695c"
        Layout.topMargin: 16
        Layout.fillWidth: true
    }

    contentItem: ColumnLayout {
        spacing: 0

        ToolBar {
            Layout.fillWidth: true
            implicitHeight: 56
            Material.elevation: 0
            Material.foreground: "#ffffff"
            background: Rectangle { color: "#00695c" }
            Label {
                objectName: "checklistResultTitle"
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 32)
                elide: Text.ElideRight
                text: popup.card.auditName
                textFormat: Text.PlainText
                font.pixelSize: 20
                font.bold: true
                color: "#ffffff"
            }
        }

        ScrollView {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth

            ColumnLayout {
                width: Math.min(scroller.availableWidth - 32, 720)
                x: (scroller.availableWidth - width) / 2
                spacing: 8

                Label {
                    objectName: "checklistResultPlace"
                    Layout.topMargin: 16
                    Layout.fillWidth: true
                    text: popup.card.place
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    color: "#455a64"
                    wrapMode: Text.Wrap
                }
                Label {
                    Layout.fillWidth: true
                    text: popup.card.sessionName
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    color: "#607d8b"
                }

                SectionTitle { text: qsTr("Overall") }
                Label {
                    objectName: "checklistScore"
                    text: popup.card.score
                    font.pixelSize: popup.width < 480 ? 22 : 26
                    font.bold: true
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
                Label {
                    objectName: "checklistCorrect"
                    text: popup.card.correct
                    font.pixelSize: 18
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }

                SectionTitle { text: qsTr("Per group"); visible: popup.card.groups.count > 0 }
                Repeater {
                    objectName: "checklistGroups"
                    model: popup.card.groups
                    delegate: ColumnLayout {
                        id: row
                        required property string name
                        required property string detail
                        required property string figure
                        spacing: 2
                        Layout.fillWidth: true
                        Accessible.role: Accessible.StaticText
                        Accessible.name: name + ": " + detail + ", " + figure
                        Label {
                            text: row.name
                            textFormat: Text.PlainText
                            font.pixelSize: 17
                            font.bold: true
                            wrapMode: Text.Wrap
                            Layout.fillWidth: true
                        }
                        Label {
                            text: row.detail
                            font.pixelSize: 16
                            Layout.fillWidth: true
                        }
                        Label {
                            text: row.figure
                            font.pixelSize: 16
                            color: "#455a64"
                            wrapMode: Text.Wrap
                            Layout.fillWidth: true
                        }
                    }
                }
                Label {
                    text: qsTr("Correct: questions answered with options marked correct, of those answered, with the 95 % interval.")
                    font.pixelSize: 13
                    color: "#607d8b"
                    wrapMode: Text.Wrap
                    Layout.topMargin: 16
                    Layout.bottomMargin: 16
                    Layout.fillWidth: true
                }
            }
        }

        Pane {
            Layout.fillWidth: true
            padding: 12
            background: Rectangle {
                color: "#ffffff"
                Rectangle { width: parent.width; height: 1; color: "#e0e0e0" }
            }
            PrimaryButton {
                id: doneButton
                objectName: "checklistDoneButton"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, 360)
                text: qsTr("Done")
                Accessible.name: qsTr("Done: close the audit window")
                Keys.onReturnPressed: popup.card.doneButtonClick()
                Keys.onEnterPressed: popup.card.doneButtonClick()
                onClicked: popup.card.doneButtonClick()
            }
        }
    }
}
