import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Oxlet

// Page "observationcommenttab" of the phone audit window: the observation's comment and, below it,
// the panel of predefined notes that a tap appends to the comment.
Page {
    id: page
    required property Tsingleobservationauditscreen controller
    background: Rectangle { color: "#f5f5f5" }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: 16
            TextArea {
                objectName: "Memo1"
                text: page.controller.memo1Text
                placeholderText: qsTr("Comment on this observation")
                wrapMode: TextEdit.Wrap
                font.pixelSize: 16
                Accessible.name: qsTr("Comment")
                background: Rectangle {
                    color: "#ffffff"
                    radius: 6
                    border.color: parent.activeFocus ? parent.Material.accentColor : "#d0d0d0"
                    border.width: parent.activeFocus ? 2 : 1
                }
                padding: 12
                onTextChanged: page.controller.memo1Text = text
                // Tab and Backtab move the focus, as in every other field.
                Keys.onTabPressed: nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                Keys.onBacktabPressed: nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
            }
        }

        Rectangle {
            id: notesPanel
            objectName: "Rectangle1"
            Layout.fillWidth: true
            Layout.preferredHeight: page.controller.notesPanelHeight
            color: "#ffffff"
            clip: true
            Behavior on Layout.preferredHeight { NumberAnimation { duration: 150 } }

            Rectangle {
                anchors { left: parent.left; right: parent.right; top: parent.top }
                height: 1
                color: "#d0d0d0"
            }
            RowLayout {
                id: notesHeader
                anchors { left: parent.left; right: parent.right; top: parent.top }
                height: 48
                spacing: 0
                Label {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    text: qsTr("Observation Notes")
                    font.pixelSize: 15
                    font.weight: Font.Medium
                }
                ToolButton {
                    objectName: "Button1"
                    Layout.preferredWidth: 56
                    Layout.preferredHeight: 48
                    icon.source: page.controller.notesPanelExpanded ? "qrc:/Oxlet/images/chevron-down.svg"
                                                                    : "qrc:/Oxlet/images/chevron-up.svg"
                    Accessible.name: page.controller.notesPanelExpanded ? qsTr("Hide the notes")
                                                                        : qsTr("Show the notes")
                    onClicked: page.controller.Button1Click()
                }
            }
            ListView {
                objectName: "observationnotelistbox"
                anchors { left: parent.left; right: parent.right; top: notesHeader.bottom; bottom: parent.bottom }
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: page.controller.observationnotelistbox
                ScrollIndicator.vertical: ScrollIndicator {}
                delegate: PhoneDetailRow {
                    required property int index
                    required property var model
                    objectName: "note" + index
                    width: ListView.view.width
                    caption: model.caption
                    wrap: true
                    Accessible.name: qsTr("Add note: %1").arg(model.caption)
                    onClicked: page.controller.observationnotelistboxItemClick(index)
                }
            }
        }
    }
}
