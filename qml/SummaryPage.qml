import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Oxlet

// A saved audit's summary: the HTML document as rich text on a white page that scrolls.
Page {
    id: page
    required property Tmain controller

    header: ToolBar {
        // Flat: the elevation shadow is a layer effect that not every renderer draws.
        Material.elevation: 0
        RowLayout {
            anchors.fill: parent
            ToolButton {
                objectName: "auditSummaryBackButton"
                text: qsTr("Back")
                icon.source: "qrc:/Oxlet/images/nav-back.svg"
                Accessible.name: qsTr("Back")
                onClicked: page.controller.auditSummaryBackButtonClick()
            }
            Label {
                text: qsTr("Audit Summary")
                font.pixelSize: 20
                font.bold: true
                horizontalAlignment: Qt.AlignHCenter
                Layout.fillWidth: true
            }
            ToolButton {
                objectName: "summaryPdfButton"
                text: qsTr("Save PDF")
                enabled: page.controller.summarybrowser && page.controller.summarytext !== ""
                Accessible.name: qsTr("Save the summary as a PDF")
                onClicked: page.controller.summaryPdfButtonClick()
            }
        }
    }

    background: Rectangle { color: "white" }

    // The document in a Text over a Flickable: the rich-text editor of Qt 6.4 leaves a large
    // document blank once the top of its outer table has scrolled out of view; a Text draws it
    // whole.
    Flickable {
        id: flickable
        objectName: "summaryflickable"
        anchors.fill: parent
        visible: page.controller.summarybrowser
        clip: true
        contentWidth: width
        contentHeight: summary.height
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Text {
            id: summary
            objectName: "summarybrowser"
            width: flickable.width
            leftPadding: 24
            rightPadding: 24
            topPadding: 16
            bottomPadding: 24
            // The document's sizes are relative to this: readable at arm's length on a tablet.
            font.pixelSize: 15
            textFormat: Text.RichText
            wrapMode: Text.Wrap
            text: page.controller.summarytext
            Accessible.role: Accessible.StaticText
            Accessible.name: qsTr("Audit summary")
        }
    }
}
