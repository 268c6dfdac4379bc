import QtQuick
import OXAPoker

// A small icon and a short text on one line, read as the text.
Row {
    id: root

    property string icon
    property string text
    property bool isEmphasized: false
    property color iconColor: AppTheme.textMuted
    property color textColor: AppTheme.textSecondary

    spacing: AppTheme.spacingCompact

    UXIcon {
        anchors.verticalCenter: parent.verticalCenter
        icon: root.icon
        size: AppTheme.iconStandard
        color: root.iconColor
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        textFormat: Text.PlainText
        font: PresentationFont.inter(AppTheme.typeDetail, root.isEmphasized ? PresentationFont.medium : PresentationFont.regular)
        color: root.textColor
    }

    UXSpokenElement {}
}
