import QtQuick
import QtQuick.Controls
import Oxlet

// Page "HCPType" of the phone audit window: the provider types to choose from.
Page {
    id: page
    required property Tsingleobservationauditscreen controller

    ListView {
        objectName: "hcplistbox"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: page.controller.hcplistbox
        ScrollIndicator.vertical: ScrollIndicator {}
        header: PhoneSectionHeader {
            width: ListView.view ? ListView.view.width : 0
            text: qsTr("Health care provider")
        }
        delegate: PhoneDetailRow {
            required property int index
            required property var model
            objectName: "hcp" + index
            width: ListView.view.width
            caption: model.caption
            detail: model.detail
            more: true
            onClicked: page.controller.HCPSelected(index)
        }
    }
}
