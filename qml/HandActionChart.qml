import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Oxlet

// How long the timed hand actions took, in three bands.
ColumnLayout {
    id: chart
    required property ReportsController reports
    spacing: 4

    Label {
        text: qsTr("Hand-action time")
        font.bold: true
    }
    Repeater {
        model: chart.reports.handActionBands
        RowLayout {
            id: band
            required property string label
            required property int count
            required property real share
            Layout.fillWidth: true
            spacing: 8
            Label {
                Layout.preferredWidth: 110
                text: band.label
                textFormat: Text.PlainText
            }
            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: 20
                Rectangle {
                    width: parent.width * band.share
                    height: parent.height
                    color: "#80CBC4"
                }
            }
            Label {
                Layout.preferredWidth: 48
                horizontalAlignment: Text.AlignRight
                text: band.count
            }
        }
    }
    Label {
        objectName: "handActionText"
        Layout.fillWidth: true
        text: chart.reports.handActionText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: "#616161"
    }
}
