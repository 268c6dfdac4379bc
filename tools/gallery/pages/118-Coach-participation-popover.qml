import QtQuick
import OXAPoker

// The participation popover under the pill: Live available (Listen chosen), and Live unavailable
// with the policy's long reason wrapping inside the 280-point width.
Rectangle {
    color: AppTheme.background
    implicitWidth: 760
    implicitHeight: 420
    Row {
        x: 40
        y: 32
        spacing: 60
        Repeater {
            model: ["listen", "liveUnavailable"]
            Column {
                required property var modelData
                spacing: 8
                OxaPillView { coach: coachSamples.pills[modelData]; screenContextLabel: "Dashboard" }
                OxaParticipationPopover { pill: coachSamples.pills[modelData].pill }
            }
        }
    }
}
