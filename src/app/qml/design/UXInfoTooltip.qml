import QtQuick
import QtQuick.Shapes
import QtQuick.Templates as T
import OXAPoker

// The small round help button beside a title. Activating it opens the explanation in a
// popover below it, with its arrow pointing up at the button; activating it again, pressing
// Escape or clicking elsewhere closes it. Hovering only changes the look.
Item {
    id: root

    // {overview, topicID?}: the explanation and the help topic "Learn more" opens.
    property var content: null
    // The glyph, chosen by the caller (the headers pass "info").
    property string icon: "info"
    property bool isPopoverPresented: false
    readonly property bool isHovered: button.hovered

    implicitWidth: 20
    implicitHeight: 20

    onIsPopoverPresentedChanged: isPopoverPresented ? popover.open() : popover.close()
    // A button that leaves the screen forgets its popover, so it comes back closed.
    onVisibleChanged: if (!visible) isPopoverPresented = false

    T.AbstractButton {
        id: button
        objectName: "infoTooltipButton"
        anchors.fill: parent
        hoverEnabled: true
        focusPolicy: Qt.StrongFocus
        padding: 0
        onClicked: root.isPopoverPresented = !root.isPopoverPresented

        background: Item {
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: button.hovered ? AppTheme.alpha(AppTheme.accent, 0.2) : AppTheme.alpha(AppTheme.surface, 0.92)
                border.width: 1
                border.color: button.hovered ? AppTheme.alpha(AppTheme.accent, 0.55) : AppTheme.border
                Behavior on color { ColorAnimation { duration: UXMotion.hoverDuration; easing.type: Easing.InOutQuad } }
                Behavior on border.color { ColorAnimation { duration: UXMotion.hoverDuration; easing.type: Easing.InOutQuad } }
            }
            Rectangle {
                anchors.fill: parent
                anchors.margins: -2
                radius: width / 2
                color: "transparent"
                border.color: AppTheme.focusRing
                border.width: 2
                visible: button.visualFocus
            }
        }
        contentItem: Item {
            UXIcon {
                anchors.centerIn: parent
                icon: root.icon
                size: AppTheme.iconStandard
                color: button.hovered ? AppTheme.textPrimary : AppTheme.textMuted
                scale: button.hovered ? 1.04 : 1
                Behavior on scale { NumberAnimation { duration: UXMotion.hoverDuration; easing.type: Easing.InOutQuad } }
            }
        }

        Accessible.role: Accessible.Button
        Accessible.name: root.isPopoverPresented ? UXVocabulary.hideHelp : UXVocabulary.showHelp
        Accessible.description: UXVocabulary.helpButtonHint
        Accessible.onPressAction: if (enabled) clicked()
    }

    T.Popup {
        id: popover
        objectName: "infoTooltipPopover"

        readonly property real arrowHeight: 7

        // Hung from the bottom centre of the button, kept inside the window.
        x: (root.width - width) / 2
        y: root.height + arrowHeight
        margins: AppTheme.spacingCompact
        padding: 0
        // The template sizes nothing by itself: the popover is as large as its body.
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        focus: true
        closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent
        onClosed: root.isPopoverPresented = false

        contentItem: UXTooltipPopover {
            content: root.content
            onDismiss: root.isPopoverPresented = false
        }
        background: Item {
            id: surface

            // Where the button's centre is over the popover, after the window's edges moved it.
            property real arrowX: width / 2
            function placeArrow() { arrowX = Math.max(12, Math.min(width - 12, root.mapToItem(surface, root.width / 2, 0).x)) }

            UXSoftShadow {
                anchors.fill: parent
                blur: 12
                offsetY: 4
                cornerRadius: 10
                color: AppTheme.panelShadow
            }
            Rectangle {
                anchors.fill: parent
                radius: AppTheme.radiusCard
                color: AppTheme.surfaceRaised
                border.width: 1
                border.color: AppTheme.border
            }
            Shape {
                x: surface.arrowX - 8
                y: -popover.arrowHeight
                width: 16
                height: popover.arrowHeight + 1
                ShapePath {
                    fillColor: AppTheme.surfaceRaised
                    strokeColor: AppTheme.border
                    strokeWidth: 1
                    startX: 0; startY: popover.arrowHeight + 1
                    PathLine { x: 8; y: 0 }
                    PathLine { x: 16; y: popover.arrowHeight + 1 }
                }
            }
        }
        onOpened: surface.placeArrow()
        onWidthChanged: if (opened) surface.placeArrow()
    }
}
