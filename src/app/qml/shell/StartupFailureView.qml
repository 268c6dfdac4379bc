import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import OXAPoker

// The start-up failure: a card with the title, the failure's text, "Retry" and "Sign out", on
// the window's background.
Rectangle {
    id: root
    objectName: "startupFailureView"

    property string errorMessage
    signal retry()
    signal signOut()

    color: AppTheme.background

    Rectangle {
        id: card
        objectName: "startupFailureCard"
        anchors.centerIn: parent
        width: Math.min(520, root.width - 48)
        height: content.implicitHeight + 48
        radius: AppTheme.radiusDialog
        color: AppTheme.surfaceRaised

        ColumnLayout {
            id: content
            x: 24
            y: 24
            width: card.width - 48
            spacing: AppTheme.spacingRegular

            Text {
                objectName: "startupFailureTitle"
                Layout.fillWidth: true
                text: ShellCopy.startupFailureTitle
                wrapMode: Text.Wrap
                font: PresentationFont.poppins(AppTheme.typeTitleLarge, PresentationFont.medium)
                color: AppTheme.textPrimary
            }
            Text {
                objectName: "startupFailureMessage"
                Layout.fillWidth: true
                text: root.errorMessage
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.regular)
                color: AppTheme.textSecondary
            }
            UXActionButton {
                objectName: "startupFailureRetry"
                title: ShellCopy.retry
                style: "primary"
                size: "regular"
                onClicked: root.retry()
            }
            T.AbstractButton {
                id: signOutButton
                objectName: "startupFailureSignOut"
                text: ShellCopy.signOut
                hoverEnabled: true
                implicitWidth: signOutLabel.implicitWidth
                implicitHeight: signOutLabel.implicitHeight
                contentItem: Text {
                    id: signOutLabel
                    text: signOutButton.text
                    font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.regular)
                    color: AppTheme.textSecondary
                    opacity: signOutButton.pressed ? 0.7 : 1
                }
                onClicked: root.signOut()
                Accessible.role: Accessible.Button
                Accessible.name: text
                Accessible.onPressAction: if (enabled) clicked()
            }
        }
    }
}
