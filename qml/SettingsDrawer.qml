import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Oxlet

// The settings drawer: the settings list with the sync status panel, and the about, mode,
// device-type and system log pages.
Drawer {
    id: drawer
    required property Tmain controller
    edge: Qt.RightEdge
    interactive: controller.drawersEnabled
    // Flat: the elevation shadow is a layer effect that not every renderer draws.
    Material.elevation: 0
    background: Rectangle {
        color: "white"
        Rectangle { width: 1; height: parent.height; color: "#E0E0E0" }
    }
    onAboutToShow: controller.setuppopupStartShowing()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ToolBar {
            Layout.fillWidth: true
            Material.elevation: 0
            Material.foreground: "white"
            RowLayout {
                anchors.fill: parent
                ToolButton {
                    objectName: "aboutbackbutton"
                    text: qsTr("Back")
                    icon.source: "qrc:/Oxlet/images/nav-back.svg"
                    // Keeps its room when hidden so that the title stays centred.
                    opacity: drawer.controller.aboutbackbuttonVisible ? 1 : 0
                    enabled: drawer.controller.aboutbackbuttonVisible
                    Accessible.name: qsTr("Back")
                    onClicked: drawer.controller.aboutbackbuttonClick()
                }
                Label {
                    text: qsTr("Setup")
                    font.pixelSize: 20
                    font.bold: true
                    horizontalAlignment: Qt.AlignHCenter
                    Layout.fillWidth: true
                }
                ToolButton {
                    objectName: "doneButton"
                    text: qsTr("Done")
                    font.bold: true
                    Accessible.name: qsTr("Done")
                    onClicked: drawer.controller.doneButtonClick()
                }
            }
        }

        StackLayout {
            id: setuptabcontroller
            objectName: "setuptabcontroller"
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: ["settingstab", "abouttab", "modetab", "devicetypetab", "SyncLog"]
                          .indexOf(drawer.controller.setuptabcontroller)

            // ---- settings list, logout and the sync status panel ----
            Pane {
                objectName: "settingstab"
                padding: 0
                ColumnLayout {
                    anchors.fill: parent
                    spacing: 0

                    SettingsRow {
                        objectName: "aboutlistitem"
                        text: qsTr("About")
                        detail: drawer.controller.aboutlistitemDetail
                        onClicked: drawer.controller.aboutlistitemClick()
                    }
                    SettingsRow {
                        objectName: "modelistitem"
                        text: qsTr("Mode")
                        detail: drawer.controller.modelistitemDetail
                        visible: drawer.controller.modelistitemVisible
                        onClicked: drawer.controller.modelistitemClick()
                    }
                    SettingsRow {
                        objectName: "SyncLogItem"
                        text: qsTr("System Log")
                        visible: drawer.controller.SyncLogItemVisible
                        onClicked: drawer.controller.SyncLogItemClick()
                    }
                    SettingsRow {
                        objectName: "devicetypelistitem"
                        text: qsTr("Device Type")
                        detail: drawer.controller.devicetypelistitemDetail
                        enabled: drawer.controller.devicetypelistitemEnabled
                        onClicked: drawer.controller.devicetypelistitemClick()
                    }

                    // A server certificate that is not the pinned one: what it is, and taking it.
                    ColumnLayout {
                        objectName: "serverkeypanel"
                        visible: drawer.controller.serverkeyRefused
                        Layout.fillWidth: true
                        Layout.margins: 16
                        spacing: 8
                        Label {
                            objectName: "serverkeymessage"
                            text: drawer.controller.serverkeyMessage
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: "#B00020"
                            Layout.fillWidth: true
                        }
                        Button {
                            objectName: "acceptserverkey"
                            text: qsTr("Accept the New Certificate")
                            Layout.fillWidth: true
                            Layout.preferredHeight: 48
                            Accessible.name: qsTr("Accept the New Certificate")
                            onClicked: drawer.controller.acceptserverkeyClick()
                        }
                    }

                    Button {
                        objectName: "Logout"
                        text: qsTr("Logout")
                        icon.source: "qrc:/Oxlet/images/logout.svg"
                        flat: true
                        Layout.fillWidth: true
                        Layout.margins: 16
                        Layout.preferredHeight: 48
                        Accessible.name: qsTr("Logout")
                        onClicked: drawer.controller.LogoutClick()
                    }

                    Item { Layout.fillHeight: true }

                    // A dark panel: the last sync reads at more than 4.5:1 in both its colours,
                    // red when it is old and dark grey otherwise.
                    Pane {
                        objectName: "syncStatusPanel"
                        Layout.fillWidth: true
                        padding: 16
                        background: Rectangle {
                            objectName: "syncStatusPanelBackground"
                            color: "#121212"
                        }
                        GridLayout {
                            anchors.fill: parent
                            columns: 2
                            columnSpacing: 12
                            rowSpacing: 6
                            Label { text: qsTr("Licensed To :"); color: "#bdbdbd" }
                            Label {
                                objectName: "licensedtoorganization"
                                text: drawer.controller.licensedtoorganization
                                textFormat: Text.PlainText
                                color: "#ffffff"
                                font.bold: true
                                elide: Text.ElideRight
                                Layout.fillWidth: true
                            }
                            Label { text: qsTr("Veltrane URL :"); color: "#bdbdbd" }
                            Label {
                                objectName: "corvenalurllabel"
                                text: drawer.controller.corvenalurllabel
                                textFormat: Text.PlainText
                                color: "#ffffff"
                                elide: Text.ElideMiddle
                                Layout.fillWidth: true
                            }
                            Label { text: qsTr("Last Sync :"); color: "#bdbdbd" }
                            Label {
                                objectName: "lastsynclabel"
                                text: drawer.controller.lastsynclabel
                                textFormat: Text.PlainText
                                color: drawer.controller.lastsynclabelColor
                                font.bold: true
                                elide: Text.ElideRight
                                Layout.fillWidth: true
                            }
                        }
                    }
                }
            }

            // ---- about ----
            // Two spacers of equal height keep the content in the middle of the space above the
            // rights notice.
            Item {
                id: abouttab
                objectName: "abouttab"
                readonly property real freeHeight:
                    Math.max(0, height - aboutContent.height - aboutRights.height - 32)

                Column {
                    width: parent.width
                    Item { objectName: "aboutTopSpacer"; width: 1; height: abouttab.freeHeight / 2 }
                    Column {
                        id: aboutContent
                        objectName: "aboutpage"
                        width: parent.width
                        spacing: 8
                        Image {
                            anchors.horizontalCenter: parent.horizontalCenter
                            source: "qrc:/Oxlet/images/logo.svg"
                            sourceSize.width: 128
                            sourceSize.height: 128
                        }
                        AboutLabel {
                            topPadding: 8
                            text: drawer.controller.slogan
                            font.pixelSize: 18
                            font.bold: true
                        }
                        AboutLabel {
                            objectName: "labelVersion"
                            text: drawer.controller.labelVersion
                            color: "dimgrey"
                        }
                        AboutLabel {
                            objectName: "labelAddress"
                            topPadding: 16
                            text: drawer.controller.labelAddress
                        }
                        AboutLabel {
                            objectName: "labelTelephone"
                            topPadding: 8
                            text: drawer.controller.labelTelephone
                        }
                        AboutLabel {
                            objectName: "labelSupportEmail"
                            text: drawer.controller.labelSupportEmail
                            color: Material.accent
                        }
                    }
                    Item { objectName: "aboutBottomSpacer"; width: 1; height: abouttab.freeHeight / 2 }
                }
                AboutLabel {
                    id: aboutRights
                    objectName: "aboutRights"
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 16
                    text: drawer.controller.aboutRights
                    font.pixelSize: 13
                    color: "grey"
                }
            }

            // ---- sync mode ----
            Item {
                objectName: "modetab"
                ChoiceList {
                    objectName: "syncmodelistbox"
                    anchors.fill: parent
                    model: drawer.controller.syncmodelistbox
                    onChosen: row => drawer.controller.syncmodedirectClick(row)
                }
            }

            // ---- device type ----
            Item {
                objectName: "devicetypetab"
                ChoiceList {
                    objectName: "devicetype"
                    anchors.fill: parent
                    model: drawer.controller.devicetype
                    onChosen: row => drawer.controller.devicetypephoneClick(row)
                }
            }

            // ---- system log ----
            ColumnLayout {
                objectName: "SyncLog"
                spacing: 0
                ScrollView {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    TextArea {
                        objectName: "synclogmemo"
                        readOnly: true
                        wrapMode: TextEdit.Wrap
                        font.family: "monospace"
                        font.pixelSize: 12
                        padding: 12
                        text: drawer.controller.synclogmemo
                        background: Rectangle { color: "white" }
                    }
                }
                Button {
                    objectName: "sendtologbutton"
                    text: drawer.controller.sendtologbuttonText
                    visible: drawer.controller.sendtologbuttonVisible
                    enabled: drawer.controller.sendtologbuttonEnabled
                    highlighted: true
                    // Flat: the elevation shadow is a layer effect that not every renderer draws.
                    Material.elevation: 0
                    Layout.fillWidth: true
                    Layout.margins: 16
                    Layout.preferredHeight: 48
                    Accessible.name: qsTr("Send Logs to Support")
                    onClicked: drawer.controller.sendtologbuttonClick()
                }
                Label {
                    objectName: "sendtologstatus"
                    visible: text.length > 0
                    text: drawer.controller.sendtologstatus
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font.pixelSize: 15
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    Layout.bottomMargin: 16
                }
            }
        }
    }

    // A row of the settings list: caption, detail at the right and a "more" arrow.
    component SettingsRow: ItemDelegate {
        id: row
        property string detail
        Layout.fillWidth: true
        implicitHeight: 44
        font.pixelSize: 16
        Accessible.name: text
        contentItem: RowLayout {
            spacing: 8
            Label {
                text: row.text
                textFormat: Text.PlainText
                font: row.font
                Layout.fillWidth: true
            }
            Label {
                text: row.detail
                textFormat: Text.PlainText
                color: "grey"
                font.pixelSize: 15
            }
            Image {
                source: "qrc:/Oxlet/images/chevron-right.svg"
                sourceSize.width: 20
                sourceSize.height: 20
                opacity: 0.5
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            x: 16
            width: parent.width - 16
            height: 1
            color: "#E0E0E0"
        }
    }

    component AboutLabel: Label {
        textFormat: Text.PlainText
        width: parent ? parent.width : 0
        leftPadding: 16
        rightPadding: 16
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        font.pixelSize: 15
    }

    // The items of one enumeration, a check mark on the chosen one.
    component ChoiceList: ListView {
        id: choices
        signal chosen(int row)
        clip: true
        delegate: ItemDelegate {
            id: choice
            required property int index
            required property var model
            objectName: model.name
            width: ListView.view.width
            implicitHeight: 44
            font.pixelSize: 16
            text: model.caption
            Accessible.name: text
            onClicked: choices.chosen(index)
            contentItem: RowLayout {
                Label {
                    text: choice.text
                    textFormat: Text.PlainText
                    font: choice.font
                    Layout.fillWidth: true
                }
                Image {
                    objectName: choice.model.name + "check"
                    source: "qrc:/Oxlet/images/nav-check.svg"
                    sourceSize.width: 22
                    sourceSize.height: 22
                    visible: choice.model.checked
                }
            }
        }
    }
}
