import QtQuick
import OXAPoker

// A fixed group of cards (its children) in as many equal columns as the measured width allows
// under the policy; each card fills its whole cell, so the cards of a row are equally tall.
UXAdaptiveGrid {
    property var policy: ({ minimumCardWidth: 280, maximumColumnCount: 1, spacing: AppTheme.spacingRoomy })

    minimumCardWidth: policy.minimumCardWidth
    maximumColumnCount: policy.maximumColumnCount
    spacing: policy.spacing
    stretchesCells: true
}
