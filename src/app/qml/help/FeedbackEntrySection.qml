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

    spacing: 8

    Text {
        objectName: "feedbackEntryTitle"
        width: root.width
        text: root.title
        textFormat: Text.PlainText
        font: PresentationFont.inter(12.5, PresentationFont.semiBold)
        color: "#87E9A9"
    }
    Text {
        objectName: "feedbackEntryMessage"
        width: root.width
        text: root.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: PresentationFont.inter(12, PresentationFont.regular)
        color: "#8E9599"
    }
    UXActionButton {
        objectName: "feedbackEntryButton"
        title: root.actionTitle
        style: "primary"
        size: "compact"
        onClicked: root.tapped()
    }
}
