import QtQuick

// A soft shadow or glow behind a rounded box: stacked rounded rectangles that fade outward
// over `blur`, moved by `offsetX`/`offsetY`. Drawn with plain rectangles, so it looks the same
// on every scene-graph backend. Fill it over the box it belongs to and put it behind the box.
Item {
    id: root

    property color color: "black"
    property real blur: 8
    property real cornerRadius: 0
    property real offsetX: 0
    property real offsetY: 0

    readonly property int steps: Math.max(1, Math.min(48, Math.round(blur / 1.5)))
    // Each layer's opacity, so that where all layers overlap the colour's own opacity shows.
    readonly property real layerAlpha: 1 - Math.pow(1 - Math.min(0.999, color.a), 1 / steps)

    Accessible.ignored: true
    visible: color.a > 0

    Repeater {
        model: root.steps
        Rectangle {
            required property int index
            readonly property real spread: root.blur * (index + 1) / root.steps - root.blur / 2
            x: root.offsetX - spread
            y: root.offsetY - spread
            width: root.width + 2 * spread
            height: root.height + 2 * spread
            radius: Math.max(0, root.cornerRadius + spread)
            color: Qt.rgba(root.color.r, root.color.g, root.color.b, root.layerAlpha)
        }
    }
}
