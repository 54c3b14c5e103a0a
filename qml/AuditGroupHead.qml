import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Oxlet

// The left column of a provider group: the provider type chooser, the letter and the scratch pad.
ColumnLayout {
    id: head

    property Tnuboauditscreen screen
    required property int item
    required property var hcptype
    required property var hcp
    required property var scratchpad

    spacing: 2

    RowLayout {
        spacing: 2
        Layout.fillWidth: true

        AuditButton {
            control: head.hcptype
            accessibleLabel: "Provider type, group " + ((head.item - 1) / 4 + 1)
            textAlignment: Text.AlignLeft
            Layout.fillWidth: true
            onClicked: head.screen.hcptypeClick(objectName)
        }
        AuditButton {
            control: head.hcp
            accessibleLabel: "Provider letter"
            Layout.preferredWidth: 48
            onClicked: head.screen.hcpnumberchange(objectName)
        }
    }

    ScrollView {
        visible: head.scratchpad.visible
        Layout.fillWidth: true
        Layout.fillHeight: true

        TextArea {
            objectName: head.scratchpad.name
            text: head.scratchpad.caption
            placeholderText: head.scratchpad.hint
            enabled: head.scratchpad.enabled
            wrapMode: TextEdit.Wrap
            font.pixelSize: 15
            Accessible.name: "Scratchpad note, group " + ((head.item - 1) / 4 + 1)
            onTextChanged: head.screen.scratchpadupdate(objectName, text)
        }
    }
}
