import QtQuick
import OXAPoker

// One bar per day of the streak window, ticked for the days the player trained.
Item {
    id: root

    // "complete" or "pending", one per day.
    property var dayStates: []
    property var dayLabels: []
    property real spacing: 5
    property real barHeight: 80
    property color fillColor: AppTheme.accent
    property color emptyColor: AppTheme.surfaceHover

    implicitWidth: 280
    implicitHeight: barHeight
}
