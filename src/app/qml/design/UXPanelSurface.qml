import QtQuick
import OXAPoker

// A raised panel: content padded 18 on a rounded fill with a 1-point outline and a soft
// drop shadow (black at 0.18, blur 8, 4 down). Not clipped.
Item {
    id: root

    property real cornerRadius: 14
    default property alias content: holder.data

    readonly property Item contentItem: holder.children.length > 0 ? holder.children[0] : null

    implicitWidth: (contentItem ? contentItem.implicitWidth : 0) + 36
    implicitHeight: (contentItem ? contentItem.implicitHeight : 0) + 36

    UXSoftShadow {
        anchors.fill: panel
        blur: 8
        offsetY: 4
        cornerRadius: root.cornerRadius
        color: AppTheme.panelShadow
    }
    Rectangle {
        id: panel
        anchors.fill: parent
        radius: root.cornerRadius
        color: AppTheme.inlineFeedbackBackground
        border.color: AppTheme.inlineFeedbackBorder
        border.width: 1
    }
    Item {
        id: holder
        anchors.fill: parent
        anchors.margins: 18
        onChildrenChanged: {
            for (let i = 0; i < children.length; ++i) children[i].width = Qt.binding(() => holder.width)
        }
    }
}
