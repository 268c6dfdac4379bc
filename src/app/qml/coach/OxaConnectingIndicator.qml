import QtQuick
import QtQuick.Shapes
import OXAPoker

// A small green spinner and the connecting label with a band of light sweeping over its glyphs
// every 1.8 s. The band's place is a pure function of the clock (or of `clockSeconds` when that
// is not negative); with reduced motion it stays where it was when the indicator appeared.
Item {
    id: root

    property bool reduceMotion: UXMotion.reduceMotion
    property string label
    property string accessibilityLabel
    // StaticText, or Button where the host makes it pressable.
    property int accessibleRole: Accessible.StaticText
    property real clockSeconds: -1
    // Seconds since 2001-01-01T00:00:00Z, refreshed at most 30 times a second while shown.
    property real now: clockNow()
    readonly property real time: clockSeconds >= 0 ? clockSeconds : now
    readonly property real phase: (time % 1.8) / 1.8
    readonly property real shineX: (labelText.width + 60) * phase - 55

    function clockNow() { return Date.now() / 1000 - 978307200 }

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    Timer {
        objectName: "shineTimer"
        interval: 34
        repeat: true
        running: root.visible && !root.reduceMotion && root.clockSeconds < 0
        onTriggered: root.now = root.clockNow()
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: AppTheme.spacingCompact

        Item {
            objectName: "connectingSpinner"
            width: 16
            height: 16
            scale: 0.7
            anchors.verticalCenter: parent.verticalCenter
            Shape {
                id: spinner
                anchors.fill: parent
                ShapePath {
                    strokeColor: AppTheme.accent
                    strokeWidth: 2
                    fillColor: AppTheme.clear
                    capStyle: ShapePath.RoundCap
                    PathAngleArc { centerX: 8; centerY: 8; radiusX: 7; radiusY: 7; startAngle: 0; sweepAngle: 270 }
                }
                RotationAnimator on rotation {
                    from: 0; to: 360; duration: 900; loops: Animation.Infinite
                    running: root.visible
                }
            }
        }

        Item {
            width: labelText.width
            height: labelText.height
            anchors.verticalCenter: parent.verticalCenter

            Text {
                id: labelText
                objectName: "connectingLabel"
                text: root.label
                font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                color: AppTheme.textSecondary
            }
            // The band: five slices of the label lit in the accent, brightest in the middle.
            Repeater {
                model: [0.25, 0.6, 1.0, 0.6, 0.25]
                Item {
                    required property int index
                    required property real modelData
                    x: Math.max(0, root.shineX + index * 10)
                    width: Math.max(0, Math.min(labelText.width, root.shineX + (index + 1) * 10) - x)
                    height: labelText.height
                    clip: true
                    opacity: modelData
                    Text {
                        x: -parent.x
                        text: root.label
                        font: labelText.font
                        color: AppTheme.accent
                    }
                }
            }
        }
    }

    // Read once, as its label: the label drawn again for the shine is not read.
    UXSpokenElement {
        name: root.accessibilityLabel
        role: root.accessibleRole
    }
}
