import QtQuick
import QtQuick.Layouts
import OXAPoker

// How the player compares with strong players: rated areas with a verdict badge and a range
// gauge, then the areas not rated yet, in two balanced columns (side by side from two
// 420-point columns, stacked below). Dividers only between rows of one column.
UXCard {
    id: root

    // PlayerProfileTraitsBoardModel: {icon, title, helpContent, traits, unratedTraits}.
    property var model: ({ traits: [], unratedTraits: [] })
    property var element: ({})

    readonly property var columns: PlayerProfileLayout.traitColumns(model)
    readonly property string oxaLabel: element.oxaLabel || ""
    readonly property string oxaRole: element.oxaRole || ""
    readonly property string oxaPolicy: element.oxaPolicy || ""
    readonly property bool oxaAvailable: element.oxaAvailable !== false
    readonly property var oxaFacts: element.oxaFacts || ({})

    objectName: element.oxaID || "profileTraits"
    variant: "default"
    cornerRadius: 14
    fillsAvailableHeight: false
    Accessible.name: oxaLabel

    ColumnLayout {
        spacing: AppTheme.spacingRoomy

        UXSectionHeader {
            Layout.fillWidth: true
            objectName: "traitsHeader"
            icon: root.model.icon || "activity"
            title: root.model.title || ""
            helpContent: root.model.helpContent ? root.model.helpContent : null
            headerStyle: "title"
        }
        UXAdaptiveCardPair {
            objectName: "traitsColumns"
            Layout.fillWidth: true
            policy: ({ minimumCardWidth: 420, maximumColumnCount: 2, spacing: 40 })
            first: Component { PlayerProfileTraitColumn { objectName: "traitsColumnFirst"; rows: root.columns[0] } }
            second: Component { PlayerProfileTraitColumn { objectName: "traitsColumnSecond"; rows: root.columns[1] } }
        }
    }
}
