import QtQuick
import OXAPoker

// The coach pill outside Live: Listen, Silent, "Stop" while the coach reads aloud, connecting
// (shine at a fixed moment), with background work pending, and with the rail owning the
// conversation (no cap, no divider).
Rectangle {
    color: AppTheme.background
    implicitWidth: 760
    implicitHeight: 420
    Column {
        x: 40
        y: 32
        spacing: 18
        Repeater {
            model: [
                { key: "listen", caption: "Listen" },
                { key: "silent", caption: "Silent" },
                { key: "stop", caption: "Reading aloud: Stop" },
                { key: "connecting", caption: "Connecting" },
                { key: "pending", caption: "Background work pending" },
                { key: "rail", caption: "Rail owns the conversation" },
            ]
            Row {
                required property var modelData
                spacing: 24
                Text {
                    width: 220
                    anchors.verticalCenter: parent.verticalCenter
                    text: modelData.caption
                    color: AppTheme.textMuted
                    font: PresentationFont.inter(12, PresentationFont.regular)
                }
                OxaPillView {
                    coach: coachSamples.pills[modelData.key]
                    screenContextLabel: "Dashboard"
                    clockSeconds: 800000000.62
                }
            }
        }
    }
}
