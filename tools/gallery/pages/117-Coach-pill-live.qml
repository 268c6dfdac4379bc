import QtQuick
import OXAPoker

// The pill in a live session, the waveform drawn at fixed clock times: the player speaking
// (green), the coach thinking and speaking (amber border, glow and bars), and muted (grey, flat,
// the mute control amber, the accent still green).
Rectangle {
    color: AppTheme.background
    implicitWidth: 760
    implicitHeight: 300
    Column {
        x: 40
        y: 32
        spacing: 18
        Repeater {
            model: [
                { key: "listening", caption: "Live, listening", clock: 800000000.25 },
                { key: "thinking", caption: "Live, thinking", clock: 800000001.5 },
                { key: "speaking", caption: "Live, speaking", clock: 800000002.75 },
                { key: "muted", caption: "Live, muted", clock: 800000003.1 },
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
                    clockSeconds: modelData.clock
                }
            }
        }
    }
}
