import QtQuick
import OXAPoker

// The priority slot while there is no priority leak to show: the state's icon, title and
// message, then "Import hands" and "Play against OXA" while the read is forming or empty,
// "Retry" after an error, nothing while loading.
UXCard {
    id: root
    objectName: OxaElementIDs.dashboard.priorityLeakCard
    // The card as the coach sees it: its state's kind, title and message.
    readonly property string oxaLabel: DashboardCardText.copy.prioritySectionTitle
    readonly property string oxaRole: "card"
    readonly property var oxaFacts: root.placeholder.facts || ({})

    // The priority evidence state: {kind, content}.
    property var presentationState: ({ kind: "loading", content: { title: "" } })
    // {actions: "importAndPlay", "retry" or "none", facts: {state, title, message}}.
    property var placeholder: ({ actions: "none", facts: {} })
    // The page's fixed commands: {openImportSetup, openPlay, syncNow}.
    property var commands: ({})

    signal perform(var command)

    variant: "default"
    cornerRadius: 14
    titleFont: PresentationFont.poppins(AppTheme.typeTitleSmall, PresentationFont.medium)
    showsHeaderDivider: true
    fillsAvailableHeight: false
    Accessible.name: DashboardCardText.copy.prioritySectionTitle

    Column {
        spacing: AppTheme.spacingRoomy

        UXPresentationStateView {
            objectName: "priorityPlaceholderState"
            width: parent.width
            presentationState: root.presentationState
            layout: "centered"
            actions: root.placeholder.actions === "none" ? null : placeholderActions
        }
    }

    Component {
        id: placeholderActions
        Row {
            spacing: AppTheme.spacingCompact

            UXActionButton {
                objectName: OxaElementIDs.dashboard.import
                readonly property string oxaLabel: title
                readonly property string oxaRole: "button"
                readonly property var oxaCommand: root.commands.openImportSetup || null
                visible: root.placeholder.actions === "importAndPlay"
                title: DashboardCardText.copy.importHandsAction
                style: "primary"
                size: "regular"
                iconName: "file-input"
                onClicked: root.perform(root.commands.openImportSetup)
            }
            UXActionButton {
                objectName: OxaElementIDs.dashboard.play
                readonly property string oxaLabel: title
                readonly property string oxaRole: "button"
                readonly property var oxaCommand: root.commands.openPlay || null
                visible: root.placeholder.actions === "importAndPlay"
                title: DashboardCardText.copy.playSectionTitle
                style: "secondary"
                size: "regular"
                iconName: "play"
                onClicked: root.perform(root.commands.openPlay)
            }
            UXActionButton {
                objectName: OxaElementIDs.dashboard.retry
                readonly property string oxaLabel: title
                readonly property string oxaRole: "button"
                readonly property var oxaCommand: root.commands.syncNow || null
                visible: root.placeholder.actions === "retry"
                title: DashboardCardText.copy.retryAction
                style: "secondary"
                size: "regular"
                iconName: "refresh-cw"
                onClicked: root.perform(root.commands.syncNow)
            }
        }
    }
}
