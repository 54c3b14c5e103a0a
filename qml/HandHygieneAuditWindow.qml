import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Oxlet

// The hand-hygiene audit window: four provider groups of four observation items on each of up to
// ten pages. Everything shown comes from the controller; every tap goes to its handlers.
ApplicationWindow {
    id: root

    required property Tnuboauditscreen controller

    objectName: "nuboauditscreen"
    title: controller.title
    width: 1280
    height: 800
    visible: true
    modality: Qt.ApplicationModal

    Material.theme: Material.Light
    Material.accent: Material.Teal
    Material.primary: Material.Teal

    Component.onCompleted: {
        controller.FormResize(width, height);
        controller.FormShow();
        // The auditor works in it full size, as in the main window.
        showMaximized();
    }
    onWidthChanged: controller.FormResize(width, height)
    onHeightChanged: controller.FormResize(width, height)
    // Closing the window by the window system asks as Cancel does.
    onClosing: close => close.accepted = controller.FormCloseQuery()

    Connections {
        target: root.controller
        function onFinished() {
            root.close();
        }
    }

    // The item of a control of the grid, by its name ("attr7"), to place a popup beside it.
    function findControl(item, name) {
        if (!item || name === "")
            return null;
        if (item.objectName === name)
            return item;
        for (let i = 0; i < item.children.length; ++i) {
            const found = findControl(item.children[i], name);
            if (found)
                return found;
        }
        return null;
    }

    header: ToolBar {
        objectName: "headerbar"
        implicitHeight: root.controller.barHeight
        Material.foreground: "#ffffff"
        background: Rectangle {
            color: "#00695c"
        }

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 16
            spacing: 4

            ToolButton {
                objectName: "stopButton"
                text: "Stop"
                font.pixelSize: 17
                font.capitalization: Font.MixedCase
                font.bold: true
                implicitWidth: 100
                Layout.fillHeight: true
                Accessible.name: "Stop and save the session"
                onClicked: root.controller.stopButtonClick()
            }
            ToolButton {
                objectName: "cancelButton"
                text: "Cancel"
                font.pixelSize: 17
                font.capitalization: Font.MixedCase
                implicitWidth: 100
                Layout.fillHeight: true
                Accessible.name: "Cancel the session"
                onClicked: root.controller.cancelButtonClick()
            }
            Label {
                objectName: "FACILITYANDPCANAME"
                text: root.controller.title
                textFormat: Text.PlainText
                font.pixelSize: 18
                font.bold: true
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
                Layout.fillWidth: true
            }
            Label {
                objectName: "audittarget"
                text: root.controller.audittarget
                textFormat: Text.PlainText
                visible: root.controller.audittargetVisible
                font.pixelSize: 17
                font.bold: true
                Accessible.name: "Target: " + text
            }
        }
    }

    footer: ToolBar {
        objectName: "footerbar"
        implicitHeight: root.controller.barHeight
        Material.foreground: "#263238"
        background: Rectangle {
            color: "#eceff1"
            Rectangle {
                width: parent.width
                height: 1
                color: "#cfd8dc"
            }
        }

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 16
            spacing: 2

            ToolButton {
                objectName: "commentToggle"
                text: (root.controller.commentToggleStyle === "arrowdowntoolbutton" ? "\u25BC" : "\u25B2") + "  Comment"
                font.pixelSize: 16
                font.capitalization: Font.MixedCase
                implicitWidth: 130
                Layout.fillHeight: true
                Accessible.name: root.controller.commentVisible ? "Hide the session comment" : "Show the session comment"
                onClicked: root.controller.commentToggleClick()
            }
            ToolButton {
                objectName: "modebutton"
                text: root.controller.modebuttonCaption
                visible: false
                Layout.fillHeight: true
                onClicked: root.controller.modebuttonClick()
            }
            Item {
                Layout.preferredWidth: 12
            }
            Repeater {
                model: 10
                delegate: AuditButton {
                    required property int index
                    control: ({
                            "name": "page" + (index + 1),
                            "caption": String(index + 1),
                            "style": root.controller.pageStyles[index],
                            "enabled": true,
                            "visible": index < root.controller.lastVisiblePage,
                            "hint": ""
                        })
                    accessibleLabel: "Page " + (index + 1)
                    implicitWidth: 48
                    Layout.fillHeight: true
                    onClicked: root.controller.updatePageIcons(objectName)
                }
            }
            Item {
                Layout.fillWidth: true
            }
            Label {
                objectName: "auditruntime"
                text: root.controller.auditruntime
                textFormat: Text.PlainText
                font.pixelSize: 16
            }
        }
    }

    StackLayout {
        objectName: "TabControl1"
        anchors.fill: parent
        currentIndex: root.controller.currentTab === "PPE" ? 1 : 0

        Item {
            id: audittab
            objectName: "audittab"

            Item {
                id: masterGroupPanel
                objectName: "MasterGroupPanel"

                readonly property bool commentLeft: commentArea.visible && root.controller.commentDockLeft
                readonly property bool commentBottom: commentArea.visible && !root.controller.commentDockLeft
                // Groups grow with a tall window, up to rows a third larger than the minimum.
                readonly property real shownGroupHeight: Math.max(root.controller.groupHeight, Math.min(Math.floor(height / Math.max(1, root.controller.visibleGroups)), Math.round(root.controller.groupHeight * 4 / 3)))
                // The item rows take what the head column (type, letter, scratch pad) leaves, and
                // never less than 660.
                readonly property real itemsWidth: Math.max(660, width - 20 - Math.max(280, Math.min(480, Math.round(width / 4))))

                x: commentLeft ? commentArea.width : 0
                width: audittab.width - x
                height: audittab.height - (commentBottom ? commentArea.height : 0)
                onHeightChanged: root.controller.MasterGroupPanelResize(height, shownGroupHeight)
                onShownGroupHeightChanged: root.controller.MasterGroupPanelResize(height, shownGroupHeight)

                Column {
                    anchors.fill: parent
                    spacing: 0

                    Item {
                        objectName: "topgroupspacer"
                        width: parent.width
                        height: root.controller.topgroupspacerHeight
                    }
                    Repeater {
                        model: 4
                        delegate: AuditGroup {
                            required property int index
                            screen: root.controller
                            number: index + 1
                            width: masterGroupPanel.width
                            height: masterGroupPanel.shownGroupHeight
                            itemsWidth: masterGroupPanel.itemsWidth
                            rowHeight: (masterGroupPanel.shownGroupHeight - 2) / 4
                        }
                    }
                    Item {
                        objectName: "bottomgroupspacer"
                        width: parent.width
                        height: 1
                    }
                }
            }

            Pane {
                id: commentArea
                objectName: "CommentTabControl"
                visible: root.controller.commentVisible
                x: 0
                y: root.controller.commentDockLeft ? 0 : audittab.height - height
                width: root.controller.commentDockLeft ? root.controller.commentDockWidth : audittab.width
                height: root.controller.commentDockLeft ? audittab.height : root.controller.commentHeight
                padding: 8
                background: Rectangle {
                    color: "#fafafa"
                    border.color: "#cfd8dc"
                }

                ScrollView {
                    anchors.fill: parent

                    TextArea {
                        objectName: "comment"
                        text: root.controller.comment
                        placeholderText: "Audit Session Comment"
                        wrapMode: TextEdit.Wrap
                        font.pixelSize: 16
                        Accessible.name: "Audit session comment"
                        onTextChanged: root.controller.commentChangeTracking(text)
                        // Tab and Backtab move the focus, as in every other field.
                        Keys.onTabPressed: nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                        Keys.onBacktabPressed: nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
                    }
                }
            }
        }

        PpePage {
            objectName: "PPE"
            providers: root.controller.hcplist
        }
    }

    HcpTypePopup {
        screen: root.controller
        anchorItem: root.findControl(root.contentItem, root.controller.hcptypepopup.anchor)
    }
    AttributePopup {
        screen: root.controller
        anchorItem: root.findControl(root.contentItem, root.controller.attributePopup.anchor)
    }
    ObservationNotePopup {
        screen: root.controller
        anchorItem: root.findControl(root.contentItem, root.controller.observationNotePopup.anchor)
    }
    IndicatorActionPopup {
        screen: root.controller
        anchorItem: root.findControl(root.contentItem, root.controller.indicatorActionPopUp.anchor)
    }

    Dialog {
        id: dialog
        objectName: "confirmationDialog"
        anchors.centerIn: Overlay.overlay
        width: Math.min(520, root.width - 40)
        modal: true
        visible: root.controller.dialogVisible
        closePolicy: Popup.CloseOnEscape
        font.pixelSize: 17
        standardButtons: root.controller.dialogConfirmation ? Dialog.Yes | Dialog.No : Dialog.Ok
        background: PopupFrame {}

        // Yes is the default answer.
        onOpened: (standardButton(Dialog.Yes) ?? standardButton(Dialog.Ok)).forceActiveFocus()
        // The answer is handled once the dialog has closed.
        onAccepted: Qt.callLater(root.controller.DialogResult, true)
        onRejected: Qt.callLater(root.controller.DialogResult, false)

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
