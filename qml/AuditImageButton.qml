import QtQuick
import QtQuick.Controls

// The note button and the pass/fail indicator of an item: an image named by the item model.
Button {
    id: button

    property var control: ({})
    property string accessibleLabel: ""
    // Readable names of the images, for screen readers.
    readonly property var imageNames: ({
            "audit.success32px": "pass",
            "audit.failed32px": "fail",
            "audit.incomplete": "incomplete",
            "audit.note.empty": "no note",
            "audit.note": "add a note",
            "audit.note.filled": "has a note"
        })

    objectName: control.name ?? ""
    enabled: control.enabled ?? false
    visible: control.visible ?? false
    implicitWidth: 48
    implicitHeight: 44
    padding: 4
    flat: true
    focusPolicy: enabled ? Qt.StrongFocus : Qt.NoFocus
    Accessible.name: accessibleLabel + ": " + (imageNames[control.image] ?? "")

    background: Rectangle {
        radius: 6
        color: button.down ? "#b2dfdb" : "transparent"
        border.width: button.visualFocus ? 2 : 0
        border.color: "#00796b"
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
