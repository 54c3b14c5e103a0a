import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Oxlet

Drawer {
    id: drawer
    required property Tmain controller
    edge: Qt.RightEdge
    interactive: controller.drawersEnabled

    ColumnLayout {
        objectName: "aboutpage"
        anchors.fill: parent
        anchors.margins: 16
        spacing: 8
        Label { objectName: "labelVersion"; text: drawer.controller.labelVersion }
        Label { objectName: "labelTelephone"; text: drawer.controller.labelTelephone }
        Label { objectName: "labelSupportEmail"; text: drawer.controller.labelSupportEmail }
        Label { objectName: "labelAddress"; text: drawer.controller.labelAddress }
        Item { Layout.fillHeight: true }
        Label { objectName: "aboutRights"; text: drawer.controller.aboutRights }
    }
}
