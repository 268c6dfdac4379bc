import QtQuick
import QtQuick.Layouts
import OXAPoker

// The verdict on the answer just given, under the answered choices: the one-line verdict in the
// answer's colour (green when right, amber when not), the right action or actions, and the
// feedback sentence with the spot's teaching note, wrapped in full.
UXInsetSurface {
    id: root
    objectName: "drillFeedback"

    // DrillFeedbackModel: {tone "positive" | "warning", title, body, answerActionText, ...}.
    property var model: ({})

    readonly property color toneColor: model.tone === "positive" ? AppTheme.accent : AppTheme.warning

    borderColor: AppTheme.alpha(toneColor, 0.6)
    backgroundColor: AppTheme.alpha(toneColor, 0.08)
    padding: AppTheme.spacingSnug

    ColumnLayout {
        spacing: AppTheme.spacingTiny

        Text {
            objectName: "drillFeedbackTitle"
            Layout.fillWidth: true
            text: root.model.title || ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.medium)
            color: root.toneColor
        }
        Text {
            objectName: "drillFeedbackAnswer"
            Layout.fillWidth: true
            text: root.model.answerActionText || ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: PresentationFont.inter(AppTheme.typeLabel, PresentationFont.semiBold)
            color: AppTheme.textPrimary
        }
        UXReadingText {
            objectName: "drillFeedbackBody"
            Layout.fillWidth: true
            readingStyle: "supporting"
            text: root.model.body || ""
            color: AppTheme.textSecondary
        }
    }
}
