import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// A tool tip whose text is shown as it stands (a moment's name from the configuration, say).
ToolTip {
    id: tip
    contentItem: Label {
        text: tip.text
        textFormat: Text.PlainText
        font: tip.font
        wrapMode: Text.Wrap
        color: tip.Material.toolTextColor
    }
}
