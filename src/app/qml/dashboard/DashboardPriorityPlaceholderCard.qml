import QtQuick
import OXAPoker

// The priority slot while there is no priority leak to show: the state's icon, title and
// message, then "Import hands" and "Play against OXA" while the read is forming or empty,
// "Retry" after an error, nothing while loading.
UXCard {
    id: root
    // The card as the coach sees it: its state's kind, title and message.
    readonly property var element: placeholder.element || ({})
    readonly property string oxaLabel: element.oxaLabel || ""
    readonly property string oxaRole: element.oxaRole || ""
    readonly property string oxaPolicy: element.oxaPolicy || ""
    readonly property var oxaFacts: element.oxaFacts || ({})
    objectName: element.oxaID || "priorityPlaceholder"

    // The priority evidence state: {kind, content}.
    property var presentationState: ({ kind: "loading", content: { title: "" } })
    // {actions: "importAndPlay", "retry" or "none", element: the card's coach element, its
    // facts the state's kind, title and message}.
    property var placeholder: ({ actions: "none", element: null })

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
                readonly property var element: DashboardCardText.buttonElements.importHands
                readonly property string oxaLabel: element.oxaLabel
                readonly property string oxaRole: element.oxaRole
                readonly property var oxaCommand: element.oxaCommand
                readonly property string oxaPolicy: element.oxaPolicy
                objectName: element.oxaID
                visible: root.placeholder.actions === "importAndPlay"
                title: element.oxaLabel
                style: "primary"
                size: "regular"
                iconName: "file-input"
                onClicked: root.perform(oxaCommand)
            }
            UXActionButton {
                readonly property var element: DashboardCardText.buttonElements.playAgainstOxa
                readonly property string oxaLabel: element.oxaLabel
                readonly property string oxaRole: element.oxaRole
                readonly property var oxaCommand: element.oxaCommand
                readonly property string oxaPolicy: element.oxaPolicy
                objectName: element.oxaID
                visible: root.placeholder.actions === "importAndPlay"
                title: element.oxaLabel
                style: "secondary"
                size: "regular"
                iconName: "play"
                onClicked: root.perform(oxaCommand)
            }
            UXActionButton {
                readonly property var element: DashboardCardText.buttonElements.retry
                readonly property string oxaLabel: element.oxaLabel
                readonly property string oxaRole: element.oxaRole
                readonly property var oxaCommand: element.oxaCommand
                readonly property string oxaPolicy: element.oxaPolicy
                objectName: element.oxaID
                visible: root.placeholder.actions === "retry"
                title: element.oxaLabel
                style: "secondary"
                size: "regular"
                iconName: "refresh-cw"
                onClicked: root.perform(oxaCommand)
            }
        }
    }
}
