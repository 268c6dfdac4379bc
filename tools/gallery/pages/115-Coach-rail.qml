import QtQuick
import OXAPoker

// The coach rail beside a stand-in activity, dictation listening in its composer.
Rectangle {
    color: AppTheme.background
    implicitWidth: 1100
    implicitHeight: 680
    Row {
        x: 24
        y: 24
        spacing: 24
        Rectangle {
            width: 700
            height: 632
            radius: 14
            color: "#16191B"
            border.color: "#2A2E31"
            Text { anchors.centerIn: parent; text: "Lesson: opening from the button"; color: "#8E9599" }
        }
        OxaCoachRailView {
            width: 320
            height: 632
            coach: coachSamples.rail
            activityID: "lesson-7"
            emptyText: "Ask about this lesson."
            prompts: [{ id: "ask:Why so wide?", label: "Why so wide?", kind: "ask", text: "Why so wide?" },
                      { id: "act:next", label: "Next step", kind: "act", text: "next" }]
        }
    }
}
