import QtQuick
import OXAPoker

// The rail column of an activity screen. In a signed-in window it is the coach's rail for the
// activity, with the screen's controls between the conversation and the composer; outside one
// (no coach) it shows `withoutCoach`, the screen's controls unless the screen says otherwise.
Item {
    id: root

    property string activityID
    property var prompts: []
    property string emptyText
    property Component controls: null
    property Component withoutCoach: controls
    readonly property QtObject coach: OxaEnvironment.coach

    Loader {
        objectName: "activityRailContent"
        anchors.fill: parent
        sourceComponent: root.coach ? coachRail : root.withoutCoach
    }

    Component {
        id: coachRail
        OxaCoachRailView {
            objectName: "activityCoachRail"
            coach: root.coach
            activityID: root.activityID
            prompts: root.prompts
            emptyText: root.emptyText
            modeActions: root.controls
        }
    }
}
