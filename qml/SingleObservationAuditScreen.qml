import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Oxlet

// The phone's audit window (Tsingleobservationauditscreen): one full-screen list page at a time
// under a header with the page's caption, a back button and, on the observation page, Save.
ApplicationWindow {
    id: root
    objectName: "singleobservationauditscreen"
    required property Tsingleobservationauditscreen controller

    width: 360
    height: 740
    visible: true
    modality: Qt.ApplicationModal
    title: controller.pagename

    Material.theme: Material.Light
    // The darker teal carries white text at more than 4.5:1.
    Material.accent: Material.color(Material.Teal, Material.Shade800)
    Material.primary: Material.color(Material.Teal, Material.Shade800)
    // Texts stand as written: the style would capitalise button texts.
    font.capitalization: Font.MixedCase

    Component.onCompleted: {
        controller.FormResize(width, height)
        controller.FormShow()
    }
    onWidthChanged: controller.FormResize(width, height)
    onHeightChanged: controller.FormResize(width, height)
    onClosing: (close) => { close.accepted = root.controller.FormCloseQuery() }

    Connections {
        target: root.controller
        function onFinished() { root.close() }
        function onCloseRefused() { unsavedDialog.open() }
    }

    // The control that has the keyboard focus stays in view.
    onActiveFocusItemChanged: ViewGeometry.keepInView(activeFocusItem)

    header: ToolBar {
        implicitHeight: 56
        // Flat: the elevation shadow is a layer effect that not every renderer draws.
        Material.elevation: 0
        Material.background: root.Material.primaryColor
        ToolButton {
            objectName: "backbutton"
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            width: 56
            height: 56
            visible: root.controller.backbuttonVisible
            icon.source: "qrc:/Oxlet/images/nav-back.svg"
            icon.color: "#ffffff"
            Accessible.name: qsTr("Back")
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: root.controller.backbuttonClick()
            FocusRing { control: parent; border.color: "#ffffff"; anchors.margins: 2 }
        }
        Label {
            objectName: "pagename"
            anchors.centerIn: parent
            text: root.controller.pagename
            textFormat: Text.PlainText
            color: "#ffffff"
            font.pixelSize: 20
            font.weight: Font.Medium
        }
        ToolButton {
            objectName: "savebutton"
            anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
            height: 56
            visible: root.controller.savebuttonVisible
            text: qsTr("Save")
            font.pixelSize: 15
            icon.source: "qrc:/Oxlet/images/nav-check.svg"
            icon.color: "#ffffff"
            Material.foreground: "#ffffff"
            Accessible.name: qsTr("Save the observation")
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: root.controller.savebuttonClick()
            FocusRing { control: parent; border.color: "#ffffff"; anchors.margins: 2 }
        }
    }

    StackLayout {
        objectName: "singleobservationtabcontroller"
        anchors.fill: parent
        currentIndex: root.controller.pageIndex

        PhoneSessionPage { objectName: "Session"; controller: root.controller }
        PhoneProviderTypePage { objectName: "HCPType"; controller: root.controller }
        PhoneProviderLetterPage { objectName: "HCPNumber"; controller: root.controller }
        PhoneObservationPage { objectName: "Observation"; controller: root.controller }
        PhoneAttributesPage { objectName: "attributestab"; controller: root.controller }
        PhoneCommentPage { objectName: "observationcommenttab"; controller: root.controller }
    }

    SessionResultCard {
        card: root.controller.result
    }

    Dialog {
        id: unsavedDialog
        objectName: "unsavedDialog"
        anchors.centerIn: parent
        width: Math.min(root.width - 32, 400)
        modal: true
        title: qsTr("Close the session?")
        // Drawn flat: the dialog's shadow is a layer effect that not every renderer draws.
        background: Rectangle {
            color: "#ffffff"
            radius: 4
            border.color: "#cfcfcf"
        }
        Label {
            width: parent.width
            wrapMode: Text.WordWrap
            text: qsTr("The observations of this session are saved only when the session is closed.")
        }
        // Keep Auditing is the default answer: Return keeps the session open.
        onOpened: keepAuditingButton.forceActiveFocus()
        footer: DialogButtonBox {
            DialogButton {
                id: keepAuditingButton
                objectName: "keepAuditingButton"
                text: qsTr("Keep Auditing")
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            }
            DialogButton {
                objectName: "closeSessionButton"
                text: qsTr("Close Session")
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            }
        }
        onAccepted: root.controller.CloseSessionClick()
    }
}
