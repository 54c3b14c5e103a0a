import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtQuick.Shapes
import Oxlet

// The selected unit's compliance per month or week: a line through each period's compliance
// inside its 95 % band (a hollow dot where it rests on few observations), and under it the
// opportunities observed in each period.
ColumnLayout {
    id: chart
    required property ReportsController reports
    spacing: 4

    RowLayout {
        Layout.fillWidth: true
        Label {
            objectName: "trendTitle"
            Layout.fillWidth: true
            text: chart.reports.trendTitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.bold: true
        }
        TabBar {
            id: periodBar
            currentIndex: chart.reports.trendByWeek ? 1 : 0
            TabButton {
                objectName: "trendByMonth"
                text: qsTr("Month")
                width: implicitWidth
                Accessible.name: qsTr("Compliance by month")
                onClicked: chart.reports.trendByWeek = false
            }
            TabButton {
                objectName: "trendByWeek"
                text: qsTr("Week")
                width: implicitWidth
                Accessible.name: qsTr("Compliance by week")
                onClicked: chart.reports.trendByWeek = true
            }
        }
    }

    // Compliance, 0 to 100 %, with a scale on the left.
    RowLayout {
        Layout.fillWidth: true
        spacing: 4
        Item {
            Layout.preferredWidth: 40
            Layout.preferredHeight: 180
            Repeater {
                model: [100, 50, 0]
                Label {
                    required property int modelData
                    anchors.right: parent.right
                    y: (1 - modelData / 100) * parent.height - height / 2
                    text: modelData + " %"
                    font.pixelSize: 11
                    color: "#757575"
                }
            }
        }
        Item {
            id: plot
            objectName: "compliancePlot"
            Layout.fillWidth: true
            Layout.preferredHeight: 180

            Repeater {
                model: [0, 0.5, 1]
                Rectangle {
                    required property real modelData
                    width: plot.width
                    height: 1
                    y: modelData * (plot.height - 1)
                    color: "#E0E0E0"
                }
            }
            Shape {
                anchors.fill: parent
                ShapePath {
                    objectName: "intervalBand"
                    strokeColor: "transparent"
                    fillColor: "#4D26A69A"
                    scale: Qt.size(plot.width, plot.height)
                    PathPolyline { path: chart.reports.trendBand }
                }
                ShapePath {
                    objectName: "complianceLine"
                    strokeColor: "#00796B"
                    strokeWidth: 2
                    fillColor: "transparent"
                    scale: Qt.size(plot.width, plot.height)
                    PathPolyline { path: chart.reports.trendLine }
                }
            }
            Repeater {
                model: chart.reports.trendPoints
                Rectangle {
                    required property int index
                    required property real percent
                    required property bool few
                    required property string compliance
                    required property string label
                    visible: percent >= 0
                    width: 12
                    height: 12
                    radius: 6
                    x: (index + 0.5) / chart.reports.trendPoints.count * plot.width - width / 2
                    y: (1 - percent) * plot.height - height / 2
                    color: few ? "white" : "#00796B"
                    border.color: "#00796B"
                    border.width: 2
                    Accessible.role: Accessible.Indicator
                    Accessible.name: label + ": " + compliance
                }
            }
        }
    }

    // Opportunities per period.
    RowLayout {
        Layout.fillWidth: true
        spacing: 4
        Label {
            Layout.preferredWidth: 40
            horizontalAlignment: Text.AlignRight
            text: qsTr("Opp.")
            font.pixelSize: 11
            color: "#757575"
        }
        Item {
            id: bars
            Layout.fillWidth: true
            Layout.preferredHeight: 80
            Repeater {
                model: chart.reports.trendPoints
                Item {
                    required property int index
                    required property real share
                    required property int opportunities
                    required property string label
                    readonly property real slot: bars.width / chart.reports.trendPoints.count
                    x: index * slot
                    width: slot
                    height: bars.height
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.bottom: periodLabel.top
                        width: Math.max(4, parent.slot * 0.6)
                        height: share * (bars.height - periodLabel.height - countLabel.height)
                        color: "#B2DFDB"
                    }
                    Label {
                        id: countLabel
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 0
                        text: opportunities
                        font.pixelSize: 11
                    }
                    Label {
                        id: periodLabel
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.bottom: parent.bottom
                        text: label
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        color: "#616161"
                    }
                }
            }
        }
    }
}
