import QtQuick
import OXAPoker

// One leak in depth: the top bar, the hero card, the progress card when the leak has progress
// to show, the evidence and plan cards, and the patterns card, 24 points apart in the app's
// content column (at most 1392 wide, centred). Pure: every text comes in `model`, every press
// leaves as the pressed button's own action model through `action`.
UXContentColumn {
    id: root
    objectName: "leakDeepDiveView"

    // LeakDeepDiveHomeModel: {header, hero, evidence, plan, patterns}.
    property var model: null
    // The page's coach elements: {hero, evidence, plan, patterns, actions, rows}.
    property var elements: ({ actions: {}, rows: {} })
    property var copy: ({})

    signal backToDashboard()
    signal action(var action)

    function present(value) { return value !== undefined && value !== null }
    readonly property bool hasProgress: model !== null && present(model.hero.progress)
    readonly property var patternsElement: elements.patterns || ({})

    maxWidth: 1392
    includesTopPadding: true
    includesBottomPadding: false
    implicitHeight: topPadding + column.implicitHeight

    Column {
        id: column
        objectName: "leakDeepDiveStack"
        spacing: AppTheme.spacingWide

        LeakDeepDiveTopBar {
            width: parent.width
            model: root.model ? root.model.header : ({ selectedFormatText: "", contextText: "" })
            copy: root.copy
            onBackToDashboard: root.backToDashboard()
        }
        LeakDeepDiveHeroCard {
            width: parent.width
            model: root.model ? root.model.hero : ({ pills: [], headlineSegments: [], body: "" })
            element: root.elements.hero || ({})
            actionElements: root.elements.actions || ({})
            onAction: pressed => root.action(pressed)
        }
        Loader {
            objectName: "leakProgressSlot"
            width: parent.width
            active: root.hasProgress
            visible: active
            sourceComponent: LeakProgressCard { model: root.model.hero.progress }
        }
        LeakDeepDiveBottomGridSection {
            width: parent.width
            evidence: root.model ? root.model.evidence : ({ title: "", sessionRows: [], emptyMessage: "" })
            plan: root.model ? root.model.plan : ({ title: "", steps: [] })
            elements: root.elements
            copy: root.copy
            onAction: pressed => root.action(pressed)
        }
        // The page, not the card, makes the patterns card its coach element.
        Item {
            OxaElementModifier {}
            readonly property string oxaLabel: root.patternsElement.oxaLabel || ""
            readonly property string oxaRole: root.patternsElement.oxaRole || ""
            readonly property string oxaPolicy: root.patternsElement.oxaPolicy || ""
            readonly property bool oxaAvailable: root.patternsElement.oxaAvailable !== false
            readonly property var oxaFacts: root.patternsElement.oxaFacts || ({})
            objectName: root.patternsElement.oxaID || "leakPatternsCard"
            width: parent.width
            implicitHeight: patterns.implicitHeight
            height: implicitHeight
            Accessible.name: oxaLabel
            LeakDeepDivePatternsCard {
                id: patterns
                width: parent.width
                model: root.model ? root.model.patterns : ({ title: "", rows: [], emptyMessage: "" })
            }
        }
    }
}
