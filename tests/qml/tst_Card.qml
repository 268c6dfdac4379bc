import QtQuick
import QtTest
import OXAPoker

// The card's edges: content padded 22 on every side; a title makes a header (with the help
// button, when there is help, beside the title) over a divider; without a title the help button
// sits in the content's top-trailing corner, 8 from the card's edges; without help there is none.
Item {
    id: root
    width: 800
    height: 600

    Component {
        id: cardComponent
        UXCard {
            width: 400
            Rectangle { objectName: "cardBody"; implicitHeight: 60; color: "steelblue" }
        }
    }

    TestCase {
        name: "UXCard"
        when: windowShown

        readonly property var help: ({ overview: "What this card shows." })

        function helpButtons(card) {
            const found = []
            const walk = item => {
                for (let index = 0; index < item.children.length; ++index) {
                    const child = item.children[index]
                    if (child.objectName === "infoTooltipButton" && child.visible && child.width > 0) found.push(child)
                    walk(child)
                }
            }
            walk(card)
            return found
        }
        // An item's rectangle in the card's coordinates.
        function frameIn(card, item) {
            const topLeft = item.mapToItem(card, 0, 0)
            return { left: topLeft.x, top: topLeft.y, right: card.width - topLeft.x - item.width,
                     bottom: card.height - topLeft.y - item.height }
        }

        function test_edges_data() {
            return [
                { tag: "untitled, with help: the button 8 from the top and trailing edges", title: "", help: true,
                  header: false, helpAt: "corner" },
                { tag: "untitled, no help: content alone", title: "", help: false, header: false, helpAt: "none" },
                { tag: "titled, with help: the button beside the title only", title: "Recent sessions", help: true,
                  header: true, helpAt: "header" },
                { tag: "titled, no help: a header without a button", title: "Recent sessions", help: false,
                  header: true, helpAt: "none" }
            ]
        }
        function test_edges(data) {
            const card = createTemporaryObject(cardComponent, root, { title: data.title, helpContent: data.help ? help : null })
            frames.drawn(card)
            const body = findChild(card, "cardBody")
            const header = findChild(card, "cardHeader")
            compare(header.visible, data.header)

            // The content: 22 from the sides and the bottom; from the top, or from the divider
            // under the header.
            const content = frameIn(card, body)
            compare(content.left, 22)
            compare(content.right, 22)
            compare(content.bottom, 22)
            compare(body.width, 400 - 44)
            compare(content.top, data.header ? header.height + 1 + 22 : 22)
            compare(card.height, Math.ceil(data.header ? header.height + 1 + 60 + 44 : 60 + 44))

            const buttons = helpButtons(card)
            compare(buttons.length, data.helpAt === "none" ? 0 : 1, "one help button, or none without help")
            if (data.helpAt === "corner") {
                const button = frameIn(card, buttons[0])
                compare(button.top, 8)
                compare(button.right, 8)
            } else if (data.helpAt === "header") {
                const button = buttons[0]
                verify(button.mapToItem(card, 0, 0).y + button.height <= header.height, "in the header")
                compare(frameIn(card, button).right, 22)
            }
        }
    }
}
