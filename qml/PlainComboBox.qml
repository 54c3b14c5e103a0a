import QtQuick
import QtQuick.Controls

// A drop-down whose choices are shown as they stand (see PlainItemDelegate); the chosen one shows
// in the box as plain text already.
ComboBox {
    id: combo
    delegate: PlainItemDelegate {
        required property int index
        required property var modelData
        width: ListView.view.width
        text: combo.textRole ? modelData[combo.textRole] : modelData
        font.weight: combo.currentIndex === index ? Font.DemiBold : Font.Normal
        highlighted: combo.highlightedIndex === index
        hoverEnabled: combo.hoverEnabled
    }
}
