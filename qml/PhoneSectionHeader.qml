import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// A group header of a phone list page ("Moments", "Actions", ...).
Rectangle {
    id: header
    property alias text: label.text
    implicitHeight: 36
    color: "#eef6f5"
    Accessible.role: Accessible.Heading
    Accessible.name: label.text

    Label {
        id: label
        anchors { left: parent.left; leftMargin: 16; bottom: parent.bottom; bottomMargin: 7 }
        font.pixelSize: 13
        font.bold: true
        color: header.Material.accentColor
    }
}
