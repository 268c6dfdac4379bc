import QtQuick
import OXAPoker

// The indeterminate spinner: eight spokes fading round a circle. `small` fits a 14-point
// frame, `regular` a 28-point one. Hidden from accessibility; its owner says what is going on.
Item {
    id: root

    property real size: AppTheme.iconStandard
    property color color: AppTheme.textSecondary
    property bool running: visible

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Item {
        id: spokes
        anchors.fill: parent

        Repeater {
            model: 8
            Rectangle {
                required property int index
                width: Math.max(1.5, root.size * 0.11)
                height: root.size * 0.28
                radius: width / 2
                x: (root.size - width) / 2
                y: 0
                color: root.color
                opacity: 0.25 + 0.75 * (index / 7)
                transform: Rotation {
                    origin.x: width / 2
                    origin.y: root.size / 2
                    angle: index * 45
                }
            }
        }

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: root.running
        }
    }
}
