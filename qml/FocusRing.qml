import QtQuick
import Oxlet

// The ring around the control that has the keyboard focus. It lies outside the control's edge in
// a dark colour, so it shows on a filled (selected) button, an outlined one and a bare one alike.
// It shows while the person works from the keyboard, also where the focus came back from a popup.
Rectangle {
    // The control whose focus it shows.
    property Item control
    property bool shown: control !== null && (control.visualFocus || (control.activeFocus && InputMode.keyboard))

    objectName: "focusRing"
    anchors.fill: parent
    anchors.margins: -3
    radius: 8
    color: "transparent"
    border.width: 3
    border.color: "#1a237e"
    visible: shown
}
