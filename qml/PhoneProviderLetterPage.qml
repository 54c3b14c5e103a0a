import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Oxlet

// Page "HCPNumber" of the phone audit window: the letter that tells apart providers of the chosen
// type.
Page {
    id: page
    required property Tsingleobservationauditscreen controller

    ListView {
        objectName: "hcpnumberlistbox"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: page.controller.hcpnumberlistbox
        ScrollIndicator.vertical: ScrollIndicator {}
        header: PhoneSectionHeader {
            width: ListView.view ? ListView.view.width : 0
            text: qsTr("Provider")
        }
        delegate: ItemDelegate {
            id: letterRow
            required property int index
            required property var model
            objectName: "letter" + model.caption
            width: ListView.view.width
            implicitHeight: 44
            leftPadding: 16
            rightPadding: 8
            Accessible.name: model.detail + " " + model.caption
            focusPolicy: Qt.StrongFocus
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: page.controller.HCPNumberSelected(index)
            background: Rectangle {
                FocusRing {
                    control: letterRow
                    anchors.margins: 2
                }
                color: letterRow.pressed ? "#e0f2f1" : "#ffffff"
                Rectangle {
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 64 }
                    height: 1
                    color: "#e6e6e6"
                }
            }
            contentItem: RowLayout {
                spacing: 16
                Rectangle {
                    implicitWidth: 32
                    implicitHeight: 32
                    radius: 16
                    color: letterRow.Material.accentColor
                    Label {
                        anchors.centerIn: parent
                        text: letterRow.model.caption
                        textFormat: Text.PlainText
                        color: "#ffffff"
                        font.pixelSize: 16
                        font.bold: true
                    }
                }
                Label {
                    Layout.fillWidth: true
                    text: letterRow.model.detail + " " + letterRow.model.caption
                    textFormat: Text.PlainText
                    font.pixelSize: 16
                    elide: Text.ElideRight
                }
                Image {
                    sourceSize: Qt.size(24, 24)
                    source: "qrc:/Oxlet/images/chevron-right.svg"
                }
            }
        }
    }
}
