import QtQuick
import OXAPoker

// The drill screen: a wrong answer while paused: the banner under the top bar, center and rail dimmed.
Rectangle {
    color: AppTheme.background
    implicitWidth: 1440
    implicitHeight: 900
    DrillView { anchors.fill: parent; viewModel: drillSamples.wrongPaused }
}
