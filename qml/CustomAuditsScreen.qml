import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Oxlet

// The custom audit window (TCustomAuditsScreen): the audit's name with Stop and Cancel above, the
// group panels in the scroll box, the running time below. The panels are built from the
// controller's layout on every show and resize and show the answers the controller holds; after
// Stop the checklist's result covers the window.
ApplicationWindow {
    id: root
    objectName: "customauditsscreen"
    required property TCustomAuditsScreen controller

    flags: Qt.Window | Qt.FramelessWindowHint
    width: 1280
    height: 800
    modality: Qt.ApplicationModal
    title: controller.auditnameandlocation

    Material.theme: Material.Light
    // The darker teal carries white text at more than 4.5:1.
    Material.accent: Material.color(Material.Teal, Material.Shade800)
    Material.primary: Material.color(Material.Teal, Material.Shade800)
    // Texts stand as written: the style would capitalise button texts.
    font.capitalization: Font.MixedCase

    // The font the option texts are measured in.
    Label {
        id: labelFontProbe
        visible: false
    }

    Component.onCompleted: {
        controller.labelFont = labelFontProbe.font
        controller.FormShow()
        showMaximized()
    }
    onClosing: (close) => { close.accepted = root.controller.FormCloseQuery() }

    Connections {
        target: root.controller
        function onFinished() { root.close() }
    }

    // The control that has the keyboard focus stays in view.
    onActiveFocusItemChanged: ViewGeometry.keepInView(activeFocusItem)

    header: ToolBar {
        objectName: "headerpanel"
        implicitHeight: 56
        // Flat: the elevation shadow is a layer effect that not every renderer draws.
        Material.elevation: 0
        Material.background: root.Material.primaryColor
        Material.foreground: "#ffffff"

        Row {
            id: headerButtons
            anchors { left: parent.left; leftMargin: 4; verticalCenter: parent.verticalCenter }
            ToolButton {
                objectName: "stopButton"
                width: Math.max(88, implicitWidth)
                height: 56
                text: qsTr("Stop")
                font.pixelSize: 16
                Accessible.name: qsTr("Stop the audit")
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: root.controller.stopButtonClick()
                FocusRing { control: parent; border.color: "#ffffff"; anchors.margins: 2 }
            }
            ToolButton {
                objectName: "cancelButton"
                width: Math.max(88, implicitWidth)
                height: 56
                text: qsTr("Cancel")
                font.pixelSize: 16
                Accessible.name: qsTr("Cancel the audit")
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: root.controller.cancelButtonClick()
                FocusRing { control: parent; border.color: "#ffffff"; anchors.margins: 2 }
            }
        }
        Label {
            objectName: "auditnameandlocation"
            // Centred in the bar, or right of the buttons when the bar is narrow.
            x: Math.max(headerButtons.x + headerButtons.width + 8, (parent.width - implicitWidth) / 2)
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, parent.width - x - 8)
            text: root.controller.auditnameandlocation
            textFormat: Text.PlainText
            font.pixelSize: 18
            font.weight: Font.Medium
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
        }
    }

    footer: Rectangle {
        objectName: "footerpanel"
        implicitHeight: 48
        color: "#ffffff"
        Rectangle {
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 1
            color: "#dddddd"
        }
        Label {
            objectName: "autosaveProblem"
            anchors { left: parent.left; leftMargin: 16; right: parent.right; rightMargin: 290; verticalCenter: parent.verticalCenter }
            visible: text.length > 0
            text: root.controller.autosaveProblem
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 15
            font.bold: true
            color: "#b71c1c"
        }
        Label {
            objectName: "auditruntime"
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            width: 258
            visible: root.controller.auditruntimeVisible
            text: root.controller.auditruntimeText
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignRight
            wrapMode: Text.NoWrap
            font.pixelSize: 15
            color: "#616161"
        }
    }

    background: Rectangle { color: "#eef1f1" }

    Label {
        objectName: "noquestions"
        anchors.centerIn: parent
        visible: root.controller.groups.count === 0
        text: qsTr("This audit has no questions.")
        font.pixelSize: 18
        color: "#757575"
    }

    Flickable {
        id: scrollBox
        objectName: "ScrollBox1"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: Math.max(width, root.controller.groups.contentWidth)
        contentHeight: root.controller.groups.contentHeight
        onWidthChanged: root.controller.ScrollBox1Resize(width)
        ScrollBar.vertical: ScrollBar {}
        ScrollBar.horizontal: ScrollBar {}

        Repeater {
            model: root.controller.groups
            delegate: CustomAuditGroupPanel { controller: root.controller }
        }
    }

    ChecklistResultCard {
        card: root.controller.result
    }

    Dialog {
        id: dialog
        objectName: "confirmationDialog"
        anchors.centerIn: Overlay.overlay
        width: Math.min(560, root.width - 40)
        modal: true
        visible: root.controller.dialogVisible
        closePolicy: Popup.CloseOnEscape
        font.pixelSize: 17
        background: PopupFrame {}

        onOpened: (root.controller.dialogDefaultAccept || !rejectButton.visible ? acceptButton : rejectButton).forceActiveFocus()
        // The answer is handled once the dialog has closed.
        onAccepted: Qt.callLater(root.controller.DialogResult, true)
        onRejected: Qt.callLater(root.controller.DialogResult, false)

        footer: DialogButtonBox {
            DialogButton {
                id: rejectButton
                objectName: "dialogReject"
                visible: root.controller.dialogRejectText.length > 0
                text: root.controller.dialogRejectText
                font.pixelSize: 17
                Accessible.name: text
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            }
            DialogButton {
                id: acceptButton
                objectName: "dialogAccept"
                text: root.controller.dialogAcceptText
                font.pixelSize: 17
                Accessible.name: text
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            }
        }

        Label {
            objectName: "dialogText"
            text: root.controller.dialogText
            textFormat: Text.PlainText
            width: parent.width
            wrapMode: Text.WordWrap
            font.pixelSize: 17
        }
    }
}
