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
    // Texts stand as written: the style would capitalise button texts.
    font.capitalization: Font.MixedCase

    property alias controller: controller

    Tmain {
        id: controller
        objectName: "controller"
    }

    // The drawers take their width from the window from the first show on.
    Component.onCompleted: {
        controller.FormResize(width);
        controller.FormShow();
    }
    onWidthChanged: controller.FormResize(width)

    // The controller asks for a drawer to close (a start, a logout, a failed sign-in).
    Connections {
        target: controller
        function onCloseDrawer(name) {
            for (const drawer of [splitview, setuppopup, newAuditPopup])
                if (drawer.objectName === name)
                    drawer.close();
        }
        function onResetconfirmationChanged() {
            if (controller.resetconfirmationVisible)
                resetconfirmation.open();
            else
                resetconfirmation.close();
        }
        function onMessageDialogChanged() {
            if (controller.messageDialogVisible)
                messageDialog.open();
            else
                messageDialog.close();
        }
    }

    // The shortcuts belong to the main window: they act while it has the focus, never in an
    // audit window opened over it.
    Shortcut {
        objectName: "resetapplication"
        sequence: "Ctrl+R"
        context: Qt.WindowShortcut
        enabled: !controller.auditWindowOpen
        onActivated: controller.resetapplicationShortcut()
    }

    Shortcut {
        objectName: "actionssystemlog"
        sequence: "Ctrl+L"
        context: Qt.WindowShortcut
        enabled: !controller.auditWindowOpen
        onActivated: controller.actionssystemlogExecute()
    }

    header: ToolBar {
        objectName: "toolbar"
        // Flat: the elevation shadow is a layer effect that not every renderer draws.
        Material.elevation: 0
        visible: controller.currentPage === "statuspage"
        RowLayout {
            anchors.fill: parent
            ToolButton {
                objectName: "Show"
                text: qsTr("Audits")
                icon.source: "qrc:/Oxlet/images/audits.svg"
                enabled: controller.drawersEnabled
                Accessible.name: qsTr("Show Completed Audits")
                ToolTip.text: qsTr("Show Completed Audits")
                ToolTip.visible: hovered
                onClicked: splitview.open()
            }
            ToolButton {
                objectName: "quicknew"
                text: qsTr("New")
                enabled: controller.drawersEnabled && controller.quicknewEnabled
                Accessible.name: qsTr("New audit")
                onClicked: newAuditPopup.open()
            }
            ToolButton {
                objectName: "reportsButton"
                text: qsTr("Reports")
                enabled: controller.drawersEnabled
                Accessible.name: qsTr("Reports of the audits on this device")
                onClicked: controller.reportsButtonClick()
            }
            Item {
                objectName: "toolbarspacer"
                Layout.fillWidth: true
                visible: controller.toolbarspacerVisible
            }
            ToolButton {
                objectName: "helpButton"
                icon.source: "qrc:/Oxlet/images/info.svg"
                visible: controller.helpButtonVisible
                Accessible.name: qsTr("Help")
                ToolTip.text: qsTr("Help")
                ToolTip.visible: hovered
                onClicked: controller.helpButtonClick()
            }
            ToolButton {
                objectName: "openMenu"
                text: qsTr("Setup")
                icon.source: "qrc:/Oxlet/images/menu.svg"
                enabled: controller.drawersEnabled
                Accessible.name: qsTr("Setup Button")
                ToolTip.text: qsTr("Setup Button")
                ToolTip.visible: hovered
                onClicked: setuppopup.open()
            }
        }
    }

    // The page control: one page at a time, switched by the controller, without tabs.
    StackLayout {
        id: nubostatus
        objectName: "nubostatus"
        anchors.fill: parent
        currentIndex: ["Login", "statuspage", "summarypage", "helpitem", "Logs", "reports"]
                      .indexOf(controller.currentPage)

        LoginPage { objectName: "Login"; controller: controller }
        StatusPage {
            objectName: "statuspage"
            controller: controller
            onOpenDrawer: name => {
                for (const drawer of [splitview, setuppopup, newAuditPopup])
                    if (drawer.objectName === name)
                        drawer.open();
            }
        }
        SummaryPage { objectName: "summarypage"; controller: controller }
        HelpPage { objectName: "helpitem"; controller: controller }
        LogsPage { objectName: "Logs"; controller: controller }
        // Made when shown and released when left: the page and its charts cost nothing at start.
        Loader {
            id: reportsPage
            objectName: "reports"
            active: controller.currentPage === "reports"
            source: "ReportsPage.qml"
        }
    }

    Binding {
        target: reportsPage.item
        property: "controller"
        value: controller
        when: reportsPage.status === Loader.Ready
    }

    // One activity indicator, over the page on which the running sync was started.
    BusyIndicator {
        objectName: "syncinprogress"
        anchors.centerIn: nubostatus
        width: 250
        height: 250
        running: visible
        visible: controller.syncinprogress && controller.syncinprogressPage === controller.currentPage
    }

    SavedAuditsDrawer {
        id: splitview
        objectName: "splitview"
        controller: controller
        width: controller.splitviewWidth
        height: window.height
    }

    NewAuditDrawer {
        id: newAuditPopup
        objectName: "newAuditPopup"
        controller: controller
        width: controller.drawerWidth
        height: window.height
    }

    SettingsDrawer {
        id: setuppopup
        objectName: "setuppopup"
        controller: controller
        width: controller.drawerWidth
        height: window.height
    }

    // Information from the main window, with a single OK button.
    Dialog {
        id: messageDialog
        objectName: "messageDialog"
        anchors.centerIn: parent
        width: Math.min(420, window.width - 48)
        modal: true
        Material.elevation: 0
        title: controller.caption
        standardButtons: Dialog.Ok
        onClosed: controller.messageDialogClosed()

        Label {
            objectName: "messageDialogText"
            width: parent.width
            text: controller.messageDialogText
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: 16
        }
    }

    // The factory reset asks first; No is the default answer.
    Dialog {
        id: resetconfirmation
        objectName: "resetconfirmation"
        anchors.centerIn: parent
        width: Math.min(440, window.width - 48)
        modal: true
        Material.elevation: 0
        title: controller.caption
        closePolicy: Popup.CloseOnEscape
        onAccepted: controller.resetconfirmationClosed(true)
        onRejected: controller.resetconfirmationClosed(false)

        Label {
            objectName: "resetconfirmationText"
            width: parent.width
            text: controller.resetconfirmationText
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: 16
        }

        onOpened: resetconfirmationNo.forceActiveFocus()
        footer: DialogButtonBox {
            DialogButton {
                objectName: "resetconfirmationYes"
                text: qsTr("Yes")
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            }
            DialogButton {
                id: resetconfirmationNo
                objectName: "resetconfirmationNo"
                text: qsTr("No")
                focus: true
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            }
        }
    }

    // Audits interrupted before they were saved, offered one at a time after a sign-in.
    RecoveryDialog {
        objectName: "recoverydialog"
        offer: controller.recovery
        anchors.centerIn: parent
        width: Math.min(480, window.width - 48)
    }
}
