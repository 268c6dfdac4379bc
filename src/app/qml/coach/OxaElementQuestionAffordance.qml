import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Shapes
import OXAPoker

// The "sparkles" button of a card the coach knows: asks the coach about the card and opens the
// conversation in a popover above the button (below it when the window has no room above).
// Tinted green, and kept, while the coach's element question is this card's; dismissing the
// popover clears the question only while it still is.
Basic.AbstractButton {
    id: root

    property var coach
    property string elementID
    property string label
    readonly property bool isActive: !!coach && coach.elementID === elementID && elementID.length > 0

    padding: AppTheme.spacingTiny
    hoverEnabled: true
    background: Rectangle {
        radius: width / 2
        color: root.hovered || root.isActive ? AppTheme.alpha(AppTheme.accent, 0.12) : AppTheme.clear
    }
    contentItem: Item {
        implicitWidth: PresentationFont.scaled(AppTheme.typeLabel)
        implicitHeight: PresentationFont.scaled(AppTheme.typeLabel)
        UXIcon {
            anchors.centerIn: parent
            icon: "sparkles"
            size: PresentationFont.scaled(AppTheme.typeLabel)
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
    Accessible.onPressAction: if (enabled) clicked()

    Basic.Popup {
        id: popover
        objectName: "elementQuestionPopover"

        readonly property real arrowHeight: 7
        readonly property real arrowWidth: 16
        readonly property real edgeMargin: 8
        // Above the button, its arrow on the bottom edge; below it, the arrow on top, only when
        // the window has no room above and has room below.
        property bool placedBelow: false
        // The arrow's centre along the popover, at the button's centre.
        property real arrowX: width / 2

        // Centred on the button and shifted sideways to stay inside the window, so the arrow
        // keeps pointing at the button.
        function place() {
            const window = root.Window.window
            if (!window) return
            const anchor = root.mapToItem(null, 0, 0)
            const room = window.height - edgeMargin
            const aboveTop = anchor.y - arrowHeight - height
            const belowBottom = anchor.y + root.height + arrowHeight + height
            placedBelow = aboveTop < edgeMargin
                && (belowBottom <= room || room - (anchor.y + root.height) > anchor.y)
            const centre = anchor.x + root.width / 2
            const left = Math.max(edgeMargin, Math.min(window.width - edgeMargin - width, centre - width / 2))
            x = left - anchor.x
            y = placedBelow ? root.height + arrowHeight : -height - arrowHeight
            const inset = 24 + arrowWidth / 2
            arrowX = Math.max(Math.min(inset, width / 2), Math.min(Math.max(width - inset, width / 2), centre - left))
        }

        // A window too small for the panel still shows as much of it as fits.
        margins: 0
        padding: 0
        visible: root.isActive
        closePolicy: Basic.Popup.CloseOnPressOutsideParent
        onAboutToShow: place()
        onWidthChanged: if (visible) place()
        onHeightChanged: if (visible) place()
        Connections {
            target: root.Window.window
            enabled: popover.visible
            function onWidthChanged() { popover.place() }
            function onHeightChanged() { popover.place() }
        }
        background: null
        // The panel keeps its own size; the popover follows it.
        contentItem: Item {
            implicitWidth: panel.item ? panel.item.width : 0
            implicitHeight: panel.item ? panel.item.height : 0
            Loader {
                id: panel
                active: popover.visible
                sourceComponent: OxaConversationPanel { coach: root.coach }
            }
            // Over the panel's shadow, in the panel's colour.
            Shape {
                objectName: "elementQuestionArrow"
                x: popover.arrowX - popover.arrowWidth / 2
                y: popover.placedBelow ? -popover.arrowHeight : parent.height
                width: popover.arrowWidth
                height: popover.arrowHeight
                ShapePath {
                    fillColor: AppTheme.oxaSurface
                    strokeColor: AppTheme.clear
                    startX: 0; startY: popover.placedBelow ? popover.arrowHeight : 0
                    PathLine { x: popover.arrowWidth / 2; y: popover.placedBelow ? 0 : popover.arrowHeight }
                    PathLine { x: popover.arrowWidth; y: popover.placedBelow ? popover.arrowHeight : 0 }
                }
            }
        }
        onClosed: if (root.coach) root.coach.clearElementQuestion(root.elementID)
    }
}
