import QtQuick
import OXAPoker

// The hand replay on a narrow window: the rail falls to nothing below a 504-point stage.
Rectangle {
    color: AppTheme.background
    implicitWidth: 760
    implicitHeight: 820
    HandReplayView { anchors.fill: parent; viewModel: replaySamples.replay }
}
