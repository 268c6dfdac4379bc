import QtQuick
import OXAPoker

// A completed hand at showdown, with the notice of a refused action and the next-hand button.
Rectangle {
    color: AppTheme.background
    implicitWidth: 1440
    implicitHeight: 900
    PlaySessionView { anchors.fill: parent; viewModel: playSamples.complete }
}
