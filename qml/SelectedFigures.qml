import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Oxlet

// The selected unit and month per moment and per provider type.
ColumnLayout {
    id: figures
    required property ReportsController reports
    spacing: 2

    Label {
        objectName: "selectedTitle"
        Layout.fillWidth: true
        visible: text !== ""
        text: figures.reports.selectedTitle
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.bold: true
    }
    Repeater {
        model: figures.reports.detailRows
        RowLayout {
            id: line
            required property int index
            required property string heading
            required property string label
            required property string compliance
            required property bool few
            objectName: "detailRow" + index
            Layout.fillWidth: true
            spacing: 8
            Label {
                Layout.preferredWidth: 96
                text: line.heading
                textFormat: Text.PlainText
                color: "#757575"
                font.pixelSize: 12
            }
            Label {
                objectName: "detailLabel"
                Layout.preferredWidth: 120
                text: line.label
                textFormat: Text.PlainText
                elide: Text.ElideRight
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Label {
                    objectName: "detailCompliance"
                    Layout.fillWidth: true
                    text: line.compliance
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                }
                Label {
                    visible: line.few
                    text: qsTr("few observations (under 30)")
                    color: "#E65100"
                    font.pixelSize: 12
                }
            }
        }
    }
}
