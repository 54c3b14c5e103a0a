import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The personal-protective-equipment form: a fixed checklist shown by the mode button. It records
// nothing.
ScrollView {
    id: page

    // Provider types offered by the provider picker ("Select an HCP ..." first).
    property var providers: []

    contentWidth: availableWidth

    ColumnLayout {
        width: page.availableWidth
        spacing: 12

        Label {
            text: "Personal protective equipment"
            font.pixelSize: 20
            font.bold: true
            Layout.margins: 16
        }

        GridLayout {
            columns: 2
            columnSpacing: 16
            rowSpacing: 8
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.fillWidth: true

            Label {
                text: "Provider"
                font.pixelSize: 16
            }
            PlainComboBox {
                objectName: "ppeprovider"
                model: page.providers
                implicitHeight: 48
                Layout.fillWidth: true
                Accessible.name: "Provider"
            }
            Label {
                text: "Room"
                font.pixelSize: 16
            }
            ComboBox {
                objectName: "pperoom"
                model: ["Patient room", "Isolation room", "Procedure room", "Other"]
                implicitHeight: 48
                Layout.fillWidth: true
                Accessible.name: "Room"
            }
        }

        RowLayout {
            spacing: 16
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.fillWidth: true

            GroupBox {
                title: "Donning"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop

                ColumnLayout {
                    anchors.fill: parent
                    Repeater {
                        model: ["Hand hygiene", "Gown", "Mask or respirator", "Goggles or face shield", "Gloves"]
                        delegate: CheckBox {
                            required property string modelData
                            text: modelData
                            font.pixelSize: 16
                        }
                    }
                }
            }
            GroupBox {
                title: "Doffing"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop

                ColumnLayout {
                    anchors.fill: parent
                    Repeater {
                        model: ["Gloves", "Goggles or face shield", "Gown", "Mask or respirator", "Hand hygiene"]
                        delegate: CheckBox {
                            required property string modelData
                            text: modelData
                            font.pixelSize: 16
                        }
                    }
                }
            }
        }

        GroupBox {
            title: "Equipment"
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.fillWidth: true

            ColumnLayout {
                anchors.fill: parent
                Repeater {
                    model: ["Was the equipment available at the point of care?", "Was the equipment intact and fitted correctly?", "Was used equipment discarded in the right place?"]
                    delegate: Switch {
                        required property string modelData
                        text: modelData
                        font.pixelSize: 16
                    }
                }
            }
        }
    }
}
