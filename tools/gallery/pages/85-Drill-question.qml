import QtQuick
import OXAPoker

// The drill screen: a question with its spot table and its hint revealed.
Rectangle {
    color: AppTheme.background
    implicitWidth: 1440
    implicitHeight: 900
    DrillView { anchors.fill: parent; viewModel: drillSamples.question }
}
