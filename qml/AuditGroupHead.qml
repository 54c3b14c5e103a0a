import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Oxlet

// The head of a provider group: the provider type chooser, the letter and the scratch pad. A
// column beside the rows, or (strip) one line above them.
GridLayout {
    id: head

    property Tnuboauditscreen screen
    property bool strip: false
    required property int item
    required property var hcptype
    required property var hcp
    required property var scratchpad

    // In a strip the type button and the scratch pad share what the letter leaves.
    readonly property real stripShare: (width - 48 - 2 * columnSpacing) / 2

    columns: strip ? 3 : 2
    columnSpacing: 8
    rowSpacing: 4

    AuditButton {
        control: head.hcptype
        textAlignment: Text.AlignLeft
        Layout.row: 0
        Layout.column: 0
        Layout.fillWidth: !head.strip
        Layout.preferredWidth: head.strip ? head.stripShare : -1
        Layout.minimumWidth: 140
        onClicked: head.screen.hcptypeClick(objectName)
    }
    AuditButton {
        control: head.hcp
        Layout.row: 0
        Layout.column: 1
        Layout.preferredWidth: 48
        onClicked: head.screen.hcpnumberchange(objectName)
    }

    ScrollView {
        visible: head.scratchpad.visible
        Layout.row: head.strip ? 0 : 1
        Layout.column: head.strip ? 2 : 0
        Layout.columnSpan: head.strip ? 1 : 2
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.topMargin: head.strip ? 2 : 0
        Layout.bottomMargin: 2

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
                border.color: parent.activeFocus ? "#1a237e" : "#90a4ae"
                border.width: parent.activeFocus ? 3 : 1
            }
            Accessible.name: head.scratchpad.accessibleName
            onTextChanged: head.screen.scratchpadupdate(objectName, text)
            // Tab and Backtab move the focus, as in every other field.
            Keys.onTabPressed: nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
            Keys.onBacktabPressed: nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
        }
    }
}
