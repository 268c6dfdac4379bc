import QtQuick
import OXAPoker

// One ring of the coach's highlight: a faint green fill under a glowing outline. The lead ring's
// gradient turns once every 3.4 s, redrawn at most 30 times a second while shown; the others are
// still.
Item {
    id: root

    property var coach
    property bool isLead: false
    // Fixed clock (gallery pages); negative runs.
    property real clockSeconds: -1
    property real glowRotation: isLead && coach ? coach.highlightOverlay.leadRotation(clockSeconds) : -90

    Timer {
        objectName: "ringTimer"
        interval: 34
        repeat: true
        running: root.isLead && root.visible && root.clockSeconds < 0 && !!root.coach
        onTriggered: root.glowRotation = root.coach.highlightOverlay.leadRotation(-1)
    }

    Rectangle {
        anchors.fill: parent
        radius: AppTheme.radiusField
        color: AppTheme.alpha(AppTheme.accent, 0.08)
    }
    OxaGlowBorder {
        anchors.fill: parent
        coach: root.coach
        cornerRadius: 9
        intensity: root.isLead ? 0.9 : 0.7
        strokeWidth: root.isLead ? 1.9 : 1.6
        haloBlur: root.isLead ? 8 : 6
        haloOpacity: 0.85
        animated: false
        rotationDegrees: root.glowRotation
    }
}
