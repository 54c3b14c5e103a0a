import QtQuick
import QtQuick.Layouts
import Oxlet

// One observed provider: the head column and the four observation items of a group.
Rectangle {
    id: group

    property Tnuboauditscreen screen
    // Group 1..4.
    property int number: 1
    // The width of the item rows; the head column takes the rest.
    property real itemsWidth: 660
    property real rowHeight: 44

    objectName: ["Group1", "Group2", "group3", "Group4"][number - 1]
    visible: number <= screen.visibleGroups
    enabled: visible
    color: number % 2 === 1 ? "#ffffff" : "#f3f7f6"
    border.color: "#dde5e3"

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 6
        anchors.rightMargin: 6
        anchors.topMargin: 1
        anchors.bottomMargin: 1
        spacing: 8

        Repeater {
            model: AuditGroupModel {
                sourceModel: group.screen.items
                group: group.number
                headOnly: true
            }
            delegate: AuditGroupHead {
                screen: group.screen
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.topMargin: 2
                Layout.bottomMargin: 2
            }
        }

        ColumnLayout {
            spacing: 0
            Layout.preferredWidth: group.itemsWidth
            Layout.maximumWidth: group.itemsWidth
            Layout.fillHeight: true

            Repeater {
                model: AuditGroupModel {
                    sourceModel: group.screen.items
                    group: group.number
                    headOnly: false
                }
                delegate: AuditItemRow {
                    screen: group.screen
                    Layout.fillWidth: true
                    Layout.preferredHeight: group.rowHeight
                }
            }
        }
    }
}
