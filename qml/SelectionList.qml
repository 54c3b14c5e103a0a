import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Oxlet

// A selection page of the new-audit drawer: one 52 high row per item, the check mark on the
// chosen one. picked(row) reports a tap.
ListView {
    id: list

    signal picked(int row)

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    delegate: ItemDelegate {
        id: item
        required property int index
        required property var model

        objectName: list.objectName + "Item" + index
        width: ListView.view.width
        implicitHeight: 52
        leftPadding: 16
        rightPadding: 12
        text: model.text
        Accessible.name: model.text
        Accessible.checkable: true
        Accessible.checked: model.checked

        contentItem: RowLayout {
            spacing: 8
            Label {
                Layout.fillWidth: true
                text: item.text
                textFormat: Text.PlainText
                font.pixelSize: 16
                font.weight: item.model.checked ? Font.Medium : Font.Normal
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
            }
            Image {
                Layout.preferredWidth: 24
                Layout.preferredHeight: 24
                source: "qrc:/Oxlet/images/check.svg"
                sourceSize: Qt.size(24, 24)
                visible: item.model.checked
            }
        }

        onClicked: list.picked(index)

        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 16 }
            height: 1
            color: "#E0E0E0"
        }
    }
}
