import QtQuick
import OXAPoker

// The Play library with the leak-focused card naming the closest practicable leak.
Rectangle {
    color: AppTheme.background
    implicitWidth: 1100
    implicitHeight: 1080
    PlayTabView {
        anchors.fill: parent
        viewModel: ({ library: playSamples.focusLibrary, session: null })
    }
}
