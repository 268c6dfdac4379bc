import QtQuick
import OXAPoker

// A fixed-width raised panel beside a screen's content: a section header with its rule, then
// the content at its own size at the leading edge, on a rounded (10) fill with a soft shadow.
// Set `width`; the height follows the content.
Item {
    id: root

    property string title
    // {overview, topicID?} or null.
    property var helpContent: null
    default property alias content: holder.data

    readonly property Item contentItem: holder.children.length > 0 ? holder.children[0] : null

    implicitWidth: 240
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
            width: root.contentItem ? Math.min(parent.width, root.contentItem.width) : 0
            height: root.contentItem ? root.contentItem.height : 0
        }
    }
}
