import QtQuick
import OXAPoker

// The Learn tab once every lesson is done: the strip's "Path complete", the trophy card with
// "Review a lesson" and "Practice in Play", every chapter complete.
Rectangle {
    color: AppTheme.background
    implicitWidth: 1440
    implicitHeight: 1300
    LearnTabView {
        anchors.fill: parent
        viewModel: QtObject {
            property var overview: academySamples.pathComplete
            property QtObject lesson: null
        }
    }
}
