import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Oxlet

// Where things stand once signed in: who is signed in, how many audits wait for upload, the last
// sync, and the three ways on: a new audit, the audits to sync, the setup.
Page {
    id: page
    required property Tmain controller
    // Asks the window to open a drawer: newAuditPopup, splitview or setuppopup.
    signal openDrawer(string name)

    // A large button for the gloved hand.
    component StatusButton: Button {
        id: button
        // The first way on, filled with the accent colour.
        property bool primary: false
        Layout.fillWidth: true
        // Equal widths side by side.
        Layout.preferredWidth: 1
        Layout.preferredHeight: 64
        font.pixelSize: 17
        font.capitalization: Font.MixedCase
        icon.width: 28
        icon.height: 28
        icon.color: Material.foreground
        Material.foreground: primary ? "#ffffff" : "#00695c"
        Accessible.name: text
        // Drawn with plain shapes (every scene graph back end shows them), filled so that each
        // reads as a button at arm's length.
        background: Rectangle {
            radius: 8
            opacity: button.enabled ? 1 : 0.4
            color: button.primary ? (button.down ? Qt.darker(button.Material.accentColor, 1.2) : button.Material.accentColor)
                                      : (button.down ? "#b2dfdb" : "#e0f2f1")
            border.width: button.visualFocus ? 3 : 0
            border.color: "#004d40"
        }
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(560, page.width - 48)
        spacing: 12

        Image {
            objectName: "Image4"
            Layout.alignment: Qt.AlignHCenter
            source: "qrc:/Oxlet/images/logo.svg"
            sourceSize.width: 160
            opacity: page.controller.syncinprogress ? 0.5 : 1.0
        }
        Label {
            objectName: "statusSignedIn"
            Layout.fillWidth: true
            Layout.topMargin: 8
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            font.pixelSize: 20
            font.bold: true
            text: page.controller.statussummary.signedIn
        }
        Label {
            objectName: "statusWaiting"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: 17
            text: page.controller.statussummary.waiting
            textFormat: Text.PlainText
        }
        Label {
            objectName: "statusLastSync"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: 15
            color: page.controller.lastsynclabelColor
            text: qsTr("Last Sync : ") + page.controller.lastsynclabel
            textFormat: Text.PlainText
        }

        GridLayout {
            Layout.fillWidth: true
            Layout.topMargin: 16
            // Side by side where there is room, one under the other on a phone.
            columns: page.width >= 520 ? 3 : 1
            columnSpacing: 12
            rowSpacing: 8

            StatusButton {
                objectName: "statusNew"
                text: qsTr("New")
                icon.source: "qrc:/Oxlet/images/nav-plus.svg"
                primary: true
                enabled: page.controller.drawersEnabled && page.controller.quicknewEnabled
                Accessible.name: qsTr("New audit")
                onClicked: page.openDrawer("newAuditPopup")
            }
            StatusButton {
                objectName: "statusAudits"
                text: qsTr("Audits")
                icon.source: "qrc:/Oxlet/images/audits.svg"
                enabled: page.controller.drawersEnabled
                Accessible.name: qsTr("Show Completed Audits")
                onClicked: page.openDrawer("splitview")
            }
            StatusButton {
                objectName: "statusSetup"
                text: qsTr("Setup")
                icon.source: "qrc:/Oxlet/images/menu.svg"
                enabled: page.controller.drawersEnabled
                Accessible.name: qsTr("Setup Button")
                onClicked: page.openDrawer("setuppopup")
            }
        }
    }
}
