import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Oxlet

// The new-audit drawer: audit type, session, date, time, facility, unit and auditor, and the
// button that starts the audit. The selection pages replace the rows under the same header.
Drawer {
    id: drawer
    required property Tmain controller
    edge: Qt.LeftEdge
    // The saved audits share the left edge: a swipe from it pulls out those alone. This drawer
    // opens from "New" and can then be swiped shut.
    interactive: controller.drawersEnabled && visible
    // A flat surface: the style's shadowed background needs a GPU renderer, and the dimmed page
    // sets the drawer apart anyway.
    Material.elevation: 0
    background: Rectangle {
        color: drawer.Material.dialogColor
    }

    onAboutToShow: controller.newAuditPopupShown()

    readonly property var pages: ["newAuditStarttab", "facilitytab", "pcatab", "auditortab", "audittypetab"]
    readonly property var pageTitles: [qsTr("New Audit"), qsTr("Facility"), qsTr("Unit / Area"),
                                       qsTr("Auditor"), qsTr("Audit Type")]

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ToolBar {
            objectName: "newAuditHeader"
            Layout.fillWidth: true
            Material.foreground: "white"
            Material.elevation: 0
            RowLayout {
                anchors.fill: parent
                spacing: 0
                ToolButton {
                    objectName: "pcaback"
                    Layout.preferredWidth: 52
                    Layout.preferredHeight: 52
                    icon.source: "qrc:/Oxlet/images/arrow-back.svg"
                    Accessible.name: drawer.controller.newaudittab === "newAuditStarttab" ? qsTr("Close")
                                                                                           : qsTr("Back")
                    onClicked: drawer.controller.pcabackClick()
                }
                Label {
                    objectName: "newAuditTitle"
                    Layout.fillWidth: true
                    text: qsTr("New Audit")
                    font.pixelSize: 20
                    font.weight: Font.Medium
                    elide: Text.ElideRight
                }
                Label {
                    Layout.rightMargin: 16
                    text: drawer.pageTitles[drawer.pages.indexOf(drawer.controller.newaudittab)] ?? ""
                    textFormat: Text.PlainText
                    visible: drawer.controller.newaudittab !== "newAuditStarttab"
                    font.pixelSize: 15
                    opacity: 0.85
                }
            }
        }

        StackLayout {
            id: newaudittab
            objectName: "newaudittab"
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: drawer.pages.indexOf(drawer.controller.newaudittab)

            Flickable {
                objectName: "newAuditStarttab"
                contentHeight: startRows.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                ColumnLayout {
                    id: startRows
                    width: parent.width
                    spacing: 0

                    GroupHeader {}
                    NewAuditRow {
                        objectName: "audittypeitem"
                        text: qsTr("Audit Type")
                        detail: drawer.controller.audittypeitemDetail
                        onClicked: drawer.controller.audittypeitemClick()
                    }
                    NewAuditRow {
                        objectName: "sessionitem"
                        text: qsTr("Session")
                        detail: drawer.controller.sessionitemDetail
                        opensPage: false
                    }
                    NewAuditRow {
                        id: dateRow
                        objectName: "ListBoxItem2"
                        text: qsTr("Date")
                        detail: drawer.controller.dateEdit1Text
                        opensPage: false
                        onClicked: dateEdit.open()

                        DateEditPopup {
                            id: dateEdit
                            objectName: "DateEdit1"
                            controller: drawer.controller
                            x: dateRow.width - width - 8
                            y: dateRow.height
                        }
                    }
                    NewAuditRow {
                        id: timeRow
                        objectName: "ListBoxItem1"
                        text: qsTr("Time")
                        detail: drawer.controller.timeEdit1Text
                        opensPage: false
                        onClicked: timeEdit.open()

                        TimeEditPopup {
                            id: timeEdit
                            objectName: "TimeEdit1"
                            controller: drawer.controller
                            x: timeRow.width - width - 8
                            y: timeRow.height
                        }
                    }
                    GroupHeader {}
                    NewAuditRow {
                        objectName: "facilityitem"
                        text: qsTr("Facility")
                        detail: drawer.controller.facilityitemDetail
                        onClicked: drawer.controller.facilityitemClick()
                    }
                    NewAuditRow {
                        objectName: "pcaitem"
                        text: qsTr("Unit / Area")
                        detail: drawer.controller.pcaitemDetail
                        onClicked: drawer.controller.pcaitemClick()
                    }
                    NewAuditRow {
                        objectName: "auditoritem"
                        text: qsTr("Auditor")
                        detail: drawer.controller.auditoritemDetail
                        opensPage: drawer.controller.auditoritemOpensList
                        onClicked: drawer.controller.auditoritemClick()
                    }
                    Item {
                        objectName: "StartAuditListItem"
                        Layout.fillWidth: true
                        implicitHeight: 88
                        PrimaryButton {
                            objectName: "startauditbutton"
                            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: 16; rightMargin: 16 }
                            text: qsTr("Start Audit")
                            onClicked: drawer.controller.startAuditClick()
                        }
                    }
                }
            }

            Item {
                objectName: "facilitytab"
                SelectionList {
                    objectName: "facilitylist"
                    anchors.fill: parent
                    model: drawer.controller.facilitylist
                    onPicked: row => drawer.controller.facilityClick(row)
                }
            }
            Item {
                objectName: "pcatab"
                SelectionList {
                    objectName: "pcaselectlist"
                    anchors.fill: parent
                    model: drawer.controller.pcaselectlist
                    onPicked: row => drawer.controller.pcaClick(row)
                }
            }
            Item {
                objectName: "auditortab"
                SelectionList {
                    objectName: "auditorselectlist"
                    anchors.fill: parent
                    model: drawer.controller.auditorselectlist
                    onPicked: row => drawer.controller.observerClick(row)
                }
            }
            Item {
                objectName: "audittypetab"
                SelectionList {
                    objectName: "audittypelist"
                    anchors.fill: parent
                    model: drawer.controller.audittypelist
                    onPicked: row => drawer.controller.AuditTypeClick(row)
                }
                Label {
                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 }
                    visible: drawer.controller.audittypelist.count === 0
                    text: qsTr("Hand Hygiene is the only audit type published.")
                    color: "#757575"
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                }
            }
        }
    }
}
