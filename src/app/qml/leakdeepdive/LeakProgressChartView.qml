import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import OXAPoker

// The leak's metric session by session: grey before the current episode, in the verdict's tone
// since, a pale certainty band, the target zone with its dashed line and label, dashed dated
// markers with their labels in rows above the plot, the headline's figures as rings at their own
// values with their callouts, both axes' labels, a legend above and a footnote below. Every
// position comes from LeakProgressChartLayout; the view only binds.
//
// The marker labels are measured by drawing them once more, hidden; their widths decide the
// label rows, and the plot grows 22 points per row beyond the first, so the plot area keeps its
// height. The callouts and the target label are measured the same way, so that the layout keeps
// them clear of each other. The exchange runs again when the texts, the text size or the width
// change.
//
// A screen reader hears the chart as one element, every text it draws in drawing order: the
// legend, the y labels, the target label, the marker labels, the callouts, the dates shown
// under the plot and the footnote (the measuring layer is hidden, so it is not read).
ColumnLayout {
    id: root

    // LeakProgressChartModel in its JSON form.
    property var model: ({ points: [], markers: [], yTicks: [], xTicks: [], labels: [] })
    // The measured label widths by marker index, and the rows the plot asked for last.
    property var markerLabelWidths: ({})
    property int markerLabelRows: 1
    // The measured widths of the date labels under the plot, in order: close sessions' dates
    // that would print over each other are left out.
    property var xTickWidths: []
    // The measured widths of the callouts (the sessions' callouts, then the figures') and of the
    // target label.
    property var calloutWidths: []
    property real targetLabelWidth: 0
    readonly property var calloutTexts: (model && model.labels ? model.labels : []).map(label => label.text)
        .concat(model && model.figures ? model.figures.map(figure => figure.text) : [])

    readonly property color toneColor: AppTheme[LeakProgressChartLayout.progressToneToken(model ? model.tone : "")]
    readonly property var points: model && model.points ? model.points : []
    readonly property var markers: model && model.markers ? model.markers : []
    function markerColor(marker) { return AppTheme[LeakProgressChartLayout.progressToneToken(marker.tone)] }
    // Widths measured in one turn of the event loop are taken together: each change lays the
    // chart out again, and a long history measures hundreds of dates while its page is made.
    property var pendingMarkerLabelWidths: null
    property var pendingCalloutWidths: null
    property var pendingXTickWidths: null
    function measured(index, width) {
        const widths = root.pendingMarkerLabelWidths || root.markerLabelWidths
        if (widths[index] === width) return
        if (!root.pendingMarkerLabelWidths) root.pendingMarkerLabelWidths = Object.assign({}, root.markerLabelWidths)
        root.pendingMarkerLabelWidths[index] = width
        Qt.callLater(root.takeMeasuredWidths)
    }
    // The widths of `count` measured texts, as taken or waiting, with the one at `index` set.
    function withWidth(widths, count, index, width) {
        const next = widths.slice(0, count)
        while (next.length < count) next.push(0)
        next[index] = width
        return next
    }
    function measuredCallout(index, width) {
        const widths = root.pendingCalloutWidths || root.calloutWidths
        if (widths[index] === width) return
        root.pendingCalloutWidths = withWidth(widths, calloutMeasures.count, index, width)
        Qt.callLater(root.takeMeasuredWidths)
    }
    function measuredTick(index, width) {
        const widths = root.pendingXTickWidths || root.xTickWidths
        if (widths[index] === width) return
        root.pendingXTickWidths = withWidth(widths, xTickMeasures.count, index, width)
        Qt.callLater(root.takeMeasuredWidths)
    }
    function takeMeasuredWidths() {
        if (root.pendingMarkerLabelWidths) root.markerLabelWidths = root.pendingMarkerLabelWidths
        if (root.pendingCalloutWidths) root.calloutWidths = root.pendingCalloutWidths
        if (root.pendingXTickWidths) root.xTickWidths = root.pendingXTickWidths
        root.pendingMarkerLabelWidths = null
        root.pendingCalloutWidths = null
        root.pendingXTickWidths = null
    }

    spacing: AppTheme.spacingCompact
    UXSpokenElement { role: Accessible.Chart }

    // The hidden measuring layer: each marker label as the plot draws it.
    Item {
        objectName: "chartMeasuring"
        Layout.preferredHeight: 0
        Layout.preferredWidth: 0
        visible: false
        Repeater {
            model: root.markers
            delegate: Text {
                required property var modelData
                required property int index
                text: modelData.label
                textFormat: Text.PlainText
                font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.medium)
                onImplicitWidthChanged: root.measured(index, implicitWidth)
                Component.onCompleted: root.measured(index, implicitWidth)
            }
        }
        Repeater {
            id: calloutMeasures
            model: root.calloutTexts
            delegate: Text {
                required property var modelData
                required property int index
                text: modelData
                textFormat: Text.PlainText
                font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.medium)
                onImplicitWidthChanged: root.measuredCallout(index, implicitWidth)
                Component.onCompleted: root.measuredCallout(index, implicitWidth)
            }
        }
        Text {
            text: root.model && root.model.targetLabel ? root.model.targetLabel : ""
            textFormat: Text.PlainText
            font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.medium)
            onImplicitWidthChanged: root.targetLabelWidth = implicitWidth
            Component.onCompleted: root.targetLabelWidth = implicitWidth
        }
        Repeater {
            id: xTickMeasures
            model: root.model && root.model.xTicks ? root.model.xTicks : []
            delegate: Text {
                required property var modelData
                required property int index
                text: modelData.label
                textFormat: Text.PlainText
                font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                onImplicitWidthChanged: root.measuredTick(index, implicitWidth)
                Component.onCompleted: root.measuredTick(index, implicitWidth)
            }
        }
    }

    Row {
        objectName: "chartLegend"
        spacing: AppTheme.spacingRegular
        Repeater {
            model: [
                { text: root.model.beforeLegend, color: AppTheme.textMuted, line: true, opacity: 1 },
                { text: root.model.sinceLegend, color: root.toneColor, line: true, opacity: 1 },
                { text: root.model.targetLegend, color: AppTheme.accent, line: false, opacity: 0.12 },
                { text: root.model.certaintyLegend, color: AppTheme.textPrimary, line: false, opacity: 0.08 }
            ]
            delegate: Row {
                required property var modelData
                spacing: AppTheme.spacingTiny
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 10
                    height: modelData.line ? 2 : 10
                    radius: modelData.line ? 1 : 3
                    color: AppTheme.alpha(modelData.color, modelData.opacity)
                }
                Text {
                    text: modelData.text || ""
                    textFormat: Text.PlainText
                    font: PresentationFont.inter(AppTheme.typeDetail, PresentationFont.regular)
                    color: AppTheme.textSecondary
                }
            }
        }
    }

    Item {
        id: plot
        objectName: "chartPlot"
        Layout.fillWidth: true
        Layout.preferredHeight: LeakProgressChartLayout.plotHeight(root.markerLabelRows)
        implicitHeight: Layout.preferredHeight

        readonly property var layout: LeakProgressChartLayout.layout(root.model, width, height, root.markerLabelWidths,
                                                                      root.xTickWidths, root.calloutWidths,
                                                                      root.targetLabelWidth)
        // The rows the labels take at this width (they do not depend on the height); the chart
        // takes them, and the plot's height follows.
        readonly property int rows: LeakProgressChartLayout.layout(root.model, width, 0, root.markerLabelWidths).rows
        onRowsChanged: root.markerLabelRows = rows
        Component.onCompleted: root.markerLabelRows = rows
        readonly property real plotBottom: layout.labelBand + layout.plotHeight

        Repeater {
            model: root.model.yTicks || []
            delegate: Item {
                required property var modelData
                required property int index
                readonly property real tickY: plot.layout.yTicks[index]
                Rectangle {
                    x: 32
                    y: tickY
                    width: plot.width - 32
                    height: 1
                    color: AppTheme.border
                }
                Text {
                    x: 0
                    y: tickY - height / 2
                    width: 24
                    horizontalAlignment: Text.AlignRight
                    text: modelData.label
                    textFormat: Text.PlainText
                    font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                    color: AppTheme.textMuted
                }
            }
        }
        Rectangle {
            objectName: "chartTargetZone"
            x: 32
            y: Math.min(plot.layout.targetHighY, plot.layout.targetLowY)
            width: plot.width - 32
            height: Math.abs(plot.layout.targetLowY - plot.layout.targetHighY)
            color: AppTheme.alpha(AppTheme.accent, 0.12)
        }
        Shape {
            objectName: "chartTargetLine"
            anchors.fill: parent
            ShapePath {
                strokeWidth: 1
                strokeColor: AppTheme.accent
                fillColor: "transparent"
                strokeStyle: ShapePath.DashLine
                dashPattern: [4, 4]
                startX: 32
                startY: plot.layout.targetLineY
                PathLine { x: plot.width; y: plot.layout.targetLineY }
            }
        }
        Text {
            objectName: "chartTargetLabel"
            x: 40
            y: plot.layout.targetLabelY - height / 2
            width: 160
            text: root.model.targetLabel || ""
            textFormat: Text.PlainText
            font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.medium)
            color: AppTheme.accent
        }
        Shape {
            objectName: "chartBand"
            anchors.fill: parent
            visible: root.points.length > 0
            ShapePath {
                strokeWidth: -1
                fillColor: AppTheme.alpha(AppTheme.textPrimary, 0.08)
                PathPolyline {
                    path: {
                        const placed = plot.layout.points
                        const outline = placed.map(p => Qt.point(p.x, p.bandHighY))
                        for (let i = placed.length - 1; i >= 0; --i) outline.push(Qt.point(placed[i].x, placed[i].bandLowY))
                        if (outline.length > 0) outline.push(outline[0])
                        return outline
                    }
                }
            }
        }
        Repeater {
            model: root.markers
            delegate: Item {
                required property var modelData
                required property int index
                readonly property var placed: plot.layout.markers[index]
                objectName: "chartMarker_" + index
                readonly property int row: placed.row
                Shape {
                    width: plot.width
                    height: plot.height
                    ShapePath {
                        strokeWidth: 1
                        strokeColor: root.markerColor(modelData)
                        fillColor: "transparent"
                        strokeStyle: ShapePath.DashLine
                        dashPattern: [4, 4]
                        startX: placed.x
                        startY: plot.layout.labelBand
                        PathLine { x: placed.x; y: plot.plotBottom }
                    }
                }
                Text {
                    objectName: "chartMarkerLabel"
                    x: placed.labelX - implicitWidth / 2
                    y: placed.labelY - implicitHeight / 2
                    text: modelData.label
                    textFormat: Text.PlainText
                    font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.medium)
                    color: root.markerColor(modelData)
                }
            }
        }
        Shape {
            objectName: "chartLines"
            anchors.fill: parent
            ShapePath {
                strokeWidth: 2
                strokeColor: AppTheme.textMuted
                fillColor: "transparent"
                capStyle: ShapePath.FlatCap
                joinStyle: ShapePath.MiterJoin
                PathPolyline {
                    path: plot.layout.points.filter((p, i) => !root.points[i].isSinceStart).map(p => Qt.point(p.x, p.y))
                }
            }
            ShapePath {
                strokeWidth: 2
                strokeColor: root.toneColor
                fillColor: "transparent"
                capStyle: ShapePath.FlatCap
                joinStyle: ShapePath.MiterJoin
                PathPolyline {
                    path: {
                        const placed = plot.layout.points
                        const line = []
                        let lastBefore = -1
                        for (let i = 0; i < placed.length; ++i) if (!root.points[i].isSinceStart) lastBefore = i
                        if (lastBefore >= 0) line.push(Qt.point(placed[lastBefore].x, placed[lastBefore].y))
                        for (let i = 0; i < placed.length; ++i)
                            if (root.points[i].isSinceStart) line.push(Qt.point(placed[i].x, placed[i].y))
                        return line
                    }
                }
            }
        }
        Repeater {
            model: plot.layout.points
            delegate: Rectangle {
                required property var modelData
                required property int index
                objectName: "chartDot"
                x: modelData.x - 5
                y: modelData.y - 5
                width: 10
                height: 10
                radius: AppTheme.radiusSlight
                color: root.points[index] && root.points[index].isSinceStart ? root.toneColor : AppTheme.textMuted
            }
        }
        Repeater {
            model: plot.layout.figures
            delegate: Rectangle {
                required property var modelData
                required property int index
                readonly property bool sinceStart: root.model.figures[index] && root.model.figures[index].isSinceStart
                objectName: "chartFigure"
                x: modelData.x - 6
                y: modelData.y - 6
                width: 12
                height: 12
                radius: 6
                color: AppTheme.surface
                border.width: 2
                border.color: sinceStart ? root.toneColor : AppTheme.textSecondary
            }
        }
        Repeater {
            model: plot.layout.callouts
            delegate: Text {
                required property var modelData
                objectName: "chartPointLabel"
                x: modelData.left
                y: modelData.y - height / 2
                text: modelData.text
                textFormat: Text.PlainText
                font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.medium)
                color: modelData.sinceStart ? root.toneColor : AppTheme.textSecondary
            }
        }
        Repeater {
            model: plot.layout.xTicks
            delegate: Text {
                required property var modelData
                required property int index
                objectName: "chartXTick"
                visible: modelData.shown
                x: modelData.x - 80
                y: plot.layout.xLabelY - height / 2
                width: 160
                horizontalAlignment: modelData.align === "leading" ? Text.AlignLeft
                                   : modelData.align === "trailing" ? Text.AlignRight : Text.AlignHCenter
                text: root.model.xTicks[index].label
                textFormat: Text.PlainText
                font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                color: AppTheme.textMuted
            }
        }
    }

    UXReadingText {
        objectName: "chartFootnote"
        Layout.fillWidth: true
        readingStyle: "supporting"
        text: root.model.footnote || ""
        color: AppTheme.textMuted
    }
}
