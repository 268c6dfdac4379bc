import QtQuick
import OXAPoker

// The coach's floating surface: an optional glass fill (no system blur here: the coach's surface
// at 0.55 over an opaque dark base), the rounded edge, two shadows (black below, a faint green all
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
        color: AppTheme.oxaSurfaceShadow
        blur: 18
        offsetY: 8
        cornerRadius: root.cornerRadius
    }
    UXSoftShadow {
        anchors.fill: parent
        color: AppTheme.oxaGlassGlow
        blur: 24
        cornerRadius: root.cornerRadius
    }
    Rectangle {
        objectName: "popoverBackground"
        anchors.fill: parent
        visible: root.popoverBackground
        radius: root.cornerRadius
        color: AppTheme.oxaSurface
    }
    Rectangle {
        objectName: "glassFill"
        anchors.fill: parent
        visible: root.fillsBackground
        radius: root.cornerRadius
        color: AppTheme.oxaGlassBase
        Rectangle {
            anchors.fill: parent
            radius: root.cornerRadius
            color: AppTheme.oxaGlassFill
        }
    }
    // The content is cut to the panel's rounded edge. Qt Quick clips to rectangles only, so the
    // content is drawn into a layer of its own (hidden where it stands, where it still takes
    // input) and the layer is shown inside the curve only.
    Item {
        id: holder
        objectName: "glassContent"
        anchors.fill: parent
    }
    ShaderEffectSource {
        id: contentLayer
        visible: false
        sourceItem: holder
        hideSource: true
        textureMirroring: ShaderEffectSource.NoMirroring
    }
    UXRoundedLayerView {
        objectName: "glassContentView"
        anchors.fill: parent
        source: contentLayer
        radius: root.cornerRadius
    }
    // Inside the edge only: the inner half of the glow shows, as if clipped to the same curve.
    OxaGlowBorder {
        objectName: "glassGlow"
        anchors.fill: parent
        visible: root.showsOuterBorder
        coach: root.coach
        cornerRadius: root.cornerRadius
        insideOnly: true
        intensity: root.borderIntensity
        strokeWidth: 1.2
        haloBlur: 5
        haloOpacity: 0.6
        animated: root.showsOuterBorder
        clockSeconds: root.clockSeconds
    }
}
