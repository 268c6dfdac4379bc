import QtQuick
import OXAPoker

// The practice table at the hero's decision on the flop, in a signed-in window: the actions in
// the coach's rail under the coach's introduction of the session.
Rectangle {
    color: AppTheme.background
    implicitWidth: 1440
    implicitHeight: 900
    Component.onCompleted: coachSamples.signIn(playSamples.decision.activityID, "You are playing The Calling Station: expect calls with a wide range and few raises.")
    Component.onDestruction: coachSamples.signOut()
    PlaySessionView { anchors.fill: parent; viewModel: playSamples.decision }
}
