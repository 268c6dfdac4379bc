import QtQuick
import OXAPoker

// The live session's controls: mute or resume listening (only when `showsMute`), and leave Live.
Row {
    id: root

    property bool showsMute: true
    property bool isMuted: false
    property string muteHelp: isMuted ? "Resume listening" : "Mute listening"
    property string endHelp: "Leave Live"

    signal toggleMute()
    signal end()

    spacing: 6

    OxaPillIconButton {
        objectName: "pillMuteButton"
        anchors.verticalCenter: parent.verticalCenter
        visible: root.showsMute
        iconName: "mic"
        tint: root.isMuted ? AppTheme.warning : AppTheme.textSecondary
        fill: root.isMuted ? AppTheme.alpha(AppTheme.warning, 0.16) : Qt.rgba(1, 1, 1, 0.025)
        help: root.muteHelp
        onClicked: root.toggleMute()
    }
    OxaPillIconButton {
        objectName: "pillLeaveButton"
        anchors.verticalCenter: parent.verticalCenter
        iconName: "x"
        tint: AppTheme.danger
        fill: AppTheme.alpha(AppTheme.danger, 0.16)
        help: root.endHelp
        onClicked: root.end()
    }
}
