import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A row of a phone list with a caption, a detail text on the right and, when it leads to
// another page, a "more" arrow.
ItemDelegate {
    id: row
    property string caption
    property string detail
    property bool more: false
    property bool detailBold: false
    // Long captions wrap onto more lines instead of being cut off.
    property bool wrap: false

    implicitHeight: wrap ? Math.max(44, implicitContentHeight + 20) : 44
    leftPadding: 16
    rightPadding: more ? 8 : 16
    // Rows are reached by Tab, as every other control.
    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Accessible.name: detail.length > 0 ? caption + ": " + detail : caption

    background: Rectangle {
        FocusRing {
            control: row
            anchors.margins: 2
        }
        color: row.pressed ? "#e0f2f1" : "#ffffff"
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 16 }
            height: 1
            color: "#e6e6e6"
        }
    }

    contentItem: RowLayout {
        spacing: 8
        Label {
            text: row.caption
            textFormat: Text.PlainText
            font.pixelSize: 16
            elide: row.wrap ? Text.ElideNone : Text.ElideRight
            wrapMode: row.wrap ? Text.WordWrap : Text.NoWrap
            Layout.fillWidth: row.detail.length === 0
            Layout.maximumWidth: row.detail.length > 0 ? row.width * 0.55 : Number.POSITIVE_INFINITY
        }
        Label {
            Layout.fillWidth: true
            text: row.detail
            textFormat: Text.PlainText
            font.pixelSize: 15
            font.bold: row.detailBold
            color: row.detailBold ? "#212121" : "#757575"
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideRight
            visible: row.detail.length > 0
        }
        Image {
            visible: row.more
            sourceSize: Qt.size(24, 24)
            source: "qrc:/Oxlet/images/chevron-right.svg"
        }
    }
}
