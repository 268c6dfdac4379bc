import QtQuick
import OXAPoker

// One column of the traits board: its rows in order, a divider (12 above and below) before
// every row but the first.
Column {
    id: root

    // [{kind: "rated" or "unrated", row}].
    property var rows: []

    spacing: 0

    Repeater {
        model: root.rows

        Column {
            id: entry
            required property var modelData
            required property int index
            objectName: "traitRow_" + modelData.row.id
            width: root.width
            spacing: 0

            Item {
                objectName: "traitDivider"
                visible: entry.index > 0
                width: parent.width
                height: visible ? 25 : 0
                Rectangle { y: 12; width: parent.width; height: 1; color: AppTheme.border }
            }
            Loader {
                width: parent.width
                sourceComponent: entry.modelData.kind === "rated" ? ratedRow : unratedRow
                onLoaded: item.rowModel = Qt.binding(() => entry.modelData.row)
            }
        }
    }

    Component {
        id: ratedRow
        Column {
            property var rowModel: ({})
            objectName: "ratedTrait"
            spacing: AppTheme.spacingCompact
            Row {
                width: parent.width
                spacing: AppTheme.spacingCompact
                Text {
                    objectName: "traitTitle"
                    width: parent.width - verdict.width - 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: rowModel.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.medium)
                    color: AppTheme.textPrimary
                }
                UXStatusBadge {
                    id: verdict
                    objectName: "traitVerdict"
                    anchors.verticalCenter: parent.verticalCenter
                    text: rowModel.verdict
                    tone: AppTheme[PlayerProfileLayout.toneToken(rowModel.tone)]
                    badgeStyle: "filled"
                }
            }
            UXRangeGauge {
                objectName: "traitGauge"
                width: parent.width
                position: rowModel.position
                rangeLow: rowModel.rangeLow
                rangeHigh: rowModel.rangeHigh
                rangeLabel: rowModel.rangeLabel
                markerColor: AppTheme[PlayerProfileLayout.toneToken(rowModel.tone)]
                accessibilityDescription: rowModel.gaugeDescription
                marker: 12
                ring: 2
            }
            UXReadingText {
                objectName: "traitLine"
                width: parent.width
                readingStyle: "supporting"
                text: rowModel.line
                color: AppTheme.textSecondary
            }
        }
    }
    Component {
        id: unratedRow
        Column {
            property var rowModel: ({})
            objectName: "unratedTrait"
            spacing: AppTheme.spacingCompact
            // One element: its title and its reason (the empty bar draws no text).
            UXSpokenElement {}
            Text {
                objectName: "traitTitle"
                width: parent.width
                text: rowModel.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.medium)
                color: AppTheme.textMuted
            }
            UXProgressBar {
                width: parent.width
                progress: 0
                fillColor: AppTheme.accent
                trackColor: AppTheme.borderStrong
                barHeight: 6
            }
            UXReadingText {
                objectName: "traitReason"
                width: parent.width
                readingStyle: "supporting"
                text: rowModel.reason
                color: AppTheme.textMuted
            }
        }
    }
}
