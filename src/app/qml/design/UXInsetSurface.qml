import QtQuick
import OXAPoker

// A smaller outlined box (corner radius 10) whose colours and padding the caller chooses. It
// fills the width offered; its height follows the content.
Rectangle {
    id: root

    property color borderColor: AppTheme.border
    property color backgroundColor: AppTheme.surfaceElevated
    property real padding: AppTheme.spacingSnug
    default property alias content: holder.data

    readonly property Item contentItem: holder.children.length > 0 ? holder.children[0] : null

    implicitWidth: Math.ceil((contentItem ? contentItem.implicitWidth : 0) + 2 * padding)
    implicitHeight: Math.ceil((contentItem ? contentItem.implicitHeight : 0) + 2 * padding)
    radius: AppTheme.radiusCard
    color: backgroundColor
    border.color: borderColor
    border.width: 1
    clip: true

    Item {
        id: holder
        x: root.padding
        y: root.padding
        width: root.width - 2 * root.padding
        height: root.height - 2 * root.padding
        // The content takes the box's inner width.
        onChildrenChanged: {
            for (let i = 0; i < children.length; ++i) children[i].width = Qt.binding(() => holder.width)
        }
    }

    // A coach element while on screen, when it is described as one (an element id as its
    // objectName and an oxaLabel); otherwise nothing.
    OxaElementModifier {}
}
