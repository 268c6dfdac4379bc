import QtQuick
import QtTest
import OXAPoker

// The coach's glow: the halo is the outline's stroke (2 wider) blurred by the radius each
// surface gives it (the glass panel 5, the highlight's lead ring 8, its other rings 6), drawn as
// the blurred stroke's rings, out to where the blur has faded. The glass panel cuts its content
// and its glow at its rounded edge, so only their inner part shows.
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
        id: emptyGlassComponent
        OxaGlassPanel { width: 300; height: 200; coach: coachScript.coach; clockSeconds: 4.5 }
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
                { tag: "the glass panel: the inner half", make: "glass", blur: 5, stroke: 1.2, rings: 12, reach: 14.1, drawn: 6 },
                { tag: "the highlight's lead ring", make: "lead", blur: 8, stroke: 1.9, rings: 11, reach: 21.95, drawn: 11 },
                { tag: "another highlight ring", make: "other", blur: 6, stroke: 1.6, rings: 12, reach: 16.8, drawn: 12 }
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
            compare(drawn, data.drawn, "one ring drawn for each (inside the outline only, on the glass)")
        }

        // Points of the glass panel (300 × 200, corners of 24) by where they lie against its
        // rounded edge: on the straight edges, and on each corner's diagonal just inside and just
        // outside the curve, and in the corner itself. A rectangle clip fails the last two.
        function edgePoints() {
            const points = [
                { tag: "top edge", x: 150, y: 1, inside: true },
                { tag: "leading edge", x: 1, y: 100, inside: true },
                { tag: "trailing edge", x: 298, y: 100, inside: true },
                { tag: "bottom edge", x: 150, y: 198, inside: true }
            ]
            const radius = 24, step = Math.SQRT1_2
            for (const corner of [{ name: "top-leading", cx: 24, cy: 24, sx: -1, sy: -1 },
                                  { name: "top-trailing", cx: 276, cy: 24, sx: 1, sy: -1 },
                                  { name: "bottom-trailing", cx: 276, cy: 176, sx: 1, sy: 1 },
                                  { name: "bottom-leading", cx: 24, cy: 176, sx: -1, sy: 1 }]) {
                const along = distance => ({ x: Math.floor(corner.cx + corner.sx * distance * step),
                                             y: Math.floor(corner.cy + corner.sy * distance * step) })
                points.push(Object.assign({ tag: corner.name + ", just inside the curve", inside: true }, along(radius - 3)))
                points.push(Object.assign({ tag: corner.name + ", just outside the curve", inside: false }, along(radius + 3)))
                points.push({ tag: corner.name + ", the corner pixel", inside: false,
                              x: corner.sx < 0 ? 1 : 298, y: corner.sy < 0 ? 1 : 198 })
            }
            return points
        }

        // Content that overflows the panel on every side shows up to the straight edges and
        // inside the corners' curve, never outside it.
        function test_glassCutsItsContentAtItsEdge() {
            const glass = createTemporaryObject(glassComponent, root)
            verify(findChild(glass, "overflowing").parent === findChild(glass, "glassContent"))
            frames.drawn(glass)
            const image = grabImage(glass)
            for (const point of edgePoints()) {
                const pixel = image.pixel(point.x, point.y)
                const red = pixel.r - Math.max(pixel.g, pixel.b) > 0.3
                compare(red, point.inside, point.tag + " (" + point.x + ", " + point.y + "): " + pixel)
            }
        }

        // The glow, cut at the same curve: outside it the panel with its glow looks as it does
        // without, inside it the glow shows.
        function test_glassCutsItsGlowAtItsEdge() {
            const lit = createTemporaryObject(emptyGlassComponent, root)
            frames.drawn(lit)
            const withGlow = grabImage(lit)
            lit.showsOuterBorder = false
            frames.drawn(lit)
            const withoutGlow = grabImage(lit)
            for (const point of edgePoints()) {
                const a = withGlow.pixel(point.x, point.y), b = withoutGlow.pixel(point.x, point.y)
                const difference = Math.max(Math.abs(a.r - b.r), Math.abs(a.g - b.g), Math.abs(a.b - b.b))
                if (point.inside) verify(difference > 0.02, point.tag + ": the glow shows (" + a + " against " + b + ")")
                else compare(difference, 0, point.tag + ": no glow outside the curve (" + a + " against " + b + ")")
            }
        }
    }
}
