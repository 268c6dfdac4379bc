import QtQuick
import OXAPoker

// The coach's floating surface: an optional glass fill (no system blur here: #1C1F21 at 0.55
// over an opaque dark base), the rounded edge, two shadows (black below, a faint green all
// round) and, optionally, the turning glow border. `popoverBackground` gives the content the
// coach's dark popover colour instead.
Item {
    id: root

    property var coach
    property real cornerRadius: 24
    property real borderIntensity: 0.5
    property bool fillsBackground: true
    property bool showsOuterBorder: true
    property bool popoverBackground: false
    property real clockSeconds: -1
    default property alias content: holder.data

    UXSoftShadow {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.35)
        blur: 18
        offsetY: 8
        cornerRadius: root.cornerRadius
    }
    UXSoftShadow {
        anchors.fill: parent
        color: Qt.rgba(0.529, 0.914, 0.663, 0.1)
        blur: 24
        cornerRadius: root.cornerRadius
    }
    Rectangle {
        objectName: "popoverBackground"
        anchors.fill: parent
        visible: root.popoverBackground
        radius: root.cornerRadius
        color: "#1C1F21"
    }
    Rectangle {
        objectName: "glassFill"
        anchors.fill: parent
        visible: root.fillsBackground
        radius: root.cornerRadius
        color: "#121415"
        Rectangle {
            anchors.fill: parent
            radius: root.cornerRadius
            color: Qt.rgba(0x1C / 255, 0x1F / 255, 0x21 / 255, 0.55)
        }
    }
    Item {
        id: holder
        anchors.fill: parent
    }
    // Inside the edge only the inner half of the glow shows, as if clipped.
    Item {
        anchors.fill: parent
        clip: true
        visible: root.showsOuterBorder
        OxaGlowBorder {
            objectName: "glassGlow"
            anchors.fill: parent
            coach: root.coach
            cornerRadius: root.cornerRadius
            intensity: root.borderIntensity
            animated: root.showsOuterBorder
            clockSeconds: root.clockSeconds
        }
    }
}
