import QtQuick
import OXAPoker

// The Play library without a focus card: "Choose your opponent" and the three opponents.
Rectangle {
    color: AppTheme.background
    implicitWidth: 1100
    implicitHeight: 900
    PlayTabView {
        anchors.fill: parent
        viewModel: ({ library: playSamples.library, session: null })
    }
}
