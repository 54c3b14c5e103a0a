import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Oxlet

// The answered checklists of the custom audits in the filter, newest first: which checklist,
// when, where and by whom, its score and its share of correct answers.
ColumnLayout {
    id: list
    required property ReportsController reports
    spacing: 6
    visible: reports.checklistRows.count > 0

    Label {
        objectName: "checklistsTitle"
        Layout.fillWidth: true
        text: qsTr("Checklists")
        font.bold: true
    }
    Repeater {
        model: list.reports.checklistRows
        ColumnLayout {
            id: row
            required property int index
            required property string checklist
            required property string session
            required property string date
            required property string unit
            required property string auditor
            required property string score
            required property string correct
            objectName: "checklistRow" + index
            Layout.fillWidth: true
            spacing: 0
            Accessible.role: Accessible.StaticText
            Accessible.name: checklist + ", " + date + ", " + unit + ", " + auditor + ": " + score + ", " + correct

            Label {
                Layout.fillWidth: true
                text: row.checklist
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.bold: true
            }
            Label {
                Layout.fillWidth: true
                text: row.date + "  " + row.unit + "  " + row.auditor + "  " + row.session
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: "#616161"
            }
            Label {
                objectName: "checklistScore" + row.index
                Layout.fillWidth: true
                text: row.score + "; " + row.correct
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
            }
        }
    }
}
