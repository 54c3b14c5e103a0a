import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Oxlet

// One group panel of the custom audit window with its controls, each placed where the
// controller's layout puts it. The controls show the answers the controller holds and tell it
// every change, so a rebuild shows them again.
Rectangle {
    id: panel
    property TCustomAuditsScreen controller
    required property string name
    required property string groupName
    required property real panelX
    required property real panelY
    required property real panelWidth
    required property real panelHeight
    required property var elements

    objectName: name
    x: panelX
    y: panelY
    width: panelWidth
    height: panelHeight
    radius: 6
    color: "#ffffff"
    border.color: "#d5dcdb"

    Repeater {
        model: panel.elements
        delegate: Loader {
            id: element
            required property var modelData
            x: modelData.x
            y: modelData.y
            width: modelData.width
            height: modelData.height
            sourceComponent: {
                switch (modelData.kind) {
                case "groupHeader": return groupHeader
                case "number": return numberLabel
                case "question": return questionLabel
                case "comment": return commentBox
                case "optionLabel": return optionLabel
                case "switch": return optionSwitch
                case "dropDown": return dropDown
                case "textBox": return textBox
                }
                return null
            }

            Component {
                id: groupHeader
                Rectangle {
                    objectName: element.modelData.name
                    color: "#e0f2f1"
                    radius: 6
                    Rectangle {
                        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                        height: 6
                        color: parent.color
                    }
                    Label {
                        anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                        text: element.modelData.text
                        textFormat: Text.PlainText
                        font.bold: true
                        font.pixelSize: 16
                        color: "#00695c"
                    }
                }
            }
            Component {
                id: numberLabel
                Label {
                    objectName: element.modelData.name
                    text: element.modelData.text
                    textFormat: Text.PlainText
                    font.bold: true
                    font.pixelSize: 20
                    color: "#00796b"
                    verticalAlignment: Text.AlignBottom
                }
            }
            Component {
                id: questionLabel
                Label {
                    objectName: element.modelData.name
                    text: element.modelData.text
                    textFormat: Text.PlainText
                    font.bold: true
                    font.pixelSize: 20
                    wrapMode: Text.WordWrap
                    verticalAlignment: Text.AlignBottom
                }
            }
            Component {
                id: commentBox
                ScrollView {
                    TextArea {
                        objectName: element.modelData.name
                        text: panel.controller ? panel.controller.commentText(element.modelData.question) : ""
                        textFormat: TextEdit.PlainText
                        // The definition's comment lines, if it has any, as a hint.
                        placeholderText: element.modelData.items.length > 0 ? element.modelData.items.join("\n") : qsTr("Comment")
                        onTextChanged: if (panel.controller && text !== panel.controller.commentText(element.modelData.question)) panel.controller.setCommentText(element.modelData.question, text)
                        wrapMode: TextEdit.Wrap
                        padding: 10
                        Accessible.name: qsTr("Comment")
                        background: Rectangle {
                            color: "#fafafa"
                            radius: 4
                            border.color: parent.activeFocus ? parent.Material.accentColor : "#cfcfcf"
                            border.width: parent.activeFocus ? 2 : 1
                        }
                    }
                }
            }
            Component {
                id: optionLabel
                Label {
                    objectName: element.modelData.name
                    text: element.modelData.text
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                }
            }
            Component {
                id: optionSwitch
                Item {
                    Switch {
                        id: toggle
                        objectName: element.modelData.name
                        anchors.verticalCenter: parent.verticalCenter
                        x: (parent.width - width) / 2
                        // Read again whenever an answer changes.
                        checked: panel.controller !== null && panel.controller.answersRevision >= 0 && panel.controller.optionChecked(element.modelData.question, element.modelData.option)
                        Accessible.name: element.modelData.text
                        onToggled: panel.controller.setOptionChecked(element.modelData.question, element.modelData.option, checked)

                        FocusRing {
                            control: toggle
                        }
                        // Drawn without layer effects, so the knob shows on every renderer.
                        indicator: Rectangle {
                            x: toggle.leftPadding + (toggle.availableWidth - width) / 2
                            y: toggle.topPadding + (toggle.availableHeight - height) / 2
                            implicitWidth: 44
                            implicitHeight: 18
                            radius: 9
                            color: toggle.checked ? "#80cbc4" : "#bdbdbd"
                            Rectangle {
                                x: toggle.checked ? parent.width - width + 2 : -2
                                anchors.verticalCenter: parent.verticalCenter
                                width: 26
                                height: 26
                                radius: 13
                                color: toggle.checked ? toggle.Material.accentColor : "#fafafa"
                                border.width: toggle.checked ? 0 : 1
                                border.color: "#9e9e9e"
                                Behavior on x { NumberAnimation { duration: 120 } }
                            }
                        }
                    }
                }
            }
            Component {
                id: dropDown
                PlainComboBox {
                    id: combo
                    objectName: element.modelData.name
                    model: element.modelData.items
                    currentIndex: panel.controller !== null && panel.controller.answersRevision >= 0 ? panel.controller.dropDownIndex(element.modelData.question) : -1
                    displayText: currentIndex < 0 ? qsTr("Choose ...") : currentText
                    Accessible.name: qsTr("Answer")
                    onActivated: (index) => panel.controller.setDropDownIndex(element.modelData.question, index)
                    // Flat outlines instead of shadows, which not every renderer draws.
                    background: Rectangle {
                        implicitWidth: 120
                        implicitHeight: 48
                        radius: 4
                        color: "#ffffff"
                        border.color: combo.activeFocus ? combo.Material.accentColor : "#bdbdbd"
                        border.width: combo.activeFocus ? 2 : 1
                    }
                    popup.background: Rectangle {
                        color: "#ffffff"
                        radius: 4
                        border.color: "#bdbdbd"
                    }
                }
            }
            Component {
                id: textBox
                TextField {
                    id: field
                    objectName: element.modelData.name
                    text: panel.controller ? panel.controller.answerText(element.modelData.question) : ""
                    placeholderText: qsTr("Answer")
                    Accessible.name: qsTr("Answer")
                    onTextEdited: panel.controller.setAnswerText(element.modelData.question, text)
                    leftPadding: 12
                    rightPadding: 12
                    background: Rectangle {
                        implicitHeight: 48
                        radius: 4
                        color: "#ffffff"
                        border.color: field.activeFocus ? field.Material.accentColor : "#bdbdbd"
                        border.width: field.activeFocus ? 2 : 1
                    }
                }
            }
        }
    }
}
