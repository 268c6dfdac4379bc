import QtQuick
import OXAPoker

// A lesson check's own words in the rail of a signed-in window, with nothing from the coach:
// the question over its buttons with the hint asked for, and the verdict after a wrong pick.
Rectangle {
    color: AppTheme.background
    implicitWidth: 2400
    implicitHeight: 820
    Component.onCompleted: coachSamples.signIn("", "")
    Component.onDestruction: coachSamples.signOut()
    Row {
        Repeater {
            model: [academySamples.identify, academySamples.wrongAfterHint]
            delegate: AcademyLessonView {
                required property var modelData
                width: 1200
                height: 820
                viewModel: modelData
            }
        }
    }
}
