import QtQuick
import OXAPoker

// The page frame of the screens that put a poker table beside the coach: a top bar and its
// divider, then the stage: the main column (center over the bottom row) on the left, the
// resize grip, and the coach's rail on the right, whose width is the one shared preference
// fitted to the stage (480 stay for the main column, 24 for the grip). The replay, drill,
// lesson and practice screens use this scaffold; it adds no insets or background of its own.
Column {
    id: root

    property Component topBar: null
    property Component center: null
    property Component bottomRow: null
    property Component rail: null

    readonly property real stageWidth: width
    readonly property real railRoom: TableStageRailWidth.room(stageWidth)
    readonly property real railWidth: TableStageRailWidth.railWidth(stageWidth, TableStageRailWidth.preferredWidth)
    readonly property real mainColumnWidth: Math.max(0, stageWidth - TableStageRailWidth.gripWidth - railWidth)

    spacing: AppTheme.spacingRoomy

    Loader {
        id: topBarLoader
        objectName: "tableStageTopBar"
        width: root.width
        sourceComponent: root.topBar
    }
    UXHeaderDivider { width: root.width }
    Row {
        id: stage
        objectName: "tableStage"
        width: root.width
        height: Math.max(0, root.height - topBarLoader.height - 1 - 2 * root.spacing)

        Column {
            objectName: "tableStageMainColumn"
            width: root.mainColumnWidth
            height: stage.height
            spacing: AppTheme.spacingRegular
            Loader {
                objectName: "tableStageCenter"
                width: parent.width
                height: Math.max(0, parent.height - bottomLoader.height - (bottomLoader.height > 0 ? parent.spacing : 0))
                sourceComponent: root.center
            }
            Loader {
                id: bottomLoader
                objectName: "tableStageBottomRow"
                width: parent.width
                sourceComponent: root.bottomRow
            }
        }
        OxaConversationResizeHandle {
            width: TableStageRailWidth.gripWidth
            height: stage.height
            currentWidth: root.railWidth
            maximumWidth: root.railRoom
            onWidthRequested: width => TableStageRailWidth.preferredWidth = width
        }
        Loader {
            objectName: "tableStageRail"
            width: root.railWidth
            height: stage.height
            clip: true
            sourceComponent: root.rail
        }
    }
}
