import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// One filter of the reports page: a caption over a drop-down whose first choice passes all.
ColumnLayout {
    id: filter
    property string label
    property alias model: box.model
    property alias currentIndex: box.currentIndex
    signal activated(int index)

    Layout.fillWidth: true
    spacing: 0

    Label {
        text: filter.label
        textFormat: Text.PlainText
        color: "#616161"
        font.pixelSize: 12
    }
    PlainComboBox {
        id: box
        objectName: filter.objectName + "Box"
        Layout.fillWidth: true
        Accessible.name: filter.label
        onActivated: index => filter.activated(index)
    }
}
