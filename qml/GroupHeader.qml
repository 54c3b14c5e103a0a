import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The band that separates the groups of rows in a drawer's list.
Rectangle {
    property alias text: caption.text

    Layout.fillWidth: true
    implicitHeight: 28
    color: "#F2F2F2"

    Label {
        id: caption
        anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
        color: "#757575"
        font.pixelSize: 13
    }
}
