import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Oxlet

// Page "Session" of the phone audit window: the session's identity and progress, then
// "Add Observation" and "Close Session".
Page {
    id: page
    required property Tsingleobservationauditscreen controller
    background: Rectangle { color: "#f5f5f5" }

    // The actions sit at the bottom, within reach of the thumb.
    footer: Pane {
        objectName: "sessionactions"
        enabled: page.controller.sessionListEnabled
        padding: 16
        topPadding: 8
        background: Rectangle {
            color: "#ffffff"
            Rectangle {
                anchors { left: parent.left; right: parent.right; top: parent.top }
                height: 1
                color: "#e0e0e0"
            }
        }
        ColumnLayout {
            anchors { left: parent.left; right: parent.right }
            spacing: 0
            Pane {
                objectName: "sessionmessage"
                Layout.fillWidth: true
                Layout.topMargin: 8
                Layout.bottomMargin: 4
                visible: page.controller.sessionMessage.length > 0
                padding: 12
                background: Rectangle {
                    color: "#fff3e0"
                    border.color: "#ffb74d"
                    radius: 6
                }
                Label {
                    width: parent.width
                    text: page.controller.sessionMessage
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font.pixelSize: 14
                    color: "#7a4100"
                }
            }
            PhoneActionButton {
                objectName: "AddObservation"
                Layout.fillWidth: true
                text: qsTr("Add Observation")
                enabled: page.controller.canAddObservation
                icon.source: "qrc:/Oxlet/images/nav-plus.svg"
                onClicked: page.controller.AddObservationClick()
            }
            PhoneActionButton {
                objectName: "CloseSession"
                Layout.fillWidth: true
                filled: false
                text: qsTr("Close Session")
                icon.source: "qrc:/Oxlet/images/nav-check.svg"
                onClicked: page.controller.CloseSessionClick()
            }
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: listBox.implicitHeight + 24
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: listBox
            objectName: "ListBox2"
            width: parent.width
            spacing: 0
            enabled: page.controller.sessionListEnabled

            PhoneSectionHeader {
                Layout.fillWidth: true
                text: qsTr("Audit Session")
            }
            PhoneDetailRow {
                objectName: "sessionnamelistitem"
                Layout.fillWidth: true
                caption: qsTr("Session Name")
                detail: page.controller.sessionName
                detailBold: true
            }
            PhoneDetailRow {
                objectName: "auditorlistitem"
                Layout.fillWidth: true
                caption: qsTr("Auditor")
                detail: page.controller.auditorName
                detailBold: true
            }
            PhoneDetailRow {
                objectName: "facilitylistitem"
                Layout.fillWidth: true
                caption: qsTr("Facility")
                detail: page.controller.facilityName
                detailBold: true
            }
            PhoneDetailRow {
                objectName: "unitlistitem"
                Layout.fillWidth: true
                caption: qsTr("Unit")
                detail: page.controller.unitName
                detailBold: true
            }
            PhoneDetailRow {
                objectName: "targetlistitem"
                Layout.fillWidth: true
                caption: qsTr("Target")
                detail: page.controller.targetText
                detailBold: true
            }
            PhoneDetailRow {
                objectName: "completedlistitem"
                Layout.fillWidth: true
                caption: qsTr("Completed")
                detail: page.controller.completedText
                detailBold: true
            }

        }
    }
}
