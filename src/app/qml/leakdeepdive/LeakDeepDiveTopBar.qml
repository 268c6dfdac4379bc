import QtQuick
import OXAPoker

// The deep-dive page's header: "Leak Review" with the format and the leak's place among the
// prioritized ones, the way back to the dashboard and, when the page has help, its info icon.
UXScreenHeader {
    id: root
    objectName: "leakDeepDiveTopBar"

    // LeakDeepDiveHeaderModel: {selectedFormatText, activeLeakOrdinalText?, helpContent?, contextText}.
    property var model: ({ selectedFormatText: "", contextText: "" })
    // {headerLabel, backToDashboardTitle}.
    property var copy: ({ headerLabel: "", backToDashboardTitle: "" })

    signal backToDashboard()

    readonly property bool hasHelp: model && model.helpContent !== undefined && model.helpContent !== null

    icon: "search-check"
    label: copy.headerLabel
    context: model ? model.contextText : ""
    showsDivider: true
    headerStyle: "compact"
    trailingIsAdjacent: false
    back: ({ label: copy.backToDashboardTitle })
    regularMinimumWidth: 720
    trailing: hasHelp ? helpIcon : null
    onBackRequested: backToDashboard()

    Component {
        id: helpIcon
        UXInfoTooltip {
            objectName: "leakDeepDiveHelp"
            content: root.model.helpContent
            icon: "info"
        }
    }
}
