import QtQuick
import QtQuick.Layouts
import OXAPoker

// The service's diff of the last upload: its title, then either the first-upload explanation
// alone or the changed sections, the copy edits, a rank change (in warning) and the no-change line.
UXInsetSurface {
    id: root

    // A presented diff summary, or null.
    property var diff: null
    readonly property var shown: diff || ({ title: "", lines: [] })

    objectName: "adminDiffSummary"
    padding: AppTheme.spacingSnug
    backgroundColor: AppTheme.surfaceRaised
    borderColor: AppTheme.alpha(AppTheme.info, 0.25)

    ColumnLayout {
        width: parent ? parent.width : implicitWidth
        spacing: AppTheme.spacingTiny
        Text {
            text: root.shown.title
            font: PresentationFont.inter(AppTheme.typeLabel, PresentationFont.semiBold)
            color: AppTheme.textPrimary
        }
        Repeater {
            model: root.shown.initialExplanation ? [root.shown.initialExplanation] : root.shown.lines
            UXReadingText {
                required property string modelData
                Layout.fillWidth: true
                text: modelData
                readingStyle: "supporting"
                color: AppTheme.textSecondary
            }
        }
        Repeater {
            model: root.shown.initialExplanation ? [] : [
                { text: root.shown.copyEditsLine, colour: AppTheme.textSecondary },
                { text: root.shown.ranksChangedLine, colour: AppTheme.warning },
                { text: root.shown.noChangesLine, colour: AppTheme.textSecondary }
            ].filter(line => !!line.text)
            Text {
                required property var modelData
                Layout.fillWidth: true
                text: modelData.text
                wrapMode: Text.Wrap
                font: PresentationFont.inter(AppTheme.typeBody, PresentationFont.regular)
                color: modelData.colour
            }
        }
    }
}
