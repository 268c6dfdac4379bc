import QtQuick
import OXAPoker

// The hand replay on a wide window: table, timeline, controls and the coach's rail.
Rectangle {
    color: AppTheme.background
    implicitWidth: 1440
    implicitHeight: 900
    HandReplayView { anchors.fill: parent; viewModel: replaySamples.replay }
}
