import QtQuick
import OXAPoker

// The Learn tab with a locked chapter open: the muted card at 0.78 opacity, the amber lock and
// reason, and its lessons: the first one available, the others locked.
Rectangle {
    color: AppTheme.background
    implicitWidth: 1440
    implicitHeight: 1500
    LearnTabView {
        anchors.fill: parent
        viewModel: QtObject {
            property var overview: academySamples.lockedChapter
            property QtObject lesson: null
        }
    }
}
