import QtQuick
import QtQuick.Shapes
import OXAPoker

// A rounded outline in a slowly turning green conic gradient, and a soft halo of the same
// gradient: the outline's stroke, 2 wider, blurred by `haloBlur` (drawn as the thin rings of the
// blurred stroke, so that every scene-graph backend draws it alike). Outlines only, never a
// fill; both are centred on the edge (or cut at it, `insideOnly`). While `animated` it redraws at most 30 times a second and not at all
// while hidden; the angle is a pure function of the clock (or of `clockSeconds` when that is
// not negative).
Item {
    id: root

    property var coach
    property real cornerRadius: 24
    property real intensity: 0.5
    property real strokeWidth: 1.2
    property real haloBlur: 6
    property real haloOpacity: 0.6
    property bool animated: true
    property real clockSeconds: -1
    // Draws only what lies inside the outline, as a surface clipped to its own rounded edge
    // shows it: the rings are cut at the outline, not at the bounding rectangle.
    property bool insideOnly: false
    property real rotationDegrees: coach ? coach.glowRotation(clockSeconds) : 0
    readonly property var stops: coach ? coach.glowStops(intensity) : []
    readonly property var haloBands: coach ? coach.glowHaloBands(strokeWidth, haloBlur) : []
    // The bands drawn: all of them, or their parts inside the outline.
    readonly property var drawnHaloBands: insideOnly
        ? haloBands.filter(band => band.inner < 0).map(band => ({ inner: band.inner, outer: Math.min(band.outer, 0), opacity: band.opacity }))
        : haloBands

    Accessible.ignored: true

    Timer {
        objectName: "glowTimer"
        interval: 34
        repeat: true
        running: root.animated && root.visible && root.clockSeconds < 0 && !!root.coach
        onTriggered: root.rotationDegrees = root.coach.glowRotation(-1)
    }

    // A ring of the given width centred on the rounded outline (or its inner half), as one
    // even-odd path.
    function ringPath(width) {
        return bandPath(-width / 2, insideOnly ? 0 : width / 2)
    }
    // The ring between two distances from the outline (negative inwards).
    function bandPath(inner, outer) {
        return roundedRect(-outer) + " " + roundedRect(-inner)
    }
    function roundedRect(inset) {
        const r = Math.max(0, Math.min(cornerRadius - inset, (width - 2 * inset) / 2, (height - 2 * inset) / 2))
        const left = inset, top = inset, right = width - inset, bottom = height - inset
        return `M ${left + r} ${top} L ${right - r} ${top} A ${r} ${r} 0 0 1 ${right} ${top + r} `
             + `L ${right} ${bottom - r} A ${r} ${r} 0 0 1 ${right - r} ${bottom} L ${left + r} ${bottom} `
             + `A ${r} ${r} 0 0 1 ${left} ${bottom - r} L ${left} ${top + r} A ${r} ${r} 0 0 1 ${left + r} ${top} Z`
    }

    // Qt's conic gradient turns counter-clockwise; the glow's stops run clockwise from the start
    // angle, so positions and angle are mirrored.
    component GlowGradient: ConicalGradient {
        id: gradient
        property real startDegrees: 0
        property real alpha: 1
        centerX: root.width / 2
        centerY: root.height / 2
        angle: -startDegrees
        GradientStop { position: 0; color: AppTheme.alpha(AppTheme.accent, root.stops.length ? root.stops[0].opacity * gradient.alpha : 0) }
        GradientStop { position: 0.15; color: AppTheme.alpha(AppTheme.accent, root.stops.length ? root.stops[3].opacity * gradient.alpha : 0) }
        GradientStop { position: 0.45; color: AppTheme.alpha(AppTheme.accent, root.stops.length ? root.stops[2].opacity * gradient.alpha : 0) }
        GradientStop { position: 0.72; color: AppTheme.alpha(AppTheme.accent, root.stops.length ? root.stops[1].opacity * gradient.alpha : 0) }
        GradientStop { position: 1; color: AppTheme.alpha(AppTheme.accent, root.stops.length ? root.stops[0].opacity * gradient.alpha : 0) }
    }

    Item {
        objectName: "glowHalo"
        anchors.fill: parent
        opacity: root.haloOpacity
        visible: root.width > 0 && root.height > 0

        Repeater {
            model: root.drawnHaloBands
            Shape {
                required property var modelData
                anchors.fill: parent
                ShapePath {
                    strokeColor: AppTheme.clear
                    fillRule: ShapePath.OddEvenFill
                    fillGradient: GlowGradient { startDegrees: root.rotationDegrees + 25; alpha: modelData.opacity }
                    PathSvg { path: root.bandPath(modelData.inner, modelData.outer) }
                }
            }
        }
    }
    Shape {
        objectName: "glowOutline"
        anchors.fill: parent
        visible: root.width > 0 && root.height > 0
        ShapePath {
            strokeColor: AppTheme.clear
            fillRule: ShapePath.OddEvenFill
            fillGradient: GlowGradient { startDegrees: root.rotationDegrees }
            PathSvg { path: root.ringPath(root.strokeWidth) }
        }
    }
}
