import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Oxlet

Page {
    id: page
    required property Tmain controller

    Item {
        id: leftRectSpacer
        objectName: "leftRectSpacer"
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: page.controller.spacerWidth
    }
    Item {
        id: rightrectSpacer
        objectName: "rightrectSpacer"
        anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
        width: page.controller.spacerWidth
    }

    ColumnLayout {
        id: loginColumn
        anchors.centerIn: parent
        width: Math.min(480, page.width - leftRectSpacer.width - rightrectSpacer.width)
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
}
