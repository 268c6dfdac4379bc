import QtQuick
import QtTest
import OXAPoker

// The pot's amount keeps to one line: an amount too wide for the table shrinks down to 65 % of
// its size, and only past that is it cut. A seat's info card and status row meet square.
Item {
    id: root
    width: 1120
    height: 700

    // The scene of a real table, with the pot's text replaced.
    Component {
        id: fakeModel
        QtObject {
            property var scene: null
            property var layout: null
            property var elementIDs: []
            function resize(width, height) {}
        }
    }
    Component {
        id: tableComponent
        TableView { width: 1120; height: 700 }
    }
    Component {
        id: seatComponent
        PlayerSeatView {}
    }

    TestCase {
        name: "TableView"
        when: windowShown

        function tableWithPot(text) {
            tableScript.show([1, 2], 1, false)
            const scene = JSON.parse(JSON.stringify(tableScript.model.scene))
            scene.pot.text = text
            const model = createTemporaryObject(fakeModel, root, {
                scene: scene, layout: JSON.parse(JSON.stringify(tableScript.model.layout)) })
            const table = createTemporaryObject(tableComponent, root, { model: model })
            frames.drawn(table)
            return table
        }

        function test_potAmountShrinksBeforeItIsCut_data() {
            return [
                { tag: "an amount that fits: its full size", repeats: 1, shrinks: false, cut: false },
                { tag: "a little too wide: smaller, whole", repeats: 8, shrinks: true, cut: false },
                { tag: "far too wide: 65 %, then cut", repeats: 12, shrinks: true, cut: true }
            ]
        }
        function test_potAmountShrinksBeforeItIsCut(data) {
            const text = "$1,234.50 ".repeat(data.repeats).trim()
            const table = tableWithPot(text)
            const amount = findChild(table, "potAmount")
            compare(amount.text, text)
            compare(amount.lineCount, 1)
            verify(amount.width <= 1120 + 0.5, "no wider than the table's canvas")
            // The size the line is drawn at against its size at full size, from its height.
            const drawnScale = amount.contentHeight / amount.implicitHeight
            if (!data.shrinks) {
                verify(Math.abs(drawnScale - 1) < 0.01, "drawn at full size")
            } else {
                verify(drawnScale < 0.99, "drawn smaller")
                verify(drawnScale >= 0.6, "never far below 65 % (a line's height steps with whole points)")
                if (data.cut) verify(drawnScale <= 0.7, "at its smallest before it is cut")
            }
            compare(amount.truncated, data.cut)
        }

        // The seat's info card and its status row meet square: with a status the card rounds
        // only its top corners and the row only its bottom ones; without one the card rounds all
        // four. Read from the drawn pixels: a square corner's pixel is its border's colour, a
        // rounded one's (radius 3) mostly what lies behind.
        function test_seatCardAndStatusMeetSquare_data() {
            return [
                { tag: "with a status row", status: { title: "Call $2", style: "action", tone: "call" } },
                { tag: "without one", status: null }
            ]
        }
        function test_seatCardAndStatusMeetSquare(data) {
            const view = createTemporaryObject(seatComponent, root, { seat: {
                profile: "roomy", seatWidth: 200, seatHeight: 188, panelWidth: 184, panelOffset: 0, showsCards: false,
                displayName: "Villain", stackText: "$100.00", status: data.status } })
            frames.drawn(view)
            const image = grabImage(view)
            const near = (pixel, color) => Math.max(Math.abs(pixel.r - color.r), Math.abs(pixel.g - color.g),
                                                    Math.abs(pixel.b - color.b)) < 0.12
            const corners = (item, color) => {
                const at = item.mapToItem(view, 0, 0)
                const left = Math.round(at.x), top = Math.round(at.y)
                const right = left + Math.round(item.width) - 1, bottom = top + Math.round(item.height) - 1
                return { topLeft: near(image.pixel(left, top), color), topRight: near(image.pixel(right, top), color),
                         bottomRight: near(image.pixel(right, bottom), color), bottomLeft: near(image.pixel(left, bottom), color) }
            }
            const square = data.status !== null
            compare(corners(findChild(view, "seatInfoCard"), AppTheme.seatBorder),
                    { topLeft: false, topRight: false, bottomRight: square, bottomLeft: square }, "the info card's square corners")
            const status = findChild(view, "seatStatus")
            compare(status.visible, square)
            if (square)
                compare(corners(status, AppTheme.seatStatusColors("call").border),
                        { topLeft: true, topRight: true, bottomRight: false, bottomLeft: false }, "the status row's square corners")
        }
    }
}
