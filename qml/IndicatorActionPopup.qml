import QtQuick
import QtQuick.Controls
import Oxlet

// The indicator actions that apply to a moment just switched on, below (or above) its row, as tall
// as its list and as wide as its longest action. Arrows move, Return or Space chooses.
ItemPopup {
    id: popup

    property Tnuboauditscreen screen

    objectName: "IndicatorActionPopUp"
    visible: screen.indicatorActionPopUp.visible
    rowItem: anchorItem ? anchorItem.parent : null
    wantedSize: Qt.size(list.widestText + 48 + leftPadding + rightPadding, screen.indicatorActionPopUp.height + topPadding + bottomPadding)
    padding: 4
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onOpened: {
        list.currentIndex = 0;
        list.forceActiveFocus();
    }
    onClosed: popup.screen.indicatorActionPopUp.visible = false

    ChoiceList {
        id: list
        objectName: "IndicatorActionsListBox"
        anchors.fill: parent
        model: popup.screen.indicatorActions
        rowName: "IndicatorActionsListBox"
        textOf: entry => entry.text
        onChosen: index => popup.screen.IndicatorActionsListBoxClick(index)
    }
}
