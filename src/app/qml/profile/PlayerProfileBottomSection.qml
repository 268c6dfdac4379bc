import QtQuick
import OXAPoker

// The foot of the populated page: recent changes beside the next move (side by side from two
// 420-point columns, stacked below), both starting at the same height.
UXAdaptiveCardPair {
    id: root

    // PlayerProfileRecentChangesModel and PlayerProfileNextMoveModel.
    property var recentChanges: ({ rows: [] })
    property var nextMove: ({ headlineSegments: [] })
    // The coach elements by card: {recentChanges, nextMove, nextMoveAction}.
    property var elements: ({})

    // The next-move button was pressed: its action model.
    signal action(var action)

    policy: ({ minimumCardWidth: 420, maximumColumnCount: 2, spacing: AppTheme.spacingComfortable })
    first: Component {
        PlayerProfileRecentChangesCard {
            model: root.recentChanges
            element: root.elements.recentChanges || ({})
        }
    }
    second: Component {
        PlayerProfileNextMoveCard {
            model: root.nextMove
            element: root.elements.nextMove || ({})
            actionElement: root.elements.nextMoveAction || null
            onAction: action => root.action(action)
        }
    }
}
