import QtQuick
import OXAPoker

// Turns a screen's main stack into a centred reading column: the content is at most
// `maxWidth` wide, 24 in from both sides, 16 from the top and bottom when asked, and the
// column sits at the top, horizontally centred in the width it is given. It never stretches
// its content vertically.
Item {
    id: root

    property real maxWidth
    property bool includesTopPadding
    property bool includesBottomPadding
    default property alias content: holder.data

    readonly property real topPadding: includesTopPadding ? 16 : 0
    readonly property real bottomPadding: includesBottomPadding ? 16 : 0
    readonly property Item contentItem: holder.children.length > 0 ? holder.children[0] : null

    implicitWidth: (contentItem ? Math.min(contentItem.implicitWidth, maxWidth) : 0) + 48
    implicitHeight: topPadding + holder.height + bottomPadding

    Item {
        id: holder
        objectName: "contentColumnContent"
        width: Math.max(0, Math.min(root.maxWidth, root.width - 48))
        height: root.contentItem ? root.contentItem.height : 0
        x: (root.width - width) / 2
        y: root.topPadding
        onChildrenChanged: {
            for (let i = 0; i < children.length; ++i) children[i].width = Qt.binding(() => holder.width)
        }
    }
}
