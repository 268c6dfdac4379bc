import QtQuick
import OXAPoker

// The coach's highlight over the whole window: a ring around each highlighted element that has
// a frame, the lead ring turning, and the narration callout above the first ring. Takes no input.
// `frames` maps element ids to rectangles in this item's coordinates ({x, y, width, height});
// the host keeps it current. Rings keep their identity while their element stays highlighted
// (they move and resize in place); new ones fade and scale in from 0.96, dropped ones out.
Item {
    id: root

    property var coach
    readonly property var overlay: coach ? coach.highlightOverlay : null
    property var frames: ({})
    property bool reduceMotion: UXMotion.reduceMotion
    // Fixed clock for the lead ring (gallery pages); negative runs.
    property real clockSeconds: -1
    property var callout: ({ visible: false, x: 0, y: 0 })
    readonly property int ringCount: rings.count

    enabled: false
    Accessible.ignored: false

    function sync() {
        const next = overlay ? overlay.rings(frames) : []
        const ids = next.map(ring => ring.id)
        for (let i = rings.count - 1; i >= 0; --i) {
            if (ids.indexOf(rings.get(i).ringID) < 0) rings.setProperty(i, "leaving", true)
        }
        for (const ring of next) {
            let index = -1
            for (let i = 0; i < rings.count; ++i) if (rings.get(i).ringID === ring.id) { index = i; break }
            const values = { ringID: ring.id, rx: ring.x, ry: ring.y, rw: ring.width, rh: ring.height,
                             lead: ring.isLead, label: ring.accessibilityLabel, leaving: false }
            if (index < 0) rings.append(values)
            else rings.set(index, values)
        }
        callout = overlay ? overlay.callout(next) : { visible: false, x: 0, y: 0 }
    }
    // Rings that finished fading out are removed together, after the current change.
    property var faded: []
    function fadedOut(ringID) {
        faded.push(ringID)
        Qt.callLater(removeFaded)
    }
    function removeFaded() {
        const gone = faded
        faded = []
        for (let i = rings.count - 1; i >= 0; --i)
            if (rings.get(i).leaving && gone.indexOf(rings.get(i).ringID) >= 0) rings.remove(i)
    }

    onFramesChanged: sync()
    onOverlayChanged: sync()
    Component.onCompleted: sync()
    Connections {
        target: root.overlay
        function onChanged() { root.sync() }
    }

    ListModel { id: rings }

    Repeater {
        objectName: "highlightRings"
        model: rings
        OxaHighlightRing {
            id: ring
            required property string ringID
            required property real rx
            required property real ry
            required property real rw
            required property real rh
            required property bool lead
            required property string label
            required property bool leaving
            objectName: "highlightRing_" + ringID
            coach: root.coach
            isLead: lead
            clockSeconds: root.clockSeconds
            x: rx + (rw - width) / 2
            y: ry + (rh - height) / 2
            width: Math.max(1, rw)
            height: Math.max(1, rh)
            opacity: leaving || !shown ? 0 : 1
            scale: leaving || !shown ? 0.96 : 1
            property bool shown: false
            Component.onCompleted: shown = true
            Behavior on x { enabled: !root.reduceMotion; NumberAnimation { duration: 320; easing.type: Easing.OutCubic } }
            Behavior on y { enabled: !root.reduceMotion; NumberAnimation { duration: 320; easing.type: Easing.OutCubic } }
            Behavior on width { enabled: !root.reduceMotion; NumberAnimation { duration: 320; easing.type: Easing.OutCubic } }
            Behavior on height { enabled: !root.reduceMotion; NumberAnimation { duration: 320; easing.type: Easing.OutCubic } }
            Behavior on scale { enabled: !root.reduceMotion; NumberAnimation { duration: 320; easing.type: Easing.OutCubic } }
            Behavior on opacity { enabled: !root.reduceMotion; NumberAnimation { duration: 320; easing.type: Easing.OutCubic } }
            onOpacityChanged: if (leaving && opacity === 0) root.fadedOut(ringID)
            onLeavingChanged: if (leaving && (root.reduceMotion || opacity === 0)) root.fadedOut(ringID)
            Accessible.role: Accessible.Graphic
            Accessible.name: label
        }
    }

    OxaNarrationCallout {
        objectName: "narrationCallout"
        text: root.overlay ? root.overlay.narration : ""
        visible: root.callout.visible
        x: root.callout.x - width / 2
        y: root.callout.y - height / 2
        opacity: visible ? 1 : 0
        Behavior on opacity { enabled: !root.reduceMotion; NumberAnimation { duration: 200 } }
    }
}
