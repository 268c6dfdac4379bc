import QtQuick
import QtQuick.Controls.Basic as Basic
import OXAPoker

// The coach's current notice as a small dismissible box: title, message and a close button
// at the top trailing corner. Dismissing is the host's action.
Rectangle {
    id: root

    property string title
    property string message
    signal dismissed()

    implicitWidth: 360
    implicitHeight: Math.ceil(Math.max(texts.implicitHeight, close.height) + 16)
    radius: AppTheme.radiusBadge
    color: AppTheme.surfaceRaised

    Column {
        id: texts
        x: 8
        y: 8
        width: root.width - 16 - close.width - 8
        spacing: AppTheme.spacingHair
        Text {
            objectName: "noticeTitle"
            width: parent.width
            text: root.title
            textFormat: Text.PlainText
            font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.medium)
            color: AppTheme.textPrimary
        }
        Text {
            objectName: "noticeMessage"
            width: parent.width
            text: root.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
            color: AppTheme.textSecondary
        }
    }
    Basic.AbstractButton {
        id: close
        objectName: "noticeDismissButton"
        anchors.right: parent.right
        anchors.rightMargin: AppTheme.spacingCompact
        y: 8
        width: 16
        height: 16
        hoverEnabled: true
        background: null
        contentItem: UXIcon { icon: "x"; size: PresentationFont.scaled(AppTheme.typeCaption); color: AppTheme.textMuted }
        onClicked: root.dismissed()
        Basic.ToolTip.visible: hovered
        Basic.ToolTip.text: OxaCoachCopy.texts.dismiss
        Accessible.name: OxaCoachCopy.texts.dismissNotice
        Accessible.onPressAction: if (enabled) clicked()
    }
}
