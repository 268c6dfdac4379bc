import QtQuick
import OXAPoker

// The evidence card and the plan card: side by side from 854 points (two 420-point columns and
// the spacing), the evidence card above the plan card below that.
UXAdaptiveCardPair {
    id: root
    objectName: "leakDeepDiveBottomGrid"

    property var evidence: ({ title: "", sessionRows: [], emptyMessage: "" })
    property var plan: ({ title: "", steps: [] })
    // The coach elements of the page: {evidence, plan, actions, rows}.
    property var elements: ({ actions: {}, rows: {} })
    property var copy: ({})

    // A button's own action model, whichever card it belongs to.
    signal action(var action)

    policy: ({ minimumCardWidth: 420, maximumColumnCount: 2, spacing: AppTheme.spacingComfortable })
    first: Component {
        LeakDeepDiveEvidenceCard {
            model: root.evidence
            elements: root.elements
            copy: root.copy
            onAction: pressed => root.action(pressed)
        }
    }
    second: Component {
        LeakDeepDivePlanCard {
            model: root.plan
            elements: root.elements
            onAction: pressed => root.action(pressed)
        }
    }
}
