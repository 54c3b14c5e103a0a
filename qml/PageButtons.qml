import QtQuick
import QtQuick.Controls
import Oxlet

// The page buttons "1" .. "10" of the hand-hygiene window, in a row in the footer or in a column
// beside the groups; they scroll when the bar is too short for them all.
Flickable {
    id: pages

    property Tnuboauditscreen screen
    property bool vertical: false

    objectName: "pagebuttons"
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    contentWidth: buttons.width
    contentHeight: buttons.height
    implicitWidth: buttons.width
    implicitHeight: buttons.height
    ScrollIndicator.horizontal: ScrollIndicator {
        visible: !pages.vertical
    }
    ScrollIndicator.vertical: ScrollIndicator {
        visible: pages.vertical
    }

    Grid {
        id: buttons
        columns: pages.vertical ? 1 : 10
        // A page button is no pass or fail: in the bar they may stand closer.
        spacing: pages.vertical ? 8 : 4
        padding: 4

        Repeater {
            model: 10
            delegate: AuditButton {
                required property int index
                control: ({
                        "name": "page" + (index + 1),
                        "caption": String(index + 1),
                        "style": pages.screen.pageStyles[index],
                        "enabled": true,
                        "visible": index < pages.screen.lastVisiblePage,
                        "hint": "",
                        "accessibleName": "Page " + (index + 1),
                        "checkable": true
                    })
                width: 44
                height: 44
                onClicked: pages.screen.updatePageIcons(objectName)
            }
        }
    }
}
