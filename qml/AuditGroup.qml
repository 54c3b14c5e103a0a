import QtQuick
import QtQuick.Layouts
import Oxlet

// One observed provider: the head column and the four observation items of a group, over a band
// that tells the groups apart; the last two units of its height are the gap to the next group.
Item {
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

    Rectangle {
        anchors.fill: parent
        anchors.bottomMargin: 2
        color: group.number % 2 === 1 ? "#ffffff" : "#eef4f3"
        border.color: "#d5e0de"
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 6
        anchors.rightMargin: 6
        anchors.bottomMargin: 2
        spacing: 8

        Repeater {
            model: TAuditGroupModel {
                sourceModel: group.screen.items
                group: group.number
                headOnly: true
            }
            delegate: AuditGroupHead {
                screen: group.screen
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
        }

        // Rows of exactly rowHeight, whatever their captions would like.
        Column {
            id: rows
            spacing: 0
            Layout.preferredWidth: group.itemsWidth
            Layout.maximumWidth: group.itemsWidth
            Layout.fillHeight: true

            Repeater {
                model: TAuditGroupModel {
                    sourceModel: group.screen.items
                    group: group.number
                    headOnly: false
                }
                delegate: AuditItemRow {
                    screen: group.screen
                    width: rows.width
                    height: group.rowHeight
                }
            }
        }
    }
}
