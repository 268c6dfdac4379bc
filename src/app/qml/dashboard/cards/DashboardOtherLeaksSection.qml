import QtQuick
import QtQuick.Layouts
import OXAPoker

// The home page's card of the active leaks after the priority leak: the section header with
// the count of active leaks, a rule, and the list (at most three rows in view) or the state's
// content with "Import hands" (forming, empty) or "Retry" (error).
UXCard {
    id: root

    // The presentation state of the list: {kind: "populated", value: {rows, totalCount}} or
    // {kind, content: {icon?, title, message?}}.
    property var model: null
    // {overview, topicID?} for the header's help button, or null.
    property var helpContent: null

    readonly property string kind: model && model.kind ? model.kind : "empty"
    readonly property int activeCount: kind === "populated" && model.value ? (model.value.totalCount || 0) : 0
    readonly property bool isActive: kind === "populated" && activeCount > 0
    // What the coach is told of the card.
    readonly property var element: DashboardCardText.otherLeaksCardElement(model)
    readonly property string oxaLabel: element.oxaLabel
    readonly property string oxaRole: element.oxaRole
    readonly property string oxaPolicy: element.oxaPolicy
    readonly property var oxaFacts: element.oxaFacts

    objectName: element.oxaID
    variant: "default"
    cornerRadius: 14

    ColumnLayout {
        spacing: AppTheme.spacingRegular

        // The count stands at the header's trailing end. One row lays both out, so the title
        // keeps its whole width whenever the card has room for it and the count.
        RowLayout {
            objectName: "otherLeaksHeaderRow"
            Layout.fillWidth: true
            spacing: AppTheme.spacingRegular

            UXSectionHeader {
                id: header
                objectName: "otherLeaksHeader"
                Layout.fillWidth: true
                Layout.maximumWidth: implicitWidth
                Layout.alignment: Qt.AlignVCenter
                icon: "crosshair"
                title: DashboardCardText.copy.otherLeaksSectionTitle
                helpContent: root.helpContent
                headerStyle: "title"
            }
            Item {
                Layout.fillWidth: true
            }
            Row {
                id: count
                objectName: "otherLeaksCount"
                Layout.alignment: Qt.AlignVCenter
                spacing: AppTheme.spacingCompact
                Accessible.role: Accessible.StaticText
                Accessible.name: DashboardCardText.activeCountSpoken(root.activeCount)

                Rectangle {
                    objectName: "otherLeaksCountDot"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 7
                    height: 7
                    radius: 3.5
                    color: root.isActive ? AppTheme.accent : AppTheme.textMuted
                    Accessible.ignored: true
                }
                Text {
                    objectName: "otherLeaksCountText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: DashboardCardText.activeCountText(root.activeCount)
                    textFormat: Text.PlainText
                    font: PresentationFont.inter(AppTheme.typeDetail, PresentationFont.regular)
                    color: root.isActive ? AppTheme.textSecondary : AppTheme.textMuted
                    Accessible.ignored: true
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: AppTheme.border
            Accessible.ignored: true
        }
        UXPresentationStateView {
            objectName: "otherLeaksState"
            Layout.fillWidth: true
            // Its rows come back whenever a refresh ends; made at once they hold the window's thread.
            asynchronous: true
            presentationState: root.model || ({ kind: "empty", content: { title: "" } })
            layout: "centered"
            populated: Component {
                ColumnLayout {
                    property var value: ({})
                    spacing: AppTheme.spacingRegular

                    Text {
                        objectName: "otherLeaksLead"
                        Layout.fillWidth: true
                        text: DashboardCardText.copy.otherLeaksSubtitle
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: PresentationFont.poppins(AppTheme.typeTitleLarge, PresentationFont.medium)
                        color: AppTheme.textPrimary
                    }
                    UXBoundedCardListRegion {
                        objectName: "otherLeaksList"
                        Layout.fillWidth: true
                        model: parent.value && parent.value.rows ? parent.value.rows : []
                        keyRole: "id"
                        accessibilityLabel: DashboardCardText.copy.otherLeaksAccessibilityTitle
                        policy: ({ maximumVisibleRows: 3, minimumRowHeight: 72, rowSpacing: 8, overflowAffordanceSpacing: 8 })
                        row: Component {
                            DashboardLeakListRow {
                                property var modelData: null
                                model: modelData
                                minimumInlineWidth: 760
                            }
                        }
                        overflowAffordance: Component {
                            UXBoundedListOverflowAffordance {
                                objectName: "otherLeaksOverflow"
                                itemName: DashboardCardText.copy.activeLeaksLabel
                            }
                        }
                    }
                }
            }
            actions: Component {
                Item {
                    id: actionArea
                    property string kind: ""
                    implicitWidth: button.item ? button.item.implicitWidth : 0
                    implicitHeight: button.item ? button.item.implicitHeight : 0

                    Loader {
                        id: button
                        sourceComponent: actionArea.kind === "forming" || actionArea.kind === "empty" ? importButton
                                       : actionArea.kind === "error" ? retryButton : null
                    }
                }
            }
        }
    }

    Component {
        id: importButton
        UXActionButton {
            readonly property var element: DashboardCardText.buttonElements.importHands
            readonly property string oxaLabel: element.oxaLabel
            readonly property string oxaRole: element.oxaRole
            readonly property var oxaCommand: element.oxaCommand
            readonly property string oxaPolicy: element.oxaPolicy
            objectName: element.oxaID
            title: element.oxaLabel
            style: "secondary"
            size: "regular"
            iconName: "file-input"
            onClicked: DashboardCardCommands.perform(oxaCommand)
        }
    }
    Component {
        id: retryButton
        UXActionButton {
            readonly property var element: DashboardCardText.buttonElements.retry
            readonly property string oxaLabel: element.oxaLabel
            readonly property string oxaRole: element.oxaRole
            readonly property var oxaCommand: element.oxaCommand
            readonly property string oxaPolicy: element.oxaPolicy
            objectName: element.oxaID
            title: element.oxaLabel
            style: "secondary"
            size: "regular"
            iconName: "refresh-cw"
            onClicked: DashboardCardCommands.perform(oxaCommand)
        }
    }
}
