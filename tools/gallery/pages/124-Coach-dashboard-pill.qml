import QtQuick
import OXAPoker
import "../components"

// The signed-in dashboard with the coach's pill in the navigation bar, in Listen.
CoachDashboardWindow {
    coach: coachSamples.pills.listen
}
