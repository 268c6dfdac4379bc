import QtQuick
import OXAPoker

// A seat panel's box: filled and outlined (inside its bounds), with a quarter-circle arc of
// `radius` at each corner named in `corners` (top-left 1, top-right 2, bottom-right 4,
// bottom-left 8) and a square corner elsewhere. The square corners come in pairs along a side
// (all four, the top two or the bottom two are what the seat rounds): the rounded box is drawn
// reaching past each side whose two corners are square and cut there, and the cut side gets its
// own border line. Only rectangles are drawn, so the arcs are smooth on every scene-graph backend
// and a translucent fill is laid once.
Item {
    id: root

    property real radius: TableMetrics.seatCornerRadius
    property int corners: 15
    property color fillColor: "transparent"
    property color borderColor: "transparent"
    property real borderWidth: 1

    readonly property bool squareTop: (corners & 3) === 0
    readonly property bool squareRight: (corners & 6) === 0
    readonly property bool squareBottom: (corners & 12) === 0
    readonly property bool squareLeft: (corners & 9) === 0
    readonly property real reach: radius + borderWidth

    clip: squareTop || squareRight || squareBottom || squareLeft

    Rectangle {
        x: root.squareLeft ? -root.reach : 0
        y: root.squareTop ? -root.reach : 0
        width: root.width + (root.squareLeft ? root.reach : 0) + (root.squareRight ? root.reach : 0)
        height: root.height + (root.squareTop ? root.reach : 0) + (root.squareBottom ? root.reach : 0)
        radius: root.radius
        color: root.fillColor
        border.width: root.borderWidth
        border.color: root.borderColor
    }
    Rectangle {
        visible: root.squareTop
        width: root.width
        height: root.borderWidth
        color: root.borderColor
    }
    Rectangle {
        visible: root.squareBottom
        y: root.height - height
        width: root.width
        height: root.borderWidth
        color: root.borderColor
    }
    Rectangle {
        visible: root.squareLeft
        width: root.borderWidth
        height: root.height
        color: root.borderColor
    }
    Rectangle {
        visible: root.squareRight
        x: root.width - width
        width: root.borderWidth
        height: root.height
        color: root.borderColor
    }
}
