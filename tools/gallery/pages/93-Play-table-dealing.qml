import QtQuick
import OXAPoker

// A focused session while the flop is being dealt: the options shown disabled.
Rectangle {
    color: AppTheme.background
    implicitWidth: 1440
    implicitHeight: 900
    PlaySessionView { anchors.fill: parent; viewModel: playSamples.dealing }
}
