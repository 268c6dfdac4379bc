import QtQuick
import OXAPoker

// The replay's controls and action timeline on their own.
Rectangle {
    id: page
    color: AppTheme.background
    implicitWidth: 1100
    implicitHeight: column.implicitHeight + 64
    Column {
        id: column
        x: 32; y: 32
        width: page.width - 64
        spacing: 12
        Text { text: "Replay timeline and controls"; font: PresentationFont.poppins(22, PresentationFont.medium); color: AppTheme.textPrimary }
        ReplayActionTimelineView { width: parent.width; viewModel: replaySamples.replay }
        ReplayControlsView { width: parent.width; viewModel: replaySamples.replay }
    }
}
