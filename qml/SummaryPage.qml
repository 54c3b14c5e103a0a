import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Oxlet

// A saved audit's summary: the HTML document in a read-only rich-text view on a white page.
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

    ScrollView {
        anchors.fill: parent
        visible: page.controller.summarybrowser

        TextArea {
            objectName: "summarybrowser"
            readOnly: true
            selectByMouse: true
            textFormat: TextEdit.RichText
            wrapMode: TextEdit.Wrap
            leftPadding: 24
            rightPadding: 24
            topPadding: 16
            bottomPadding: 24
            text: page.controller.summarytext
            background: Rectangle { color: "white" }
            Accessible.name: qsTr("Audit summary")
        }
    }
}
