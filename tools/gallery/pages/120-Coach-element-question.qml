import QtQuick
import OXAPoker

// The question affordance of a card: shown as under the pointer (left), and active with the
// conversation in its popover above the button (right, the button green).
Rectangle {
    color: AppTheme.background
    implicitWidth: 1100
    implicitHeight: 820

    component SampleCard: Rectangle {
        property string title
        radius: 14
        color: "#16191B"
        border.color: "#2A2E31"
        Text { x: 20; y: 18; text: parent.title; color: AppTheme.textMuted; font: PresentationFont.inter(12, PresentationFont.medium) }
    }

    SampleCard {
        x: 40; y: 620; width: 320; height: 150; title: "WIN RATE"
        // As under the pointer: the button shows in the top-trailing corner.
        OxaElementQuestionAffordance {
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 4
            coach: coachSamples.question
            elementID: "dashboard.win_rate"
            label: "Win rate"
        }
    }
    OxaElementQuestionModifier {
        x: 560; y: 620; width: 320; height: 150
        coach: coachSamples.question
        elementID: "dashboard.priority_leak"
        label: "Priority leak"
        SampleCard { width: 320; height: 150; title: "PRIORITY LEAK" }
    }
}
