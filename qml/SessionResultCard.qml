import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Oxlet

// The saved session's result over the whole audit window, for feedback on the spot: compliance
// overall, per moment and per provider type with the interval, figures on few opportunities
// marked in words, the hand-action times, and "Done", which closes the window.
Popup {
    id: popup
    required property TSessionResultCard card

    objectName: "sessionResultCard"
    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    visible: card.shown
    background: Rectangle { color: "#fafafa" }
    // Return or Space closes it from the keyboard.
    onOpened: doneButton.forceActiveFocus()

    // One figure: its name (and a moment's full name), the compliance with its interval, and the
    // mark of few opportunities.
    component FigureRow: ColumnLayout {
        id: row
        required property string name
        required property string detail
        required property string figure
        required property bool few
        spacing: 2
        Layout.fillWidth: true
        Accessible.role: Accessible.StaticText
        Accessible.name: name + ": " + figure + (few ? ", " + popup.card.fewMark : "")

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Label {
                text: row.name
                textFormat: Text.PlainText
                font.pixelSize: 17
                font.bold: true
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            FewMark { visible: row.few }
        }
        Label {
            visible: row.detail.length > 0
            text: row.detail
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: "#607d8b"
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Label {
            objectName: "figure"
            text: row.figure
            textFormat: Text.PlainText
            font.pixelSize: 16
            Layout.fillWidth: true
            wrapMode: Text.Wrap
        }
    }

    // "few opportunities", in words and on an amber ground.
    component FewMark: Label {
        text: popup.card.fewMark
        textFormat: Text.PlainText
        font.pixelSize: 13
        font.bold: true
        color: "#7a4100"
        leftPadding: 8
        rightPadding: 8
        topPadding: 2
        bottomPadding: 2
        background: Rectangle { color: "#fff3e0"; border.color: "#ffb74d"; radius: 4 }
    }

    component SectionTitle: Label {
        font.pixelSize: 14
        font.bold: true
        font.capitalization: Font.AllUppercase
        color: "#00695c"
        Layout.topMargin: 16
        Layout.fillWidth: true
    }

    contentItem: ColumnLayout {
        spacing: 0

        ToolBar {
            Layout.fillWidth: true
            implicitHeight: 56
            Material.elevation: 0
            Material.foreground: "#ffffff"
            background: Rectangle { color: "#00695c" }
            Label {
                objectName: "resultTitle"
                anchors.centerIn: parent
                text: qsTr("Session Result")
                font.pixelSize: 20
                font.bold: true
                color: "#ffffff"
            }
        }

        ScrollView {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth

            ColumnLayout {
                width: Math.min(scroller.availableWidth - 32, 720)
                x: (scroller.availableWidth - width) / 2
                spacing: 8

                Label {
                    objectName: "resultPlace"
                    Layout.topMargin: 16
                    Layout.fillWidth: true
                    text: popup.card.place
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    color: "#455a64"
                    wrapMode: Text.Wrap
                }
                Label {
                    objectName: "resultSessionName"
                    Layout.fillWidth: true
                    text: popup.card.sessionName
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    color: "#607d8b"
                }

                SectionTitle { text: qsTr("Overall compliance") }
                Label {
                    objectName: "resultOverall"
                    text: popup.card.overall
                    textFormat: Text.PlainText
                    // Smaller on a phone, so that the figure stays on one line.
                    font.pixelSize: popup.width < 480 ? 22 : 26
                    font.bold: true
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                    Accessible.name: qsTr("Overall compliance: ") + text + (popup.card.overallFew ? ", " + popup.card.fewMark : "")
                }
                FewMark { objectName: "resultOverallFew"; visible: popup.card.overallFew }

                SectionTitle { text: qsTr("Per moment"); visible: popup.card.moments.count > 0 }
                Repeater {
                    objectName: "resultMoments"
                    model: popup.card.moments
                    delegate: FigureRow {}
                }

                SectionTitle { text: qsTr("Per provider type"); visible: popup.card.providers.count > 0 }
                Repeater {
                    objectName: "resultProviders"
                    model: popup.card.providers
                    delegate: FigureRow {}
                }

                SectionTitle { text: qsTr("Hand-action time"); visible: popup.card.handActionsShown }
                Label {
                    objectName: "resultHandActions"
                    visible: popup.card.handActionsShown
                    text: popup.card.handActions
                    textFormat: Text.PlainText
                    font.pixelSize: 16
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }

                Label {
                    objectName: "resultFewNote"
                    visible: text.length > 0
                    text: popup.card.fewNote
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    color: "#607d8b"
                    wrapMode: Text.Wrap
                    Layout.topMargin: 16
                    Layout.bottomMargin: 16
                    Layout.fillWidth: true
                }
            }
        }

        Pane {
            Layout.fillWidth: true
            padding: 12
            background: Rectangle {
                color: "#ffffff"
                Rectangle { width: parent.width; height: 1; color: "#e0e0e0" }
            }
            PrimaryButton {
                id: doneButton
                objectName: "resultDoneButton"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, 360)
                text: qsTr("Done")
                Accessible.name: qsTr("Done: close the audit window")
                Keys.onReturnPressed: popup.card.doneButtonClick()
                Keys.onEnterPressed: popup.card.doneButtonClick()
                onClicked: popup.card.doneButtonClick()
            }
        }
    }
}
