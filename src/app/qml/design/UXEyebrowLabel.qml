import QtQuick
import OXAPoker

// A small icon and an upper-case label with wide tracking, in one colour.
Row {
    id: root

    property string icon
    property string label
    property color color: AppTheme.textSecondary

    spacing: AppTheme.spacingCompact

    UXIcon {
        anchors.verticalCenter: parent.verticalCenter
        icon: root.icon
        size: AppTheme.iconStandard
        color: root.color
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: root.label.toUpperCase()
        textFormat: Text.PlainText
        font: {
            const f = PresentationFont.inter(AppTheme.typeLabel, PresentationFont.semiBold)
            f.letterSpacing = 1.2
            return f
        }
        color: root.color
    }

    // Read once, as the label in its own case (not spelt out in capitals).
    UXSpokenElement { name: root.label }
}
