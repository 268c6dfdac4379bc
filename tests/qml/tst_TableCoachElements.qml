import QtQuick
import QtTest
import OXAPoker

// The table of the replay, the drill and practice play as the coach sees it: while a table is
// shown, its seats (each with its stack, the hero's shown cards), the board's cards and the pot
// are in the coach's element registry with the labels and facts the scene gives them; they
// follow the table as it changes and go when it goes.
Item {
    id: root
    width: 1400
    height: 900

    Component {
        id: replayScreen
        HandReplayView { width: 1400; height: 900 }
    }
    Component {
        id: drillScreen
        DrillView { width: 1400; height: 900 }
    }
    Component {
        id: playScreen
        PlaySessionView { width: 1400; height: 900 }
    }
    // Two described items of a table: the pot drawn first, a seat that shows later.
    Component {
        id: orderedItems
        Item {
            property alias order: order
            property alias seat: seat
            TableElementOrder { id: order; ids: ["table.seat.2", "table.stack.2", "table.pot"] }
            Item {
                objectName: "table.pot"
                readonly property string oxaLabel: "Pot 12"
                readonly property string oxaRole: "pot"
                OxaElementModifier {}
            }
            Item {
                id: seat
                objectName: "table.seat.2"
                readonly property string oxaLabel: "Seat 2"
                readonly property string oxaRole: "seat"
                visible: false
                OxaElementModifier {}
            }
        }
    }
    Component {
        id: bareTable
        TableView { width: 1120; height: 700; model: tableScript.model }
    }

    TestCase {
        name: "TableCoachElements"
        when: windowShown

        function init() { registryScript.install() }
        function cleanup() { registryScript.remove() }

        function tableIDs() {
            return registryScript.ids().filter(id => id.startsWith("table.")).sort()
        }

        function factKeys(element) { return Object.keys(element.facts).sort() }

        // The table's elements as the coach reads them, in the registry's order.
        function tableOrder() { return registryScript.ids().filter(id => id.startsWith("table.")) }

        function seatIDs(seats, hero) {
            const ids = []
            for (const seat of seats) {
                ids.push("table.seat." + seat, "table.stack." + seat)
                if (seat === hero) ids.push("table.hero_card.1", "table.hero_card.2")
            }
            return ids
        }

        function flopIDs() { return ["table.board_card.1", "table.board_card.2", "table.board_card.3"] }

        function open(screen) {
            let view = null
            if (screen === "replay") {
                replayScript.open(3)
                view = createTemporaryObject(replayScreen, root, { viewModel: replayScript.viewModel })
            } else if (screen === "drill") {
                drillScript.open(false)
                view = createTemporaryObject(drillScreen, root, { viewModel: drillScript.viewModel })
            } else {
                playScript.open("callingStation")
                view = createTemporaryObject(playScreen, root, { viewModel: playScript.session })
            }
            verify(view)
            frames.drawn(view)
            return view
        }

        // Seats as the scene lists them: the hero's seat, then the others with their names, their
        // stacks, bets and last actions, and the street the pot is on.
        function test_theShownTableIsInTheRegistry_data() {
            return [
                { tag: "replay", street: "Preflop",
                  hero: { seat: 1, name: "Hero", position: "BTN", cards: ["A\u2660", "K\u2665"], stack: 100 },
                  others: [{ seat: 2, name: "Villain", stack: 100 }, { seat: 4, name: "Folder", stack: 100 }] },
                { tag: "drill", street: "Preflop", hero: { seat: 1, name: "Hero", cards: [], stack: 100 },
                  others: [{ seat: 2, name: "Vic", stack: 100 }] },
                // The hero has the button and posted the small blind; the bot the big blind.
                { tag: "practice", street: "Preflop",
                  hero: { seat: 1, cards: ["K\u2665", "K\u2666"], stack: 99.5, bet: 0.5, last: "postSmallBlind" },
                  others: [{ seat: 6, stack: 99, bet: 1, last: "postBigBlind" }] },
            ]
        }

        function test_theShownTableIsInTheRegistry(data) {
            const view = open(data.tag)
            const seats = [data.hero].concat(data.others)
            const expected = ["table.pot"]
            for (const seat of seats) expected.push("table.seat." + seat.seat, "table.stack." + seat.seat)
            for (let k = 1; k <= data.hero.cards.length; ++k) expected.push("table.hero_card." + k)
            tryVerify(() => tableIDs().join(" ") === expected.sort().join(" "), 2000,
                      "registered: " + tableIDs().join(" "))

            for (const seat of seats) {
                const drawn = findChild(view, "table.seat." + seat.seat)
                const name = drawn.seat.displayName
                if (seat.name !== undefined) compare(name, seat.name)
                const element = registryScript.element("table.seat." + seat.seat)
                const isHero = seat === data.hero
                compare(element.label, isHero ? "Your seat (" + name + ")" : "Seat " + seat.seat + ": " + name)
                compare(element.facts.seat, String(seat.seat))
                compare(element.facts.name, JSON.stringify(name))
                compare(element.facts.isHero, String(isHero))
                compare(element.facts.isActing, String(drawn.acting))
                compare(element.facts.folded, "false")
                compare(element.facts.allIn, "false")
                if (seat.position !== undefined) compare(element.facts.position, JSON.stringify(seat.position))
                if (seat.bet !== undefined) compare(element.facts.currentBet, String(seat.bet))
                if (seat.last !== undefined) compare(element.facts.lastAction, JSON.stringify(seat.last))
                // Only what the coach is told of a seat; "position", the bet and the last action
                // only when the seat has them.
                compare(factKeys(element).filter(key => key !== "position"),
                        ["allIn"].concat(seat.bet !== undefined ? ["currentBet"] : [], ["folded", "isActing", "isHero"],
                                         seat.last !== undefined ? ["lastAction"] : [], ["name", "seat"]))
                const stack = registryScript.element("table.stack." + seat.seat)
                compare(stack.label, name + " stack " + drawn.seat.stackText)
                compare(stack.facts.text, JSON.stringify(drawn.seat.stackText))
                compare(stack.facts.seat, String(seat.seat))
                compare(stack.facts.amount, String(seat.stack))
                compare(factKeys(stack), ["amount", "seat", "text"])
                // The table only shows: the coach may point at every part of it, and press none.
                for (const shownElement of [element, stack]) {
                    compare(shownElement.role, shownElement === element ? "seat" : "stack")
                    compare(shownElement.policy, "oxaAllowed")
                    compare(shownElement.available, true)
                    compare(shownElement.command, "")
                }
                compare(registryScript.press("table.seat." + seat.seat), "Only the player can press table.seat." + seat.seat + ".")
            }
            for (let k = 1; k <= data.hero.cards.length; ++k) {
                const card = registryScript.element("table.hero_card." + k)
                compare(card.label, "Your card " + k + ": " + data.hero.cards[k - 1])
                compare(card.facts.card, JSON.stringify(data.hero.cards[k - 1]))
                compare(card.facts.position, String(k))
                compare(factKeys(card), ["card", "position"])
            }
            const potText = findChild(view, "potAmount").text
            verify(potText.length > 0)
            compare(registryScript.element("table.pot").label, "Pot " + potText)
            compare(registryScript.element("table.pot").facts.text, JSON.stringify(potText))
            compare(registryScript.element("table.pot").facts.street, JSON.stringify(data.street))
            compare(factKeys(registryScript.element("table.pot")), ["amount", "street", "text"])
            compare(registryScript.element("table.pot").role, "pot")

            view.destroy()
            tryVerify(() => tableIDs().length === 0, 2000, "the table's elements go with the screen")
        }

        // However the items came to register (the pot is drawn before the seats, a seat that sits
        // down or a flop that is dealt registers last), the coach reads the table seat by seat in
        // seat order, each with its stack and the hero's cards after the hero's stack, then the
        // shown board, and the pot last. Each scene is shown in turn on one table.
        function test_theTablesElementsStandInTheirListsOrder_data() {
            return [
                { tag: "seats 6, 2, 9", scenes: [{ seats: [6, 2, 9], flop: false }] },
                { tag: "the flop is dealt later",
                  scenes: [{ seats: [6, 2, 9], flop: false }, { seats: [6, 2, 9], flop: true }] },
                { tag: "a seat sits down before the others",
                  scenes: [{ seats: [9, 6], flop: true }, { seats: [6, 2, 9], flop: true }] },
                { tag: "seats come and go",
                  scenes: [{ seats: [6, 9], flop: false }, { seats: [2, 6, 9], flop: true },
                           { seats: [6, 9], flop: true }, { seats: [9, 6, 2], flop: false }] },
            ]
        }

        function test_theTablesElementsStandInTheirListsOrder(data) {
            tableScript.show(data.scenes[0].seats, 6, data.scenes[0].flop)
            const view = createTemporaryObject(bareTable, root)
            verify(view)
            for (const scene of data.scenes) {
                tableScript.show(scene.seats, 6, scene.flop)
                const expected = seatIDs(scene.seats.slice().sort((a, b) => a - b), 6)
                                     .concat(scene.flop ? flopIDs() : [], ["table.pot"])
                tryVerify(() => tableOrder().join(" ") === expected.join(" "), 2000,
                          "seats " + scene.seats + (scene.flop ? " and the flop" : "") + ": " + tableOrder().join(" "))
                compare(registryScript.ids().length, expected.length, "only the table's elements are registered")
            }
        }

        // The order holds for the registry in use, and only while the table is the shown one.
        function test_anOrderArrangesOnlyWhileActive() {
            const items = createTemporaryObject(orderedItems, root)
            compare(registryScript.ids(), ["table.pot"])
            items.order.active = false
            items.seat.visible = true
            compare(registryScript.ids(), ["table.pot", "table.seat.2"], "an inactive order leaves the registry alone")
            const version = registryScript.version
            items.order.active = true
            compare(registryScript.ids(), ["table.seat.2", "table.pot"])
            compare(registryScript.version, version, "the same elements keep the version")

            registryScript.install()
            tryVerify(() => registryScript.ids().length === 2, 2000, "both register in the new registry")
            compare(registryScript.ids(), ["table.seat.2", "table.pot"])
            items.seat.visible = false
            items.seat.visible = true
            compare(registryScript.ids(), ["table.seat.2", "table.pot"], "a seat shown again stands before the pot")
        }

        function test_theBoardsCardsJoinWhenTheFlopIsShown() {
            const view = open("replay")
            tryVerify(() => registryScript.element("table.pot") !== undefined)
            verify(tableIDs().every(id => !id.startsWith("table.board_card.")))
            replayScript.viewModel.seek(4)
            tryVerify(() => registryScript.element("table.board_card.3") !== undefined)
            const expected = ["2\u2663", "7\u2666", "J\u2660"]
            for (let k = 1; k <= 3; ++k) {
                const card = registryScript.element("table.board_card." + k)
                compare(card.label, "Board card " + k + ": " + expected[k - 1])
                compare(card.facts.card, JSON.stringify(expected[k - 1]))
                compare(card.facts.position, String(k))
            }
            verify(registryScript.element("table.board_card.4") === undefined)
            compare(tableOrder(), seatIDs([1, 2, 4], 1).concat(flopIDs(), ["table.pot"]),
                    "the dealt flop stands before the pot")
            replayScript.viewModel.seek(0)
            tryVerify(() => registryScript.element("table.board_card.1") === undefined, 2000,
                      "stepping back before the flop takes the board's cards away")
        }

        // The shown item of that name: a list rebuilt after an answer keeps its old delegates
        // until they are deleted.
        function shown(under, name) {
            for (let i = 0; i < under.children.length; ++i) {
                const child = under.children[i]
                if (!child.visible) continue
                if (child.objectName === name) return child
                const found = shown(child, name)
                if (found) return found
            }
            return null
        }

        function test_theDrillsTableGoesAtTheSummary() {
            const view = open("drill")
            tryVerify(() => registryScript.element("table.seat.1") !== undefined)
            for (let question = 0; question < 3; ++question) {
                tryVerify(() => shown(view, "drillChoiceButton.raise") !== null)
                frames.drawn(view)
                mouseClick(shown(view, "drillChoiceButton.raise"))
                tryVerify(() => findChild(view, "drill.next").visible)
                verify(registryScript.element("table.seat.1") !== undefined, "the answered question's table stays")
                mouseClick(findChild(view, "drill.next"))
            }
            tryVerify(() => findChild(view, "drillSummaryCard").visible)
            tryVerify(() => tableIDs().length === 0, 2000, "no table on the summary")
        }
    }
}
