import QtQuick
import OXAPoker

// A leak's progress as a small track: where it started, where it is now and the target at the
// right end, in the verdict's tone. No text; hidden from accessibility.
Item {
    id: root

    // The leak's progress summary; its tone and track {start, now?} are drawn.
    property var summary: ({})
    property real marker: 12
    property real ring: 2
    property real line: 2
    property real tick: 14

    readonly property color toneColor: AppTheme[DashboardCardText.leakProgressToneToken(summary && summary.tone ? summary.tone : "")]
    readonly property var track: summary && summary.track ? summary.track : ({ start: 1 })
    readonly property bool hasNow: track.now !== undefined && track.now !== null
    readonly property real startX: DashboardCardText.leakProgressTrackPosition(track.start, marker, width)
    readonly property real nowX: DashboardCardText.leakProgressTrackPosition(hasNow ? track.now : track.start, marker, width)

    implicitWidth: 200
    implicitHeight: tick
    Accessible.ignored: true

    Rectangle {
        objectName: "trackLine"
        width: parent.width
        height: root.line
        radius: height / 2
        anchors.verticalCenter: parent.verticalCenter
        color: AppTheme.border
    }
    Rectangle {
        objectName: "trackSegment"
        visible: root.hasNow
        x: Math.min(root.startX, root.nowX)
        width: Math.abs(root.nowX - root.startX)
        height: root.line
        radius: height / 2
        anchors.verticalCenter: parent.verticalCenter
        color: root.toneColor
    }
    Rectangle {
        objectName: "trackStart"
        visible: root.hasNow
        x: root.startX - root.marker / 2
        width: root.marker
        height: root.marker
        radius: width / 2
        anchors.verticalCenter: parent.verticalCenter
        color: AppTheme.surfaceElevated
        border.width: root.ring
        border.color: AppTheme.textMuted
    }
    Rectangle {
        objectName: "trackTarget"
        x: root.width - root.line
        width: root.line
        height: root.tick
        radius: width / 2
        color: AppTheme.accent
    }
    Rectangle {
        objectName: "trackNow"
        x: root.nowX - root.marker / 2
        width: root.marker
        height: root.marker
        radius: width / 2
        anchors.verticalCenter: parent.verticalCenter
        color: root.toneColor
    }
}
