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
    readonly property TAuditGridLayout grid: controller.grid

    objectName: "nuboauditscreen"
    title: controller.title
    width: 1280
    height: 800
    visible: true
    modality: Qt.ApplicationModal

    Material.theme: Material.Light
    // The darker teal carries white text at more than 4.5:1.
    Material.accent: Material.color(Material.Teal, Material.Shade800)
    Material.primary: Material.Teal
    // Texts stand as written: the style would capitalise button texts.
    font.capitalization: Font.MixedCase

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

    // The control that has the keyboard focus stays in view where the grid or the page buttons
    // scroll.
    onActiveFocusItemChanged: ViewGeometry.keepInView(activeFocusItem)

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

    // Shown in the header of a wide landscape window, else in the footer.
    Component {
        id: commentToggleComponent
        ToolButton {
            objectName: "commentToggle"
            text: (root.controller.commentToggleStyle === "arrowdowntoolbutton" ? "\u25BC" : "\u25B2") + "  Comment"
            font.pixelSize: 16
            implicitWidth: 120
            Accessible.name: root.controller.commentVisible ? "Hide the session comment" : "Show the session comment"
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: root.controller.commentToggleClick()

            FocusRing {
                control: parent
                border.color: root.grid.pageRail ? "#ffffff" : "#1a237e"
                anchors.margins: 2
            }
        }
    }
    Component {
        id: statusLineComponent
        Label {
            objectName: "auditruntime"
            text: root.controller.auditruntime
            font.pixelSize: 15
            // In the footer the line wraps rather than being cut.
            wrapMode: root.grid.pageRail ? Text.NoWrap : Text.WordWrap
            maximumLineCount: 2
            horizontalAlignment: Text.AlignRight
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
        }
    }
    Component {
        id: pageButtonsComponent
        PageButtons {
            screen: root.controller
            vertical: root.grid.pageRail
        }
    }

    header: ToolBar {
        objectName: "headerbar"
        implicitHeight: root.grid.barHeight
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
                id: stopButton
                objectName: "stopButton"
                text: "Stop"
                font.pixelSize: 17
                font.bold: true
                implicitWidth: 88
                Layout.fillHeight: true
                Accessible.name: "Stop and save the session"
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: root.controller.stopButtonClick()

                FocusRing {
                    control: stopButton
                    border.color: "#ffffff"
                    anchors.margins: 2
                }
            }
            ToolButton {
                id: cancelButton
                objectName: "cancelButton"
                text: "Cancel"
                font.pixelSize: 17
                implicitWidth: 96
                Layout.fillHeight: true
                Accessible.name: "Cancel the session"
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: root.controller.cancelButtonClick()

                FocusRing {
                    control: cancelButton
                    border.color: "#ffffff"
                    anchors.margins: 2
                }
            }
            Loader {
                active: root.grid.pageRail
                visible: active
                sourceComponent: commentToggleComponent
                Layout.fillHeight: true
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
            Loader {
                active: root.grid.pageRail
                visible: active
                sourceComponent: statusLineComponent
                Layout.leftMargin: 12
            }
            Label {
                objectName: "audittarget"
                text: root.controller.audittarget
                textFormat: Text.PlainText
                visible: root.controller.audittargetVisible
                font.pixelSize: 17
                font.bold: true
                Layout.leftMargin: 12
                Accessible.name: "Target: " + text
            }
        }
    }

    footer: ToolBar {
        objectName: "footerbar"
        visible: !root.grid.pageRail
        implicitHeight: root.grid.barHeight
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
            anchors.rightMargin: 8
            spacing: 8

            Loader {
                active: !root.grid.pageRail
                visible: active
                sourceComponent: commentToggleComponent
                Layout.fillHeight: true
            }
            ToolButton {
                objectName: "modebutton"
                text: root.controller.modebuttonCaption
                visible: false
                Layout.fillHeight: true
                onClicked: root.controller.modebuttonClick()
            }
            Loader {
                id: footerPages
                active: !root.grid.pageRail
                visible: active
                sourceComponent: pageButtonsComponent
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumWidth: 88
                Layout.maximumWidth: item ? item.implicitWidth : 0
            }
            Loader {
                active: !root.grid.pageRail
                visible: active
                sourceComponent: statusLineComponent
                Layout.fillWidth: true
                Layout.minimumWidth: 160
                Layout.preferredWidth: 160
                Layout.fillHeight: true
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

            readonly property bool commentLeft: commentArea.visible && root.grid.commentDockLeft
            readonly property bool commentBottom: commentArea.visible && !root.grid.commentDockLeft

            // The four groups; they scroll when the window is too short or too narrow for them.
            Flickable {
                id: masterGroupPanel
                objectName: "MasterGroupPanel"

                x: audittab.commentLeft ? commentArea.width : 0
                width: audittab.width - x - (root.grid.pageRail ? root.grid.pageRailWidth : 0)
                height: audittab.height - (audittab.commentBottom ? commentArea.height : 0)
                contentWidth: root.grid.contentWidth
                contentHeight: root.grid.contentHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {
                    policy: masterGroupPanel.contentHeight > masterGroupPanel.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                }
                ScrollBar.horizontal: ScrollBar {
                    policy: masterGroupPanel.contentWidth > masterGroupPanel.width ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                }

                Column {
                    spacing: 0

                    Item {
                        objectName: "topgroupspacer"
                        width: 1
                        height: root.grid.topSpacer
                    }
                    Repeater {
                        model: 4
                        delegate: AuditGroup {
                            required property int index
                            screen: root.controller
                            grid: root.grid
                            number: index + 1
                        }
                    }
                    Item {
                        objectName: "bottomgroupspacer"
                        width: 1
                        height: 1
                    }
                }
            }

            Loader {
                id: pageRail
                objectName: "pageRail"
                active: root.grid.pageRail
                visible: active
                anchors.right: parent.right
                width: root.grid.pageRailWidth
                height: parent.height
                sourceComponent: pageButtonsComponent
            }

            Pane {
                id: commentArea
                objectName: "CommentTabControl"
                visible: root.controller.commentVisible
                x: 0
                y: root.grid.commentDockLeft ? 0 : audittab.height - height
                width: root.grid.commentDockLeft ? root.grid.commentDockWidth : audittab.width
                height: root.grid.commentDockLeft ? audittab.height : root.controller.commentHeight
                padding: 8
                background: Rectangle {
                    color: "#fafafa"
                    border.color: "#cfd8dc"
                }

                ScrollView {
                    anchors.fill: parent

                    TextArea {
                        id: comment
                        objectName: "comment"
                        text: root.controller.comment
                        placeholderText: "Audit Session Comment"
                        wrapMode: TextEdit.Wrap
                        font.pixelSize: 16
                        Accessible.name: "Audit session comment"
                        background: Rectangle {
                            radius: 6
                            color: "#ffffff"
                            border.color: comment.activeFocus ? "#1a237e" : "#90a4ae"
                            border.width: comment.activeFocus ? 3 : 1
                        }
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

    SessionResultCard {
        card: root.controller.result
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

        // Yes is the default answer, but No where Yes would discard what is recorded.
        onOpened: (standardButton(root.controller.dialogConfirmation ? (root.controller.dialogDefaultYes ? Dialog.Yes : Dialog.No) : Dialog.Ok)).forceActiveFocus()
        // The answer is handled once the dialog has closed.
        onAccepted: Qt.callLater(root.controller.DialogResult, true)
        onRejected: Qt.callLater(root.controller.DialogResult, false)

        footer: DialogButtonBox {
            delegate: DialogButton {
                font.pixelSize: 17
            }
        }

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
