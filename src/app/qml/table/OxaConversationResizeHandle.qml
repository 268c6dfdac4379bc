import QtQuick
import OXAPoker

// The grip between a main column and the coach's column: dragging it left widens the column,
// right narrows it, measured from the width it had when the drag began. The stored width stays
// within 320 and the smaller of 720 and the room; the arrow keys move it by 24.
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
    Accessible.name: "Coach column width"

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
        cursorShape: Qt.SplitHCursor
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
