import QtQuick
import OXAPoker

// Hosts the toasts over the window's content: its top-right corner 16 in from the right and
// 10 below the top. Shown only while toasts exist; it never takes the keyboard focus, and it
// covers only the toasts, so clicks beside them reach the content underneath. Place it as the
// last child of the window's content so it stays on top.
Item {
    id: root

    required property AppFeedbackCenter feedbackCenter

    anchors.top: parent ? parent.top : undefined
    anchors.right: parent ? parent.right : undefined
    anchors.topMargin: AppTheme.spacingSnug
    anchors.rightMargin: AppTheme.spacingRoomy
    width: host.implicitWidth
    height: host.implicitHeight
    z: 1000
    visible: feedbackCenter !== null && feedbackCenter.toasts.length > 0
    activeFocusOnTab: false

    UXToastHost {
        id: host
        anchors.right: parent.right
        feedbackCenter: root.feedbackCenter
    }
}
