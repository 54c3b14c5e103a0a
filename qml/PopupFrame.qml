import QtQuick

// The background of the window's popups and dialog: plain shapes, which every scene graph
// back end draws (the Material elevation shadow needs shader effects).
Rectangle {
    color: "#ffffff"
    radius: 8
    border.color: "#90a4ae"
    border.width: 1
}
