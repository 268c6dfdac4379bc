import QtQuick
import OXAPoker

// The progress, style and streak cards, in that order, in up to three equal columns: three
// from 1008 wide, two from 664, one below that and before the first measurement.
UXAdaptiveCardRow {
    id: root

    // The home page's model; the grid reads its progress, style and streak states and the
    // style and streak help. Each can also be given on its own.
    property var model: null
    property var progress: model ? model.progress : null
    property var style: model ? model.style : null
    property var streak: model ? model.streak : null
    property var styleHelpContent: model && model.help && model.help.style ? model.help.style : null
    property var streakHelpContent: model && model.help && model.help.streak ? model.help.streak : null
    // The command of the style card's "View full profile" button.
    property var viewFullProfile: ({ name: "open_route", arguments: { tab: "profile" } })

    objectName: "dashboardSummaryGrid"
    policy: ({ minimumCardWidth: 320, maximumColumnCount: 3, spacing: AppTheme.spacingWide })

    DashboardProgressCard {
        model: root.progress
    }
    DashboardStyleCard {
        model: root.style
        helpContent: root.styleHelpContent
        viewProfile: root.viewFullProfile
    }
    DashboardStreakCard {
        model: root.streak
        helpContent: root.streakHelpContent
    }
}
