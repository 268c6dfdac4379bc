import QtQuick
import OXAPoker

// "Preparing OXAPoker...": a progress indicator with its label, centred in the whole window.
Rectangle {
    id: root
    objectName: "loadingScreen"
    color: AppTheme.background

    Column {
        anchors.centerIn: parent
        spacing: AppTheme.spacingCompact

        UXActivityIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            size: AppTheme.iconLarger
            running: root.visible
        }
        Text {
            objectName: "loadingLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            text: ShellCopy.preparing
            font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.regular)
            color: AppTheme.textSecondary
        }
    }
}
