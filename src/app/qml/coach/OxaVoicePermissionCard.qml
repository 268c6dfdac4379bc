import QtQuick
import QtQuick.Controls.Basic as Basic
import OXAPoker

// Why push-to-talk could not listen, in the amber warning colour, with the way out: the
// desktop's sound settings when a program for them is installed, and "Check again"; and a
// close button at the top trailing corner for a player who goes on without the voice.
UXInsetSurface {
    id: root

    property var card: ({})
    signal retry()
    signal openSettings()
    signal dismissed()

    borderColor: AppTheme.oxaWarningCardBorder
    backgroundColor: AppTheme.oxaWarningCardFill
    padding: AppTheme.spacingSnug

    Column {
        spacing: AppTheme.spacingCompact
        Item {
            width: parent.width
            height: Math.max(title.implicitHeight, close.height)
            Text {
                id: title
                objectName: "permissionTitle"
                width: parent.width - close.width - AppTheme.spacingCompact
                text: root.card.title || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: PresentationFont.inter(AppTheme.typeLabel, PresentationFont.semiBold)
                color: AppTheme.textPrimary
            }
            Basic.AbstractButton {
                id: close
                objectName: "permissionDismissButton"
                anchors.right: parent.right
                width: 16
                height: 16
                hoverEnabled: true
                background: null
                contentItem: UXIcon { icon: "x"; size: PresentationFont.scaled(AppTheme.typeCaption); color: AppTheme.textMuted }
                onClicked: root.dismissed()
                Basic.ToolTip.visible: hovered
                Basic.ToolTip.text: OxaCoachCopy.texts.dismiss
                Accessible.name: OxaCoachCopy.texts.dismissNotice
                Accessible.onPressAction: if (enabled) clicked()
            }
        }
        UXReadingText {
            objectName: "permissionMessage"
            width: parent.width
            readingStyle: "supporting"
            text: root.card.message || ""
            color: AppTheme.textSecondary
        }
        Row {
            spacing: AppTheme.spacingCompact
            UXActionButton {
                objectName: "permissionSettingsButton"
                visible: !!root.card.offersSettings
                title: OxaCoachCopy.texts.openSystemSettings
                style: "secondary"
                size: "compact"
                onClicked: root.openSettings()
            }
            UXActionButton {
                objectName: "permissionRetryButton"
                title: OxaCoachCopy.texts.checkAgain
                style: "primary"
                size: "compact"
                onClicked: root.retry()
            }
        }
    }
}
