import QtQuick
import OXAPoker

// The drill screen after a wrong answer, on a drill the application made, graded and narrated
// for an account of its own: the first question answered as the hero played it. The choices stay,
// coloured by the verdict; under them the verdict, the right answer and the feedback sentence with
// the spot's teaching note; the question's segment red in the progress; the verdict's line in the
// coach's rail.
Rectangle {
    color: AppTheme.background
    implicitWidth: 1440
    implicitHeight: 900
    Component.onCompleted: coachSamples.signIn(drillSamples.answeredAsPlayed.activityID, drillSamples.answeredAsPlayedLine)
    Component.onDestruction: coachSamples.signOut()
    DrillView { anchors.fill: parent; viewModel: drillSamples.answeredAsPlayed }
}
