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

            Item { Layout.preferredHeight: 20 }

            Pane {
                objectName: "sessionmessage"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.bottomMargin: 8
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
                    wrapMode: Text.WordWrap
                    font.pixelSize: 14
                    color: "#7a4100"
                }
            }

            Button {
                objectName: "AddObservation"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                implicitHeight: 64
                text: qsTr("Add Observation")
                font.pixelSize: 16
                highlighted: true
                enabled: page.controller.canAddObservation
                icon.source: "qrc:/Oxlet/images/nav-plus.svg"
                Accessible.name: text
                onClicked: page.controller.AddObservationClick()
            }
            Button {
                objectName: "CloseSession"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                implicitHeight: 64
                text: qsTr("Close Session")
                font.pixelSize: 16
                flat: true
                Material.foreground: Material.accentColor
                icon.source: "qrc:/Oxlet/images/nav-check.svg"
                background: Rectangle {
                    implicitHeight: 52
                    y: 6
                    height: parent.height - 12
                    radius: 4
                    color: parent.pressed ? "#e0f2f1" : "#ffffff"
                    border.width: 2
                    border.color: parent.Material.accentColor
                }
                Accessible.name: text
                onClicked: page.controller.CloseSessionClick()
            }
        }
    }
}
