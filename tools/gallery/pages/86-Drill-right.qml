import QtQuick
import OXAPoker

// The drill screen: a right answer: the chosen and the other good choice green, Next in the
// coach's rail under the coach's word on the spot.
Rectangle {
    color: AppTheme.background
    implicitWidth: 1440
    implicitHeight: 900
    Component.onCompleted: coachSamples.signIn(drillSamples.right.activityID, "Facing a button open from the big blind, this hand defends: it plays well against a wide range.")
    Component.onDestruction: coachSamples.signOut()
    DrillView { anchors.fill: parent; viewModel: drillSamples.right }
}
