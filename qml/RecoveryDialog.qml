import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Oxlet

// An audit interrupted before it was saved, offered after a sign-in: resume it in its window,
// save it as Stop does, or discard it (its autosave is kept aside). One of the three is chosen.
Dialog {
    id: dialog
    required property TRecoveryOffer offer

    modal: true
    closePolicy: Popup.NoAutoClose
    Material.elevation: 0
    title: qsTr("Interrupted audit")
    // Return resumes, as the highlighted answer says; Tab reaches the other two.
    onOpened: resumeButton.forceActiveFocus()

    Connections {
        target: dialog.offer
        function onChanged() {
            if (dialog.offer.visible)
                dialog.open();
            else
                dialog.close();
        }
    }

    ColumnLayout {
        width: parent.width
        spacing: 8

        Label {
            Layout.fillWidth: true
            text: qsTr("This audit was not saved before the program stopped:")
            wrapMode: Text.WordWrap
            font.pixelSize: 16
        }
        Label {
            objectName: "recoverySessionName"
            Layout.fillWidth: true
            text: dialog.offer.sessionName
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 17
            font.bold: true
        }
        Label {
            objectName: "recoveryDetails"
            Layout.fillWidth: true
            text: dialog.offer.details
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: 15
            color: "slategrey"
        }
        Label {
            objectName: "recoveryMessage"
            Layout.fillWidth: true
            visible: text !== ""
            text: dialog.offer.message
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: 15
            color: "#D32F2F"
        }
        Label {
            objectName: "recoveryWaiting"
            Layout.fillWidth: true
            visible: text !== ""
            text: dialog.offer.waitingText
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: 15
        }
    }

    footer: RowLayout {
        spacing: 8
        Item { Layout.fillWidth: true }
        DialogButton {
            objectName: "recoveryDiscard"
            text: qsTr("Discard")
            implicitHeight: 52
            Accessible.name: qsTr("Discard the interrupted audit")
            onClicked: dialog.offer.discardClick()
        }
        DialogButton {
            objectName: "recoverySave"
            text: qsTr("Save")
            implicitHeight: 52
            Accessible.name: qsTr("Save the interrupted audit")
            onClicked: dialog.offer.saveClick()
        }
        PrimaryButton {
            id: resumeButton
            objectName: "recoveryResume"
            text: qsTr("Resume")
            Layout.rightMargin: 16
            Layout.bottomMargin: 8
            Accessible.name: qsTr("Resume the interrupted audit")
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: dialog.offer.resumeClick()
        }
    }
}
