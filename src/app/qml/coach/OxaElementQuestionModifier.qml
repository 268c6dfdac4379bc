import QtQuick
import OXAPoker

// Lets the player ask the coach about a card: the question button appears in the card's
// top-trailing corner while the pointer is over the card, or while the coach's question is about
// it. Without a coach or an element id the content is shown unchanged, with no hover tracking.
Item {
    id: root

    property var coach
    property string elementID
    property string label
    default property alias content: holder.data
    // The pointer is over the content as a host tracks it (a host that keeps its content and
    // places only this corner over it).
    property bool isHoveredOutside: false
    readonly property bool isEnabled: !!coach && elementID.length > 0
    readonly property bool isHovering: hover.hovered || isHoveredOutside
    readonly property bool isActive: isEnabled && coach.elementID === elementID

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        anchors.fill: parent
    }
    HoverHandler {
        id: hover
        enabled: root.isEnabled
    }
    OxaElementQuestionAffordance {
        objectName: "elementQuestionButton"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: AppTheme.spacingTiny
        coach: root.coach
        elementID: root.elementID
        label: root.label
        visible: opacity > 0
        opacity: root.isEnabled && (root.isHovering || root.isActive) ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: UXMotion.hoverDuration; easing.type: Easing.OutQuad } }
    }
}
