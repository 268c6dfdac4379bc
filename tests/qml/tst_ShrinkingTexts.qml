import QtQuick
import QtTest
import OXAPoker

// One-line texts that shrink before they are cut, at the large text size (where the fonts are
// largest against their boxes): the seat's name (to 65 %), its stack (75 %) in both layouts, its
// status title (72 %) in both styles, and the statistic's abbreviation (80 %, then a second line
// at that size). A text that fits keeps its size; one a little too wide is drawn smaller and
// whole; one far too wide is drawn at about its smallest size (in whole points) and cut.
Item {
    id: root
    width: 900
    height: 700

    Component {
        id: seatComponent
        PlayerSeatView {}
    }
    Component {
        id: statisticComponent
        PlayerProfileStatisticCard { width: 420; measures: PlayerProfileLayout.statisticMeasures("large") }
    }
    // The same text in the same font at its full size: one line, no box.
    Component {
        id: referenceComponent
        Text {}
    }

    TestCase {
        name: "ShrinkingTexts"
        when: windowShown

        function init() { TextSize.size = "large" }
        function cleanup() { TextSize.size = "standard" }

        // A seat as the table lays it out (the sizes are the full detail level's, roomy or dense).
        function seat(profile, part, text) {
            const roomy = profile === "roomy"
            const status = part === "badge" ? { title: text, style: "positionBadge", tone: "blind" }
                         : part === "action" ? { title: text, style: "action", tone: "call" } : null
            return {
                profile: profile, seatWidth: roomy ? 200 : 124, seatHeight: roomy ? 188 : 150,
                panelWidth: roomy ? 184 : 104, panelOffset: 0, showsCards: false,
                displayName: part === "name" ? text : "Villain",
                stackText: part === "stack" ? text : "$100.00", status: status
            }
        }

        function shrinking(data) {
            if (data.part === "abbreviation") {
                const card = createTemporaryObject(statisticComponent, root, {
                    row: { id: "fold_to_cbet", title: "Fold to flop c-bet", abbreviation: data.text, shownAbbreviation: data.text,
                           valueText: "41.0%", sampleText: "120 opportunities", gaugeFraction: 0.41, scaleText: "0–100%" } })
                return { owner: card, text: findChild(card, "statisticAbbreviation") }
            }
            const view = createTemporaryObject(seatComponent, root, { seat: seat(data.profile, data.part, data.text) })
            const names = { name: "seatName", stack: "seatStackText", badge: "seatStatusText", action: "seatStatusText" }
            return { owner: view, text: findChild(view, names[data.part]) }
        }

        function test_shrinksBeforeItIsCut_data() {
            const rows = []
            // Texts that fit; a little too wide (they need about 85 % of their size); just past
            // their floor; far past it.
            const cases = [
                { part: "name", profile: "roomy", floor: 0.65, fits: "Villain", little: "Hellmuth_the_Brat",
                  past: "Hellmuth_the_Brat_of_Poker", far: "Hellmuth_the_Brat_of_Poker_Lane_Vegas" },
                { part: "stack", profile: "roomy", floor: 0.75, fits: "$100.00", little: "$1,234,567,890.12",
                  past: "$1,234,567,890,123.45", far: "$1,234,567,890,123,456,789.01" },
                { part: "stack", profile: "dense", floor: 0.75, fits: "$100.00", little: "$123,456.78",
                  past: "$123,456,789.01", far: "$1,234,567,890,123.45" },
                { part: "action", profile: "roomy", floor: 0.72, fits: "Call $2", little: "Raise all in $1,234,567.89",
                  past: "Raise all in to $123,456,789,012.34", far: "Raise all in to $1,234,567,890,123,456,789.01" },
                { part: "badge", profile: "dense", floor: 0.72, fits: "BB", little: "Big Blind Straddle",
                  past: "Big Blind Straddle Button", far: "Big Blind Straddle Button Dealer" },
                { part: "abbreviation", profile: "", floor: 0.8, fits: "Fold to C\u2011bet", little: "Fold to turn C\u2011bet",
                  past: "Fold to C\u2011bet in position", far: "Fold to C\u2011bet out of position on a wet board" }
            ]
            const needs = [
                { need: "fits", what: "fits, its full size" },
                { need: "little", what: "a little too wide, smaller and whole" },
                { need: "past", what: "just past its floor, at its smallest and cut (the abbreviation: on two lines, whole)" },
                { need: "far", what: "far too wide, at its smallest and cut" }
            ]
            for (const row of cases)
                for (const need of needs)
                    rows.push(Object.assign({}, row, { tag: row.part + (row.profile ? ", " + row.profile : "") + ": " + need.what,
                                                       text: row[need.need], need: need.need }))
            return rows
        }
        function test_shrinksBeforeItIsCut(data) {
            const made = shrinking(data)
            frames.drawn(made.owner)
            const text = made.text
            verify(text, data.part)
            compare(text.text, data.text)
            const reference = createTemporaryObject(referenceComponent, root, { text: data.text, font: text.font })
            // The share of its full size the text needs to fit its box on one line.
            const needed = text.width / reference.contentWidth
            const needs = { fits: needed >= 1, little: needed < 0.97 && needed > data.floor + 0.06,
                            past: needed < data.floor - 0.04 && needed > data.floor - 0.16, far: needed < data.floor - 0.2 }
            verify(needs[data.need], "the row's text needs " + needed + " of its size")

            // A second line only for the abbreviation, and only once it is at its smallest.
            const abbreviationOnTwoLines = data.part === "abbreviation" && (data.need === "past" || data.need === "far")
            compare(text.lineCount, abbreviationOnTwoLines ? 2 : 1, "its lines")
            const cut = data.need === "far" || (data.need === "past" && data.part !== "abbreviation")
            compare(text.truncated, cut, "cut only when even its smallest size is too wide")
            verify(text.contentWidth <= text.width + 0.5, "inside its box: " + text.contentWidth + " of " + text.width)

            if (data.need === "fits" || data.need === "little") {
                // One whole line: the size it is drawn at, from its width against its full width.
                const drawnScale = text.contentWidth / reference.contentWidth
                if (data.need === "fits") {
                    verify(Math.abs(drawnScale - 1) < 0.005, "drawn at full size: " + drawnScale)
                } else {
                    verify(drawnScale < 0.98, "drawn smaller: " + drawnScale)
                    // Qt fits a font in points in whole points: the largest that fits.
                    verify(drawnScale <= needed + 0.005 && drawnScale > needed - 0.12, "as large as fits: " + drawnScale)
                }
            } else {
                // At its smallest, from the height of its lines (which step with whole pixels), and
                // the font in whole points: about its floor.
                const drawnScale = text.contentHeight / text.lineCount / reference.contentHeight
                verify(Math.abs(drawnScale - data.floor) < 0.1, "drawn at its smallest, about " + data.floor + ": " + drawnScale)
            }
        }
    }
}
