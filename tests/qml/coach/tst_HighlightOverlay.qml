import QtQuick
import QtTest
import OXAPoker

Item {
    id: root
    width: 900
    height: 600

    Component {
        id: overlayComponent
        OxaHighlightOverlay {
            anchors.fill: parent
            coach: coachScript.coach
            reduceMotion: true
            frames: ({
                "card.a": { x: 100, y: 200, width: 80, height: 40 },
                "card.b": { x: 300, y: 10, width: 50, height: 20 },
                "card.flat": { x: 20, y: 20, width: 90, height: 0 },
            })
        }
    }

    TestCase {
        name: "OxaHighlightOverlay"
        when: windowShown

        function init() { coachScript.reset() }
        function make() {
            const overlay = createTemporaryObject(overlayComponent, root)
            frames.drawn(overlay)
            return overlay
        }
        function ring(overlay, id) { return findChild(overlay, "highlightRing_" + id) }

        function test_ringsLeadAndCallout() {
            const overlay = make()
            compare(overlay.ringCount, 0)
            verify(!findChild(overlay, "narrationCallout").visible)
            coachScript.highlight(["card.a", "card.b"], "Your win rate sits here.")
            tryCompare(overlay, "ringCount", 2)
            const a = ring(overlay, "card.a")
            compare(Qt.rect(a.x, a.y, a.width, a.height), Qt.rect(94, 194, 92, 52))
            verify(a.isLead)
            verify(!ring(overlay, "card.b").isLead)
            compare(a.Accessible.name, "OXA is pointing here")
            const callout = findChild(overlay, "narrationCallout")
            verify(callout.visible)
            compare(callout.x + callout.width / 2, 140)
            compare(callout.y + callout.height / 2, 194 - 26)
            verify(callout.width <= 320)
            verify(!overlay.enabled, "the overlay takes no input")
        }

        function test_ringsKeepTheirIdentityWhenHighlightedAgain() {
            const overlay = make()
            coachScript.highlight(["card.a", "card.b"], "")
            tryCompare(overlay, "ringCount", 2)
            const a = ring(overlay, "card.a")
            coachScript.highlight(["card.b", "card.a"], "")
            tryCompare(overlay, "ringCount", 2)
            verify(ring(overlay, "card.a") === a, "the same ring moved, not a new one")
            verify(!a.isLead)
            verify(ring(overlay, "card.b").isLead)
            coachScript.clearHighlight()
            tryCompare(overlay, "ringCount", 0)
        }

        function test_aZeroHeightElementGetsNoRingAndNoCallout() {
            const overlay = make()
            coachScript.highlight(["card.flat"], "Nothing to point at.")
            frames.drawn(overlay)
            compare(overlay.ringCount, 0)
            verify(!findChild(overlay, "narrationCallout").visible)
        }

        function test_aLongNarrationTakesTwoLinesAtMost() {
            const overlay = make()
            coachScript.highlight(["card.a"], "This card shows how your win rate moved over the last thirty sessions, "
                                  + "split by stake and by table size, with the trend line of the whole period and the "
                                  + "sessions that moved it most.")
            const callout = findChild(overlay, "narrationCallout")
            tryVerify(() => callout.visible)
            compare(callout.width, 320)
            const text = findChild(callout, "narrationText")
            compare(text.lineCount, 2)
            verify(text.truncated)
        }
    }
}
