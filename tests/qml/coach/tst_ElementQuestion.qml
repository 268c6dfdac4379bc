import QtQuick
import QtTest
import OXAPoker

Item {
    id: root
    width: 900
    height: 700

    Component {
        id: cardsComponent
        Item {
            anchors.fill: parent
            property alias a: cardA
            property alias b: cardB
            property alias bare: bareCard
            OxaElementQuestionModifier {
                id: cardA
                x: 40; y: 500; width: 220; height: 120
                coach: coachScript.coach
                elementID: "dashboard.a"
                label: "Win rate"
                Rectangle { width: 220; height: 120; color: "#1C1F21" }
            }
            OxaElementQuestionModifier {
                id: cardB
                x: 400; y: 500; width: 220; height: 120
                coach: coachScript.coach
                elementID: "dashboard.b"
                label: "Priority leak"
                Rectangle { width: 220; height: 120; color: "#1C1F21" }
            }
            OxaElementQuestionModifier {
                id: bareCard
                x: 660; y: 500; width: 200; height: 120
                coach: coachScript.coach
                elementID: ""
                label: "No binding"
                Rectangle { width: 200; height: 120; color: "#1C1F21" }
            }
        }
    }

    Component {
        id: placedCardComponent
        OxaElementQuestionModifier {
            width: 220; height: 120
            coach: coachScript.coach
            elementID: "dashboard.placed"
            label: "Placed"
            Rectangle { width: 220; height: 120; color: "#1C1F21" }
        }
    }

    TestCase {
        name: "OxaElementQuestion"
        when: windowShown

        function init() { coachScript.reset() }
        function make() {
            const cards = createTemporaryObject(cardsComponent, root)
            frames.drawn(cards)
            return cards
        }
        function button(card) { return findChild(card, "elementQuestionButton") }
        function popover(card) { return findChild(button(card), "elementQuestionPopover") }
        function ask(card) {
            mouseMove(card, 100, 60)
            tryVerify(() => button(card).visible)
            mouseClick(button(card))
        }

        function test_theButtonShowsOnHoverWithItsTooltip() {
            const cards = make()
            verify(!button(cards.a).visible)
            mouseMove(cards.a, 100, 60)
            tryVerify(() => button(cards.a).visible)
            compare(button(cards.a).Accessible.name, "Ask OXA about Win rate")
            mouseMove(root, 5, 5)
            tryVerify(() => !button(cards.a).visible)
        }

        function test_aCardWithoutAnElementShowsNothing() {
            const cards = make()
            mouseMove(cards.bare, 100, 60)
            frames.drawn(cards)
            verify(!cards.bare.isHovering, "no hover tracking")
            verify(!button(cards.bare).visible)
        }

        function test_askingClosesThePanelAndOpensTheCardsPopover() {
            coachScript.presentPanel()
            const cards = make()
            ask(cards.a)
            compare(coachScript.elementQuestion, "dashboard.a")
            verify(!coachScript.coach.isPanelPresented)
            tryVerify(() => popover(cards.a).opened)
            mouseMove(root, 5, 5)
            tryVerify(() => !cards.a.isHovering)
            verify(button(cards.a).visible, "the active card keeps its button")
            // Fading in from the hover still, never out: it comes to stay, and a frame later too.
            verify(cards.a.isActive)
            tryCompare(button(cards.a), "opacity", 1)
            frames.drawn(cards)
            compare(button(cards.a).opacity, 1)
        }

        function test_askingAboutAnotherCardMovesThePopover() {
            const cards = make()
            ask(cards.a)
            tryVerify(() => popover(cards.a).opened)
            // The question moves by B's button, as the coach would through the layer.
            coachScript.coach.openElementQuestion("dashboard.b", "Priority leak")
            tryVerify(() => !popover(cards.a).visible)
            compare(coachScript.elementQuestion, "dashboard.b", "A's closing did not clear B's question")
            tryVerify(() => popover(cards.b).opened)
        }

        function test_dismissingClearsTheQuestionWhileItIsThisCards() {
            const cards = make()
            ask(cards.a)
            tryVerify(() => popover(cards.a).opened)
            mouseClick(root, 880, 20)
            tryVerify(() => !popover(cards.a).visible)
            compare(coachScript.elementQuestion, "")
        }

        // Wherever the card sits, its popover stays inside the window and its arrow points at
        // the button from the side the popover opened on.
        function test_thePopoverStaysInsideTheWindow_data() {
            return [
                { tag: "near the right edge", x: 640, y: 500, below: false },
                { tag: "near the left edge", x: 4, y: 500, below: false },
                { tag: "near the top, opens below", x: 640, y: 6, below: true },
            ]
        }
        function test_thePopoverStaysInsideTheWindow(row) {
            const card = createTemporaryObject(placedCardComponent, root, { x: row.x, y: row.y })
            frames.drawn(card)
            ask(card)
            const shown = popover(card)
            tryVerify(() => shown.opened)
            tryVerify(() => shown.width >= 320 && shown.height > 0)
            frames.drawn(card)
            const panel = shown.contentItem.mapToItem(null, 0, 0)
            verify(panel.x >= 0 && panel.x + shown.width <= root.width,
                   "popover " + panel.x + "..." + (panel.x + shown.width) + " in " + root.width)
            verify(panel.y >= 0 && panel.y + shown.height <= root.height,
                   "popover " + panel.y + "..." + (panel.y + shown.height) + " in " + root.height)

            const arrow = findChild(shown.contentItem, "elementQuestionArrow")
            const tip = arrow.mapToItem(null, arrow.width / 2, row.below ? 0 : arrow.height)
            const anchor = button(card).mapToItem(null, button(card).width / 2, row.below ? button(card).height : 0)
            compare(shown.placedBelow, row.below)
            fuzzyCompare(tip.x, anchor.x, 0.5)
            fuzzyCompare(tip.y, anchor.y, 0.5)
        }
    }
}
