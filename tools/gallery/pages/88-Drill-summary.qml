import QtQuick
import OXAPoker

// The drill screen: the summary card after three answers.
Rectangle {
    color: AppTheme.background
    implicitWidth: 1440
    implicitHeight: 900
    DrillView { anchors.fill: parent; viewModel: drillSamples.summary }
}
