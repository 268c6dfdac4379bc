import QtQuick
import OXAPoker

// The grip along the coach conversation's leading edge (the rail's or the panel's): dragging it
// left widens the conversation, right narrows it, measured from the width it had when the drag
// began. The stored width stays within 320 and the smaller of 720 and the room; the arrow keys
// and assistive technologies move it by 24. The pointer is the horizontal size cursor over it.
Item {
    id: root

    // The column's width now and the room it may take.
    property real currentWidth: 320
    property real maximumWidth: 720
    // Where the chosen width goes (the shared preference).
    signal widthRequested(real width)

    property real dragStartWidth: -1
    readonly property bool isDragging: dragStartWidth >= 0

    objectName: "OxaConversationResizeHandle"
    implicitWidth: TableStageRailWidth.gripWidth
    activeFocusOnTab: true
    Accessible.role: Accessible.Slider
    Accessible.name: OxaCoachCopy.texts.conversationWidth
    Accessible.description: TableStageRailWidth.widthDescription(root.currentWidth)
    Accessible.onIncreaseAction: root.widthRequested(TableStageRailWidth.draggedWidth(root.currentWidth, TableStageRailWidth.keyboardStep, root.maximumWidth))
    Accessible.onDecreaseAction: root.widthRequested(TableStageRailWidth.draggedWidth(root.currentWidth, -TableStageRailWidth.keyboardStep, root.maximumWidth))

    Keys.onLeftPressed: root.widthRequested(TableStageRailWidth.draggedWidth(root.currentWidth, TableStageRailWidth.keyboardStep, root.maximumWidth))
    Keys.onRightPressed: root.widthRequested(TableStageRailWidth.draggedWidth(root.currentWidth, -TableStageRailWidth.keyboardStep, root.maximumWidth))

    Rectangle {
        anchors.centerIn: parent
        width: 4
        height: 36
        radius: 2
        color: mouse.containsMouse || root.isDragging ? AppTheme.textMuted : AppTheme.borderEmphasis
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.SizeHorCursor
        property real pressX: 0
        onPressed: event => {
            pressX = mapToItem(null, event.x, 0).x
            root.dragStartWidth = root.currentWidth
        }
        onPositionChanged: event => {
            if (!root.isDragging) return
            const leftward = pressX - mapToItem(null, event.x, 0).x
            root.widthRequested(TableStageRailWidth.draggedWidth(root.dragStartWidth, leftward, root.maximumWidth))
        }
        onReleased: root.dragStartWidth = -1
        onCanceled: root.dragStartWidth = -1
    }
}
