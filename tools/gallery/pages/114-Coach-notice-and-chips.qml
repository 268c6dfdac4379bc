import QtQuick
import OXAPoker

// The notice line on its own, and chips wrapping in narrowing flows.
Rectangle {
    color: AppTheme.background
    implicitWidth: 480
    implicitHeight: 560
    Column {
        x: 40
        y: 40
        spacing: 28
        OxaLayerStandaloneNotices { coach: coachSamples.notice }
        Repeater {
            model: [400, 260, 160]
            OxaChipFlow {
                required property var modelData
                width: modelData
                coach: coachSamples.notice
                spacing: 4
                items: ["Why fold?", "Show me the range", "Drill this spot", "What would a pro do on this river?"]
                chip: OxaChip {
                    required property var modelData
                    required property int index
                    title: modelData
                    isProminent: index === 0
                    icon: index === 0 ? "audio-lines" : ""
                    maximumTextWidth: parent ? parent.width - 16 : 240
                }
            }
        }
        OxaGlassPanel {
            width: 320
            height: 80
            coach: coachSamples.notice
            clockSeconds: 4.5
            Text { anchors.centerIn: parent; text: "Glass with its glow at 4.5 s"; color: "#C6CACC" }
        }
    }
}
