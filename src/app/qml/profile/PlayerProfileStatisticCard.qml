import QtQuick
import QtQuick.Layouts
import OXAPoker

// One statistic: a ring gauge with the value and the abbreviation in its centre, the title,
// the trend with its sparkline or how much sample the trend still needs, then the scale and
// the sample under a hairline.
UXInsetSurface {
    id: root

    // PlayerProfileStatisticModel, with `shownAbbreviation` (hyphens made non-breaking).
    property var row: ({})
    // {minimumTileWidth, ringSize, sparklineHeight}.
    property var measures: ({ ringSize: 96, sparklineHeight: 40 })

    readonly property bool hasTrend: !!row.trend
    readonly property bool hasPending: !hasTrend && row.trendPendingText !== undefined && row.trendPendingText !== null

    objectName: "statisticTile_" + (row.id || "")
    borderColor: AppTheme.border
    backgroundColor: AppTheme.surfaceRaised
    padding: AppTheme.spacingSnug

    Column {
        spacing: AppTheme.spacingRegular

        RowLayout {
            width: parent.width
            spacing: AppTheme.spacingRoomy

            UXRingGauge {
                objectName: "statisticRing"
                Layout.preferredWidth: root.measures.ringSize
                Layout.preferredHeight: root.measures.ringSize
                Layout.alignment: Qt.AlignVCenter
                fraction: root.row.gaugeFraction
                color: AppTheme.accent
                lineWidth: 7
                center: Component {
                    Column {
                        spacing: AppTheme.spacingHair
                        width: root.measures.ringSize - 20
                        Text {
                            objectName: "statisticValue"
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: root.row.valueText || ""
                            textFormat: Text.PlainText
                            font: PresentationFont.poppins(AppTheme.typeDisplaySmall, PresentationFont.semiBold)
                            fontSizeMode: Text.HorizontalFit
                            minimumPointSize: font.pointSize * 0.6
                            elide: Text.ElideRight
                            color: AppTheme.textPrimary
                        }
                        Text {
                            objectName: "statisticAbbreviation"
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: root.row.shownAbbreviation || root.row.abbreviation || ""
                            textFormat: Text.PlainText
                            // Shrinks down to 80 % to keep to one line, then wraps onto a second
                            // (at that size) and only past that is it cut.
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                            fontSizeMode: Text.HorizontalFit
                            minimumPointSize: Math.round(font.pointSize * 0.8)
                            color: AppTheme.textMuted
                        }
                    }
                }
            }
            Column {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                spacing: AppTheme.spacingCompact

                Text {
                    objectName: "statisticTitle"
                    width: parent.width
                    text: root.row.title || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.medium)
                    color: AppTheme.textPrimary
                }
                Column {
                    objectName: "statisticTrend"
                    visible: root.hasTrend
                    width: parent.width
                    spacing: AppTheme.spacingHair
                    Accessible.role: Accessible.StaticText
                    Accessible.name: root.hasTrend ? root.row.trend.accessibilityText : ""

                    Text {
                        objectName: "statisticTrendLabel"
                        text: root.hasTrend ? root.row.trend.label.toUpperCase() : ""
                        textFormat: Text.PlainText
                        font.family: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular).family
                        font.pointSize: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular).pointSize
                        font.letterSpacing: 1.2
                        color: AppTheme.textMuted
                        Accessible.ignored: true
                    }
                    Text {
                        objectName: "statisticTrendChange"
                        text: root.hasTrend ? root.row.trend.changeText : ""
                        textFormat: Text.PlainText
                        font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.medium)
                        color: AppTheme.textPrimary
                        Accessible.ignored: true
                    }
                }
                UXSparkline {
                    objectName: "statisticSparkline"
                    visible: root.hasTrend
                    width: parent.width
                    height: visible ? root.measures.sparklineHeight : 0
                    points: root.hasTrend ? root.row.trend.points : []
                    color: AppTheme.accent
                    lineWidth: 1.5
                    dotSize: 6
                }
                UXReadingText {
                    objectName: "statisticTrendPending"
                    visible: root.hasPending
                    width: parent.width
                    readingStyle: "supporting"
                    text: root.hasPending ? root.row.trendPendingText : ""
                    color: AppTheme.textMuted
                }
            }
        }
        Rectangle {
            width: parent.width
            height: 1
            color: AppTheme.border
            Accessible.ignored: true
        }
        RowLayout {
            width: parent.width
            spacing: AppTheme.spacingCompact

            Text {
                objectName: "statisticScale"
                Layout.alignment: Qt.AlignBaseline
                text: root.row.scaleText || ""
                textFormat: Text.PlainText
                font: PresentationFont.inter(AppTheme.typeDetail, PresentationFont.regular)
                color: AppTheme.textMuted
                Accessible.ignored: true
            }
            Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
            Text {
                objectName: "statisticSample"
                Layout.alignment: Qt.AlignBaseline
                Layout.maximumWidth: parent.width * 0.6
                horizontalAlignment: Text.AlignRight
                text: root.row.sampleText || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: PresentationFont.inter(AppTheme.typeDetail, PresentationFont.regular)
                color: AppTheme.textSecondary
            }
        }
    }
}
