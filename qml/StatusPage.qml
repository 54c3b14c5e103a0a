import QtQuick
import QtQuick.Controls
import Oxlet

Page {
    id: page
    required property Tmain controller

    Image {
        objectName: "Image4"
        anchors.centerIn: parent
        source: "qrc:/Oxlet/images/logo.svg"
        sourceSize.width: 240
        opacity: page.controller.syncinprogress ? 0.5 : 1.0
    }
}
