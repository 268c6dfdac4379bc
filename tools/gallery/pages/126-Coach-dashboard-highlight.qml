import QtQuick
import OXAPoker
import "../components"

// The coach pointing at the priority leak card of the dashboard: its ring 6 points outside the
// card's frame, which the card itself reported, the glow at a fixed moment, and the narration
// above it.
CoachDashboardWindow {
    coach: coachSamples.dashboardWindow
    Component.onCompleted: coachSamples.enterWindow()
    Component.onDestruction: coachSamples.leaveWindow()
    // Once the card has registered.
    Timer {
        interval: 50
        repeat: true
        running: true
        onTriggered: if (coachSamples.pointAt("dashboard.priority_leak.card", "Your focus leak is on this card.")) stop()
    }
}
