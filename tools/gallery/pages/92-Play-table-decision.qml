import QtQuick
import OXAPoker

// The practice table at the hero's decision on the flop.
Rectangle {
    color: AppTheme.background
    implicitWidth: 1440
    implicitHeight: 900
    PlaySessionView { anchors.fill: parent; viewModel: playSamples.decision }
}
