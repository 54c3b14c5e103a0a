import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Oxlet

// Shown instead of the main window when another oxlet holds the data folder. Closing it ends this
// second start with exit code 1.
ApplicationWindow {
    id: window
    objectName: "alreadyrunning"
    required property string message
    title: qsTr("Veltrane")
    width: 420
    height: 180
    visible: true

    Material.theme: Material.Light
    Material.accent: Material.Teal

    onClosing: Qt.exit(1)

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16

        Label {
            objectName: "alreadyrunningtext"
            text: window.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 18
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
        PrimaryButton {
            objectName: "alreadyrunningok"
            text: qsTr("OK")
            Layout.preferredWidth: 120
            Layout.alignment: Qt.AlignRight
            onClicked: Qt.exit(1)
        }
    }
}
