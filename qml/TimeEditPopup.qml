import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Oxlet

// The time editor TimeEdit1: hour and minute on two wheels.
Popup {
    id: popup
    required property Tmain controller

    modal: true
    Material.elevation: 0
    focus: true
    padding: 16

    // The wheels jump to the editor's time instead of spinning there.
    onAboutToShow: {
        hours.positionViewAtIndex(controller.timeEdit1Hour, Tumbler.Center);
        minutes.positionViewAtIndex(controller.timeEdit1Minute, Tumbler.Center);
    }

    contentItem: ColumnLayout {
        spacing: 8

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 8
            Tumbler {
                id: hours
                objectName: "TimeEdit1Hour"
                model: 24
                visibleItemCount: 5
                implicitWidth: 96
                implicitHeight: 5 * 44
                Accessible.name: qsTr("Hour")
                // The index is the hour of the day; it shows on the 12-hour clock.
                delegate: Label {
                    required property int index
                    text: (index % 12 === 0 ? 12 : index % 12) + (index < 12 ? " AM" : " PM")
                    font.pixelSize: 18
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    opacity: 1.0 - Math.abs(Tumbler.displacement) / (hours.visibleItemCount / 2)
                }
            }
            Label {
                text: ":"
                font.pixelSize: 22
            }
            Tumbler {
                id: minutes
                objectName: "TimeEdit1Minute"
                model: 60
                visibleItemCount: 5
                implicitWidth: 64
                implicitHeight: 5 * 44
                Accessible.name: qsTr("Minute")
                delegate: Label {
                    required property int index
                    text: index < 10 ? "0" + index : index
                    font.pixelSize: 18
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    opacity: 1.0 - Math.abs(Tumbler.displacement) / (minutes.visibleItemCount / 2)
                }
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            Button {
                objectName: "TimeEdit1Cancel"
                text: qsTr("Cancel")
                flat: true
                font.pixelSize: 17
                font.capitalization: Font.MixedCase
                onClicked: popup.close()
            }
            PrimaryButton {
                objectName: "TimeEdit1Set"
                text: qsTr("Set")
                implicitWidth: 96
                implicitHeight: 44
                onClicked: {
                    popup.controller.TimeEdit1Change(hours.currentIndex, minutes.currentIndex, 0);
                    popup.close();
                }
            }
        }
    }
}
