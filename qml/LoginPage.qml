import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Oxlet

Page {
    id: page
    required property Tmain controller

    RowLayout {
        anchors.fill: parent
        Item { objectName: "leftRectSpacer"; Layout.preferredWidth: page.controller.spacerWidth }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 12
            Image {
                Layout.alignment: Qt.AlignHCenter
                source: "qrc:/Oxlet/images/logo.svg"
                sourceSize.width: 200
            }
            Label {
                objectName: "slogan"
                Layout.alignment: Qt.AlignHCenter
                text: page.controller.slogan
                font.pixelSize: 18
            }
            Label {
                objectName: "loginlabel"
                Layout.alignment: Qt.AlignHCenter
                visible: page.controller.loginlabelVisible
            }
            Label {
                objectName: "appversion"
                Layout.alignment: Qt.AlignHCenter
                text: page.controller.appversion
            }
            Label {
                objectName: "nuboversion"
                Layout.alignment: Qt.AlignHCenter
                text: page.controller.nuboversion
            }
        }
        Item { objectName: "rightrectSpacer"; Layout.preferredWidth: page.controller.spacerWidth }
    }
}
