import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Oxlet

// The units by month: sessions, opportunities observed here, the server's count and the unit's
// target, and compliance with its 95 % interval; a tap selects the row for the charts.
ColumnLayout {
    id: table
    required property ReportsController reports
    spacing: 0

    // Column widths shared by the heading and the rows.
    readonly property var widths: [0.24, 0.16, 0.08, 0.09, 0.08, 0.08, 0.27]

    component Cell: Label {
        property int column
        Layout.preferredWidth: table.width * table.widths[column]
        Layout.fillHeight: true
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: column >= 2 && column <= 5 ? Text.AlignRight : Text.AlignLeft
        rightPadding: 6
        elide: Text.ElideRight
        textFormat: Text.PlainText
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 44
        color: "#ECEFF1"
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 8
            spacing: 0
            Repeater {
                model: [qsTr("Unit"), qsTr("Month"), qsTr("Sessions"), qsTr("Device"),
                        qsTr("Server"), qsTr("Target"), qsTr("Compliance (95 % interval)")]
                Cell {
                    required property string modelData
                    required property int index
                    column: index
                    text: modelData
                    font.bold: true
                    wrapMode: Text.WordWrap
                    elide: Text.ElideNone
                    font.pixelSize: 12
                }
            }
        }
    }

    ListView {
        id: list
        objectName: "unitRows"
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        model: table.reports.unitRows
        currentIndex: table.reports.selectedRow
        ScrollBar.vertical: ScrollBar {}

        delegate: ItemDelegate {
            id: row
            required property int index
            required property string facility
            required property string unit
            required property string period
            required property int sessions
            required property int opportunities
            required property string target
            required property string serverObserved
            required property string compliance
            required property bool few

            objectName: "unitRow" + index
            width: ListView.view.width
            height: 56
            padding: 0
            leftPadding: 8
            highlighted: ListView.isCurrentItem
            Accessible.name: unit + ", " + period + ": " + compliance
            onClicked: table.reports.selectedRow = index

            contentItem: RowLayout {
                spacing: 0
                ColumnLayout {
                    Layout.preferredWidth: table.width * table.widths[0]
                    spacing: 0
                    Label {
                        objectName: "rowUnit"
                        Layout.fillWidth: true
                        text: row.unit
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.bold: true
                    }
                    Label {
                        Layout.fillWidth: true
                        text: row.facility
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: "#757575"
                        font.pixelSize: 12
                    }
                }
                Cell { column: 1; objectName: "rowPeriod"; text: row.period }
                Cell { column: 2; objectName: "rowSessions"; text: row.sessions }
                Cell { column: 3; objectName: "rowOpportunities"; text: row.opportunities }
                Cell { column: 4; objectName: "rowServer"; text: row.serverObserved }
                Cell { column: 5; objectName: "rowTarget"; text: row.target }
                ColumnLayout {
                    Layout.preferredWidth: table.width * table.widths[6]
                    spacing: 0
                    Label {
                        objectName: "rowCompliance"
                        Layout.fillWidth: true
                        text: row.compliance
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                    }
                    Label {
                        objectName: "rowFew"
                        visible: row.few
                        text: qsTr("few observations (under 30)")
                        color: "#E65100"
                        font.pixelSize: 12
                    }
                }
            }
        }

        Label {
            anchors.centerIn: parent
            visible: list.count === 0 && !table.reports.reading
            text: qsTr("No saved session in the filter.")
            color: "#757575"
        }
    }
}
