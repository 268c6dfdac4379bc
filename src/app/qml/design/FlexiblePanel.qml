import QtQuick
import OXAPoker

// A raised panel: a section header with its rule on top and the content below at full width,
// on a rounded (10) fill with a soft shadow (black at 0.18, blur 8, 4 down); the rounding
// clips the content.
Item {
    id: root

    property string title
    // {overview, topicID?} or null.
    property var helpContent: null
    default property alias content: holder.data

    readonly property Item contentItem: holder.children.length > 0 ? holder.children[0] : null

    implicitWidth: Math.max(header.implicitWidth, contentItem ? contentItem.implicitWidth : 0)
    implicitHeight: header.height + holder.height

    UXSoftShadow {
        anchors.fill: panel
        blur: 8
        offsetY: 4
        cornerRadius: 10
        color: AppTheme.panelShadow
    }
    Rectangle {
        id: panel
        anchors.fill: parent
        radius: AppTheme.radiusCard
        color: AppTheme.surfaceRaised
        clip: true

        SectionHeader {
            id: header
            width: parent.width
            title: root.title
            helpContent: root.helpContent
            showDivider: true
        }
        Item {
            id: holder
            y: header.height
            width: parent.width
            height: root.contentItem ? root.contentItem.height : 0
            onChildrenChanged: {
                for (let i = 0; i < children.length; ++i) children[i].width = Qt.binding(() => holder.width)
            }
        }
    }
}
