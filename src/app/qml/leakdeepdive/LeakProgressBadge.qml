import QtQuick
import OXAPoker

// A leak's progress verdict as a filled badge in the verdict's tone.
UXStatusBadge {
    // The leak's progress summary; its badgeText and tone are shown.
    property var summary: ({})

    text: summary && summary.badgeText ? summary.badgeText : ""
    tone: AppTheme[DashboardCardText.leakProgressToneToken(summary && summary.tone ? summary.tone : "")]
    badgeStyle: "filled"
}
