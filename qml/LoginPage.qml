import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Oxlet

// The sign-in page: user name, password and server address, the Login button with the initial
// sync at its right end, the message line and the connection strip at the end of the URL field.
Page {
    id: page
    required property Tmain controller

    background: Rectangle { color: "white" }

    Item {
        id: leftRectSpacer
        objectName: "leftRectSpacer"
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: page.controller.spacerWidth
    }
    Item {
        id: rightrectSpacer
        objectName: "rightrectSpacer"
        anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
        width: page.controller.spacerWidth
    }

    Flickable {
        id: scroller
        anchors { fill: parent; leftMargin: leftRectSpacer.width; rightMargin: rightrectSpacer.width }
        contentHeight: Math.max(height, loginColumn.implicitHeight + 48)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: loginColumn
            objectName: "loginColumn"
            width: 300
            anchors.centerIn: parent
            spacing: 12

            Image {
                objectName: "logo"
                Layout.alignment: Qt.AlignHCenter
                Layout.bottomMargin: 4
                source: "qrc:/Oxlet/images/logo.svg"
                sourceSize.width: 120
                sourceSize.height: 120
            }
            Label {
                objectName: "slogan"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: page.controller.slogan
                textFormat: Text.PlainText
                font.pixelSize: 18
                font.weight: Font.Medium
            }
            Label {
                objectName: "appversion"
                Layout.alignment: Qt.AlignHCenter
                Layout.bottomMargin: 12
                text: page.controller.appversion
                textFormat: Text.PlainText
                color: Material.hintTextColor
            }

            TextField {
                id: loginusername
                objectName: "loginusername"
                Layout.fillWidth: true
                Layout.preferredHeight: 52
                placeholderText: qsTr("Username")
                text: page.controller.loginusername
                inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                Accessible.name: qsTr("Username")
                onTextEdited: page.controller.loginusername = text
                KeyNavigation.tab: loginpassword
            }

            TextField {
                id: loginpassword
                objectName: "loginpassword"
                Layout.fillWidth: true
                Layout.preferredHeight: 52
                placeholderText: qsTr("Password")
                text: page.controller.loginpassword
                echoMode: page.controller.loginpasswordMasked ? TextInput.Password : TextInput.Normal
                inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText | Qt.ImhSensitiveData
                rightPadding: viewPassword.width + 4
                Accessible.name: qsTr("Password")
                onTextEdited: page.controller.loginpassword = text
                Keys.onPressed: event => {
                    const enter = event.key === Qt.Key_Return || event.key === Qt.Key_Enter;
                    page.controller.loginpasswordKeyDown(event.key);
                    event.accepted = enter;
                }
                KeyNavigation.tab: loginurl

                ToolButton {
                    id: viewPassword
                    objectName: "viewPassword"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    width: 44
                    height: 44
                    focusPolicy: Qt.NoFocus
                    icon.source: page.controller.loginpasswordMasked ? "qrc:/Oxlet/images/eye.svg"
                                                                     : "qrc:/Oxlet/images/eye-off.svg"
                    icon.color: Material.hintTextColor
                    Accessible.name: page.controller.loginpasswordMasked ? qsTr("Show password")
                                                                         : qsTr("Hide password")
                    onClicked: page.controller.viewPasswordClick()
                }
            }

            TextField {
                id: loginurl
                objectName: "loginurl"
                Layout.fillWidth: true
                Layout.preferredHeight: 52
                placeholderText: qsTr("Veltrane URL/IP")
                text: page.controller.loginurl
                inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                rightPadding: corvenalconnected.width + 8
                Accessible.name: qsTr("Veltrane URL or IP address")
                onTextEdited: page.controller.loginurl = text
                KeyNavigation.tab: loginButton

                TapHandler {
                    onDoubleTapped: page.controller.loginurlDblClick()
                }

                // The connection strip: green when the server answers, red when it does not,
                // orange when no server address is set up.
                Rectangle {
                    id: corvenalconnected
                    objectName: "corvenalconnected"
                    anchors { right: parent.right; top: parent.top; bottom: parent.bottom; topMargin: 6; bottomMargin: 6 }
                    width: 5
                    radius: 2
                    color: page.controller.corvenalconnected
                    Accessible.role: Accessible.Indicator
                    Accessible.name: qsTr("Server connection")
                }
            }

            PrimaryButton {
                id: loginButton
                objectName: "LoginButton"
                Layout.fillWidth: true
                Layout.topMargin: 12
                text: qsTr("Login")
                enabled: page.controller.loginButtonEnabled
                // Faded while the fields are not all filled.
                opacity: enabled ? 1 : 0.45
                onClicked: page.controller.LoginButtonClick()

                ToolButton {
                    id: initalSyncButton
                    objectName: "initalSyncButton"
                    anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
                    width: 44
                    height: 44
                    visible: page.controller.initalSyncButtonVisible
                    enabled: page.controller.initalSyncButtonEnabled
                    icon.source: "qrc:/Oxlet/images/refresh.svg"
                    icon.color: "white"
                    Accessible.name: qsTr("Initial sync")
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("Sync with the server and sign in")
                    onClicked: page.controller.initalSyncButtonClick()
                }
            }

            Label {
                id: loginlabel
                objectName: "loginlabel"
                Layout.fillWidth: true
                Layout.minimumHeight: 44
                Layout.topMargin: 4
                visible: page.controller.loginlabelVisible
                text: page.controller.loginlabel
                textFormat: Text.PlainText
                color: "#616161"
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                font.pixelSize: 14
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }

    Label {
        objectName: "nuboversion"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 12 }
        text: page.controller.nuboversion
        textFormat: Text.PlainText
        color: Material.hintTextColor
        font.pixelSize: 12
        // Five taps in a row lead to the factory reset.
        TapHandler { onTapped: page.controller.nuboversionClick() }
    }
}
