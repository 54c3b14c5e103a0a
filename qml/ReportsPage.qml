import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Oxlet

// The device's audits over time: every saved session of the data folder, per unit and month
// against the unit's target, filtered by facility, unit, auditor and period, with the trend and
// the hand-action times of the selected unit. Created only while shown.
Page {
    id: page
    property Tmain controller

    ReportsController {
        id: reports
        objectName: "reportsController"
        main: page.controller
    }

    header: ToolBar {
        // Flat: the elevation shadow is a layer effect that not every renderer draws.
        Material.elevation: 0
        RowLayout {
            anchors.fill: parent
            ToolButton {
                objectName: "reportsBackButton"
                text: qsTr("Back")
                icon.source: "qrc:/Oxlet/images/nav-back.svg"
                Accessible.name: qsTr("Back")
                onClicked: page.controller.reportsBackButtonClick()
            }
            Label {
                text: qsTr("Reports")
                font.pixelSize: 20
                font.bold: true
                horizontalAlignment: Qt.AlignHCenter
                Layout.fillWidth: true
            }
            ToolButton {
                objectName: "reportsRefreshButton"
                icon.source: "qrc:/Oxlet/images/refresh.svg"
                enabled: !reports.reading
                Accessible.name: qsTr("Read the sessions again")
                ToolTip.text: qsTr("Read the sessions again")
                ToolTip.visible: hovered
                onClicked: reports.refresh()
            }
            ToolButton {
                objectName: "exportCsvButton"
                text: qsTr("Export CSV")
                enabled: !reports.reading && !reports.exporting && reports.unitRows.count > 0
                Accessible.name: qsTr("Export the observations in the filter as a CSV file")
                onClicked: reports.exportCsvClick()
            }
        }
    }

    background: Rectangle { color: "white" }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            ReportFilter {
                objectName: "facilityFilter"
                label: qsTr("Facility")
                model: reports.facilityChoices
                currentIndex: reports.facilityIndex
                onActivated: index => reports.facilityIndex = index
            }
            ReportFilter {
                objectName: "unitFilter"
                label: qsTr("Unit")
                model: reports.unitChoices
                currentIndex: reports.unitIndex
                onActivated: index => reports.unitIndex = index
            }
            ReportFilter {
                objectName: "auditorFilter"
                label: qsTr("Auditor")
                model: reports.auditorChoices
                currentIndex: reports.auditorIndex
                onActivated: index => reports.auditorIndex = index
            }
            ReportFilter {
                objectName: "periodFilter"
                label: qsTr("Period")
                model: reports.periodChoices
                currentIndex: reports.periodIndex
                onActivated: index => reports.periodIndex = index
            }
        }

        // Reading progress, then what was read and what could not be.
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            ProgressBar {
                objectName: "readingProgress"
                Layout.fillWidth: true
                visible: reports.reading
                from: 0
                to: Math.max(1, reports.fileCount)
                value: reports.filesRead
                Accessible.name: reports.progressText
            }
            Label {
                objectName: "readingStatus"
                Layout.fillWidth: true
                text: reports.reading ? reports.progressText : reports.statusText
                textFormat: Text.PlainText
                color: "#616161"
            }
            Label {
                objectName: "unreadableFiles"
                Layout.fillWidth: true
                visible: reports.unreadable.length > 0
                text: qsTr("Could not be read: ") + reports.unreadable.join("; ")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: "#C62828"
            }
            Label {
                objectName: "exportText"
                Layout.fillWidth: true
                visible: text !== ""
                text: reports.exportText
                textFormat: Text.PlainText
                wrapMode: Text.WrapAnywhere
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 16

            UnitMonthTable {
                objectName: "unitMonthTable"
                reports: reports
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 3
            }

            ScrollView {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 2
                contentWidth: availableWidth

                ColumnLayout {
                    width: parent.width
                    spacing: 12
                    TrendChart {
                        objectName: "trendChart"
                        reports: reports
                        Layout.fillWidth: true
                    }
                    HandActionChart {
                        objectName: "handActionChart"
                        reports: reports
                        Layout.fillWidth: true
                    }
                    SelectedFigures {
                        objectName: "selectedFigures"
                        reports: reports
                        Layout.fillWidth: true
                    }
                    ChecklistReport {
                        objectName: "checklistReport"
                        reports: reports
                        Layout.fillWidth: true
                    }
                }
            }
        }
    }
}
