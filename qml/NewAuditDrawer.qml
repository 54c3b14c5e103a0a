import QtQuick
import QtQuick.Controls
import Oxlet

Drawer {
    id: drawer
    required property Tmain controller
    edge: Qt.LeftEdge
    interactive: controller.drawersEnabled
}
