import QtQuick
import OXAPoker

// A 0…1 scale with a highlighted band, a round marker for the player's value and a caption
// centred under the band. Every value is clamped; the band's ends may come in either order.
// One accessible element, its description or else its caption; its parts are not read.
Column {
    id: root

    property real position: 0
    property real rangeLow: 0
    property real rangeHigh: 0
    property string rangeLabel
    property color markerColor: AppTheme.accent
    property string accessibilityDescription: ""
    property real marker: 12
    property real ring: 3

    function clamp(v) { return v > 1 ? 1 : (v > 0 ? v : 0) }
    readonly property real low: clamp(Math.min(rangeLow, rangeHigh))
    readonly property real high: clamp(Math.max(rangeLow, rangeHigh))

    spacing: AppTheme.spacingTiny

    Item {
        id: scale
        width: root.width
        height: 2 * root.ring + root.marker

        Rectangle {
            width: parent.width
            height: 6
            anchors.verticalCenter: parent.verticalCenter
            radius: AppTheme.radiusHairline
            color: AppTheme.borderStrong
        }
        Rectangle {
            objectName: "rangeGaugeBand"
            x: root.low * scale.width
            width: (root.high - root.low) * scale.width
            height: 6
            anchors.verticalCenter: parent.verticalCenter
            radius: AppTheme.radiusHairline
            color: AppTheme.alpha(AppTheme.accent, 0.45)
        }
        Rectangle {
            objectName: "rangeGaugeMarker"
            x: (scale.width - root.marker) * root.clamp(root.position) - root.ring
            anchors.verticalCenter: parent.verticalCenter
            width: root.marker + 2 * root.ring
            height: width
            radius: width / 2
            color: AppTheme.surfaceElevated

            Rectangle {
                anchors.centerIn: parent
                width: root.marker
                height: width
                radius: width / 2
                color: root.markerColor
            }
        }
    }
    Item {
        width: root.width
        height: caption.implicitHeight

        Text {
            id: caption
            objectName: "rangeGaugeCaption"
            x: root.width * (root.low + root.high) / 2 - implicitWidth / 2
            text: root.rangeLabel
            textFormat: Text.PlainText
            font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
            color: AppTheme.textMuted
        }
    }

    // Its description, or else its drawn caption, read once.
    UXSpokenElement {
        name: root.accessibilityDescription
        role: Accessible.Indicator
    }
}
