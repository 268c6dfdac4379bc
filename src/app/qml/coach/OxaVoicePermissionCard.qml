import QtQuick
import OXAPoker

// Why push-to-talk could not listen, in the amber warning colour, with the way out: the
// desktop's sound settings when a program for them is installed, and "Check again".
UXInsetSurface {
    id: root

    property var card: ({})
    signal retry()
    signal openSettings()

    borderColor: AppTheme.oxaWarningCardBorder
    backgroundColor: AppTheme.oxaWarningCardFill
    padding: AppTheme.spacingSnug

    Column {
        spacing: AppTheme.spacingCompact
        Text {
            objectName: "permissionTitle"
            width: parent.width
            text: root.card.title || ""
            textFormat: Text.PlainText
            font: PresentationFont.inter(AppTheme.typeLabel, PresentationFont.semiBold)
            color: AppTheme.textPrimary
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
