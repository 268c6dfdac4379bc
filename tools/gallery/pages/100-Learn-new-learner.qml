import QtQuick
import OXAPoker

// The Learn tab of a new learner: the rank strip at the start, "Start lesson" on the continue
// card, the first chapter open with its "Next up" lesson, the later chapters locked.
Rectangle {
    color: AppTheme.background
    implicitWidth: 1440
    implicitHeight: 1500
    LearnTabView {
        anchors.fill: parent
        viewModel: QtObject {
            property var overview: academySamples.newLearner
            property QtObject lesson: null
        }
    }
}
