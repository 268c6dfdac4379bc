import QtQuick
import QtTest
import OXAPoker
import "ProfileFixtures.js" as Fixtures
import "ProfilePages.js" as Pages
import "../coach/CoachElementTable.js" as CoachElements

// The profile page and its cards over pages in the view model's JSON form: the sections of each
// state, the traits board's columns, the statistics grid by text size, the cards' coach facts,
// the next-move button and the header's back control.
Item {
    id: root
    width: 1300
    height: 3000

    Component { id: viewComponent; PlayerProfileView {} }
    Component { id: traitsComponent; PlayerProfileTraitsBoard {} }
    Component { id: statisticsComponent; PlayerProfileStatisticsSection {} }
    Component { id: destinationComponent; PlayerProfileDestinationView {} }
    Component {
        id: fakeViewModel
        QtObject {
            property var page: null
            property var pressed: []
            property var formats: []
            property int appeared: 0
            property int backs: 0
            function appear() { appeared += 1 }
            function selectGameFormat(format) { formats = formats.concat([format]) }
            function performNextMoveAction(action) { pressed = pressed.concat([action]) }
            function goBackToDashboard() { backs += 1 }
        }
    }

    TestCase {
        name: "PlayerProfile"
        when: windowShown

        function made(item) {
            for (const name of ["profileStatisticsSlot", "profileHomeGroup"]) {
                const slot = findChild(item, name)
                if (slot && slot.status === Loader.Loading) return false
            }
            return true
        }
        function view(page, width) {
            const item = createTemporaryObject(viewComponent, root, { page: page, width: width || 1200 })
            // The statistics and the populated cards are made a slice per frame.
            tryVerify(() => made(item), 3000, "the page is made")
            frames.drawn(item)
            return item
        }
        function shown(item, name) {
            const child = findChild(item, name)
            return child !== null && child.visible
        }

        function test_sectionsPerState_data() {
            return [
                { tag: "loading", populated: false }, { tag: "empty", populated: false }, { tag: "error", populated: false },
                { tag: "forming", populated: true }, { tag: "mixed", populated: true }, { tag: "complete", populated: true }
            ]
        }
        function test_sectionsPerState(data) {
            const page = view(Fixtures.page(data.tag))
            verify(shown(page, "profileScreenHeader"))
            verify(shown(page, "profile.hero"))
            verify(shown(page, "profile.statistics"))
            compare(shown(page, "heroStateView"), !data.populated)
            compare(shown(page, "profile.traits"), data.populated)
            compare(shown(page, "profile.growth_arc"), data.populated)
            compare(shown(page, "profileBottomSection"), data.populated)
            compare(shown(page, "profileFooter"), data.populated)
            compare(findChild(page, "profile.hero").oxaFacts.state, data.tag)
        }

        // The header's format control is the coach's too, under the profile's own prefix: both
        // options as chips with their label, command and facts, as the registry holds them, and
        // each says in its description whether its format has hands.
        function test_theFormatOptionsAreTheCoachsChips() {
            registryScript.install(true)
            const page = Fixtures.page("complete")
            page.formatOptions = formatScript.options(["cash"], "cash", "profile")
            const item = view(page)
            const ids = ["profile.format_selector.cash", "profile.format_selector.tournament"]
            tryVerify(() => ids.every(id => registryScript.element(id) !== undefined), 2000, "both options register")
            const expected = {
                cash: { label: "Cash analysis", selected: "true", hands: "true",
                        description: "Imported hands available. Selects the cash analysis track." },
                tournament: { label: "Tournaments analysis", selected: "false", hands: "false",
                              description: "No imported hands. Selects the tournament analysis track." }
            }
            for (const format of ["cash", "tournament"]) {
                const element = registryScript.element("profile.format_selector." + format)
                compare(element.label, expected[format].label)
                compare(element.role, "chip")
                compare(element.policy, "oxaAllowed")
                compare(element.available, true)
                compare(element.command, "set_analysis_format")
                compare(element.arguments, JSON.stringify({ format: format }))
                compare(element.facts, { format: JSON.stringify(format), selected: expected[format].selected,
                                         hasImportedHands: expected[format].hands })
                compare(findChild(item, "profile.format_selector." + format).Accessible.description,
                        expected[format].description)
            }
            compare(registryScript.press("profile.format_selector.tournament"), "")
            compare(registryScript.pressed(), ['set_analysis_format {"format":"tournament"} oxa'])
            registryScript.remove()
        }

        function test_withoutAGrowthArcTheTraitsSitAboveTheBottomSection() {
            const page = view(Fixtures.page("complete", { withArc: false }))
            verify(!shown(page, "profile.growth_arc"))
            const traits = findChild(page, "profile.traits")
            const bottom = findChild(page, "profileBottomSection")
            const gap = bottom.mapToItem(page, 0, 0).y - traits.mapToItem(page, 0, traits.height).y
            compare(Math.round(gap), 24)
        }

        // The growth arc as a player sees it on the page: each stage a column of its own share of
        // the card, side by side, none over another, its eyebrow, label and description inside
        // it, every divider as tall as the row, the card holding its stages below the traits.
        function verifyGrowthArcLaidOut(page) {
            const card = findChild(page, "profile.growth_arc")
            verify(card !== null && card.visible)
            const boxOf = item => {
                const corner = item.mapToItem(page, 0, 0)
                return { left: corner.x, top: corner.y, right: corner.x + item.width, bottom: corner.y + item.height,
                         width: item.width, height: item.height }
            }
            const stages = [0, 1, 2].map(id => findChild(card, "growthStage_" + id))
            verify(stages.every(stage => stage !== null), "every stage is made")
            const row = boxOf(findChild(card, "growthStages"))
            const cardBox = boxOf(card)
            const boxes = stages.map(boxOf)
            for (let i = 0; i < stages.length; ++i) {
                const box = boxes[i]
                verify(box.width > 300, "stage " + i + " takes a third of the card: " + box.width)
                verify(box.height > 40, "stage " + i + " is as tall as its texts: " + box.height)
                verify(box.left >= cardBox.left && box.right <= cardBox.right + 0.5, "stage " + i + " lies inside the card")
                verify(box.bottom <= row.bottom + 0.5, "stage " + i + " lies inside the row")
                if (i > 0) verify(box.left >= boxes[i - 1].right - 0.5, "stage " + i + " stands right of stage " + (i - 1))
                compare(Math.round(box.top), Math.round(boxes[0].top))
                let textsEnd = box.left
                for (const name of ["growthStageEyebrow", "growthStageLabel", "growthStageDescription"]) {
                    const part = boxOf(findChild(stages[i], name))
                    verify(part.width > 0 && part.height > 0, name + " of stage " + i + " is shown")
                    verify(part.left >= box.left && part.right <= box.right + 0.5 && part.bottom <= box.bottom + 0.5,
                           name + " of stage " + i + " lies inside its stage")
                    textsEnd = Math.max(textsEnd, part.right)
                }
                const divider = findChild(stages[i], "growthStageDivider")
                if (divider.visible) {
                    compare(Math.round(divider.height), Math.round(row.height))
                    const line = boxOf(divider)
                    verify(line.left >= textsEnd - 0.5 && line.right <= boxes[i + 1].left + 0.5,
                           "divider " + i + " stands between the stages' texts")
                }
            }
            // Stages share the card's width evenly; the row is as tall as its tallest stage.
            verify(Math.abs(boxes[0].width - boxes[2].width) < 2)
            compare(Math.round(row.height), Math.round(Math.max(...boxes.map(box => box.height))))
            // The card holds its stages: it grows with them, and the traits above end before it.
            verify(cardBox.bottom >= row.bottom)
            const traits = boxOf(findChild(page, "profile.traits"))
            verify(traits.bottom <= cardBox.top)
        }

        // The page's cards made in its loader a slice per frame, as a player's page is made.
        function test_growthArcLaysOutInsideThePage() {
            verifyGrowthArcLaidOut(view(Fixtures.page("complete"), 1200))
        }

        // The loader's slices cut as finely as a busy machine may cut them: one piece of the page
        // each (an object, a binding, a completion), so the stages arrive after their row is
        // complete and before the card around it is. The arc is laid out as ever.
        function test_growthArcLaysOutWhenItsStagesArriveLate() {
            incubation.hold(root)
            const page = createTemporaryObject(viewComponent, root, { page: Fixtures.page("complete"), width: 1200 })
            while (incubation.step()) {}
            incubation.release()
            verify(made(page))
            frames.drawn(page)
            verifyGrowthArcLaidOut(page)
        }

        function test_traitsColumns_data() {
            return [{ tag: "one rated", rated: 1, unrated: 0, first: 1, second: 0 },
                    { tag: "three rated and two unrated", rated: 3, unrated: 2, first: 3, second: 2 }]
        }
        function test_traitsColumns(data) {
            const board = createTemporaryObject(traitsComponent, root, { model: Fixtures.traits(data.rated, data.unrated), width: 1100 })
            frames.drawn(board)
            const first = findChild(board, "traitsColumnFirst")
            const second = findChild(board, "traitsColumnSecond")
            const rowsOf = column => {
                const rows = []
                for (let i = 0; i < column.children.length; ++i)
                    if (column.children[i].objectName.indexOf("traitRow_") === 0) rows.push(column.children[i])
                return rows
            }
            compare(rowsOf(first).length, data.first)
            compare(second ? rowsOf(second).length : 0, data.second)
            // Dividers only between rows of one column, never above a column's first row.
            for (const column of [first, second]) {
                if (!column) continue
                const rows = rowsOf(column)
                for (let i = 0; i < rows.length; ++i)
                    compare(findChild(rows[i], "traitDivider").visible, i > 0)
            }
            if (data.unrated > 0) {
                verify(findChild(rowsOf(second)[0], "unratedTrait") !== null)
                verify(findChild(rowsOf(first)[0], "ratedTrait") !== null)
            }
            // Side by side at 1100: both columns start at the same height.
            if (second && data.second > 0) compare(first.mapToItem(board, 0, 0).y, second.mapToItem(board, 0, 0).y)
        }

        function test_tilesPerLineFollowTheTextSize_data() {
            // The grid is the card's width less 44: 1040 holds three 320 tiles, but two 384 ones.
            return [{ tag: "standard", size: "standard", perLine: 3 }, { tag: "large", size: "large", perLine: 2 }]
        }
        function test_tilesPerLineFollowTheTextSize(data) {
            const section = createTemporaryObject(statisticsComponent, root,
                                                  { model: Fixtures.statistics(), width: 1084, textSize: data.size })
            frames.drawn(section)
            const tiles = []
            for (const id of ["vpip", "pfr", "three_bet", "cbet", "fold_to_cbet", "wtsd"])
                tiles.push(findChild(section, "statisticTile_" + id))
            const firstLine = tiles.filter(tile => Math.abs(tile.y - tiles[0].y) < 1)
            compare(firstLine.length, data.perLine)
            compare(findChild(tiles[2], "statisticAbbreviation").text, "3\u2011bet")
            verify(findChild(tiles[0], "statisticSparkline").visible)
            verify(!findChild(tiles[1], "statisticSparkline").visible)
            compare(findChild(tiles[1], "statisticTrendPending").text, "Trend after 488 more hands")
        }

        function test_theCardsCarryTheirCoachElements() {
            const data = Fixtures.page("complete")
            const page = view(data)
            for (const [key, id] of [["hero", "profile.hero"], ["statistics", "profile.statistics"], ["traits", "profile.traits"],
                                     ["growthArc", "profile.growth_arc"], ["recentChanges", "profile.recent_changes"],
                                     ["nextMove", "profile.next_move"]]) {
                const card = findChild(page, id)
                verify(card !== null, id)
                compare(card.oxaLabel, data.elements[key].oxaLabel)
                compare(card.oxaRole, "card")
                compare(card.oxaFacts, data.elements[key].oxaFacts)
            }
            const stages = ["growthStage_0", "growthStage_1", "growthStage_2"].map(name => findChild(page, name))
            compare(stages.map(stage => findChild(stage, "growthStageBadge").visible), [false, true, false])
            compare(stages.map(stage => findChild(stage, "growthStageDivider").visible), [true, true, false])
            compare(findChild(page, "recentChange_aggression").children[0].visible, false)
            compare(findChild(page, "recentChange_initiative").children[0].visible, true)
        }

        function test_theNextMoveButtonHandsItsAction_data() {
            return [{ tag: "review", kind: "review", command: "open_leak", icon: "eye" },
                    { tag: "train", kind: "train", command: "start_drill", icon: "play" }]
        }
        function test_theNextMoveButtonHandsItsAction(data) {
            const vm = createTemporaryObject(fakeViewModel, root, { page: Fixtures.page("complete", { actionKind: data.kind }) })
            const destination = createTemporaryObject(destinationComponent, root, { viewModel: vm, width: 1200, height: 2600 })
            frames.drawn(destination)
            compare(vm.appeared, 1)
            // Pressed once the page's slices are all made, as a player waits for the page.
            tryVerify(() => findChild(destination, "profile.next_move.action") !== null && made(destination), 3000,
                      "the page is made")
            const button = findChild(destination, "profile.next_move.action")
            frames.drawn(destination)
            compare(button.oxaCommand.name, data.command)
            compare(button.oxaAvailable, true)
            compare(button.iconName, data.icon)
            mouseClick(button)
            compare(vm.pressed.length, 1)
            compare(vm.pressed[0].kind, data.kind)
            compare(vm.pressed[0].leakId, "cbet_flop")
        }

        function test_theBackControlFollowsThePage() {
            const none = view(Fixtures.page("complete"))
            compare(findChild(none, "screenHeaderBack"), null)
            const vm = createTemporaryObject(fakeViewModel, root, { page: Fixtures.page("complete", { showsBack: true }) })
            const destination = createTemporaryObject(destinationComponent, root, { viewModel: vm, width: 1200, height: 2600 })
            frames.drawn(destination)
            tryVerify(() => findChild(destination, "screenHeaderBack") !== null, 3000, "the page is made")
            // Clicked once its slices are all made: a click while they arrive may land on one.
            tryVerify(() => made(destination), 3000, "the page is made")
            const back = findChild(destination, "screenHeaderBack")
            frames.drawn(destination)
            mouseClick(back)
            compare(vm.backs, 1)
        }

        // --- the coach

        // A page the page view model wrote, as the coach sees it: every element of the profile's
        // Parts with its role, label, command, policy, availability and facts; each press the
        // coach may make issues the command, and the player's click of the same control hands
        // over the same action (the page view model runs an action's command; its tests hold
        // the two to be one). A next move not yet open is refused to the coach.
        function test_theCoachSeesAndPressesThePage_data() {
            const command = (name, args) => ({ name: name, arguments: args })
            const cards = [
                { id: "profile.hero", role: "card", label: "My Profile summary", facts: { state: "complete" } },
                { id: "profile.statistics", role: "card", label: "Poker statistics",
                  facts: { stats: ["VPIP —", "3-bet 5.0% Last 100 opportunities: 5.0%, the same as your overall 5.0%"] } },
                { id: "profile.traits", role: "card", label: "How you compare with strong players",
                  facts: { areas: ["Aggression: weak"], notComparedYet: [] } },
                { id: "profile.growth_arc", role: "card", label: "Where you stand", facts: { stages: ["Steady Reg", "Pro"] } },
                { id: "profile.recent_changes", role: "card", label: "Recently changed", facts: { changes: [] } },
                { id: "profile.next_move", role: "card", label: "Your next move", facts: { body: "" } },
                { id: "profile.format_selector.cash", role: "chip", label: "Cash analysis", click: "cash",
                  command: command("set_analysis_format", { format: "cash" }),
                  facts: { format: "cash", selected: true, hasImportedHands: false } },
                { id: "profile.format_selector.tournament", role: "chip", label: "Tournaments analysis", click: "tournament",
                  command: command("set_analysis_format", { format: "tournament" }),
                  facts: { format: "tournament", selected: false, hasImportedHands: false } },
            ]
            return [
                { tag: "a drill to start", page: "train", rows: cards.concat([
                    { id: "profile.next_move.action", role: "button", label: "Train it", click: "train",
                      command: command("start_drill", { leakID: "cbet_flop" }) }]) },
                { tag: "a review not yet open", page: "review", rows: cards.concat([
                    { id: "profile.next_move.action", role: "button", label: "Review", available: false,
                      command: command("open_leak", { leakID: "limp" }),
                      refusal: "Only the player can press profile.next_move.action." }]) },
            ]
        }
        function test_theCoachSeesAndPressesThePage(data) {
            registryScript.install(true)
            const vm = createTemporaryObject(fakeViewModel, root, { page: JSON.parse(JSON.stringify(Pages.profilePages[data.page])) })
            const destination = createTemporaryObject(destinationComponent, root, { viewModel: vm, width: 1200, height: 2600 })
            tryVerify(() => made(destination) && data.rows.every(row => registryScript.element(row.id) !== undefined), 3000,
                      "every element of the page is registered")
            frames.drawn(destination)
            CoachElements.verifyRegistered(this, registryScript, data.rows)
            compare(registryScript.ids().filter(id => id.startsWith("profile.")).sort(), data.rows.map(row => row.id).sort(),
                    "the page shows the coach nothing else")
            CoachElements.verifyPresses(this, registryScript, data.rows, row => {
                mouseClick(findChild(destination, row.id))
                if (row.role === "chip") return command("set_analysis_format", { format: vm.formats[vm.formats.length - 1] })
                const action = vm.pressed[vm.pressed.length - 1]
                return command(action.kind === "train" ? "start_drill" : "open_leak", { leakID: action.leakId })
            })
            registryScript.remove()
        }
        function command(name, args) { return { name: name, arguments: args } }
    }
}
