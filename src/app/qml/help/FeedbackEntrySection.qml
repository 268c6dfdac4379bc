import QtQuick
import OXAPoker

// The card that leads to the feedback composer: a title, a short text and one button.
Column {
    id: root
    objectName: "feedbackEntrySection"

    property string title
    property string message
    property string actionTitle

    signal tapped()

    spacing: AppTheme.spacingCompact

    Text {
        objectName: "feedbackEntryTitle"
        width: root.width
        text: root.title
        textFormat: Text.PlainText
        font: PresentationFont.inter(AppTheme.typeLabel, PresentationFont.semiBold)
        color: AppTheme.accent
    }
    Text {
        objectName: "feedbackEntryMessage"
        width: root.width
        text: root.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
        color: AppTheme.textMuted
    }
    UXActionButton {
        objectName: "feedbackEntryButton"
        title: root.actionTitle
        style: "primary"
        size: "compact"
        onClicked: root.tapped()
    }
}
