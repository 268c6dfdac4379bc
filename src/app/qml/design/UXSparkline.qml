import QtQuick
import QtQuick.Shapes
import OXAPoker

// A trend line over `points` (fractions of the plot height, 0 at the bottom, 1 at the top,
// already scaled by the caller) with a soft fill beneath and a dot on the last value. It fills
// the frame its caller gives it; the plot area is inset by half the dot. Hidden from
// accessibility.
Item {
    id: root

    property var points: []
    property color color: AppTheme.accent
    property real lineWidth: 1.5
    property real dotSize: 6

    readonly property var geometry: UXGeometry.sparkline(points, dotSize, width, height)

    Accessible.ignored: true

    Shape {
        objectName: "sparklineFill"
        anchors.fill: parent
        visible: root.geometry.area.length > 0
        ShapePath {
            strokeWidth: -1
            strokeColor: "transparent"
            fillGradient: LinearGradient {
                x1: 0; y1: 0
                x2: 0; y2: root.height
                GradientStop { position: 0; color: AppTheme.alpha(root.color, 0.18) }
                GradientStop { position: 1; color: AppTheme.alpha(root.color, 0) }
            }
            PathPolyline { path: root.geometry.area }
        }
    }
    Shape {
        objectName: "sparklineLine"
        anchors.fill: parent
        visible: root.geometry.line.length > 1
        ShapePath {
            fillColor: "transparent"
            strokeColor: root.color
            strokeWidth: root.lineWidth
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathPolyline { path: root.geometry.line }
        }
    }
    Rectangle {
        objectName: "sparklineDot"
        visible: root.geometry.hasDot
        width: root.dotSize
        height: root.dotSize
        radius: root.dotSize / 2
        x: root.geometry.dot.x - root.dotSize / 2
        y: root.geometry.dot.y - root.dotSize / 2
        color: root.color
    }
}
