import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Oxlet

// The hand-hygiene audit window: four provider groups of four observation items on each of up to
// ten pages. Everything shown comes from the controller `screen`; every tap goes to its handlers.
ApplicationWindow {
    id: root

    required property Tnuboauditscreen screen

    objectName: "nuboauditscreen"
    title: screen.title
    width: 1280
    height: 800
    visible: false

    Material.theme: Material.Light
    Material.accent: Material.Teal
    Material.primary: Material.Teal

    onWidthChanged: screen.FormResize(width, height)
    onHeightChanged: screen.FormResize(width, height)
    // Closing the window by the window system asks as Cancel does.
    onClosing: close => close.accepted = screen.FormCloseQuery()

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
        implicitHeight: root.screen.barHeight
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
                onClicked: root.screen.stopButtonClick()
            }
            ToolButton {
                objectName: "cancelButton"
                text: "Cancel"
                font.pixelSize: 17
                font.capitalization: Font.MixedCase
                implicitWidth: 100
                Layout.fillHeight: true
                Accessible.name: "Cancel the session"
                onClicked: root.screen.cancelButtonClick()
            }
            Label {
                objectName: "FACILITYANDPCANAME"
                text: root.screen.title
                font.pixelSize: 18
                font.bold: true
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
                Layout.fillWidth: true
            }
            Label {
                objectName: "audittarget"
                text: root.screen.audittarget
                visible: root.screen.audittargetVisible
                font.pixelSize: 17
                font.bold: true
                Accessible.name: "Target: " + text
            }
        }
    }

    footer: ToolBar {
        objectName: "footerbar"
        implicitHeight: root.screen.barHeight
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
                text: (root.screen.commentToggleStyle === "arrowdowntoolbutton" ? "\u25BC" : "\u25B2") + "  Comment"
                font.pixelSize: 16
                font.capitalization: Font.MixedCase
                implicitWidth: 130
                Layout.fillHeight: true
                Accessible.name: root.screen.commentVisible ? "Hide the session comment" : "Show the session comment"
                onClicked: root.screen.commentToggleClick()
            }
            ToolButton {
                objectName: "modebutton"
                text: root.screen.modebuttonCaption
                visible: false
                Layout.fillHeight: true
                onClicked: root.screen.modebuttonClick()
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
                            "style": root.screen.pageStyles[index],
                            "enabled": true,
                            "visible": index < root.screen.lastVisiblePage,
                            "hint": ""
                        })
                    accessibleLabel: "Page " + (index + 1)
                    implicitWidth: 48
                    Layout.fillHeight: true
                    onClicked: root.screen.updatePageIcons(objectName)
                }
            }
            Item {
                Layout.fillWidth: true
            }
            Label {
                objectName: "auditruntime"
                text: root.screen.auditruntime
                font.pixelSize: 16
            }
        }
    }

    StackLayout {
        objectName: "TabControl1"
        anchors.fill: parent
        currentIndex: root.screen.currentTab === "PPE" ? 1 : 0

        Item {
            id: audittab
            objectName: "audittab"

            Item {
                id: masterGroupPanel
                objectName: "MasterGroupPanel"

                readonly property bool commentLeft: commentArea.visible && root.screen.commentDockLeft
                readonly property bool commentBottom: commentArea.visible && !root.screen.commentDockLeft
                // Groups grow with a tall window, up to rows a third larger than the minimum.
                readonly property real shownGroupHeight: Math.max(root.screen.groupHeight, Math.min(Math.floor(height / Math.max(1, root.screen.visibleGroups)), Math.round(root.screen.groupHeight * 4 / 3)))
                // The item rows take what the head column (type, letter, scratch pad) leaves, and
                // never less than 660.
                readonly property real itemsWidth: Math.max(660, width - 20 - Math.max(280, Math.min(480, Math.round(width / 4))))

                x: commentLeft ? commentArea.width : 0
                width: audittab.width - x
                height: audittab.height - (commentBottom ? commentArea.height : 0)
                onHeightChanged: root.screen.MasterGroupPanelResize(height, shownGroupHeight)
                onShownGroupHeightChanged: root.screen.MasterGroupPanelResize(height, shownGroupHeight)

                Column {
                    anchors.fill: parent
                    spacing: 0

                    Item {
                        objectName: "topgroupspacer"
                        width: parent.width
                        height: root.screen.topgroupspacerHeight
                    }
                    Repeater {
                        model: 4
                        delegate: AuditGroup {
                            required property int index
                            screen: root.screen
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
                visible: root.screen.commentVisible
                x: 0
                y: root.screen.commentDockLeft ? 0 : audittab.height - height
                width: root.screen.commentDockLeft ? root.screen.commentDockWidth : audittab.width
                height: root.screen.commentDockLeft ? audittab.height : root.screen.commentHeight
                padding: 8
                background: Rectangle {
                    color: "#fafafa"
                    border.color: "#cfd8dc"
                }

                ScrollView {
                    anchors.fill: parent

                    TextArea {
                        objectName: "comment"
                        text: root.screen.comment
                        placeholderText: "Audit Session Comment"
                        wrapMode: TextEdit.Wrap
                        font.pixelSize: 16
                        Accessible.name: "Audit session comment"
                        onTextChanged: root.screen.commentChangeTracking(text)
                        // Tab and Backtab move the focus, as in every other field.
                        Keys.onTabPressed: nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                        Keys.onBacktabPressed: nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
                    }
                }
            }
        }

        PpePage {
            objectName: "PPE"
            providers: root.screen.hcplist
        }
    }

    HcpTypePopup {
        screen: root.screen
        anchorItem: root.findControl(root.contentItem, root.screen.hcptypepopup.anchor)
    }
    AttributePopup {
        screen: root.screen
        anchorItem: root.findControl(root.contentItem, root.screen.attributePopup.anchor)
    }
    ObservationNotePopup {
        screen: root.screen
        anchorItem: root.findControl(root.contentItem, root.screen.observationNotePopup.anchor)
    }
    IndicatorActionPopup {
        screen: root.screen
        anchorItem: root.findControl(root.contentItem, root.screen.indicatorActionPopUp.anchor)
    }

    Dialog {
        id: dialog
        objectName: "confirmationDialog"
        anchors.centerIn: Overlay.overlay
        width: Math.min(520, root.width - 40)
        modal: true
        visible: root.screen.dialogVisible
        closePolicy: Popup.CloseOnEscape
        font.pixelSize: 17
        standardButtons: root.screen.dialogConfirmation ? Dialog.Yes | Dialog.No : Dialog.Ok
        background: PopupFrame {}

        // Yes is the default answer.
        onOpened: (standardButton(Dialog.Yes) ?? standardButton(Dialog.Ok)).forceActiveFocus()
        // The answer is handled once the dialog has closed.
        onAccepted: Qt.callLater(root.screen.DialogResult, true)
        onRejected: Qt.callLater(root.screen.DialogResult, false)

        Label {
            objectName: "dialogText"
            text: root.screen.dialogText
            width: parent.width
            wrapMode: Text.WordWrap
            font.pixelSize: 17
        }
    }
}
