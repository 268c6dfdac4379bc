import QtQuick
import QtQuick.Controls.Basic as Basic
import OXAPoker

// A round icon button of the pill's live controls: only the circle takes clicks; hovering grows
// its badge. The help text is both tooltip and accessibility label.
Basic.AbstractButton {
    id: root

    property string iconName
    property color tint: AppTheme.textSecondary
    property color fill: AppTheme.clear
    property string help

    implicitWidth: 28
    implicitHeight: 28
    padding: 0
    hoverEnabled: true
    background: null
    // Only the circle is clickable.
    containmentMask: QtObject {
        function contains(point: point): bool {
            const dx = point.x - root.width / 2, dy = point.y - root.height / 2
            return dx * dx + dy * dy <= (root.width / 2) * (root.width / 2)
        }
    }
    contentItem: OxaPillIconBadge {
        icon: root.iconName
        tint: root.tint
        background: root.fill
        isHighlighted: root.hovered
    }
    Basic.ToolTip.visible: hovered && help.length > 0
    Basic.ToolTip.text: help
    Basic.ToolTip.delay: 600
    Accessible.name: help
    Accessible.onPressAction: if (enabled) clicked()
}
