import QtQuick
import QtQuick.Layouts
import OXAPoker

// The top of the leak page: the status, category and sample pills, the coloured headline, the
// explanation, you against the target, up to two buttons and the next step. The card is the
// coach element "leak.hero.card"; each button is the element the page describes for it.
UXCard {
    id: root

    // LeakDeepDiveHeroModel: {pills, headlineSegments, body, comparison?, primaryAction?,
    // secondaryAction?, nextStepText?, progress?}; the progress is drawn by the page.
    property var model: ({ pills: [], headlineSegments: [], body: "" })
    // The card's coach element {oxaID, oxaLabel, oxaRole, oxaCommand, oxaPolicy, oxaAvailable,
    // oxaFacts} and the buttons' by action id.
    property var element: ({})
    property var actionElements: ({})

    // A pressed button's own action model.
    signal action(var action)

    function present(value) { return value !== undefined && value !== null }
    readonly property var actions: [model.primaryAction, model.secondaryAction].filter(present)
    readonly property string oxaLabel: element.oxaLabel || ""
    readonly property string oxaRole: element.oxaRole || ""
    readonly property string oxaPolicy: element.oxaPolicy || ""
    readonly property bool oxaAvailable: element.oxaAvailable !== false
    readonly property var oxaFacts: element.oxaFacts || ({})

    objectName: element.oxaID || "leakHeroCard"
    variant: "accent"
    cornerRadius: 14
    showsHeaderDivider: true
    fillsAvailableHeight: false
    Accessible.name: oxaLabel

    ColumnLayout {
        spacing: AppTheme.spacingRoomy

        UXBadgeRow {
            objectName: "heroPills"
            Layout.fillWidth: true
            spacing: AppTheme.spacingCompact
            model: root.model.pills || []
            delegate: UXStatusBadge {
                required property var modelData
                objectName: "heroPill_" + modelData.id
                text: modelData.text
                tone: AppTheme[LeakProgressChartLayout.accentToneToken(modelData.tone)]
                badgeStyle: "filled"
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: AppTheme.spacingRegular
            UXHeadlineText {
                objectName: "heroHeadline"
                Layout.fillWidth: true
                segments: root.model.headlineSegments || []
                presentationFont: PresentationFont.poppins(AppTheme.typeDisplay, PresentationFont.semiBold)
            }
            UXReadingText {
                objectName: "heroBody"
                Layout.fillWidth: true
                readingStyle: "body"
                text: root.model.body || ""
                color: AppTheme.textSecondary
            }
        }
        LeakDeepDiveComparisonBars {
            objectName: "heroComparison"
            Layout.fillWidth: true
            visible: root.present(root.model.comparison)
            comparison: root.present(root.model.comparison) ? root.model.comparison : ({ rows: [] })
        }
        ColumnLayout {
            objectName: "heroActionsBlock"
            Layout.fillWidth: true
            spacing: AppTheme.spacingRegular
            visible: root.actions.length > 0 || root.present(root.model.nextStepText)

            // Side by side from 368 points, primary first.
            UXAdaptiveCardGrid {
                objectName: "heroActions"
                Layout.fillWidth: true
                visible: root.actions.length > 0
                policy: ({ minimumCardWidth: 180, maximumColumnCount: 2, spacing: AppTheme.spacingCompact })
                model: root.actions
                delegate: Item {
                    required property var modelData
                    implicitHeight: button.implicitHeight
                    LeakDeepDiveActionButton {
                        id: button
                        actionModel: parent.modelData
                        element: root.actionElements[parent.modelData.id] || null
                        buttonStyle: root.present(root.model.primaryAction) && parent.modelData.id === root.model.primaryAction.id
                                     ? "primary" : "secondary"
                        size: "regular"
                        expandsHorizontally: false
                        onPressedAction: pressed => root.action(pressed)
                    }
                }
            }
            Text {
                objectName: "heroNextStep"
                Layout.fillWidth: true
                visible: root.present(root.model.nextStepText)
                text: root.present(root.model.nextStepText) ? root.model.nextStepText : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: PresentationFont.inter(AppTheme.typeBody, PresentationFont.regular)
                color: AppTheme.textMuted
            }
        }
    }
}
