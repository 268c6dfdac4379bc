import QtQuick
import QtQuick.Layouts
import OXAPoker

// How the player gets rid of the leak: the plan's steps with a rule between each two, the
// optional note, and the lesson and main buttons (side by side from 328 points, the lesson
// first). The card is the coach element "leak.plan.card", whose facts list the step titles.
UXCard {
    id: root

    // LeakDeepDivePlanModel: {title, steps, note?, primaryAction?, learnAction?, helpContent?}.
    property var model: ({ title: "", steps: [] })
    // The page's coach elements: {plan, actions: {action id: element}}.
    property var elements: ({ actions: {} })

    signal action(var action)

    function present(value) { return value !== undefined && value !== null }
    readonly property var element: elements.plan || ({})
    readonly property var buttons: [model.learnAction, model.primaryAction].filter(present)
    readonly property string oxaLabel: element.oxaLabel || ""
    readonly property string oxaRole: element.oxaRole || ""
    readonly property string oxaPolicy: element.oxaPolicy || ""
    readonly property bool oxaAvailable: element.oxaAvailable !== false
    readonly property var oxaFacts: element.oxaFacts || ({})

    objectName: element.oxaID || "leakPlanCard"
    variant: "default"
    cornerRadius: 14
    showsHeaderDivider: true
    fillsAvailableHeight: false
    Accessible.name: oxaLabel

    ColumnLayout {
        spacing: AppTheme.spacingRoomy

        UXSectionHeader {
            objectName: "planHeader"
            Layout.fillWidth: true
            icon: "route"
            title: root.model.title || ""
            helpContent: root.present(root.model.helpContent) ? root.model.helpContent : null
            headerStyle: "title"
        }
        ColumnLayout {
            objectName: "planSteps"
            Layout.fillWidth: true
            spacing: 0
            Repeater {
                model: root.model.steps || []
                delegate: ColumnLayout {
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    spacing: 0
                    Rectangle {
                        objectName: "planStepDivider"
                        visible: index > 0
                        Layout.fillWidth: true
                        Layout.topMargin: AppTheme.spacingRegular
                        Layout.bottomMargin: AppTheme.spacingRegular
                        implicitHeight: 1
                        color: AppTheme.border
                    }
                    LeakDeepDivePlanStepRow {
                        objectName: "planStep_" + index
                        Layout.fillWidth: true
                        model: modelData
                    }
                }
            }
        }
        Text {
            objectName: "planNote"
            Layout.fillWidth: true
            visible: root.present(root.model.note)
            text: root.present(root.model.note) ? root.model.note : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
            color: AppTheme.textMuted
        }
        UXAdaptiveCardGrid {
            objectName: "planButtons"
            Layout.fillWidth: true
            visible: root.buttons.length > 0
            policy: ({ minimumCardWidth: 160, maximumColumnCount: 2, spacing: AppTheme.spacingCompact })
            model: root.buttons
            delegate: LeakDeepDiveActionButton {
                required property var modelData
                actionModel: modelData
                element: root.elements.actions[modelData.id] || null
                // The lesson is secondary beside the plan's main button, primary alone.
                buttonStyle: modelData.kind.kind === "learnLesson" && root.present(root.model.primaryAction)
                             ? "secondary" : "primary"
                size: "regular"
                expandsHorizontally: true
                onPressedAction: pressed => root.action(pressed)
            }
        }
    }
}
