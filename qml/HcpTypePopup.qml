import QtQuick
import QtQuick.Controls
import Oxlet

// The provider type chooser, directly below the type button of a group (above it when there is no
// room) and at least as wide as the button. Arrows move, Return or Space chooses.
ItemPopup {
    id: popup

    property Tnuboauditscreen screen

    objectName: "hcptypepopup"
    visible: screen.hcptypepopup.visible
    wantedSize: Qt.size(Math.max(anchorItem ? anchorItem.width : 0, list.widestText + 48 + leftPadding + rightPadding, 280), Math.min(screen.hcplist.length, 9) * 44 + topPadding + bottomPadding)
    padding: 4
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onOpened: {
        list.currentIndex = Math.max(0, popup.screen.hcplistIndex);
        list.positionViewAtIndex(list.currentIndex, ListView.Contain);
        list.forceActiveFocus();
    }
    onClosed: popup.screen.hcptypepopup.visible = false

    ChoiceList {
        id: list
        objectName: "hcplist"
        anchors.fill: parent
        model: popup.screen.hcplist
        rowName: "hcplist"
        onChosen: index => popup.screen.hcplistClick(index)
    }
}
