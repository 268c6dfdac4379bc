import QtQuick
import OXAPoker
import "../components"

// The conversation panel open under the pill's cap over the dashboard (as Ctrl+K opens it): the
// player's question, the coach's answer naming the focus leak, and its two follow-up chips.
CoachDashboardWindow {
    coach: coachSamples.dashboardPanel
}
