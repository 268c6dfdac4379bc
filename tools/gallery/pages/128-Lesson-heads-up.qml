import QtQuick
import OXAPoker

// Heads-up lesson tables of the authored curriculum, in a signed-in window: a scenario seated
// at seats 1 and 2, and one seated at seats 1 and 3; both players drawn with their cards.
Rectangle {
    color: AppTheme.background
    implicitWidth: 2400
    implicitHeight: 780
    Component.onCompleted: coachSamples.signIn("", "")
    Component.onDestruction: coachSamples.signOut()
    Row {
        Repeater {
            model: [academySamples.headsUp, academySamples.headsUpSeatThree]
            delegate: AcademyLessonView {
                required property var modelData
                width: 1200
                height: 780
                viewModel: modelData
            }
        }
    }
}
