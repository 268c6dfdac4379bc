import QtQuick
import OXAPoker

// A conversation: a typed and a dictated question, a right and a not-quite verdict, inline
// markdown (headings and lists stay as typed), an interrupted reply, follow-up chips and a
// reply just starting to stream.
Rectangle {
    color: AppTheme.background
    implicitWidth: 560
    implicitHeight: 720
    OxaConversationPanel { x: 40; y: 40; coach: coachSamples.conversation }
}
