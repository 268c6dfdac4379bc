import QtQuick
import OXAPoker

// The coach's problems shown on their own while neither the panel nor a rail is on screen:
// the permission card above the notice line, 8 apart, exactly 360 wide.
Column {
    id: root

    property var coach

    width: 360
    spacing: AppTheme.spacingCompact
    visible: opacity > 0
    opacity: !!coach && coach.showsStandaloneNotices ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: UXMotion.reduceMotion ? 0 : 150 } }

    OxaVoicePermissionCard {
        objectName: "standalonePermissionCard"
        width: root.width
        visible: !!root.coach && root.coach.hasFailure
        card: root.coach ? root.coach.failureCard : ({})
        onRetry: root.coach.retryVoiceCapture()
        onOpenSettings: root.coach.openSystemSettings()
        onDismissed: root.coach.dismissVoiceCaptureFailure()
    }
    OxaNoticeLine {
        objectName: "standaloneNotice"
        width: root.width
        visible: !!root.coach && root.coach.hasNotice
        title: root.coach && root.coach.hasNotice ? root.coach.notice.title : ""
        message: root.coach && root.coach.hasNotice ? root.coach.notice.message : ""
        onDismissed: root.coach.dismissNotice()
    }
}
