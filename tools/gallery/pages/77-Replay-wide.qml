import QtQuick
import OXAPoker

// The hand replay on a wide window in a signed-in window: table, timeline, controls and the
// coach's rail with a reply about the hand and the replay's prompts.
Rectangle {
    color: AppTheme.background
    implicitWidth: 1440
    implicitHeight: 900
    Component.onCompleted: coachSamples.signIn(replaySamples.replay.activityID, "The button opens wide here; your call from the big blind keeps the weaker aces in.")
    Component.onDestruction: coachSamples.signOut()
    HandReplayView { anchors.fill: parent; viewModel: replaySamples.replay }
}
