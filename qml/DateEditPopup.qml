import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Oxlet

// The calendar of the date editor DateEdit1: a month at a time, days after today not offered.
Popup {
    id: popup
    required property Tmain controller

    // The month shown: month 0..11 as the calendar counts them.
    property int shownYear: 2000
    property int shownMonth: 0
    readonly property bool lastMonth: controller.isFutureDate(shownMonth === 11 ? shownYear + 1 : shownYear,
                                                              (shownMonth + 1) % 12 + 1, 1)

    modal: true
    // Flat: shadows need a GPU renderer, and the overlay already sets the popup apart.
    Material.elevation: 0
    focus: true
    padding: 12
    width: 7 * 44 + 2 * padding

    onAboutToShow: {
        shownYear = controller.dateEdit1Year;
        shownMonth = controller.dateEdit1Month - 1;
    }

    function moveMonth(step) {
        const index = shownYear * 12 + shownMonth + step;
        shownYear = Math.floor(index / 12);
        shownMonth = index % 12;
    }

    contentItem: ColumnLayout {
        spacing: 4

        RowLayout {
            Layout.fillWidth: true
            ToolButton {
                objectName: "DateEdit1PreviousMonth"
                icon.source: "qrc:/Oxlet/images/chevron-left.svg"
                Accessible.name: qsTr("Previous month")
                onClicked: popup.moveMonth(-1)
            }
            Label {
                objectName: "DateEdit1Month"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: grid.title
                font.pixelSize: 16
                font.weight: Font.Medium
            }
            ToolButton {
                objectName: "DateEdit1NextMonth"
                enabled: !popup.lastMonth
                icon.source: "qrc:/Oxlet/images/chevron-right.svg"
                Accessible.name: qsTr("Next month")
                onClicked: popup.moveMonth(1)
            }
        }

        DayOfWeekRow {
            Layout.fillWidth: true
            locale: grid.locale
            delegate: Label {
                required property string shortName
                text: shortName
                horizontalAlignment: Text.AlignHCenter
                color: "#757575"
                font.pixelSize: 13
            }
        }

        MonthGrid {
            id: grid
            objectName: "DateEdit1Calendar"
            Layout.fillWidth: true
            locale: Qt.locale("en_US")
            year: popup.shownYear
            month: popup.shownMonth
            spacing: 0

            delegate: AbstractButton {
                id: cell
                required property int year
                required property int month
                required property int day
                required property bool today

                readonly property bool inMonth: month === grid.month
                readonly property bool chosen: year === popup.controller.dateEdit1Year
                                               && month + 1 === popup.controller.dateEdit1Month
                                               && day === popup.controller.dateEdit1Day

                objectName: inMonth ? "DateEdit1Day" + day : ""
                implicitWidth: 44
                implicitHeight: 44
                enabled: inMonth && !popup.controller.isFutureDate(year, month + 1, day)
                Accessible.name: day + " " + grid.title

                background: Rectangle {
                    anchors.centerIn: parent
                    width: 40
                    height: 40
                    radius: 20
                    color: cell.chosen ? Material.accentColor : "transparent"
                    border.width: cell.today && !cell.chosen ? 1 : 0
                    border.color: Material.accentColor
                }
                contentItem: Label {
                    text: cell.day
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 15
                    color: cell.chosen ? "white" : cell.enabled ? Material.foreground : "#BDBDBD"
                    opacity: cell.inMonth ? 1 : 0
                }
                onClicked: {
                    popup.controller.DateEdit1Change(year, month + 1, day);
                    popup.close();
                }
            }
        }
    }
}
