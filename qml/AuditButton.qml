import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// A two-state button of the hand-hygiene grid. Its state (pressed style, enabled, visible,
// caption, hint, what a screen reader says) is one control of the controller's item model; a
// click, Space or Return goes to the handler.
Button {
    id: button

    property var control: ({})
    property int textAlignment: Text.AlignHCenter
    property int fontPixelSize: 15
    readonly property bool stylePressed: control.style === "buttonpressed"

    objectName: control.name ?? ""
    text: control.caption ?? ""
    enabled: control.enabled ?? false
    visible: control.visible ?? false
    implicitHeight: 44
    implicitWidth: 52
    topInset: 2
    bottomInset: 2
    leftInset: 0
    rightInset: 0
    padding: 4
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus

    // Made only while the pointer rests on the button: the grid holds hundreds of buttons.
    Loader {
        active: button.hovered && (button.control.hint ?? "") !== ""
        sourceComponent: PlainToolTip {
            visible: true
            delay: 600
            text: button.control.hint ?? ""
        }
    }
    Accessible.name: control.accessibleName ?? text
    Accessible.checkable: control.checkable ?? false
    Accessible.checked: stylePressed
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        radius: 6
        // A control of an item that cannot be used yet keeps its state but recedes.
        color: {
            if (button.stylePressed)
                return button.enabled ? button.Material.accentColor : "#cfe3e0";
            if (!button.enabled)
                return "#f3f5f6";
            return button.down ? "#b2dfdb" : "#ffffff";
        }
        border.width: button.stylePressed || button.control.style === "buttonnotpressednoborder" ? 0 : 2
        border.color: button.enabled ? button.Material.accentColor : "#b0bec5"

        FocusRing {
            control: button
        }
    }

    contentItem: Text {
        text: button.text
        textFormat: Text.PlainText
        // One weight in both states, so that a caption wraps the same way selected or not.
        font.pixelSize: button.fontPixelSize
        color: {
            if (button.stylePressed)
                return button.enabled ? "#ffffff" : "#24423e";
            return button.enabled ? "#263238" : "#5b6b73";
        }
        horizontalAlignment: button.textAlignment
        verticalAlignment: Text.AlignVCenter
        leftPadding: button.textAlignment === Text.AlignLeft ? 8 : 0
        // Long captions ("Soap & Water") wrap at the same size as every other caption.
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }
}
