import QtQuick
import QtQuick.Shapes
import OXAPoker

// A progress ring over a neutral track: the arc starts at 12 o'clock and grows clockwise over
// `fraction` of the circle (none, 0 or less: the track alone). The `center` view sits inside,
// 2 × `lineWidth` clear of the ring. The circle is the largest that fits the frame with the
// stroke inside it, centred.
Item {
    id: root

    // A number, or undefined for no value.
    property var fraction: undefined
    property color color: AppTheme.accent
    property real lineWidth: 7
    property Component center: null

    readonly property var geometry: UXGeometry.ringGauge(width, height, lineWidth, fraction)

    Shape {
        anchors.fill: parent
        ShapePath {
            fillColor: "transparent"
            strokeColor: AppTheme.border
            strokeWidth: root.lineWidth
            capStyle: ShapePath.FlatCap
            PathAngleArc {
                centerX: root.geometry.centerX; centerY: root.geometry.centerY
                radiusX: root.geometry.radius; radiusY: root.geometry.radius
                startAngle: 0; sweepAngle: 360
            }
        }
    }
    Shape {
        objectName: "ringGaugeArc"
        anchors.fill: parent
        visible: root.geometry.hasArc
        ShapePath {
            fillColor: "transparent"
            strokeColor: root.color
            strokeWidth: root.lineWidth
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: root.geometry.centerX; centerY: root.geometry.centerY
                radiusX: root.geometry.radius; radiusY: root.geometry.radius
                startAngle: root.geometry.startAngle; sweepAngle: root.geometry.sweepAngle
            }
        }
    }
    Item {
        anchors.fill: parent
        anchors.margins: root.lineWidth / 2 + 2 * root.lineWidth

        Loader {
            anchors.centerIn: parent
            sourceComponent: root.center
        }
    }
}
