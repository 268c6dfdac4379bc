import QtQuick
import OXAPoker

// The live session's controls: mute or resume listening (only when `showsMute`), and leave Live.
Row {
    id: root

    property bool showsMute: true
    property bool isMuted: false
    // The pill's texts.
    property string muteHelp
    property string endHelp

    signal toggleMute()
    signal end()

    spacing: AppTheme.spacingSmall

    OxaPillIconButton {
        objectName: "pillMuteButton"
        anchors.verticalCenter: parent.verticalCenter
        visible: root.showsMute
        iconName: "mic"
        tint: root.isMuted ? AppTheme.warning : AppTheme.textSecondary
        fill: root.isMuted ? AppTheme.oxaIconButtonPausedFill : AppTheme.oxaIconButtonFill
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
