import QtQuick
import QtQuick.Controls.Basic as Basic
import OXAPoker

// The "sparkles" button of a card the coach knows: asks the coach about the card and opens the
// conversation in a popover above the button. Tinted green, and kept, while the coach's element
// question is this card's; dismissing the popover clears the question only while it still is.
Basic.AbstractButton {
    id: root

    property var coach
    property string elementID
    property string label
    readonly property bool isActive: !!coach && coach.elementID === elementID && elementID.length > 0

    padding: 4
    hoverEnabled: true
    background: Rectangle {
        radius: width / 2
        color: root.hovered || root.isActive ? AppTheme.alpha(AppTheme.accent, 0.12) : "transparent"
    }
    contentItem: Item {
        implicitWidth: PresentationFont.scaled(12.5)
        implicitHeight: PresentationFont.scaled(12.5)
        UXIcon {
            anchors.centerIn: parent
            icon: "sparkles"
            size: PresentationFont.scaled(12.5)
            color: root.isActive ? AppTheme.accent : AppTheme.textMuted
        }
    }
    containmentMask: QtObject {
        function contains(point: point): bool {
            const dx = point.x - root.width / 2, dy = point.y - root.height / 2
            return dx * dx + dy * dy <= (root.width / 2) * (root.width / 2)
        }
    }
    onClicked: coach.openElementQuestion(elementID, label)
    Basic.ToolTip.visible: hovered && !isActive
    Basic.ToolTip.text: coach ? coach.askAboutHelp(label) : ""
    Basic.ToolTip.delay: 600
    Accessible.name: coach ? coach.askAboutHelp(label) : ""

    Basic.Popup {
        id: popover
        objectName: "elementQuestionPopover"
        // Above the button, its arrow on the bottom edge.
        x: Math.round(root.width / 2 - width / 2)
        y: -height - 8
        padding: 0
        background: null
        visible: root.isActive
        closePolicy: Basic.Popup.CloseOnPressOutsideParent
        // The panel keeps its own size; the popover follows it.
        contentItem: Item {
            implicitWidth: panel.item ? panel.item.width : 0
            implicitHeight: panel.item ? panel.item.height : 0
            Loader {
                id: panel
                active: popover.visible
                sourceComponent: OxaConversationPanel { coach: root.coach }
            }
        }
        onClosed: if (root.coach) root.coach.clearElementQuestion(root.elementID)
    }
}
