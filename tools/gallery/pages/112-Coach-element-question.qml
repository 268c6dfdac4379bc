import QtQuick
import OXAPoker

// A question about one element: before its first message (compact, "Explain this") and its
// thread with the "Explain this" prompt while the coach reads the answer aloud.
Rectangle {
    color: AppTheme.background
    implicitWidth: 1080
    implicitHeight: 720
    Row {
        x: 40
        y: 40
        spacing: 40
        OxaConversationPanel { coach: coachSamples.explain }
        OxaConversationPanel { coach: coachSamples.elementThread }
    }
}
