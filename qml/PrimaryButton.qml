import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The button that confirms a popup (Done, OK): filled with the accent colour, drawn with plain
// shapes so that every scene graph back end shows it.
Button {
    id: button

    implicitHeight: 52
    font.pixelSize: 17
    font.bold: true
    font.capitalization: Font.MixedCase
    Accessible.name: text

    background: Rectangle {
        radius: 8
        color: button.down ? Qt.darker(button.Material.accentColor, 1.2) : button.Material.accentColor
        border.width: button.visualFocus ? 3 : 0
        border.color: "#004d40"
    }

    contentItem: Text {
        text: button.text
        textFormat: Text.PlainText
        font: button.font
        color: "#ffffff"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
