import QtQuick
import OXAPoker

// The first row of the dashboard home page: the dashboard icon and the page's title, the
// game-format scope control at the trailing end, a rule underneath. It issues nothing itself:
// a chosen format goes to the page.
UXScreenHeader {
    id: root

    // The header slot: {title, scopePicker}.
    property var model: ({ title: "", scopePicker: { availableGameFormats: [], selectedGameFormat: "cash" } })
    // The scope control's options, with their coach elements and commands.
    property var formatOptions: []

    signal selectGameFormat(string format)

    icon: "layout-dashboard"
    label: model ? model.title : ""
    showsDivider: true
    headerStyle: "compact"
    trailingIsAdjacent: true
    regularMinimumWidth: 720
    trailing: Component {
        GameFormatScopeControl {
            objectName: "dashboardFormatSelector"
            options: root.formatOptions
            elementIDPrefix: OxaElementIDs.dashboard.formatSelector
            onSelect: format => root.selectGameFormat(format)
        }
    }
}
