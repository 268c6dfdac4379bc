import QtQuick
import OXAPoker

// An icon on a rounded tile tinted by its tone. Sizes: screenLabel (28, icon 16),
// section (30, icon 17), list (34, icon 17), feature (52, icon 26).
Rectangle {
    id: root

    property string icon
    // "screenLabel", "section", "list" or "feature".
    property string size: "section"
    // "neutral", "accent", "warning", "danger" or "information".
    property string tone: "neutral"
    property string accessibilityLabel: ""

    readonly property var metrics: ({
        screenLabel: { icon: 16, side: 28, radius: AppTheme.radiusControl },
        section: { icon: 17, side: 30, radius: AppTheme.radiusControl },
        list: { icon: 17, side: 34, radius: AppTheme.radiusField },
        feature: { icon: 26, side: 52, radius: 13 }
    })[size] || ({ icon: 17, side: 30, radius: AppTheme.radiusControl })

    readonly property color iconColor: ({
        neutral: AppTheme.textMuted,
        accent: AppTheme.accent,
        warning: AppTheme.warning,
        danger: AppTheme.danger,
        information: AppTheme.info
    })[tone] || AppTheme.textMuted

    implicitWidth: metrics.side
    implicitHeight: metrics.side
    radius: metrics.radius
    color: ({
        neutral: AppTheme.surfaceHover,
        accent: AppTheme.alpha(AppTheme.accent, 0.12),
        warning: AppTheme.alpha(AppTheme.warningStrong, 0.14),
        danger: AppTheme.alpha(AppTheme.danger, 0.14),
        information: AppTheme.alpha(AppTheme.info, 0.14)
    })[tone] || AppTheme.surfaceHover

    UXIcon {
        anchors.centerIn: parent
        icon: root.icon
        size: root.metrics.icon
        color: root.iconColor
        accessibilityLabel: root.accessibilityLabel
    }

    Accessible.ignored: true
}
