import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// An item delegate whose text is shown as it stands: a name from the configuration that looks
// like markup is not laid out as HTML, and loads nothing.
ItemDelegate {
    id: delegate
    contentItem: Label {
        text: delegate.text
        textFormat: Text.PlainText
        font: delegate.font
        color: delegate.enabled ? delegate.Material.foreground : delegate.Material.hintTextColor
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
}
