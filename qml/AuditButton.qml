import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// A two-state button of the hand-hygiene grid. Its state (pressed style, enabled, visible,
// caption, hint) is one control of the controller's item model; a click goes to the handler.
Button {
    id: button

    property var control: ({})
    // What a screen reader says before the caption ("Moment 1, item 5").
    property string accessibleLabel: ""
    property int textAlignment: Text.AlignHCenter
    readonly property bool stylePressed: control.style === "buttonpressed"

    objectName: control.name ?? ""
    text: control.caption ?? ""
    enabled: control.enabled ?? false
    visible: control.visible ?? false
    implicitHeight: 44
    implicitWidth: 52
    topInset: 2
    bottomInset: 2
    leftInset: 1
    rightInset: 1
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
    Accessible.name: accessibleLabel + ": " + text + (stylePressed ? ", selected" : "")

    background: Rectangle {
        radius: 6
        // A control of an item that cannot be used yet keeps its state but recedes.
        color: {
            if (button.stylePressed)
                return button.enabled ? button.Material.accentColor : "#dcebe9"
            return button.down ? "#b2dfdb" : "#ffffff"
        }
        border.width: button.stylePressed || button.control.style === "buttonnotpressednoborder"
                      ? 0 : (button.visualFocus ? 3 : 2)
        border.color: button.enabled ? button.Material.accentColor : "#cfd8dc"
    }

    contentItem: Text {
        text: button.text
        textFormat: Text.PlainText
        font.pixelSize: 15
        font.bold: button.stylePressed
        color: {
            if (!button.enabled)
                return button.stylePressed ? "#7f9995" : "#a7b3b8"
            return button.stylePressed ? "#ffffff" : "#263238"
        }
        horizontalAlignment: button.textAlignment
        verticalAlignment: Text.AlignVCenter
        leftPadding: button.textAlignment === Text.AlignLeft ? 8 : 0
        // Long captions ("Soap & Water") shrink or wrap rather than being cut.
        wrapMode: Text.Wrap
        maximumLineCount: 2
        fontSizeMode: Text.Fit
        minimumPixelSize: 11
        elide: Text.ElideRight
    }
}
