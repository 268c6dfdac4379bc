import QtQuick
import OXAPoker

// The lesson's own words for the step on screen, over its controls: the step's label, its
// teaching line or the check's question, the hint once asked for, and the verdict on the last
// answer. They show whatever the coach says or does not say beside them; nothing once the
// lesson is done.
Column {
    id: root
    objectName: "lessonStepWords"

    // The screen model's "step": {label, text, hint, feedback: {isCorrect, text}}.
    property var step: ({})
    property bool isDone: false

    spacing: AppTheme.spacingCompact
    visible: !isDone && !!step.text

    Text {
        objectName: "lessonStepLabel"
        visible: !!root.step.label
        width: parent.width
        text: root.step.label || ""
        wrapMode: Text.WordWrap
        font: PresentationFont.inter(AppTheme.typeLabel, PresentationFont.semiBold)
        color: AppTheme.textMuted
    }
    UXReadingText {
        objectName: "lessonStepText"
        width: parent.width
        readingStyle: "body"
        text: root.step.text || ""
        color: AppTheme.textPrimary
    }
    UXReadingText {
        objectName: "lessonHintText"
        visible: !!root.step.hint
        width: parent.width
        readingStyle: "supporting"
        text: root.step.hint || ""
        color: AppTheme.textSecondary
    }
    UXInlineFeedback {
        objectName: "lessonFeedback"
        visible: !!root.step.feedback
        width: parent.width
        model: ({ tone: root.step.feedback && root.step.feedback.isCorrect ? "success" : "warning",
                  title: "", message: root.step.feedback ? root.step.feedback.text : "",
                  details: [], showsProgress: false })
    }
}
