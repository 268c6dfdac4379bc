import QtQuick
import QtTest
import OXAPoker

// What a player or a file wrote is drawn as written: a player named "Player6x9" keeps his "x"
// where Inter's contextual forms would draw a multiplication sign between two digits.
Item {
    id: root
    width: 1120
    height: 700

    Component {
        id: table
        TableView { width: 1120; height: 700; model: tableScript.model }
    }
    Component {
        id: field
        UXTextFieldStyle { width: 300; text: "Player6x9" }
    }
    Component {
        id: writtenText
        Text { text: "Player6x9"; font: PresentationFont.written(14, PresentationFont.regular) }
    }

    TestCase {
        name: "WrittenText"
        when: windowShown

        function textItem(item, text) {
            if (item.text === text && item.font !== undefined) return item
            for (let index = 0; index < item.children.length; ++index) {
                const found = textItem(item.children[index], text)
                if (found) return found
            }
            return null
        }

        function test_theFontWouldChangeTheName() {
            // Without this the cases below would prove nothing: shaped as the font likes, the
            // "x" between two digits is a glyph of the font's own.
            const shaping = Qt.font({ family: "Inter", pixelSize: 14 })
            const shaped = glyphScript.shaped(shaping, "Player6x9")
            const written = glyphScript.written(shaping, "Player6x9")
            compare(shaped.length, written.length)
            verify(shaped[7] !== written[7], "Inter draws 6x9 with its own x")
        }

        function test_drawnAsWritten_data() {
            return [
                { tag: "a seat's name", component: table, prepare: () => tableScript.showNamed("Player6x9") },
                { tag: "a text field", component: field, prepare: () => {} },
                { tag: "written text", component: writtenText, prepare: () => {} },
            ]
        }

        function test_drawnAsWritten(data) {
            data.prepare()
            const view = createTemporaryObject(data.component, root)
            verify(view)
            frames.drawn(view)
            const drawn = textItem(view, "Player6x9")
            verify(drawn, "the name is drawn")
            compare(drawn.font.family, "Inter")
            compare(glyphScript.shaped(drawn.font, drawn.text), glyphScript.written(drawn.font, drawn.text))
        }
    }
}
