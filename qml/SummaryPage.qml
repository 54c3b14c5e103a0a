import QtQuick
import QtQuick.Controls
import Oxlet

Page {
    id: page
    required property Tmain controller
}
