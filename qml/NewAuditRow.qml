import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// A row of the new-audit drawer: its text on the left, the detail on the right, and the arrow of
// a row that opens a page.
ItemDelegate {
    id: row

    property string detail
    property bool opensPage: true

    Layout.fillWidth: true
    implicitHeight: 52
    leftPadding: 16
    rightPadding: 8
    hoverEnabled: opensPage
    Accessible.name: text + ": " + detail

    contentItem: RowLayout {
        spacing: 8
        Label {
            text: row.text
            textFormat: Text.PlainText
            font.pixelSize: 16
            verticalAlignment: Text.AlignVCenter
        }
        Label {
            Layout.fillWidth: true
            text: row.detail
            textFormat: Text.PlainText
            color: "#616161"
            font.pixelSize: 15
            horizontalAlignment: Text.AlignRight
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        Image {
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
            source: "qrc:/Oxlet/images/chevron-right.svg"
            sourceSize: Qt.size(24, 24)
            opacity: row.opensPage ? 1 : 0
        }
    }
}
