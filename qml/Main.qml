import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Oxlet

ApplicationWindow {
    id: window
    objectName: "main"
    title: controller.caption
    visibility: Window.Maximized
    width: 1280
    height: 800
    visible: true

    Material.theme: Material.Light
    Material.accent: Material.Teal
    Material.primary: Material.Teal

    property alias controller: controller

    Tmain {
        id: controller
        objectName: "controller"
    }

    Component.onCompleted: controller.FormShow()
    onWidthChanged: controller.FormResize(width)

    header: ToolBar {
        objectName: "toolbar"
        visible: controller.currentPage !== "Login"
        RowLayout {
            anchors.fill: parent
            ToolButton {
                objectName: "Show"
                text: qsTr("Audits")
                enabled: controller.drawersEnabled
                Accessible.name: qsTr("Audits to sync")
                onClicked: splitview.open()
            }
            ToolButton {
                objectName: "quicknew"
                text: qsTr("New")
                enabled: controller.drawersEnabled && controller.quicknewEnabled
                Accessible.name: qsTr("New audit")
                onClicked: newAuditPopup.open()
            }
            Item { Layout.fillWidth: true }
            ToolButton {
                objectName: "helpButton"
                text: qsTr("Help")
                visible: controller.helpButtonVisible
                Accessible.name: qsTr("Help")
                onClicked: controller.nubostatusChange("helpitem")
            }
            ToolButton {
                objectName: "openMenu"
                text: qsTr("Settings")
                enabled: controller.drawersEnabled
                Accessible.name: qsTr("Settings")
                onClicked: setuppopup.open()
            }
        }
    }

    StackLayout {
        id: nubostatus
        objectName: "nubostatus"
        anchors.fill: parent
        currentIndex: ["Login", "statuspage", "summarypage", "helpitem", "Logs"].indexOf(controller.currentPage)

        LoginPage {
            objectName: "Login"
            controller: controller
        }
        Page {
            objectName: "statuspage"
            Image {
                objectName: "Image4"
                anchors.centerIn: parent
                source: "qrc:/Oxlet/images/logo.svg"
                sourceSize.width: 240
                opacity: controller.syncinprogress ? 0.5 : 1.0
            }
            BusyIndicator {
                objectName: "syncinprogress"
                anchors.centerIn: parent
                running: controller.syncinprogress
                visible: controller.syncinprogress
            }
        }
        Page {
            objectName: "summarypage"
        }
        Page {
            objectName: "helpitem"
        }
        Page {
            objectName: "Logs"
        }
    }

    Drawer {
        id: splitview
        objectName: "splitview"
        edge: Qt.LeftEdge
        width: controller.splitviewWidth
        height: window.height
        interactive: controller.drawersEnabled
    }

    Drawer {
        id: newAuditPopup
        objectName: "newAuditPopup"
        edge: Qt.LeftEdge
        width: controller.drawerWidth
        height: window.height
        interactive: controller.drawersEnabled
    }

    Drawer {
        id: setuppopup
        objectName: "setuppopup"
        edge: Qt.RightEdge
        width: controller.drawerWidth
        height: window.height
        interactive: controller.drawersEnabled

        ColumnLayout {
            objectName: "aboutpage"
            anchors.fill: parent
            anchors.margins: 16
            spacing: 8
            Label { objectName: "labelVersion"; text: controller.labelVersion }
            Label { objectName: "labelTelephone"; text: controller.labelTelephone }
            Label { objectName: "labelSupportEmail"; text: controller.labelSupportEmail }
            Label { objectName: "labelAddress"; text: controller.labelAddress }
            Item { Layout.fillHeight: true }
            Label { objectName: "aboutRights"; text: controller.aboutRights }
        }
    }
}
