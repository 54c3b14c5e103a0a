import QtQuick
import QtQuick.Layouts
import Oxlet

// One observation item of a provider group: moments, missed / rub / wash, attributes, timer,
// note and the pass/fail indicator. Delegate of a group's item rows.
RowLayout {
    id: row

    property Tnuboauditscreen screen
    required property int item
    required property var m1
    required property var m2
    required property var m3
    required property var m4
    required property var m5
    required property var miss
    required property var rub
    required property var wash
    required property var attr
    required property var timer
    required property var note
    required property var tag

    spacing: 2

    AuditButton {
        control: row.m1
        accessibleLabel: "Moment 1, item " + row.item
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 50
        onClicked: row.screen.onClickMoment1(objectName)
    }
    AuditButton {
        control: row.m2
        accessibleLabel: "Moment 2, item " + row.item
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 50
        onClicked: row.screen.onClickMoment2(objectName)
    }
    AuditButton {
        control: row.m3
        accessibleLabel: "Moment 3, item " + row.item
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 50
        onClicked: row.screen.onClickMoment3(objectName)
    }
    AuditButton {
        control: row.m4
        accessibleLabel: "Moment 4, item " + row.item
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 50
        onClicked: row.screen.onClickMoment4(objectName)
    }
    AuditButton {
        control: row.m5
        accessibleLabel: "Moment 5, item " + row.item
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 50
        onClicked: row.screen.onClickMoment5(objectName)
    }
    Item {
        Layout.preferredWidth: 6
    }
    AuditButton {
        control: row.miss
        accessibleLabel: "Missed, item " + row.item
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 66
        onClicked: row.screen.onMissed(objectName)
    }
    AuditButton {
        control: row.rub
        accessibleLabel: "Rub, item " + row.item
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 56
        onClicked: row.screen.onRub(objectName)
    }
    AuditButton {
        control: row.wash
        accessibleLabel: "Wash, item " + row.item
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 60
        onClicked: row.screen.onwash(objectName)
    }
    Item {
        Layout.preferredWidth: 6
    }
    AuditButton {
        control: row.attr
        accessibleLabel: "Attributes, item " + row.item
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 52
        onClicked: row.screen.attributeClick(objectName)
    }
    AuditButton {
        control: row.timer
        accessibleLabel: "Timer, item " + row.item
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 84
        onClicked: row.screen.onTimerStop(objectName)
    }
    AuditImageButton {
        control: row.note
        accessibleLabel: "Note, item " + row.item
        Layout.fillHeight: true
        onClicked: row.screen.NoteClick(objectName)
    }
    AuditImageButton {
        control: row.tag
        accessibleLabel: "Result, item " + row.item
        Layout.fillHeight: true
    }
}
