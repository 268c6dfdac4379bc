import QtQuick
import QtQuick.Layouts
import OXAPoker

// Labelled horizontal bars, one per series, read against each other: the label at the
// leading end, the value (and its detail) at the trailing end, the bar underneath. The fill is
// the series' progress clamped to 0…1 of the bar's current width; a progress that is not a
// number draws no fill.
Column {
    id: root

    // [{label, valueText, detailText?, progress, tint}], top to bottom.
    property var series: []
    property color trackColor: AppTheme.borderStrong
    property real barHeight: 4
    // "above" or "below"; the label row stands above the bar either way.
    property string labelPlacement: "above"

    function clampedProgress(progress) {
        if (!(progress > 0)) return 0
        return progress > 1 ? 1 : progress
    }

    spacing: AppTheme.spacingRegular

    Repeater {
        model: root.series

        Column {
            id: row
            required property var modelData
            required property int index
            objectName: "comparisonSeries" + index
            width: root.width
            spacing: AppTheme.spacingTiny

            RowLayout {
                width: parent.width
                spacing: AppTheme.spacingCompact

                // Label and value share the first text baseline.
                Text {
                    objectName: "comparisonLabel"
                    Layout.alignment: Qt.AlignBaseline
                    Layout.fillWidth: true
                    Layout.rightMargin: AppTheme.spacingRegular
                    text: row.modelData.label
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: PresentationFont.poppins(AppTheme.typeTitleLarge, PresentationFont.medium)
                    color: AppTheme.textPrimary
                }
                Column {
                    Layout.alignment: Qt.AlignBaseline
                    baselineOffset: valueText.baselineOffset
                    spacing: AppTheme.spacingTiny

                    Text {
                        id: valueText
                        objectName: "comparisonValue"
                        anchors.right: parent.right
                        text: row.modelData.valueText
                        textFormat: Text.PlainText
                        font: PresentationFont.monospaced(AppTheme.typeCaption, PresentationFont.medium)
                        color: row.modelData.tint
                    }
                    Text {
                        objectName: "comparisonDetail"
                        anchors.right: parent.right
                        readonly property bool hasDetail: row.modelData.detailText !== undefined
                                                          && row.modelData.detailText !== null
                        visible: hasDetail
                        text: hasDetail ? row.modelData.detailText : ""
                        textFormat: Text.PlainText
                        font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                        color: AppTheme.textMuted
                    }
                }
            }
            Item {
                objectName: "comparisonBar"
                width: parent.width
                height: root.barHeight

                Rectangle {
                    objectName: "comparisonTrack"
                    anchors.fill: parent
                    radius: Math.min(7, height / 2)
                    color: root.trackColor
                }
                Rectangle {
                    objectName: "comparisonFill"
                    height: parent.height
                    width: parent.width * root.clampedProgress(row.modelData.progress)
                    radius: Math.min(7, height / 2)
                    color: row.modelData.tint
                }
            }
        }
    }
}
