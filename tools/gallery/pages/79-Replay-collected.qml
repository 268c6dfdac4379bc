import QtQuick
import OXAPoker

// The last step of the same hand: the winner collects the pot less the rake.
Rectangle {
    color: AppTheme.background
    implicitWidth: 1440
    implicitHeight: 900
    HandReplayView { anchors.fill: parent; viewModel: replaySamples.collected }
}
