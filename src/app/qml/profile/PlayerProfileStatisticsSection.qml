import QtQuick
import QtQuick.Layouts
import OXAPoker

// The six poker statistics as a grid of tiles, as many per line as the text size's minimum
// tile width allows (304, 320 or 384). Pure; no actions.
UXCard {
    id: root

    // PlayerProfileStatisticsModel: {rows, helpContent}.
    property var model: ({ rows: [] })
    property var element: ({})
    // "small", "standard" or "large".
    property string textSize: TextSize.size

    readonly property var measures: PlayerProfileLayout.statisticMeasures(textSize)
    readonly property string oxaLabel: element.oxaLabel || ""
    readonly property string oxaRole: element.oxaRole || ""
    readonly property string oxaPolicy: element.oxaPolicy || ""
    readonly property bool oxaAvailable: element.oxaAvailable !== false
    readonly property var oxaFacts: element.oxaFacts || ({})

    objectName: element.oxaID || "profileStatistics"
    variant: "default"
    cornerRadius: 14
    fillsAvailableHeight: false
    Accessible.name: oxaLabel

    ColumnLayout {
        spacing: AppTheme.spacingRoomy

        UXSectionHeader {
            Layout.fillWidth: true
            objectName: "statisticsHeader"
            icon: "chart-no-axes-column"
            title: root.oxaLabel
            helpContent: root.model && root.model.helpContent ? root.model.helpContent : null
            headerStyle: "title"
        }
        UXAdaptiveCardGrid {
            id: grid
            objectName: "statisticsGrid"
            Layout.fillWidth: true
            policy: ({ minimumCardWidth: root.measures.minimumTileWidth, maximumColumnCount: 6, spacing: AppTheme.spacingRegular })
            model: root.model ? root.model.rows : []
            delegate: PlayerProfileStatisticCard {
                required property var modelData
                row: modelData
                measures: root.measures
            }
        }
    }
}
