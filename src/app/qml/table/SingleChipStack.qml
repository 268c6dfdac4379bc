import QtQuick
import OXAPoker

// One stack of chips: `chipCount` chips from the top of a frame of the stack's height, each
// `chipStep` lower than the one before and drawn over it.
Item {
    id: root

    // {color: "railGreen" | "orange" | "blue", height, chipCount}.
    property var stack: ({})
    property string layoutProfile: "roomy"

    readonly property color chipColor: ({ railGreen: AppTheme.chipGreen, orange: AppTheme.chipOrange,
                                          blue: AppTheme.chipLavender })[stack.color] || AppTheme.chipOrange

    implicitWidth: TableMetrics.chipWidth(layoutProfile)
    implicitHeight: stack.height || 0

    Repeater {
        model: Math.max(0, root.stack.chipCount || 0)
        delegate: Rectangle {
            required property int index
            objectName: "chip"
            y: index * TableMetrics.chipStep(root.layoutProfile)
            width: TableMetrics.chipWidth(root.layoutProfile)
            height: TableMetrics.chipHeight
            radius: height / 2
            color: AppTheme.betMarkerBackground
            border.width: 1
            border.color: root.chipColor
        }
    }
}
