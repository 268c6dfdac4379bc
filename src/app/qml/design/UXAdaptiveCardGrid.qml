import QtQuick
import OXAPoker

// Cards for the elements of `model` in as many equal columns as the measured width allows
// under the policy ({minimumCardWidth, maximumColumnCount, spacing}); rows and columns are
// `spacing` apart, each card as wide as its column and as tall as its content, top-aligned.
// One column until the grid has been laid out. The `delegate` sees its element as `modelData`.
UXAdaptiveGrid {
    id: root

    property var policy: ({ minimumCardWidth: 280, maximumColumnCount: 1, spacing: AppTheme.spacingRoomy })
    property alias model: cards.model
    property alias delegate: cards.delegate

    minimumCardWidth: policy.minimumCardWidth
    maximumColumnCount: policy.maximumColumnCount
    spacing: policy.spacing

    Repeater { id: cards }
}
