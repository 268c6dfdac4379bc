import QtQuick
import QtTest
import OXAPoker
import "../coach/CoachElementTable.js" as CoachElements

// The session review page over its real page model: the three load states with the
// highlighted card in each, the rows and their coach elements, and the commands its controls
// hand over.
Item {
    id: root
    width: 1100
    height: 900

    Component {
        id: page
        DashboardSessionReviewView { width: 1100; height: 900 }
    }

    TestCase {
        name: "DashboardSessionReview"
        when: windowShown

        function makePage(hands, ending, highlighted) {
            reviewScript.open(hands, ending, highlighted)
            const view = createTemporaryObject(page, root, { viewModel: reviewScript.viewModel })
            verify(view)
            return view
        }
        function loaded(view) {
            tryCompare(reviewScript.viewModel, "isLoading", false)
            frames.drawn(view)
        }
        function shows(view, name) {
            const item = findChild(view, name)
            return item !== null && item.visible
        }

        function test_theThreeStatesAndTheHighlightedCard() {
            // Loading: the tiles and the highlighted card show; the list shows its loading line.
            let view = makePage(3, "held", true)
            frames.drawn(view)
            verify(shows(view, "handListLoading"))
            compare(findChild(view, "handListLoading").children[1].text, "Loading hands...")
            verify(!shows(view, "handListSummary"))
            verify(!shows(view, "handListEmpty"))
            verify(shows(view, "sessionReviewHighlightedCard"))
            verify(!shows(view, "sessionReviewErrorCard"))
            compare(findChild(view, "sessionReviewMetric_hands").children[1].text, "3")
            compare(findChild(view, "sessionReviewMetric_net").children[1].text, "+$1,500.00")
            reviewScript.release()
            loaded(view)
            verify(!shows(view, "handListLoading"))
            compare(findChild(view, "handListSummary").text, "3 hands from this session.")
            verify(shows(view, "sessionReviewHighlightedCard"))

            // Failed: the error card above the empty list; the highlighted card stays.
            view = makePage(3, "failed", true)
            loaded(view)
            verify(shows(view, "sessionReviewErrorCard"))
            compare(findChild(view, "sessionReviewError").text,
                    "Unable to load session hands: This review belongs to another poker account or game format.")
            compare(findChild(view, "handListEmpty").text, "No hands are available for this session yet.")
            verify(!shows(view, "handList"))
            verify(shows(view, "sessionReviewHighlightedCard"))

            // Without a highlighted hand there is no card and no element.
            view = makePage(1, "loaded", false)
            loaded(view)
            verify(!shows(view, "sessionReviewHighlightedCard"))
            verify(!findChild(view, "session_review.highlighted_hand"))
            compare(findChild(view, "handListSummary").text, "1 hand from this session.")
        }

        function test_rowsAndTheirCoachElements() {
            const view = makePage(13, "loaded", true)
            loaded(view)
            const list = findChild(view, "handList")
            compare(list.count, 13)
            // The second hand is marked at the preflop; the fifth twice on the flop.
            const second = findChild(view, "session_review.hand." + reviewScript.handID(1).toLowerCase().replace(/-/g, "_"))
            verify(second)
            compare(second.oxaLabel, "Hand #9101")
            compare(second.oxaRole, "card")
            compare(second.oxaCommand.name, "open_hand")
            compare(second.oxaFacts.handNumber, "9101")
            compare(second.oxaFacts.site, "PokerStars")
            compare(second.oxaFacts.heroPosition, "BB")
            compare(findChild(second, "handRowBadge").text, "Preflop evidence")
            compare(findChild(second, "handRowDetail").text, "Decision: Preflop CALL")
            const fifth = findChild(view, "session_review.hand." + reviewScript.handID(4).toLowerCase().replace(/-/g, "_"))
            compare(findChild(fifth, "handRowBadge").text, "Flop evidence x2")
            compare(findChild(fifth, "handRowDetail").text, "Decisions: 2 Flop spots")
            const first = findChild(view, "session_review.hand." + reviewScript.handID(0).toLowerCase().replace(/-/g, "_"))
            verify(!findChild(first, "handRowBadge").visible)
            compare(findChild(first, "handRowResult").text, "+$4.50")
            compare(findChild(first, "handRowResult").color, AppTheme.accent)

            // Only the first twelve rows are coach elements; the thirteenth still opens.
            const rows = reviewScript.viewModel.rows
            let elements = 0
            for (let i = 0; i < rows.count; ++i)
                if (rows.row(i).element !== undefined) ++elements
            compare(elements, 12)
            verify(rows.row(12).element === undefined)
            list.positionViewAtEnd()
            frames.drawn(view)
            const last = findChild(view, "handListRow12")
            verify(last)
            mouseClick(last)
            compare(reviewScript.commands, ["open_hand:" + reviewScript.handID(12) + ":-"])
        }

        function rowID(index) {
            return "session_review.hand." + reviewScript.handID(index).toLowerCase().replace(/-/g, "_")
        }

        // The coach sees the page's elements as the table gives them, and its press of one
        // issues what a click of it issues.
        function test_theCoachSeesAndPressesThePageAsAClickDoes() {
            registryScript.install(true)
            const view = makePage(13, "loaded", true)
            loaded(view)
            const hand = index => reviewScript.handID(index)
            const facts = number => ({ handNumber: number, site: "PokerStars", heroPosition: "BB" })
            const rows = [
                { id: "session_review.close", role: "button", label: "Close Session Review",
                  command: { name: "go_back", arguments: {} } },
                { id: "session_review.highlighted_hand", role: "button", label: "Open highlighted hand",
                  command: { name: "open_hand", arguments: { handID: hand(1), decisionPointIndex: 3 } } },
                { id: rowID(0), role: "card", label: "Hand #9100", facts: facts("9100"),
                  command: { name: "open_hand", arguments: { handID: hand(0) } } },
                { id: rowID(4), role: "card", label: "Hand #9104", facts: facts("9104"),
                  command: { name: "open_hand", arguments: { handID: hand(4), decisionPointIndex: 2 } } },
            ]
            CoachElements.verifyRegistered(this, registryScript, rows)
            CoachElements.verifyPresses(this, registryScript, rows, row => {
                mouseClick(findChild(view, row.id))
                return reviewScript.lastCommand
            })
            registryScript.remove()
        }

        function test_commands() {
            const view = makePage(6, "loaded", true)
            loaded(view)
            // A row opens at its first marker's decision.
            mouseClick(findChild(view, "session_review.hand." + reviewScript.handID(4).toLowerCase().replace(/-/g, "_")))
            mouseClick(findChild(view, "session_review.highlighted_hand"))
            const close = findChild(view, "session_review.close")
            compare(close.oxaLabel, "Close Session Review")
            compare(close.title, "Close Session Review")
            mouseClick(close)
            compare(reviewScript.commands, ["open_hand:" + reviewScript.handID(4) + ":2",
                                            "open_hand:" + reviewScript.handID(1) + ":3",
                                            "go_back"])
            compare(findChild(view, "session_review.highlighted_hand").oxaLabel, "Open highlighted hand")
        }
    }
}
