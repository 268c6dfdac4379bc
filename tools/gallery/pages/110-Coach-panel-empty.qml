import QtQuick
import OXAPoker

// The conversation panel with nothing said yet: header, the empty prompt and the composer.
Rectangle {
    color: AppTheme.background
    implicitWidth: 560
    implicitHeight: 720
    OxaConversationPanel { x: 40; y: 40; coach: coachSamples.empty; hasHelp: true }
}
