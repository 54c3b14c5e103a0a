import QtQuick
import QtQuick.Controls

// An answer button of a dialog: Return or Enter answers with it as Space and a tap do, and a ring
// shows which answer has the keyboard focus.
Button {
    id: button

    flat: true
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    FocusRing {
        control: button
        anchors.margins: 2
    }
}
