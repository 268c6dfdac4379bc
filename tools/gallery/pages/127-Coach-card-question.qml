import QtQuick
import OXAPoker
import "../components"

// A dashboard card's question affordance: the priority leak card's "sparkles" button in its
// top-trailing corner, tinted while the coach's question is about the card, with the compact
// panel in its popover above it.
CoachDashboardWindow {
    coach: coachSamples.dashboardWindow
    Component.onCompleted: {
        coachSamples.enterWindow()
        coachSamples.dashboardWindow.openElementQuestion("dashboard.priority_leak.card", "Priority leak")
    }
    Component.onDestruction: coachSamples.leaveWindow()
}
