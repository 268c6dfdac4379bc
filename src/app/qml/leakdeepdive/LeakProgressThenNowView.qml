import QtQuick
import QtQuick.Layouts
import OXAPoker

// The metric then and now: the value at the episode's baseline, an arrow and today's value in
// large type in the verdict's tone, then a tinted box with the sentence about the verdict.
ColumnLayout {
    id: root

    // LeakProgressThenNowModel: {title, thenText, nowText, note, tone}.
    property var model: ({ title: "", thenText: "", nowText: "", note: "", tone: "neutral" })

    readonly property color toneColor: AppTheme[LeakProgressChartLayout.progressToneToken(model ? model.tone : "")]

    spacing: AppTheme.spacingRegular

    UXInsetSurface {
        objectName: "thenNowValues"
        Layout.fillWidth: true
        borderColor: AppTheme.border
        backgroundColor: AppTheme.surfaceRaised
        padding: AppTheme.spacingSnug
        ColumnLayout {
            spacing: AppTheme.spacingCompact
            UXReadingText {
                objectName: "thenNowTitle"
                Layout.fillWidth: true
                readingStyle: "supporting"
                text: root.model.title
                color: AppTheme.textSecondary
            }
            Row {
                spacing: AppTheme.spacingCompact
                UXSpokenElement { name: [root.model.thenText, "→", root.model.nowText].join(" ") }
                Text {
                    objectName: "thenText"
                    anchors.baseline: nowText.baseline
                    text: root.model.thenText
                    textFormat: Text.PlainText
                    font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.regular)
                    color: AppTheme.textSecondary
                }
                Text {
                    anchors.baseline: nowText.baseline
                    text: "→"
                    textFormat: Text.PlainText
                    font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.regular)
                    color: AppTheme.textMuted
                }
                Text {
                    id: nowText
                    objectName: "nowText"
                    text: root.model.nowText
                    textFormat: Text.PlainText
                    font: PresentationFont.poppins(AppTheme.typeDisplaySmall, PresentationFont.semiBold)
                    color: root.toneColor
                }
            }
        }
    }
    UXInsetSurface {
        objectName: "thenNowNote"
        Layout.fillWidth: true
        borderColor: AppTheme.alpha(root.toneColor, 0.6)
        backgroundColor: AppTheme.alpha(root.toneColor, 0.08)
        padding: AppTheme.spacingSnug
        UXReadingText {
            objectName: "thenNowNoteText"
            readingStyle: "supporting"
            text: root.model.note
            color: AppTheme.textSecondary
        }
    }
}
