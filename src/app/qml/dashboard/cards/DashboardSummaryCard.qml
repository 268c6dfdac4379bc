import QtQuick
import QtQuick.Layouts
import OXAPoker

// The frame the summary cards share: a card that fills its cell's height, holding the section
// header, a rule and the card's presentation state (the card's populated view, or the
// state's own content without any button).
UXCard {
    id: root

    // The presentation state the card shows.
    property var model: null
    property string headerIcon
    property string headerTitle
    property var headerHelp: null
    // Draws the populated value; it receives the value as `value`.
    property Component populated: null

    // The card's coach element, made from its state (DashboardCardText).
    property var element: null

    readonly property string kind: model && model.kind ? model.kind : "empty"
    readonly property var described: element || ({})
    readonly property string oxaLabel: described.oxaLabel || ""
    readonly property string oxaRole: described.oxaRole || ""
    readonly property string oxaPolicy: described.oxaPolicy || ""
    readonly property var oxaFacts: described.oxaFacts || ({})

    objectName: described.oxaID || ""

    variant: "default"
    cornerRadius: 14
    fillsAvailableHeight: true

    ColumnLayout {
        height: Math.max(implicitHeight, root.height - 44)
        spacing: AppTheme.spacingRoomy

        UXSectionHeader {
            objectName: "summaryCardHeader"
            Layout.fillWidth: true
            icon: root.headerIcon
            title: root.headerTitle
            helpContent: root.headerHelp
            headerStyle: "title"
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: AppTheme.border
            Accessible.ignored: true
        }
        DashboardFilledStateView {
            id: stateView
            objectName: "summaryCardState"
            Layout.fillWidth: true
            Layout.fillHeight: true
            // The cards come back whenever a refresh ends; made at once they hold the window's thread.
            asynchronous: true
            presentationState: root.model || ({ kind: "empty", content: { title: "" } })
            layout: "centered"
            populated: root.populated
        }
    }
}
