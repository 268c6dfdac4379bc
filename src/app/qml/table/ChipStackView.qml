import QtQuick
import OXAPoker

// Chip stacks side by side, bottom-aligned, overlapping by 2 points.
Row {
    id: root

    property var stacks: []
    property string layoutProfile: "roomy"

    spacing: TableMetrics.chipStackSpacing

    Repeater {
        model: root.stacks.length
        delegate: SingleChipStack {
            required property int index
            anchors.bottom: parent ? parent.bottom : undefined
            stack: root.stacks[index] || ({})
            layoutProfile: root.layoutProfile
        }
    }
}
