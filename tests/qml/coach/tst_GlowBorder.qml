import QtQuick
import QtTest
import OXAPoker

// The coach's glow: the halo is the outline's stroke (2 wider) blurred by the radius each
// surface gives it (the glass panel 5, the highlight's lead ring 8, its other rings 6), drawn as
// the blurred stroke's rings, out to where the blur has faded. The glass panel cuts its content
// at its edge.
Item {
    id: root
    width: 900
    height: 600

    Component {
        id: glassComponent
        OxaGlassPanel {
            width: 300; height: 200
            coach: coachScript.coach
            clockSeconds: 4.5
            Rectangle { objectName: "overflowing"; x: -40; y: -40; width: 400; height: 300; color: "red" }
        }
    }
    Component {
        id: ringComponent
        OxaHighlightRing { width: 120; height: 60; coach: coachScript.coach; clockSeconds: 1 }
    }

    TestCase {
        name: "OxaGlowBorder"
        when: windowShown

        function glowOf(item) {
            for (let index = 0; index < item.children.length; ++index) {
                const child = item.children[index]
                if (child.haloBands !== undefined) return child
                const found = glowOf(child)
                if (found) return found
            }
            return null
        }

        function test_haloBlurBySurface_data() {
            return [
                { tag: "the glass panel", make: "glass", blur: 5, stroke: 1.2, rings: 12, reach: 14.1 },
                { tag: "the highlight's lead ring", make: "lead", blur: 8, stroke: 1.9, rings: 11, reach: 21.95 },
                { tag: "another highlight ring", make: "other", blur: 6, stroke: 1.6, rings: 12, reach: 16.8 }
            ]
        }
        function test_haloBlurBySurface(data) {
            const item = data.make === "glass" ? createTemporaryObject(glassComponent, root)
                                               : createTemporaryObject(ringComponent, root, { isLead: data.make === "lead" })
            frames.drawn(item)
            const glow = glowOf(item)
            verify(glow)
            compare(glow.haloBlur, data.blur)
            compare(glow.strokeWidth, data.stroke)
            compare(glow.haloBands.length, data.rings)
            fuzzyCompare(glow.haloBands[glow.haloBands.length - 1].outer, data.reach, 1e-6)
            const halo = findChild(glow, "glowHalo")
            let drawn = 0
            for (let index = 0; index < halo.children.length; ++index)
                if (halo.children[index].modelData !== undefined) ++drawn
            compare(drawn, data.rings, "one ring drawn for each")
        }

        function test_glassCutsItsContentAtItsEdge() {
            const glass = createTemporaryObject(glassComponent, root)
            const content = findChild(glass, "glassContent")
            verify(content.clip)
            compare(content.width, glass.width)
            compare(content.height, glass.height)
            verify(findChild(glass, "overflowing").parent === content)
        }
    }
}
