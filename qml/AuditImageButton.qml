import QtQuick
import QtQuick.Controls

// The note button and the pass/fail indicator of an item: an image named by the item model.
Button {
    id: button

    property var control: ({})

    objectName: control.name ?? ""
    enabled: control.enabled ?? false
    visible: control.visible ?? false
    implicitWidth: 44
    implicitHeight: 44
    padding: 4
    flat: true
    focusPolicy: enabled ? Qt.StrongFocus : Qt.NoFocus
    Accessible.name: control.accessibleName ?? ""
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        radius: 6
        color: button.down ? "#b2dfdb" : "transparent"

        FocusRing {
            control: button
        }
    }

    contentItem: Image {
        source: button.control.image ? "images/" + button.control.image + ".svg" : ""
        sourceSize.width: 34
        sourceSize.height: 34
        fillMode: Image.PreserveAspectFit
        horizontalAlignment: Image.AlignHCenter
        verticalAlignment: Image.AlignVCenter
    }
}
