import QtQuick
import OXAPoker

// Chips laid out left to right, wrapping onto further rows when the width runs out. Each chip
// is measured at its own width; where the rows break is the view model's rule.
Item {
    id: root

    property var coach
    property var items: []
    property real spacing: AppTheme.spacingTiny
    // Builds one chip; its root declares `required property var modelData`.
    property Component chip
    readonly property var rows: layout.rows

    implicitHeight: layout.height
    implicitWidth: parent ? parent.width : 0

    QtObject {
        id: layout
        property var rows: []
        property real height: 0

        function update() {
            const widths = []
            for (let i = 0; i < chips.count; ++i) {
                const item = chips.itemAt(i)
                widths.push(item ? item.implicitWidth : 0)
            }
            rows = root.coach ? root.coach.chipRows(widths, root.width, root.spacing) : []
            let y = 0
            for (let r = 0; r < rows.length; ++r) {
                let x = 0
                let rowHeight = 0
                for (const index of rows[r]) {
                    const item = chips.itemAt(index)
                    if (!item) continue
                    item.x = x
                    item.y = y
                    item.width = Math.min(item.implicitWidth, root.width)
                    x += item.width + root.spacing
                    rowHeight = Math.max(rowHeight, item.height)
                }
                y += rowHeight + (r + 1 < rows.length ? root.spacing : 0)
            }
            height = y
        }
    }

    Repeater {
        id: chips
        model: root.items
        delegate: root.chip
        onItemAdded: (index, item) => {
            item.implicitWidthChanged.connect(() => Qt.callLater(layout.update))
            Qt.callLater(layout.update)
        }
        onItemRemoved: Qt.callLater(layout.update)
    }
    onWidthChanged: Qt.callLater(layout.update)
    onSpacingChanged: Qt.callLater(layout.update)
}
