import QtQuick
import OXAPoker

// The coach pointing at two cards of a sample dashboard: the lead ring (the first card) with its
// turning glow at a fixed moment, a still ring, and the narration callout above the first ring.
Rectangle {
    id: page
    color: AppTheme.background
    implicitWidth: 1000
    implicitHeight: 560

    component SampleCard: Rectangle {
        property string title
        property string value
        radius: 14
        color: "#16191B"
        border.color: "#2A2E31"
        Column {
            x: 20
            y: 18
            spacing: 8
            Text { text: parent.parent.title; color: AppTheme.textMuted; font: PresentationFont.inter(12, PresentationFont.medium) }
            Text { text: parent.parent.value; color: AppTheme.textPrimary; font: PresentationFont.poppins(24, PresentationFont.semiBold) }
        }
    }

    SampleCard { id: winRate; x: 40; y: 60; width: 280; height: 130; title: "WIN RATE"; value: "+4.2 bb/100" }
    SampleCard { id: sessions; x: 360; y: 60; width: 280; height: 130; title: "SESSIONS"; value: "32" }
    SampleCard { id: leak; x: 40; y: 260; width: 600; height: 220; title: "PRIORITY LEAK"; value: "Big blind overfold" }

    OxaHighlightOverlay {
        anchors.fill: parent
        coach: coachSamples.highlight
        clockSeconds: 800000000.85
        frames: ({
            "dashboard.win_rate": { x: winRate.x, y: winRate.y, width: winRate.width, height: winRate.height },
            "dashboard.priority_leak": { x: leak.x, y: leak.y, width: leak.width, height: leak.height },
            "dashboard.sessions": { x: sessions.x, y: sessions.y, width: sessions.width, height: sessions.height },
        })
    }
}
