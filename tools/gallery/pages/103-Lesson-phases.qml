import QtQuick
import OXAPoker

// The lesson screen in each phase, in a signed-in window (the controls in the coach's rail): a
// teaching step, an identify check with its hint shown, the verdict of a wrong answer ("Try
// again"), and the completion.
Rectangle {
    color: AppTheme.background
    implicitWidth: 2400
    implicitHeight: 1560
    Component.onCompleted: coachSamples.signIn("", "")
    Component.onDestruction: coachSamples.signOut()
    Grid {
        columns: 2
        spacing: 0
        Repeater {
            model: [academySamples.teach, academySamples.identify, academySamples.wrong, academySamples.done]
            delegate: AcademyLessonView {
                required property var modelData
                width: 1200
                height: 780
                viewModel: modelData
            }
        }
    }
}
