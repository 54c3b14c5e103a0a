import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// A row of a phone list that carries a check mark: a filled accent circle with a tick when
// ticked, an empty grey ring when not, so the state reads at arm's length without colour alone.
ItemDelegate {
    id: row
    property string caption
    property string detail
    property bool ticked

    implicitHeight: detail.length > 0 ? 56 : 48
    leftPadding: 16
    rightPadding: 16
    // Rows are reached by Tab, as every other control.
    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Accessible.name: caption
    Accessible.checkable: true
    Accessible.checked: ticked

    background: Rectangle {
        FocusRing {
            control: row
            anchors.margins: 2
        }
        color: row.pressed ? "#e0f2f1" : (row.ticked ? "#f0f8f7" : "#ffffff")
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 16 }
            height: 1
            color: "#e6e6e6"
        }
    }

    contentItem: RowLayout {
        spacing: 12
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                Layout.fillWidth: true
                text: row.caption
                textFormat: Text.PlainText
                font.pixelSize: 16
                font.weight: Font.Medium
                elide: Text.ElideRight
            }
            Label {
                Layout.fillWidth: true
                visible: row.detail.length > 0
                text: row.detail
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: "#757575"
                elide: Text.ElideRight
            }
        }
        Rectangle {
            implicitWidth: 30
            implicitHeight: 30
            radius: 15
            color: row.ticked ? row.Material.accentColor : "transparent"
            border.width: 2
            border.color: row.ticked ? row.Material.accentColor : "#9e9e9e"
            Image {
                anchors.centerIn: parent
                width: 20
                height: 20
                sourceSize: Qt.size(20, 20)
                source: "qrc:/Oxlet/images/tick-white.svg"
                visible: row.ticked
            }
        }
    }
}
