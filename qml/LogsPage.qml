import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Oxlet

// The application log, read-only, with Back and Clear.
Page {
    id: page
    required property Tmain controller

    header: ToolBar {
        Material.elevation: 0
        Material.foreground: "white"
        RowLayout {
            anchors.fill: parent
            spacing: 0
            ToolButton {
                objectName: "LogBackButton"
                Layout.preferredHeight: 52
                text: qsTr("Back")
                icon.source: "qrc:/Oxlet/images/arrow-back.svg"
                Accessible.name: qsTr("Back")
                onClicked: page.controller.LogBackButtonClick()
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("System Log")
                font.pixelSize: 20
                font.weight: Font.Medium
                horizontalAlignment: Text.AlignHCenter
            }
            ToolButton {
                objectName: "ClearLogButton"
                Layout.preferredHeight: 52
                text: qsTr("Clear")
                icon.source: "qrc:/Oxlet/images/delete.svg"
                Accessible.name: qsTr("Clear the log")
                onClicked: page.controller.ClearLogButtonClick()
            }
        }
    }

    Flickable {
        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        TextArea.flickable: TextArea {
            objectName: "systemlogs"
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            text: page.controller.systemlogs
            font.family: "monospace"
            font.pixelSize: 14
            leftPadding: 16
            rightPadding: 16
            topPadding: 12
            background: null
            Accessible.name: qsTr("System log")
        }
    }
}
