import QtQuick
import OXAPoker

// A fraction as a filled bar on a track, clamped to 0…1; corner radius min(height / 2, 3).
Item {
    id: root

    property real progress: 0
    property color fillColor: AppTheme.accent
    property color trackColor: AppTheme.borderStrong
    property real barHeight: 6

    readonly property real clamped: progress > 1 ? 1 : (progress > 0 ? progress : 0)

    implicitWidth: 120
    implicitHeight: barHeight

    Rectangle {
        anchors.fill: parent
        radius: Math.min(root.barHeight * 0.5, 3)
        color: root.trackColor
    }
    Rectangle {
        objectName: "progressFill"
        width: root.width * root.clamped
        height: parent.height
        radius: Math.min(root.barHeight * 0.5, 3)
        color: root.fillColor
    }
}
