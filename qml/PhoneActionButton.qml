import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// A large button of the phone pages: filled with the accent colour for the main action, outlined
// for the others. Drawn without layer effects, so it looks the same on every renderer.
Button {
    id: button
    property bool filled: true

    implicitHeight: 64
    font.pixelSize: 16
    Material.foreground: !enabled ? "#9e9e9e" : (filled ? "#ffffff" : Material.accentColor)
    icon.color: Material.foreground
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        implicitHeight: 52
        y: 6
        height: button.height - 12
        radius: 4
        color: !button.enabled ? "#e0e0e0"
             : button.filled ? (button.pressed ? "#00695c" : button.Material.accentColor)
             : (button.pressed ? "#e0f2f1" : "#ffffff")
        border.width: button.filled ? 0 : 2
        border.color: button.enabled ? button.Material.accentColor : "#bdbdbd"

        FocusRing {
            control: button
        }
    }
}
