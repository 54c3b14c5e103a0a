import QtQuick
import QtQuick.Controls
import Oxlet

// A list to choose one row from, by a tap or from the keyboard: Up and Down (or Tab and Backtab)
// move the current row, Return, Enter or Space choose it. Rows are 44 high and show their whole
// text; widestText tells a popup how wide to be.
ListView {
    id: list

    // objectName of row i: rowName + i.
    property string rowName
    // The text of a model entry.
    property var textOf: entry => entry
    readonly property real widestText: {
        let widest = 0;
        const rows = model ?? [];
        for (let i = 0; i < rows.length; ++i)
            widest = Math.max(widest, metrics.advanceWidth(textOf(rows[i])));
        return Math.ceil(widest);
    }

    signal chosen(int index)

    clip: true
    focus: true
    keyNavigationEnabled: true
    highlightMoveDuration: 0
    boundsBehavior: Flickable.StopAtBounds
    ScrollIndicator.vertical: ScrollIndicator {}
    Keys.onReturnPressed: chosen(currentIndex)
    Keys.onEnterPressed: chosen(currentIndex)
    Keys.onSpacePressed: chosen(currentIndex)
    Keys.onTabPressed: incrementCurrentIndex()
    Keys.onBacktabPressed: decrementCurrentIndex()

    FontMetrics {
        id: metrics
        font.pixelSize: 16
    }

    delegate: ItemDelegate {
        id: row

        required property int index
        required property var modelData

        objectName: list.rowName + index
        width: ListView.view.width
        height: Math.max(44, implicitHeight)
        text: list.textOf(modelData)
        font.pixelSize: 16
        highlighted: ListView.isCurrentItem
        // The list keeps the focus and moves its current row.
        focusPolicy: Qt.NoFocus
        Accessible.name: text
        onClicked: list.chosen(index)

        contentItem: Text {
            text: row.text
            font: row.font
            color: "#212121"
            wrapMode: Text.Wrap
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
        }
        background: Rectangle {
            color: row.down ? "#b2dfdb" : (row.highlighted ? "#e0f2f1" : "transparent")

            FocusRing {
                anchors.margins: 1
                shown: row.highlighted && list.activeFocus && InputMode.keyboard
            }
        }
    }
}
