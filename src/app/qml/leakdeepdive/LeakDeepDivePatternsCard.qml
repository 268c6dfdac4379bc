import QtQuick
import QtQuick.Layouts
import OXAPoker

// Where the leak concentrates: one tile per pattern dimension (how often, in which situation,
// why), in up to three columns (two from 494 points, three from 748), or the empty message.
// No buttons; the page makes the whole card its coach element.
UXCard {
    id: root

    // LeakDeepDivePatternsModel: {title, rows: [{id, frequencyText, when, note, helpContent?}],
    // emptyMessage, helpContent?}.
    property var model: ({ title: "", rows: [], emptyMessage: "" })

    function present(value) { return value !== undefined && value !== null }
    readonly property var rows: model.rows || []

    variant: "default"
    cornerRadius: 14
    showsHeaderDivider: true
    fillsAvailableHeight: false

    ColumnLayout {
        spacing: AppTheme.spacingRoomy

        UXSectionHeader {
            objectName: "patternsHeader"
            Layout.fillWidth: true
            icon: "crosshair"
            title: root.model.title || ""
            helpContent: root.present(root.model.helpContent) ? root.model.helpContent : null
            headerStyle: "title"
        }
        UXCardEmptyState {
            objectName: "patternsEmpty"
            Layout.fillWidth: true
            visible: root.rows.length === 0
            message: root.model.emptyMessage || ""
        }
        UXAdaptiveCardGrid {
            objectName: "patternTiles"
            Layout.fillWidth: true
            visible: root.rows.length > 0
            policy: ({ minimumCardWidth: 240, maximumColumnCount: 3, spacing: AppTheme.spacingComfortable })
            model: root.rows
            delegate: UXInsetSurface {
                required property var modelData
                objectName: "patternTile_" + modelData.id
                borderColor: AppTheme.border
                backgroundColor: AppTheme.surface
                padding: AppTheme.spacingSnug

                ColumnLayout {
                    spacing: AppTheme.spacingCompact
                    Text {
                        objectName: "patternFrequency"
                        Layout.fillWidth: true
                        text: modelData.frequencyText
                        textFormat: Text.PlainText
                        font: PresentationFont.poppins(AppTheme.typeTitleLarge, PresentationFont.medium)
                        color: AppTheme.warning
                    }
                    RowLayout {
                        id: whenRow
                        Layout.fillWidth: true
                        spacing: AppTheme.spacingTiny
                        // Hugs its text so the help icon follows it; wraps only when narrow.
                        TextMetrics {
                            id: whenMetrics
                            font: whenText.font
                            text: whenText.text
                        }
                        Text {
                            id: whenText
                            objectName: "patternWhen"
                            Layout.fillWidth: true
                            Layout.maximumWidth: Math.ceil(whenMetrics.advanceWidth) + 1
                            text: modelData.when
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.medium)
                            color: AppTheme.textPrimary
                        }
                        UXInfoTooltip {
                            id: whenHelp
                            objectName: "patternHelp"
                            visible: root.present(modelData.helpContent)
                            content: root.present(modelData.helpContent) ? modelData.helpContent : null
                            icon: "info"
                        }
                        Item { Layout.fillWidth: true }
                    }
                    UXReadingText {
                        objectName: "patternNote"
                        Layout.fillWidth: true
                        readingStyle: "supporting"
                        text: modelData.note
                        color: AppTheme.textMuted
                    }
                }
            }
        }
    }
}
