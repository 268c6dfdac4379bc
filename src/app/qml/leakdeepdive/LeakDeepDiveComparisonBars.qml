import QtQuick
import QtQuick.Layouts
import OXAPoker

// You against the target: one row per comparison row, two side by side from 494 points.
UXAdaptiveCardGrid {
    id: root
    objectName: "leakDeepDiveComparison"

    // LeakDeepDiveComparisonModel: {rows: [{id, title, valueText, progress, tone, note}]}. (The
    // grid's own `model` holds its rows.)
    property var comparison: ({ rows: [] })

    policy: ({ minimumCardWidth: 240, maximumColumnCount: 2, spacing: AppTheme.spacingComfortable })
    model: root.comparison ? root.comparison.rows : []
    delegate: ColumnLayout {
        required property var modelData
        readonly property color toneColor: AppTheme[LeakProgressChartLayout.accentToneToken(modelData.tone)]
        objectName: "comparisonRow_" + modelData.id
        spacing: AppTheme.spacingCompact

        // Title and value share the first text baseline.
        RowLayout {
            Layout.fillWidth: true
            Text {
                objectName: "comparisonTitle"
                Layout.alignment: Qt.AlignBaseline
                text: modelData.title
                textFormat: Text.PlainText
                font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.medium)
                color: AppTheme.textPrimary
            }
            Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
            Text {
                objectName: "comparisonValue"
                Layout.alignment: Qt.AlignBaseline
                text: modelData.valueText
                textFormat: Text.PlainText
                font: PresentationFont.monospaced(AppTheme.typeCaption, PresentationFont.regular)
                color: parent.parent.toneColor
            }
        }
        UXProgressBar {
            objectName: "comparisonBar"
            Layout.fillWidth: true
            progress: modelData.progress
            fillColor: parent.toneColor
            trackColor: AppTheme.borderStrong
            barHeight: 6
        }
        Text {
            objectName: "comparisonNote"
            Layout.fillWidth: true
            text: modelData.note
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: PresentationFont.inter(AppTheme.typeBody, PresentationFont.regular)
            color: AppTheme.textMuted
        }
    }
}
