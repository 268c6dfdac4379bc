import QtQuick
import QtTest
import OXAPoker

// The pot's amount keeps to one line: an amount too wide for the table shrinks down to 65 % of
// its size, and only past that is it cut.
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
    }
}
