import QtQuick
import OXAPoker

// The flow's progress: a 4-high track, its accent fill up to position / count of the width,
// and count + 1 markers, one at the start and one at the end of each step's segment; the
// markers up to the current step are lit.
Item {
    id: root

    // 1-based position of the current step among `count` visible steps.
    property int position: 1
    property int count: 1

    readonly property real fraction: count > 0 ? position / count : 0

    implicitHeight: 16

    Rectangle {
        objectName: "progressTrack"
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: 4
        radius: 2
        color: AppTheme.borderStrong
    }
    Rectangle {
        objectName: "progressFill"
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width * root.fraction
        height: 4
        radius: 2
        color: AppTheme.accent
    }
    Repeater {
        model: root.count > 0 ? root.count + 1 : 0
        delegate: Rectangle {
            required property int index
            // The small tolerance keeps the last marker lit when the fraction rounds below 1.
            readonly property bool isReached: root.fraction + 0.0001 >= index / root.count
            objectName: "progressMarker_" + index
            x: root.width * index / root.count - 5
            anchors.verticalCenter: parent.verticalCenter
            width: 10
            height: 10
            radius: AppTheme.radiusSlight
            color: isReached ? AppTheme.accent : AppTheme.background
            border.width: 2
            border.color: isReached ? AppTheme.accent : AppTheme.borderStrong
        }
    }
}
