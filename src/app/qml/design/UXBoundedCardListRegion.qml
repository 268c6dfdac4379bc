import QtQuick
import QtQuick.Controls.Basic as Basic
import OXAPoker

// A list of card rows that never grows past `policy.maximumVisibleRows`: with more rows, they
// scroll in a viewport exactly as tall as the first allowed rows (their measured heights), and
// the `overflowAffordance` below receives the number of rows not wholly in view below the
// viewport as `overflowCount` (the rows beyond the limit while the list shows its top); it
// hides, keeping its place, once the list is scrolled to its end.
// Every row spans the full width and is at least `policy.minimumRowHeight` tall. The `row`
// component gets its element as `modelData` and its position as `index`.
Item {
    id: root

    // Plain elements; `keyRole` names the field that identifies each (its index without one).
    property var model: []
    property string keyRole: ""
    property var policy: ({ maximumVisibleRows: 3, minimumRowHeight: 56, rowSpacing: 8, overflowAffordanceSpacing: 12 })
    property string accessibilityLabel
    property Component row: null
    property Component overflowAffordance: null
    // The latest laid-out height of each row, by key; kept when a row scrolls out of the
    // viewport and its delegate goes, so the viewport keeps its height while the list scrolls.
    property var measuredRowHeights: ({})

    readonly property int itemCount: model ? model.length : 0
    readonly property int overflowCount: itemCount - policy.maximumVisibleRows
    readonly property bool isBounded: overflowCount > 0
    // The rows below the viewport not wholly in view, a row cut by its bottom edge included: what
    // scrolling down still brings. Worked out from the measured heights and the scroll position,
    // both of which re-evaluate it, never from where the list last placed its delegates.
    readonly property int rowsBelow: {
        if (!isBounded) return 0
        const heights = []
        for (let i = 0; i < itemCount; ++i) heights.push(measuredRowHeights[keyOf(model[i], i)])
        return UXGeometry.boundedRowsBelow(policy.maximumVisibleRows, policy.minimumRowHeight, policy.rowSpacing,
                                           itemCount, heights, list.contentY - list.originY, viewportHeight)
    }
    readonly property real viewportHeight: {
        const heights = []
        const shown = Math.min(policy.maximumVisibleRows, itemCount)
        for (let i = 0; i < shown; ++i) heights.push(measuredRowHeights[keyOf(model[i], i)])
        return UXGeometry.boundedViewportHeight(policy.maximumVisibleRows, policy.minimumRowHeight,
                                                policy.rowSpacing, itemCount, heights)
    }

    function keyOf(element, index) {
        return keyRole.length > 0 && element !== null && typeof element === "object" ? String(element[keyRole]) : String(index)
    }
    function report(key, height) {
        if (measuredRowHeights[key] === height) return
        const next = Object.assign({}, measuredRowHeights)
        next[key] = height
        measuredRowHeights = next
    }

    implicitWidth: 320
    implicitHeight: isBounded ? list.height + policy.overflowAffordanceSpacing + affordance.height
                              : list.contentHeight

    Component {
        id: rowCell
        Item {
            id: cell
            required property var modelData
            required property int index
            readonly property string key: root.keyOf(modelData, index)

            width: ListView.view ? ListView.view.width : 0
            height: Math.max(root.policy.minimumRowHeight, loader.item ? loader.item.implicitHeight : 0)
            onHeightChanged: root.report(key, height)
            Component.onCompleted: root.report(key, height)

            Loader {
                id: loader
                width: cell.width
                sourceComponent: root.row
                onLoaded: {
                    item.modelData = Qt.binding(() => cell.modelData)
                    if ("index" in item) item.index = Qt.binding(() => cell.index)
                }
            }
        }
    }

    ListView {
        id: list
        objectName: "boundedListRows"
        width: parent.width
        height: root.isBounded ? root.viewportHeight : contentHeight
        model: root.model
        delegate: rowCell
        spacing: root.policy.rowSpacing
        clip: root.isBounded
        interactive: root.isBounded
        boundsBehavior: Flickable.StopAtBounds
        Basic.ScrollBar.vertical: Basic.ScrollBar { policy: root.isBounded ? Basic.ScrollBar.AlwaysOn : Basic.ScrollBar.AlwaysOff }

        Accessible.role: Accessible.List
        Accessible.name: root.accessibilityLabel
    }
    Loader {
        id: affordance
        objectName: "boundedListOverflow"
        active: root.isBounded && root.overflowAffordance !== null
        visible: active && root.rowsBelow > 0
        y: list.height + root.policy.overflowAffordanceSpacing
        width: parent.width
        height: active && item ? item.implicitHeight : 0
        sourceComponent: root.overflowAffordance
        onLoaded: item.overflowCount = Qt.binding(() => Math.max(1, root.rowsBelow))
    }
}
