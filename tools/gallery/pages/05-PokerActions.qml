import QtQuick
import QtQuick.Layouts
import OXAPoker

Rectangle {
    id: page
    color: AppTheme.background
    implicitWidth: 1280
    implicitHeight: column.implicitHeight + 64

    Column {
        id: column
        x: 32; y: 32
        width: page.width - 64
        spacing: 14

        Text { text: "Poker action buttons"; font: PresentationFont.poppins(22, PresentationFont.medium); color: AppTheme.textPrimary }
        Repeater {
            model: [
                { state: "standard", treatment: "semantic" },
                { state: "standard", treatment: "neutral" },
                { state: "correct", treatment: "semantic" },
                { state: "incorrect", treatment: "semantic" },
                { state: "inactive", treatment: "semantic" }
            ]
            Column {
                required property var modelData
                property var row: modelData
                spacing: 6
                Text { text: row.state + " · " + row.treatment; font: PresentationFont.inter(12, PresentationFont.regular); color: AppTheme.textMuted }
                RowLayout {
                    width: column.width
                    spacing: 10
                    Repeater {
                        model: ["fold", "check", "call", "bet", "raise", "allIn", "postBigBlind"]
                        UXPokerActionButton {
                            required property string modelData
                            Layout.preferredWidth: 1
                            pokerAction: modelData
                            detail: modelData === "bet" ? "2.5 bb" : modelData === "raise" ? "to 9 bb" : undefined
                            actionState: row.state
                            treatment: row.treatment
                        }
                    }
                }
            }
        }
        Text { text: "Compact, leading, hovered surface, disabled kept / dimmed"; font: PresentationFont.inter(12, PresentationFont.regular); color: AppTheme.textMuted }
        RowLayout {
            width: column.width
            spacing: 10
            UXPokerActionButton { Layout.preferredWidth: 1; pokerAction: "call"; compact: true; detail: "3 bb" }
            UXPokerActionButton { Layout.preferredWidth: 1; pokerAction: "raise"; contentAlignment: "leading"; detail: "to 9 bb" }
            UXPokerActionSurface { Layout.preferredWidth: 1; Layout.fillWidth: true; pokerAction: "check"; isHovered: true }
            UXPokerActionButton { Layout.preferredWidth: 1; pokerAction: "fold"; actionState: "correct"; isEnabled: false; showsDisabledAppearance: false }
            UXPokerActionButton { Layout.preferredWidth: 1; pokerAction: "bet"; isEnabled: false }
        }
        Text { text: "Status badges"; font: PresentationFont.poppins(18, PresentationFont.medium); color: AppTheme.textPrimary }
        Row {
            spacing: 10
            UXStatusBadge { text: "Improving"; tone: AppTheme.accent; icon: "trending-up" }
            UXStatusBadge { text: "Watch"; tone: AppTheme.warning }
            UXStatusBadge { text: "Worse"; tone: AppTheme.danger; icon: "triangle-alert"; badgeStyle: "outline" }
            UXStatusBadge { text: "Info"; tone: AppTheme.info; badgeStyle: "outline" }
            UXStatusBadge { text: "Own fill"; tone: AppTheme.textPrimary; fill: AppTheme.surfaceHover }
        }
    }
}
