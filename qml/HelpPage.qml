import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Oxlet

// The online help: its address, opened in the system's web browser.
Page {
    id: page
    required property Tmain controller

    header: ToolBar {
        // Flat: the elevation shadow is a layer effect that not every renderer draws.
        Material.elevation: 0
        RowLayout {
            anchors.fill: parent
            ToolButton {
                objectName: "helpBackButton"
                text: qsTr("Back")
                icon.source: "qrc:/Oxlet/images/nav-back.svg"
                Accessible.name: qsTr("Back")
                onClicked: page.controller.auditSummaryBackButtonClick()
            }
            Label {
                text: qsTr("oxlet Help")
                font.pixelSize: 20
                font.bold: true
                horizontalAlignment: Qt.AlignHCenter
                Layout.fillWidth: true
            }
            Item { implicitWidth: 96 }
        }
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(560, page.width - 48)
        spacing: 16

        Image {
            Layout.alignment: Qt.AlignHCenter
            source: "qrc:/Oxlet/images/info.svg"
            sourceSize.width: 64
            sourceSize.height: 64
            opacity: 0.6
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.pixelSize: 18
            text: qsTr("The online help opens in your web browser.")
        }
        Label {
            objectName: "helpmessage"
            Layout.fillWidth: true
            visible: text.length > 0
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.pixelSize: 16
            color: "#b71c1c"
            text: page.controller.helpmessage
            textFormat: Text.PlainText
        }
        TextField {
            objectName: "helpBrowser"
            Layout.fillWidth: true
            readOnly: true
            selectByMouse: true
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 16
            text: page.controller.helpBrowserAddress
            Accessible.name: qsTr("Help address")
        }
        Button {
            objectName: "helpOpenButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredHeight: 48
            text: qsTr("Open Help in Browser")
            icon.source: "qrc:/Oxlet/images/open-external.svg"
            highlighted: true
            // Flat: the elevation shadow is a layer effect that not every renderer draws.
            Material.elevation: 0
            Accessible.name: text
            onClicked: page.controller.helpOpenButtonClick()
        }
    }
}
