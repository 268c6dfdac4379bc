import QtQuick
import OXAPoker

// The help centre over the shipped catalogue, browsing at a topic of the Settings section.
Rectangle {
    color: AppTheme.background
    implicitWidth: 1180
    implicitHeight: 840

    HelpCenterView {
        x: 15; y: 15
        width: 1150
        height: 810
        selectedTopicID: "settings-privacy"
    }
}
