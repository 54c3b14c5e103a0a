import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Oxlet

// The audits-to-sync drawer: the saved sessions waiting for upload, the sync button, and
// "Restore" to take the selected session out of the sync list.
Drawer {
    id: drawer
    required property Tmain controller
    edge: Qt.LeftEdge
    interactive: controller.drawersEnabled
    // Flat: the elevation shadow is a layer effect that not every renderer draws.
    Material.elevation: 0
    background: Rectangle {
        color: "white"
        Rectangle { anchors.right: parent.right; width: 1; height: parent.height; color: "#E0E0E0" }
    }
    onOpened: controller.splitviewShown()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ToolBar {
            objectName: "auditstosyncheaderpanel"
            Layout.fillWidth: true
            Material.elevation: 0
            Material.foreground: "white"
            RowLayout {
                anchors.fill: parent
                ToolButton {
                    objectName: "syncButton"
                    icon.source: "qrc:/Oxlet/images/refresh.svg"
                    enabled: drawer.controller.syncButtonEnabled
                    Accessible.name: qsTr("Sync Button")
                    ToolTip.text: qsTr("Sync Button")
                    ToolTip.visible: hovered
                    onClicked: drawer.controller.syncButtonClick()
                }
                Label {
                    text: qsTr("Audits to Sync")
                    font.pixelSize: 18
                    font.bold: true
                    elide: Label.ElideRight
                    horizontalAlignment: Qt.AlignHCenter
                    Layout.fillWidth: true
                }
                // Balances the sync button so that the title stays centred.
                Item { implicitWidth: 48 }
            }
        }

        Pane {
            objectName: "syncfailed"
            Layout.fillWidth: true
            visible: drawer.controller.syncfailed.length > 0
            padding: 12
            background: Rectangle {
                color: "#fff3e0"
                Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: "#ffb74d" }
            }
            Label {
                objectName: "syncfailedtext"
                width: parent.width
                text: drawer.controller.syncfailed
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.pixelSize: 15
                color: "#7a4100"
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Label {
                objectName: "noauditstosync"
                anchors.centerIn: parent
                text: qsTr("No Audits to Sync")
                font.pixelSize: 20
                color: "grey"
                visible: !auditstosynclist.visible
            }

            ListView {
                id: auditstosynclist
                objectName: "auditstosynclist"
                anchors.fill: parent
                clip: true
                visible: drawer.controller.auditstosynclistVisible
                model: drawer.controller.auditstosynclist
                currentIndex: drawer.controller.auditstosynclistItemIndex
                boundsBehavior: Flickable.DragOverBounds
                ScrollBar.vertical: ScrollBar {}

                // Pulled this far down and let go, the list starts a sync.
                readonly property real pullThreshold: 72
                readonly property bool pulledFar: contentY < originY - pullThreshold
                onDragEnded: {
                    if (pulledFar)
                        drawer.controller.auditstosynclistPullRefresh()
                }

                Label {
                    objectName: "pullhint"
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: auditstosynclist.originY - height - 16
                    visible: auditstosynclist.contentY < auditstosynclist.originY - 8
                    text: auditstosynclist.pulledFar ? qsTr("Release to sync") : qsTr("Pull to sync")
                    color: Material.accent
                    font.pixelSize: 15
                    font.bold: true
                }

                delegate: SwipeDelegate {
                    id: item
                    required property int index
                    // The roles carry the names of the item's text objects, some capitalised.
                    required property var model

                    width: ListView.view.width
                    height: 74
                    leftPadding: 0
                    rightPadding: 0
                    topPadding: 0
                    bottomPadding: 0
                    highlighted: ListView.isCurrentItem
                    swipe.enabled: drawer.controller.auditstosynclistCanSwipeDelete
                    Accessible.name: model.SessionName
                    onClicked: drawer.controller.auditstosynclistItemIndex = index
                    onDoubleClicked: {
                        drawer.controller.auditstosynclistItemIndex = index
                        drawer.controller.auditstosynclistDblClick()
                    }

                    contentItem: Item {
                        Label {
                            objectName: "SessionName"
                            x: 12
                            y: 0
                            width: 170
                            height: 30
                            verticalAlignment: Text.AlignBottom
                            elide: Text.ElideRight
                            font.pixelSize: 16
                            font.bold: true
                            text: item.model.SessionName
                            textFormat: Text.PlainText
                        }
                        Label {
                            objectName: "HospitalAndUnit"
                            x: 12
                            y: 30
                            width: 280 - 12
                            height: 22
                            elide: Text.ElideRight
                            font.pixelSize: 16
                            color: "slategrey"
                            visible: !item.model.unreadable
                            text: item.model.HospitalAndUnit
                            textFormat: Text.PlainText
                        }
                        // An audit whose file cannot be read: why, and the way to set it aside.
                        Label {
                            objectName: "problem" + item.index
                            x: 12
                            y: 30
                            width: parent.width - x - setaside.width - 16
                            height: 44
                            wrapMode: Text.Wrap
                            elide: Text.ElideRight
                            maximumLineCount: 2
                            font.pixelSize: 14
                            color: "#D32F2F"
                            textFormat: Text.PlainText
                            visible: item.model.unreadable
                            text: qsTr("Unreadable: %1").arg(item.model.problem)
                        }
                        Button {
                            id: setaside
                            objectName: "setaside" + item.index
                            anchors.right: parent.right
                            anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            height: 48
                            text: qsTr("Set Aside")
                            flat: true
                            visible: item.model.unreadable
                            Accessible.name: qsTr("Set Aside %1").arg(item.model.SessionName)
                            onClicked: drawer.controller.setasideClick(item.index)
                        }
                        Label {
                            objectName: "auditorName"
                            x: 12
                            y: 52
                            width: 150
                            height: 22
                            elide: Text.ElideRight
                            font.pixelSize: 16
                            color: "slategrey"
                            text: item.model.auditorName
                            textFormat: Text.PlainText
                        }
                        Label {
                            objectName: "date"
                            x: 174 + 12
                            y: 8
                            width: 100
                            height: 22
                            horizontalAlignment: Text.AlignRight
                            font.pixelSize: 16
                            color: "slategrey"
                            text: item.model.date
                            textFormat: Text.PlainText
                        }
                        Label {
                            objectName: "compliance"
                            x: 176 + 10
                            y: 52
                            width: 100
                            height: 22
                            horizontalAlignment: Text.AlignRight
                            font.pixelSize: 16
                            color: "slategrey"
                            text: item.model.compliance
                            textFormat: Text.PlainText
                        }
                    }

                    // The delegate takes the press of a swipe, so a handler inside the revealed
                    // item never sees the tap; the delegate reports it with SwipeDelegate.clicked.
                    swipe.right: Rectangle {
                        objectName: "auditstosynclistDelete"
                        width: 96
                        height: item.height
                        anchors.right: parent.right
                        color: "#D32F2F"
                        Accessible.name: qsTr("Delete")
                        Accessible.role: Accessible.Button
                        SwipeDelegate.onClicked: drawer.controller.auditstosynclistDeletingItem(item.index)
                        Label {
                            anchors.centerIn: parent
                            text: qsTr("Delete")
                            color: "white"
                            font.pixelSize: 16
                            font.bold: true
                        }
                    }

                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 1
                        color: "#E0E0E0"
                    }
                }
            }
        }

        Pane {
            id: footer
            objectName: "itemstosynclistfooter"
            Layout.fillWidth: true
            padding: 4
            Material.elevation: 0
            // Nothing to show once "Restore" has gone for the run.
            visible: drawer.controller.restoreVisible
            Rectangle {
                parent: footer
                width: footer.width
                height: 1
                color: "#E0E0E0"
            }
            RowLayout {
                anchors.fill: parent
                Item { Layout.fillWidth: true }
                Button {
                    objectName: "restore"
                    text: qsTr("Restore")
                    icon.source: "qrc:/Oxlet/images/delete.svg"
                    flat: true
                    enabled: drawer.controller.auditstosynclistItemIndex >= 0
                    Accessible.name: qsTr("Restore")
                    onClicked: drawer.controller.restoreClick()
                }
            }
        }
    }
}
