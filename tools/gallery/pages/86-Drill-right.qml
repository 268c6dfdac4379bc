import QtQuick
import OXAPoker

// The drill screen: a right answer: the chosen and the other good choice green, Next in the rail.
Rectangle {
    color: AppTheme.background
    implicitWidth: 1440
    implicitHeight: 900
    DrillView { anchors.fill: parent; viewModel: drillSamples.right }
}
