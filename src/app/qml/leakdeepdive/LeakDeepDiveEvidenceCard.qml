import QtQuick
import QtQuick.Layouts
import OXAPoker

// Where the leak showed up: the sessions, newest first, at most three in view with the count of
// the others below, each with its date and, when it can be reviewed, its review button; above
// them the optional button to the latest replay. The card is the coach element
// "leak.evidence.card"; a reviewable row is the element derived from its button's.
UXCard {
    id: root

    // LeakDeepDiveEvidenceModel: {title, primaryAction?, sessionRows: [{id, title, subtitle,
    // action?}], emptyMessage, helpContent?}.
    property var model: ({ title: "", sessionRows: [], emptyMessage: "" })
    // The page's coach elements: {evidence, actions: {action id: element}, rows: {row id: element}}.
    property var elements: ({ actions: {}, rows: {} })
    // {evidenceSessionsHeading, evidenceSessionsItemName}.
    property var copy: ({})

    signal action(var action)

    function present(value) { return value !== undefined && value !== null }
    readonly property var element: elements.evidence || ({})
    readonly property var rows: model.sessionRows || []
    readonly property string oxaLabel: element.oxaLabel || ""
    readonly property string oxaRole: element.oxaRole || ""
    readonly property string oxaPolicy: element.oxaPolicy || ""
    readonly property bool oxaAvailable: element.oxaAvailable !== false
    readonly property var oxaFacts: element.oxaFacts || ({})

    objectName: element.oxaID || "leakEvidenceCard"
    variant: "default"
    cornerRadius: 14
    showsHeaderDivider: true
    fillsAvailableHeight: true
    Accessible.name: oxaLabel

    ColumnLayout {
        spacing: AppTheme.spacingRoomy

        UXSectionHeader {
            objectName: "evidenceHeader"
            Layout.fillWidth: true
            icon: "map-pin"
            title: root.model.title || ""
            helpContent: root.present(root.model.helpContent) ? root.model.helpContent : null
            headerStyle: "title"
        }
        LeakDeepDiveActionButton {
            objectName: root.present(root.model.primaryAction) && root.elements.actions[root.model.primaryAction.id]
                        ? root.elements.actions[root.model.primaryAction.id].oxaID : "evidenceReplayButton"
            visible: root.present(root.model.primaryAction)
            actionModel: root.present(root.model.primaryAction) ? root.model.primaryAction : ({ id: "", title: "" })
            element: root.present(root.model.primaryAction) ? (root.elements.actions[root.model.primaryAction.id] || null) : null
            buttonStyle: "secondary"
            size: "compact"
            expandsHorizontally: false
            onPressedAction: pressed => root.action(pressed)
        }
        UXCardEmptyState {
            objectName: "evidenceEmpty"
            Layout.fillWidth: true
            visible: root.rows.length === 0
            message: root.model.emptyMessage || ""
        }
        UXBoundedCardListRegion {
            objectName: "evidenceSessions"
            Layout.fillWidth: true
            visible: root.rows.length > 0
            model: root.rows
            keyRole: "id"
            policy: ({ maximumVisibleRows: 3, minimumRowHeight: 72, rowSpacing: 8, overflowAffordanceSpacing: 8 })
            accessibilityLabel: root.copy.evidenceSessionsHeading || ""
            row: Component {
                UXInsetSurface {
                    id: surface
                    property var modelData: ({})
                    readonly property var rowElement: root.elements.rows[modelData.id] || null
                    readonly property string oxaLabel: rowElement ? rowElement.oxaLabel : ""
                    readonly property string oxaRole: rowElement ? rowElement.oxaRole : ""
                    readonly property var oxaCommand: rowElement ? rowElement.oxaCommand : null
                    readonly property string oxaPolicy: rowElement ? rowElement.oxaPolicy : ""
                    readonly property bool oxaAvailable: rowElement ? rowElement.oxaAvailable === true : false
                    readonly property var oxaFacts: rowElement ? rowElement.oxaFacts : ({})
                    objectName: rowElement ? rowElement.oxaID : "evidenceRow_" + modelData.id
                    borderColor: AppTheme.border
                    backgroundColor: AppTheme.surface
                    padding: AppTheme.spacingSnug

                    ColumnLayout {
                        spacing: AppTheme.spacingRegular
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: AppTheme.spacingTiny
                            Text {
                                objectName: "evidenceRowTitle"
                                Layout.fillWidth: true
                                text: surface.modelData.title || ""
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.medium)
                                color: AppTheme.textPrimary
                            }
                            Text {
                                objectName: "evidenceRowSubtitle"
                                Layout.fillWidth: true
                                text: surface.modelData.subtitle || ""
                                textFormat: Text.PlainText
                                font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                                color: AppTheme.textMuted
                            }
                        }
                        // The row, not its button, is the coach element.
                        LeakDeepDiveActionButton {
                            objectName: "evidenceRowButton"
                            visible: root.present(surface.modelData.action)
                            actionModel: root.present(surface.modelData.action) ? surface.modelData.action : ({ id: "", title: "" })
                            element: null
                            buttonStyle: "secondary"
                            size: "compact"
                            expandsHorizontally: false
                            onPressedAction: pressed => root.action(pressed)
                        }
                    }
                }
            }
            overflowAffordance: Component {
                UXBoundedListOverflowAffordance {
                    objectName: "evidenceOverflow"
                    itemName: root.copy.evidenceSessionsItemName || ""
                }
            }
        }
    }
}
