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
            leftPadding: 8
            rightPadding: 8
            topPadding: 6
            bottomPadding: 6
            background: Rectangle {
                radius: 6
                color: parent.enabled ? "#ffffff" : "transparent"
                border.color: parent.activeFocus ? "#00796b" : "#cfd8dc"
                border.width: parent.activeFocus ? 2 : 1
            }
            Accessible.name: "Scratchpad note, group " + ((head.item - 1) / 4 + 1)
            onTextChanged: head.screen.scratchpadupdate(objectName, text)
            // Tab and Backtab move the focus, as in every other field.
            Keys.onTabPressed: nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
            Keys.onBacktabPressed: nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
        }
    }
}
