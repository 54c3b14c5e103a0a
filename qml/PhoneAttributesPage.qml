import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Oxlet

// Page "attributestab" of the phone audit window: gloves, nails, bracelets and rings.
Page {
    id: page
    required property Tsingleobservationauditscreen controller
    background: Rectangle { color: "#ffffff" }

    ColumnLayout {
        objectName: "attributeslistbox"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        spacing: 0

        PhoneSectionHeader {
            Layout.fillWidth: true
            text: qsTr("Attributes")
        }
        Repeater {
            model: page.controller.attributes
            delegate: PhoneTickRow {
                required property int index
                required property var model
                objectName: model.name
                Layout.fillWidth: true
                caption: model.caption
                ticked: model.checked
                onClicked: page.controller.attributesclick(index)
            }
        }
    }
}
