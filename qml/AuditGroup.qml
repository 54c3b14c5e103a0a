import QtQuick
import QtQuick.Layouts
import Oxlet

// One observed provider: the head (type, letter, scratch pad) and the four observation items of a
// group, over a band that tells the groups apart. The head stands left of the rows in a wide window
// and as a strip above them in a narrow one; the last units of the group's height are the gap to
// the next group.
Item {
    id: group

    required property Tnuboauditscreen screen
    required property TAuditGridLayout grid
    // Group 1..4.
    property int number: 1

    objectName: ["Group1", "Group2", "group3", "Group4"][number - 1]
    width: grid.contentWidth
    height: grid.groupHeight

    Rectangle {
        anchors.fill: parent
        anchors.bottomMargin: group.grid.groupGap
        color: group.number % 2 === 1 ? "#ffffff" : "#eef4f3"
        border.color: "#d5e0de"
    }

    GridLayout {
        x: group.grid.groupMargin
        width: parent.width - 2 * group.grid.groupMargin
        height: parent.height - group.grid.groupGap
        columns: group.grid.headBeside ? 2 : 1
        columnSpacing: group.grid.headSpacing
        rowSpacing: 0

        Repeater {
            model: TAuditGroupModel {
                sourceModel: group.screen.items
                group: group.number
                headOnly: true
            }
            delegate: AuditGroupHead {
                screen: group.screen
                strip: !group.grid.headBeside
                Layout.preferredWidth: group.grid.headWidth
                Layout.preferredHeight: group.grid.headBeside ? 4 * group.grid.rowHeight : group.grid.headHeight
                Layout.fillHeight: group.grid.headBeside
            }
        }

        // Rows of exactly rowHeight, whatever their captions would like.
        Column {
            id: rows
            spacing: 0
            Layout.preferredWidth: group.grid.itemsWidth
            Layout.preferredHeight: 4 * group.grid.rowHeight

            Repeater {
                model: TAuditGroupModel {
                    sourceModel: group.screen.items
                    group: group.number
                    headOnly: false
                }
                delegate: AuditItemRow {
                    screen: group.screen
                    width: rows.width
                    height: group.grid.rowHeight
                }
            }
        }
    }
}
