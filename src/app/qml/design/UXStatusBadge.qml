import QtQuick
import OXAPoker

// A small rounded label in a tone colour: `filled` on the tone at 0.16, `outline` inside a
// 1-point tone outline; an explicit fill replaces the derived one.
Rectangle {
    id: root

    property string text
    property color tone: AppTheme.accent
    property string icon: ""
    // "filled" or "outline".
    property string badgeStyle: "filled"
    // An explicit fill; transparent-by-default means "derive it".
    property var fill: undefined

    implicitWidth: Math.ceil(row.implicitWidth + 20)
    implicitHeight: Math.ceil(row.implicitHeight + 10)
    radius: AppTheme.radiusBadge
    color: fill !== undefined && fill !== null ? fill : (badgeStyle === "outline" ? "transparent" : AppTheme.alpha(tone, 0.16))
    border.color: tone
    border.width: badgeStyle === "outline" ? 1 : 0
    clip: true

    Row {
        id: row
        anchors.centerIn: parent
        spacing: AppTheme.spacingTiny

        UXIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.icon.length > 0
            icon: root.icon
            size: AppTheme.iconSmall
            color: root.tone
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            textFormat: Text.PlainText
            font: PresentationFont.inter(AppTheme.typeLabel, PresentationFont.semiBold)
            color: root.tone
        }
    }

    // One element, read as its text.
    UXSpokenElement {}
}
