import QtQuick
import QtQuick.Layouts
import Oxlet

// One observation item of a provider group: moments, missed / rub / wash, attributes, timer,
// note and the pass/fail indicator. Delegate of a group's item rows. Neighbouring buttons stand 8
// apart, the clusters 16, so that a gloved finger hits the button it aims at; the least widths add
// up to the least row width of the window's layout (AuditGrid::MinItemsWidth).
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

    // The moments share one text size: the largest up to 15 at which the widest of their captions
    // fits their (equal) buttons, not under 12; narrower still, they all wrap.
    readonly property int momentFontSize: {
        const captions = [m1, m2, m3, m4, m5].filter(c => c.visible).map(c => c.caption);
        const widest = Math.max(1, ...captions.map(c => captionMetrics.advanceWidth(c)));
        // Two units spare: the text is laid out on whole pixels.
        const room = firstMoment.width - firstMoment.leftPadding - firstMoment.rightPadding - 2;
        return Math.max(12, Math.min(15, Math.floor(15 * room / widest)));
    }

    spacing: 8

    FontMetrics {
        id: captionMetrics
        font.pixelSize: 15
    }

    component MomentButton: AuditButton {
        fontPixelSize: row.momentFontSize
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.minimumWidth: 48
        Layout.preferredWidth: 64
    }
    component HandActionButton: AuditButton {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.minimumWidth: 72
        Layout.preferredWidth: 96
    }
    // A cluster gap: the row's spacing on either side of it.
    component ClusterGap: Item {
        Layout.preferredWidth: 0
    }

    MomentButton {
        id: firstMoment
        control: row.m1
        onClicked: row.screen.onClickMoment1(objectName)
    }
    MomentButton {
        control: row.m2
        onClicked: row.screen.onClickMoment2(objectName)
    }
    MomentButton {
        control: row.m3
        onClicked: row.screen.onClickMoment3(objectName)
    }
    MomentButton {
        control: row.m4
        onClicked: row.screen.onClickMoment4(objectName)
    }
    MomentButton {
        control: row.m5
        onClicked: row.screen.onClickMoment5(objectName)
    }
    ClusterGap {}
    HandActionButton {
        control: row.miss
        onClicked: row.screen.onMissed(objectName)
    }
    HandActionButton {
        control: row.rub
        onClicked: row.screen.onRub(objectName)
    }
    HandActionButton {
        control: row.wash
        onClicked: row.screen.onwash(objectName)
    }
    ClusterGap {}
    AuditButton {
        control: row.attr
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.minimumWidth: 56
        Layout.preferredWidth: 64
        onClicked: row.screen.attributeClick(objectName)
    }
    AuditButton {
        control: row.timer
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.minimumWidth: 72
        Layout.preferredWidth: 96
        onClicked: row.screen.onTimerStop(objectName)
    }
    ClusterGap {}
    AuditImageButton {
        control: row.note
        Layout.fillHeight: true
        onClicked: row.screen.NoteClick(objectName)
    }
    AuditImageButton {
        control: row.tag
        Layout.fillHeight: true
    }
}
