import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Oxlet

// Page "Observation" of the phone audit window: the moments, the hand action and the way to the
// attributes and the comment.
Page {
    id: page
    required property Tsingleobservationauditscreen controller
    background: Rectangle { color: "#ffffff" }

    Flickable {
        anchors.fill: parent
        contentHeight: momentsList.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollIndicator.vertical: ScrollIndicator {}

        ColumnLayout {
            id: momentsList
            objectName: "momentslistbox"
            width: parent.width
            spacing: 0

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 44
                color: "#00796b"
                visible: page.controller.observedProvider.length > 0
                Label {
                    objectName: "observedprovider"
                    anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                    text: qsTr("Observing %1").arg(page.controller.observedProvider)
                    textFormat: Text.PlainText
                    color: "#ffffff"
                    font.pixelSize: 17
                    font.weight: Font.Medium
                }
            }

            PhoneSectionHeader {
                Layout.fillWidth: true
                text: qsTr("Moments")
            }
            Repeater {
                model: page.controller.moments
                delegate: PhoneTickRow {
                    required property int index
                    required property var model
                    objectName: model.name
                    Layout.fillWidth: true
                    visible: model.shown
                    caption: model.caption
                    detail: model.detail
                    ticked: model.checked
                    onClicked: page.controller.ToggleMomentCheckAccessory(index + 1)
                }
            }

            PhoneSectionHeader {
                Layout.fillWidth: true
                text: qsTr("Actions")
            }
            PhoneTickRow {
                objectName: "rublistitem"
                Layout.fillWidth: true
                visible: page.controller.rubVisible
                caption: page.controller.rubCaption
                ticked: page.controller.rubChecked
                onClicked: page.controller.rublistitemClick()
            }
            PhoneTickRow {
                objectName: "washlistitem"
                Layout.fillWidth: true
                visible: page.controller.washVisible
                caption: page.controller.washCaption
                ticked: page.controller.washChecked
                onClicked: page.controller.washlistitemClick()
            }
            PhoneTickRow {
                objectName: "Missed"
                Layout.fillWidth: true
                visible: page.controller.missedVisible
                caption: page.controller.missedCaption
                ticked: page.controller.missedChecked
                onClicked: page.controller.MissedClick()
            }

            PhoneSectionHeader {
                Layout.fillWidth: true
                text: qsTr("Attributes and Comments")
            }
            PhoneDetailRow {
                objectName: "attributeslistitem"
                Layout.fillWidth: true
                implicitHeight: 48
                caption: qsTr("Attributes")
                detail: page.controller.attributesSummary
                more: true
                onClicked: page.controller.attributeslistitemClick()
            }
            PhoneDetailRow {
                objectName: "observationcommentlistboxitem"
                Layout.fillWidth: true
                implicitHeight: 48
                caption: qsTr("Comment")
                detail: page.controller.memo1Text.split("\n")[0]
                more: true
                onClicked: page.controller.observationcommentlistboxitemClick()
            }
        }
    }
}
