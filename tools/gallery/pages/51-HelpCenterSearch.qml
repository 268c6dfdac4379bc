import QtQuick
import OXAPoker

// The help centre while searching: the matching sections open with their matching topics; and
// a search that matches nothing.
Rectangle {
    color: AppTheme.background
    implicitWidth: 1180
    implicitHeight: 1680

    HelpCenterView {
        x: 15; y: 15
        width: 1150
        height: 810
        selectedTopicID: "hand-replay"
        Component.onCompleted: model.searchText = "privacy"
    }
    HelpCenterView {
        x: 15; y: 855
        width: 1150
        height: 810
        selectedTopicID: "overview"
        Component.onCompleted: model.searchText = "zzzz"
    }
}
