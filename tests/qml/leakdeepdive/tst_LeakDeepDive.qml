import QtQuick
import QtTest
import OXAPoker
import "LeakDeepDiveFixtures.js" as Fixtures
import "../coach/CoachElementTable.js" as CoachElements

Item {
    id: root
    width: 1600
    height: 1400

    Component { id: gridComponent; LeakDeepDiveBottomGridSection {} }
    Component { id: heroComponent; LeakDeepDiveHeroCard {} }
    Component { id: planComponent; LeakDeepDivePlanCard {} }
    Component { id: patternsComponent; LeakDeepDivePatternsCard {} }
    Component { id: evidenceComponent; LeakDeepDiveEvidenceCard {} }
    Component { id: chartComponent; LeakProgressChartView {} }
    Component { id: verdictComponent; LeakProgressVerdictLine {} }
    Component { id: progressComponent; LeakProgressCard {} }
    Component { id: thenNowComponent; LeakProgressThenNowView {} }
    Component { id: contentComponent; DashboardDeepDiveContentView {} }
    Component { id: spyComponent; SignalSpy {} }

    TestCase {
        name: "LeakDeepDive"
        when: windowShown

        function spy(target, signalName) {
            return createTemporaryObject(spyComponent, root, { target: target, signalName: signalName })
        }
        function isShown(item) {
            for (let node = item; node; node = node.parent) if (!node.visible) return false
            return true
        }
        // Every descendant with the objectName that is on screen.
        function shownChildren(item, name) {
            const found = []
            const visit = node => {
                if (!node || !node.children) return
                for (let i = 0; i < node.children.length; ++i) {
                    const child = node.children[i]
                    if (!child) continue
                    if (child.objectName === name && isShown(child)) found.push(child)
                    visit(child)
                }
            }
            visit(item)
            return found
        }
        function shownChild(item, name) {
            const found = shownChildren(item, name)
            return found.length > 0 ? found[0] : null
        }
        // Sets the card's width so that the named grid inside it is exactly `width` wide.
        function fitGrid(card, grid, width) {
            card.width = 900
            frames.drawn(card)
            const inset = card.width - grid.width
            card.width = width + inset
            tryCompare(grid, "width", width)
        }
        function init() { TextSize.size = "standard" }
        function cleanup() { TextSize.size = "standard" }

        // --- widths the layout fixes

        function test_bottomGridColumns_data() {
            return [{ tag: "853", width: 853, columns: 1 }, { tag: "854", width: 854, columns: 2 }]
        }
        function test_bottomGridColumns(data) {
            const model = Fixtures.homeModel()
            const grid = createTemporaryObject(gridComponent, root, { width: data.width, evidence: model.evidence,
                                                                     plan: model.plan, elements: Fixtures.elements(model),
                                                                     copy: Fixtures.copy })
            tryCompare(grid, "columnCount", data.columns)
            const evidence = findChild(grid, "leak.evidence.card"), plan = findChild(grid, "leak.plan.card")
            const placed = () => {
                const evidenceAt = evidence.mapToItem(grid, 0, 0), planAt = plan.mapToItem(grid, 0, 0)
                return data.columns === 2 ? planAt.x > evidenceAt.x && Math.abs(planAt.y - evidenceAt.y) < 1
                                          : planAt.y > evidenceAt.y && Math.abs(planAt.x - evidenceAt.x) < 1
            }
            tryVerify(placed, 2000, data.columns === 2 ? "evidence leading" : "evidence on top")
        }

        function test_heroButtons_data() {
            return [{ tag: "367", width: 367, columns: 1 }, { tag: "368", width: 368, columns: 2 }]
        }
        function test_heroButtons(data) {
            const model = Fixtures.homeModel()
            const card = createTemporaryObject(heroComponent, root, { model: model.hero, element: Fixtures.elements(model).hero,
                                                                     actionElements: Fixtures.elements(model).actions })
            const grid = findChild(card, "heroActions")
            fitGrid(card, grid, data.width)
            tryCompare(grid, "columnCount", data.columns)
            const primary = findChild(card, "leak.train"), secondary = findChild(card, "leak.review_latest")
            compare(primary.style, "primary")
            compare(secondary.style, "secondary")
            const p = primary.mapToItem(card, 0, 0), s = secondary.mapToItem(card, 0, 0)
            if (data.columns === 2) verify(s.x > p.x, "primary first, side by side")
            else verify(s.y > p.y, "primary on top")
        }

        // A comparison row's title and value (two faces, two sizes) stand on one baseline.
        function test_comparisonTitleAndValueShareABaseline_data() {
            return [{ tag: "standard text", size: "standard" }, { tag: "large text", size: "large" }]
        }
        function test_comparisonTitleAndValueShareABaseline(data) {
            TextSize.size = data.size
            const model = Fixtures.homeModel()
            const card = createTemporaryObject(heroComponent, root, { width: 900, model: model.hero,
                                                                     element: Fixtures.elements(model).hero,
                                                                     actionElements: Fixtures.elements(model).actions })
            frames.drawn(card)
            const baseline = item => item.mapToItem(card, 0, item.baselineOffset).y
            for (const id of ["you", "target"]) {
                const row = findChild(card, "comparisonRow_" + id)
                const title = findChild(row, "comparisonTitle"), value = findChild(row, "comparisonValue")
                verify(value.height !== title.height, id + ": the two lines differ in height")
                fuzzyCompare(baseline(value), baseline(title), 0.5, id + ": one baseline")
                verify(value.mapToItem(card, 0, 0).x >= title.mapToItem(card, title.width, 0).x + 8, id + ": apart")
            }
        }

        function test_planButtons_data() {
            return [{ tag: "327", width: 327, columns: 1 }, { tag: "328", width: 328, columns: 2 }]
        }
        function test_planButtons(data) {
            const model = Fixtures.homeModel()
            const card = createTemporaryObject(planComponent, root, { model: model.plan, elements: Fixtures.elements(model) })
            const grid = findChild(card, "planButtons")
            fitGrid(card, grid, data.width)
            tryCompare(grid, "columnCount", data.columns)
            const lesson = findChild(card, "leak.learn_lesson")
            compare(lesson.style, "secondary", "the lesson beside the main button")
            const main = findChild(card, "leakAction_plan-train")
            compare(main.style, "primary")
            const l = lesson.mapToItem(card, 0, 0), m = main.mapToItem(card, 0, 0)
            if (data.columns === 2) verify(m.x > l.x, "lesson first")
            else verify(m.y > l.y, "lesson on top")
        }

        function test_planLessonAloneIsPrimary() {
            const model = Fixtures.homeModel()
            delete model.plan.primaryAction
            const card = createTemporaryObject(planComponent, root, { width: 600, model: model.plan, elements: Fixtures.elements(model) })
            compare(findChild(card, "leak.learn_lesson").style, "primary")
        }

        function test_patternTiles_data() {
            return [{ tag: "493", width: 493, columns: 1 }, { tag: "494", width: 494, columns: 2 },
                    { tag: "747", width: 747, columns: 2 }, { tag: "748", width: 748, columns: 3 }]
        }
        function test_patternTiles(data) {
            const model = Fixtures.homeModel({ patterns: 4 })
            const card = createTemporaryObject(patternsComponent, root, { model: model.patterns })
            const grid = findChild(card, "patternTiles")
            fitGrid(card, grid, data.width)
            tryCompare(grid, "columnCount", data.columns)
        }

        function test_patternsWithoutRowsShowTheEmptyMessage() {
            const model = Fixtures.homeModel({ patterns: 0 })
            const card = createTemporaryObject(patternsComponent, root, { width: 600, model: model.patterns })
            verify(isShown(findChild(card, "patternsEmpty")))
            compare(findChild(card, "patternsEmpty").message, "No pattern yet.")
            verify(!isShown(findChild(card, "patternTiles")))
        }

        // --- the cards' contents

        function test_planDividers_data() {
            return [{ tag: "one step", steps: 1, dividers: 0 }, { tag: "four steps", steps: 4, dividers: 3 }]
        }
        function test_planDividers(data) {
            const model = Fixtures.homeModel({ steps: data.steps })
            const card = createTemporaryObject(planComponent, root, { width: 600, model: model.plan, elements: Fixtures.elements(model) })
            frames.drawn(card)
            compare(shownChildren(card, "planStepDivider").length, data.dividers)
            compare(card.oxaFacts.steps.length, data.steps)
            compare(card.oxaFacts.steps[0], "Step 1")
        }

        function test_stepMarkers() {
            const model = Fixtures.homeModel({ steps: 3 })
            const card = createTemporaryObject(planComponent, root, { width: 600, model: model.plan, elements: Fixtures.elements(model) })
            frames.drawn(card)
            const done = findChild(card, "planStep_0"), active = findChild(card, "planStep_1")
            verify(isShown(findChild(done, "stepCheck")))
            verify(!isShown(findChild(done, "stepNumber")))
            compare(findChild(active, "stepNumber").text, "2")
            compare(findChild(active, "stepBadge").text, "Current")
            compare(findChild(active, "stepBadge").tone, AppTheme.warning)
        }

        // A title followed by a badge or a help icon takes its text's width when the row has
        // room and wraps at word breaks when it has not; it once got no width at all and was
        // laid out a letter per line.
        function test_titlesBesideABadgeOrIcon_data() {
            return [{ tag: "step, wide", card: "plan", width: 600, wraps: false },
                    { tag: "step, narrow", card: "plan", width: 190, wraps: true },
                    { tag: "pattern, wide", card: "patterns", width: 900, wraps: false },
                    { tag: "pattern, narrow", card: "patterns", width: 140, wraps: true }]
        }
        function test_titlesBesideABadgeOrIcon(data) {
            const longTitle = "Retest the spot with new hands"
            const model = Fixtures.homeModel({ steps: 1, patterns: 1 })
            model.plan.steps[0].title = longTitle
            model.patterns.rows[0].when = longTitle
            model.patterns.rows[0].helpContent = { overview: "Why it shows here." }
            const card = data.card === "plan"
                ? createTemporaryObject(planComponent, root, { width: data.width, model: model.plan, elements: Fixtures.elements(model) })
                : createTemporaryObject(patternsComponent, root, { width: data.width, model: model.patterns })
            frames.drawn(card)
            const title = findChild(card, data.card === "plan" ? "stepTitle" : "patternWhen")
            const follower = findChild(card, data.card === "plan" ? "stepBadge" : "patternHelp")
            verify(isShown(follower))
            if (data.wraps)
                verify(title.lineCount > 1, "lines: " + title.lineCount)
            else
                compare(title.lineCount, 1)
            verify(title.lineCount <= longTitle.split(" ").length, "a line holds less than a word: " + title.lineCount)
            verify(follower.x >= title.x + title.width, "the follower overlaps the title")
            verify(follower.x - (title.x + title.width) <= 12, "the follower is not right after the title")
        }

        function test_evidenceBoundedToThreeWithTheOthersCounted() {
            const model = Fixtures.homeModel({ rows: 5 })
            const card = createTemporaryObject(evidenceComponent, root, { width: 600, model: model.evidence,
                                                                         elements: Fixtures.elements(model), copy: Fixtures.copy })
            const region = findChild(card, "evidenceSessions")
            compare(region.policy.maximumVisibleRows, 3)
            compare(region.overflowCount, 2)
            const overflow = findChild(card, "evidenceOverflow")
            tryVerify(() => overflow !== null && overflow.overflowCount === 2)
            compare(overflow.itemName, "sessions")
            compare(card.oxaFacts.sessions, 5)
            compare(card.objectName, "leak.evidence.card")
        }

        // Nine sessions, three in view: the line counts the six below, and while scrolling
        // every session not wholly in view below the list, one cut by its bottom edge included.
        function test_evidenceCountsTheSessionsNotInView() {
            const model = Fixtures.homeModel({ rows: 9 })
            const card = createTemporaryObject(evidenceComponent, root, { width: 600, model: model.evidence,
                                                                         elements: Fixtures.elements(model), copy: Fixtures.copy })
            frames.drawn(card)
            const list = findChild(findChild(card, "evidenceSessions"), "boundedListRows")
            const line = () => findChild(findChild(card, "evidenceOverflow"), "overflowText").text
            tryCompare(list, "height", 3 * list.itemAtIndex(0).height + 2 * 8)
            compare(line(), "Scroll for 6 more")
            list.contentY = list.originY + 40
            compare(line(), "Scroll for 6 more", "the fourth session is cut, not in view")
            list.positionViewAtIndex(3, ListView.Beginning)
            // The rows brought into view are laid out, and measured, before the next frame.
            frames.drawn(card)
            compare(line(), "Scroll for 3 more")
        }

        function test_evidenceRowElementsAndEmptyState() {
            const model = Fixtures.homeModel({ rows: 1 })
            const elements = Fixtures.elements(model)
            const card = createTemporaryObject(evidenceComponent, root, { width: 600, model: model.evidence,
                                                                         elements: elements, copy: Fixtures.copy })
            const rowID = model.evidence.sessionRows[0].id
            const row = findChild(card, elements.rows[rowID].oxaID)
            verify(row !== null, "the row is its coach element")
            compare(row.oxaRole, "card")
            compare(row.oxaFacts.detail, "Mar 1, 20:15")
            verify(row.objectName.indexOf("-") < 0)

            const empty = Fixtures.homeModel({ rows: 0 })
            const bare = createTemporaryObject(evidenceComponent, root, { width: 600, model: empty.evidence,
                                                                         elements: Fixtures.elements(empty), copy: Fixtures.copy })
            verify(isShown(findChild(bare, "evidenceEmpty")))
            compare(bare.oxaFacts.sessions, 0)
        }

        function test_heroFactsAndPills() {
            const model = Fixtures.homeModel()
            const card = createTemporaryObject(heroComponent, root, { width: 900, model: model.hero,
                                                                     element: Fixtures.elements(model).hero,
                                                                     actionElements: Fixtures.elements(model).actions })
            compare(card.objectName, "leak.hero.card")
            compare(card.oxaLabel, "Leak review: Limping")
            compare(card.oxaFacts.badges, ["New", "Preflop"])
            compare(findChild(card, "heroPill_status").tone, AppTheme.warning)
            verify(isShown(findChild(card, "heroComparison")))
            compare(findChild(card, "leak.train").oxaCommand.name, "start_drill")
        }

        // --- presses

        function test_everyButtonHandsItsOwnModel() {
            const model = Fixtures.homeModel({ rows: 2 })
            const view = createTemporaryObject(contentComponent, root, { width: 1400, page: Fixtures.finishedPage({ rows: 2 }) })
            const actions = spy(view, "action")
            const pressed = []
            const press = name => {
                const button = shownChild(view, name)
                verify(button !== null, name)
                mouseClick(button)
                pressed.push(name)
            }
            frames.drawn(view)
            press("leak.train")
            press("leak.review_latest")
            press("leak.learn_lesson")
            press("leakAction_plan-train")
            press("evidenceReplayButton")
            compare(actions.count, 5)
            compare(actions.signalArguments[0][0].id, "primary-train")
            compare(actions.signalArguments[0][0].kind.kind, "startDrill")
            compare(actions.signalArguments[1][0].id, "secondary-review")
            compare(actions.signalArguments[2][0].kind.leakID, "limp")
            compare(actions.signalArguments[3][0].id, "plan-train")
            compare(actions.signalArguments[4][0].id, "evidence-replay")
            // A row's button hands the row's action.
            const rowButtons = shownChildren(view, "evidenceRowButton")
            verify(rowButtons.length >= 1)
            mouseClick(rowButtons[0])
            compare(actions.signalArguments[5][0].kind.kind, "reviewSession")
            compare(actions.signalArguments[5][0].kind.sessionID, model.evidence.sessionRows[0].id)
        }

        function test_disabledButtonsSendNothing() {
            const view = createTemporaryObject(contentComponent, root, { width: 1400, page: Fixtures.finishedPage({ replayEnabled: false }) })
            const actions = spy(view, "action")
            frames.drawn(view)
            const replay = shownChild(view, "evidenceReplayButton")
            verify(!replay.enabled)
            mouseClick(replay)
            compare(actions.count, 0)
        }

        function test_backFromTheTopBar() {
            const view = createTemporaryObject(contentComponent, root, { width: 1400, page: Fixtures.finishedPage() })
            const back = spy(view, "backToDashboard")
            frames.drawn(view)
            mouseClick(shownChild(view, "screenHeaderBack"))
            compare(back.count, 1)
            compare(shownChild(view, "leak.patterns.card").oxaLabel, "Pattern snapshot")
        }

        // Made a slice per frame, as the dashboard shows it: nothing of the finished page while
        // loading, the loading state until the whole finished page is made, then every card and
        // button at once, and back to the loading state for the next load.
        function test_finishedPageMadeASlicePerFrame() {
            const view = createTemporaryObject(contentComponent, root, { width: 1400, asynchronous: true,
                                                                         page: Fixtures.loadingPage() })
            frames.drawn(view)
            compare(findChild(view, "leakDeepDiveView"), null)
            verify(shownChild(view, "deepDiveBack") !== null)

            view.page = Fixtures.finishedPage({ rows: 2 })
            const cards = ["leak.hero.card", "leak.evidence.card", "leak.plan.card", "leak.patterns.card"]
            // Not made within the assignment: the loading state stays meanwhile.
            verify(shownChild(view, "deepDiveStateView") !== null)
            tryVerify(() => cards.every(card => shownChild(view, card) !== null), 5000, "every card shown")
            verify(shownChild(view, "deepDiveStateView") === null)
            // The last slice's cards move the ones above into place on the next frame.
            frames.drawn(view)
            const actions = spy(view, "action")
            mouseClick(shownChild(view, "leak.train"))
            compare(actions.count, 1)
            compare(actions.signalArguments[0][0].id, "primary-train")

            view.page = Fixtures.loadingPage()
            tryVerify(() => findChild(view, "leakDeepDiveView") === null, 5000, "the finished page is gone")
            verify(shownChild(view, "deepDiveBack") !== null)
        }

        function test_loadingAndErrorStates_data() {
            return [
                { tag: "loading", page: Fixtures.loadingPage(), buttons: ["deepDiveBack"] },
                { tag: "error with retry", page: Fixtures.errorPage(true), buttons: ["deepDiveRetry", "deepDiveBack"] },
                { tag: "error without retry", page: Fixtures.errorPage(false), buttons: ["deepDiveBack"] }
            ]
        }
        function test_loadingAndErrorStates(data) {
            const view = createTemporaryObject(contentComponent, root, { width: 1400, page: data.page })
            frames.drawn(view)
            verify(!isShown(findChild(view, "leakDeepDiveView")))
            const shown = ["deepDiveRetry", "deepDiveBack"].filter(name => shownChild(view, name) !== null)
            compare(shown, data.buttons)
            if (data.buttons.length === 2) {
                const retry = shownChild(view, "deepDiveRetry"), back = shownChild(view, "deepDiveBack")
                verify(retry.mapToItem(view, 0, 0).x < back.mapToItem(view, 0, 0).x, "Retry first")
                const retried = spy(view, "retry")
                mouseClick(retry)
                compare(retried.count, 1)
            }
            const back = spy(view, "backToDashboard")
            mouseClick(shownChild(view, "deepDiveBack"))
            compare(back.count, 1)
        }

        // --- the chart's label rows

        function test_twoMarkersOnOneDateTakeTwoRows() {
            const chart = createTemporaryObject(chartComponent, root, { width: 600, model: Fixtures.chart(Fixtures.sameDayMarkers()) })
            const plot = findChild(chart, "chartPlot")
            tryCompare(chart, "markerLabelRows", 2)
            tryCompare(plot, "height", 262)
            compare(plot.layout.plotHeight, 194)
            const labels = [findChild(chart, "chartMarker_0"), findChild(chart, "chartMarker_1")]
            verify(labels[0].row !== labels[1].row)
        }

        // The dates under the plot, over spans of sessions: no two shown dates print over each
        // other, and the first and the latest session keep theirs.
        function test_sessionDatesNeverOverlap_data() {
            const weekly = []
            for (let i = 0; i < 52; ++i) weekly.push(i * 7)
            return [
                { tag: "a month, the last two a day apart", days: [0, 10, 20, 29, 30] },
                { tag: "ten days in a row", days: [0, 1, 2, 3, 4, 5, 6, 7, 8, 9] },
                { tag: "two days in a row", days: [0, 1] },
                { tag: "two on one day, one a week later", days: [0, 0, 7] },
                { tag: "a year of weekly sessions", days: weekly }
            ]
        }
        function test_sessionDatesNeverOverlap(data) {
            const months = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]
            const last = data.days[data.days.length - 1]
            const ticks = data.days.map(day => {
                const date = new Date(Date.UTC(2023, 0, 1 + day))
                return { position: last > 0 ? day / last : 0.5, label: months[date.getUTCMonth()] + " " + date.getUTCDate() }
            })
            const model = Fixtures.chart([])
            model.xTicks = ticks
            const chart = createTemporaryObject(chartComponent, root, { width: 600, model: model })
            tryVerify(() => chart.xTickWidths.length === ticks.length && chart.xTickWidths.every(w => w > 0))
            frames.drawn(chart)
            const labels = findChildren(chart, "chartXTick")
            compare(labels.length, ticks.length)
            const shown = []
            for (const label of labels) {
                if (!label.visible) continue
                const place = label.mapToItem(chart, 0, 0)
                const free = label.width - label.contentWidth
                const left = place.x + (label.horizontalAlignment === Text.AlignLeft ? 0
                                        : label.horizontalAlignment === Text.AlignRight ? free : free / 2)
                shown.push({ text: label.text, left: left, right: left + label.contentWidth })
            }
            shown.sort((a, b) => a.left - b.left)
            verify(shown.length >= 2, "at least the first and the latest date show")
            compare(shown[0].text, ticks[0].label)
            compare(shown[shown.length - 1].text, ticks[ticks.length - 1].label)
            for (let i = 0; i < shown.length; ++i) {
                verify(shown[i].left >= 0 && shown[i].right <= chart.width + 0.5, shown[i].text + " lies inside the chart")
                if (i > 0) verify(shown[i].left >= shown[i - 1].right + 4,
                                  shown[i - 1].text + " and " + shown[i].text + " do not overlap")
            }
        }

        // Where a text of the plot is drawn, as a person sees it: its laid-out text, not its frame.
        function inkOf(label, chart) {
            const place = label.mapToItem(chart, 0, 0)
            const free = label.width - label.contentWidth
            const left = place.x + (label.horizontalAlignment === Text.AlignLeft ? 0
                                    : label.horizontalAlignment === Text.AlignRight ? free : free / 2)
            return { text: label.text, left: left, right: left + label.contentWidth, top: place.y,
                     bottom: place.y + label.contentHeight }
        }
        function meet(a, b) {
            return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom
        }

        // The texts of the plot never print over each other: the first-found figure's callout
        // beside the last session's when the two lie close, a drill's label above them, and a
        // target near the axis's foot over the dates under the plot.
        function test_plotTextsKeepApart_data() {
            return [
                { tag: "a share near the top, found a day before the last session", found: 0.93, target: 0.04 },
                { tag: "found a week before, a target halfway up", found: 0.75, target: 0.5 },
                { tag: "found at the first session, a target at the foot", found: 0, target: 0 }
            ]
        }
        function test_plotTextsKeepApart(data) {
            const model = Fixtures.chart([])
            model.points = [
                { x: 0, y: 0.46, bandLow: 0.44, bandHigh: 0.48, isSinceStart: false },
                { x: data.found, y: 0.48, bandLow: 0.46, bandHigh: 0.5, isSinceStart: false },
                { x: 1, y: 0.48, bandLow: 0.46, bandHigh: 0.5, isSinceStart: true }
            ]
            model.labels = [{ pointIndex: 2, text: "96.2% \u00b7 Jan 31 session" }]
            model.figures = [{ x: data.found, y: 0.47, text: "96.2% first found", isSinceStart: false }]
            model.markers = [{ x: data.found, label: "Drill \u00b7 Dec 28, 2026", tone: "early" },
                             { x: 1, label: "Fixed \u00b7 Jan 31", tone: "positive" }]
            model.targetLow = 0
            model.targetHigh = data.target
            model.targetLine = data.target
            model.targetLabel = "Target \u2264 8%"
            model.xTicks = [{ position: 0, label: "Jan 1" }, { position: data.found, label: "Jan 30" }, { position: 1, label: "Jan 31" }]
            for (const width of [1000, 560]) {
                const chart = createTemporaryObject(chartComponent, root, { width: width, model: model })
                tryVerify(() => chart.xTickWidths.length === 3 && chart.xTickWidths.every(w => w > 0))
                tryVerify(() => chart.calloutWidths.length === 2 && chart.calloutWidths.every(w => w > 0))
                frames.drawn(chart)
                compare(findChildren(chart, "chartFigure").length, 1)
                const texts = findChildren(chart, "chartPointLabel").concat(findChildren(chart, "chartTargetLabel"))
                    .concat(findChildren(chart, "chartMarkerLabel"))
                    .concat(findChildren(chart, "chartXTick").filter(label => label.visible)).map(label => inkOf(label, chart))
                compare(texts.filter(text => text.text.indexOf("first found") >= 0).length, 1)
                for (let i = 0; i < texts.length; ++i)
                    for (let j = i + 1; j < texts.length; ++j)
                        verify(!meet(texts[i], texts[j]), width + ": \"" + texts[i].text + "\" and \"" + texts[j].text + "\" meet")
            }
        }

        function findChildren(item, name) {
            let found = item.objectName === name ? [item] : []
            for (let i = 0; i < item.children.length; ++i) found = found.concat(findChildren(item.children[i], name))
            return found
        }

        function test_noMarkersKeepOneRow() {
            const chart = createTemporaryObject(chartComponent, root, { width: 600, model: Fixtures.chart([]) })
            const plot = findChild(chart, "chartPlot")
            frames.drawn(chart)
            compare(chart.markerLabelRows, 1)
            compare(plot.height, 240)
            compare(plot.layout.plotHeight, 194)
        }

        function test_textSizeMovesLabelsBetweenRows() {
            // Two labels just far enough apart at the standard size.
            const markers = [{ x: 0.3, label: "Drill · Mar 4", tone: "early" }, { x: 0.5, label: "Drill · Mar 9", tone: "early" }]
            const chart = createTemporaryObject(chartComponent, root, { width: 600, model: Fixtures.chart(markers) })
            tryVerify(() => chart.markerLabelWidths[0] > 0 && chart.markerLabelWidths[1] > 0)
            const widths = chart.markerLabelWidths
            const plotWidth = 600 - 42
            const apart = (widths[0] + widths[1]) / 2 + 8 + 3
            markers[1].x = 0.3 + apart / plotWidth
            chart.model = Fixtures.chart(markers)
            tryCompare(chart, "markerLabelRows", 1)
            TextSize.size = "large"
            tryCompare(chart, "markerLabelRows", 2)
            tryCompare(findChild(chart, "chartPlot"), "height", 262)
            TextSize.size = "small"
            tryCompare(chart, "markerLabelRows", 1)
            tryCompare(findChild(chart, "chartPlot"), "height", 240)
        }

        // --- the progress family

        function test_verdictLineInTheSummarysTone() {
            const line = createTemporaryObject(verdictComponent, root, {
                width: 500, linkTitle: "Progress",
                summary: { badgeText: "Holding", tone: "neutral",
                           verdictText: "Inside the noise since Mar 4, judged on 3,000 new spots" } })
            compare(findChild(line, "verdictBadge").tone, AppTheme.textSecondary)
            compare(findChild(line, "verdictChange").text, "Inside the noise since Mar 4, judged on 3,000 new spots")
            const links = spy(line, "link")
            mouseClick(findChild(line, "verdictLink"))
            compare(links.count, 1)
        }

        // With no check since the leak was found there is no later figure: the arrow stays and the
        // dash takes the figure's place, in its large type and the verdict's colour.
        function test_thenAndNowWithoutALaterFigure() {
            const view = createTemporaryObject(thenNowComponent, root, { width: 400, model: {
                title: "Fold to three-bet · target 40% to 60%", thenText: "96.2%", nowText: "\u2014",
                note: "OXAPoker needs 14 more new spots before it can judge this leak.", tone: "early" } })
            frames.drawn(view)
            const then = findChild(view, "thenText"), now = findChild(view, "nowText")
            compare([then.text, now.text], ["96.2%", "\u2014"])
            verify(now.visible && now.width > 0)
            verify(now.contentHeight > then.contentHeight, "the dash is in the figure's large type")
            compare(now.color, AppTheme[LeakProgressChartLayout.progressToneToken("early")])
            const row = now.parent
            compare(row.Accessible.name, "96.2% \u2192 \u2014")
            // Then, the arrow, the dash: left to right on one line.
            const arrow = row.children[1]
            compare(arrow.text, "\u2192")
            verify(then.x + then.width <= arrow.x && arrow.x + arrow.width <= now.x)
        }

        function test_progressCardWithAndWithoutChart() {
            const withChart = createTemporaryObject(progressComponent, root, { width: 1000, model: Fixtures.progress(true) })
            frames.drawn(withChart)
            verify(isShown(findChild(withChart, "progressChart")))
            compare(findChild(withChart, "progressBadge").text, "Improving")
            const without = createTemporaryObject(progressComponent, root, { width: 1000, model: Fixtures.progress(false) })
            frames.drawn(without)
            verify(findChild(without, "progressChart") === null)
            verify(isShown(findChild(without, "progressThenNow")))
        }

        // --- the coach

        // The finished page the dashboard makes: every element as the page's Parts give it, each
        // press issuing its command, and each control's click handing over the button the
        // element stands for (the destination runs a button's command; its tests hold the two
        // to be one).
        function test_theCoachSeesAndPressesTheFinishedPage() {
            registryScript.install(true)
            deepDiveScript.open()
            const page = deepDiveScript.page
            const view = createTemporaryObject(contentComponent, root, { width: 1400, page: page })
            const actions = spy(view, "action")
            const model = page.model
            const command = (name, args) => ({ name: name, arguments: args })
            const session = index => deepDiveScript.sessionID(index)
            const sessionRow = index => {
                const row = model.evidence.sessionRows[index]
                return { id: "dashboard.session_review." + session(index).toLowerCase().replace(/-/g, "_"),
                         role: "card", label: row.title + " · " + row.subtitle, action: "session-" + session(index),
                         facts: { title: row.title, detail: row.subtitle },
                         command: command("open_session_review", { leakID: "limp", sessionID: session(index) }) }
            }
            const rows = [
                { id: "leak.hero.card", role: "card", label: "Leak review: Limping",
                  facts: { name: "Limping", summary: model.hero.body, badges: model.hero.pills.map(pill => pill.text) } },
                { id: "leak.train", role: "button", label: "Start drill", action: "primary-train",
                  command: command("start_drill", { leakID: "limp" }) },
                // The hero card's review and the evidence card's replay open the same hand; the
                // coach sees each as an element of its own.
                { id: "leak.review_latest", role: "button", label: "Review latest spot", action: "secondary-review",
                  command: command("open_hand", { handID: deepDiveScript.latestHandID, decisionPointIndex: 3 }) },
                { id: "leak.evidence.replay", role: "button", label: "Open latest replay", action: "evidence-replay",
                  command: command("open_hand", { handID: deepDiveScript.latestHandID, decisionPointIndex: 3 }) },
                { id: "leak.learn_lesson", role: "button", label: model.plan.learnAction.title, action: "plan-learn",
                  command: command("open_lesson_for_leak", { leakID: "limp" }) },
                { id: "leak.evidence.card", role: "card", label: "Where this showed up", facts: { sessions: 2 } },
                { id: "leak.plan.card", role: "card", label: model.plan.title,
                  facts: { steps: model.plan.steps.map(step => step.title) } },
                { id: "leak.patterns.card", role: "card", label: "Pattern snapshot" },
                sessionRow(0), sessionRow(1),
            ]
            compare(model.evidence.sessionRows[0].title, "Tuesday")
            for (const row of rows)
                tryVerify(() => registryScript.element(row.id) !== undefined, 3000, row.id + " is registered")
            CoachElements.verifyRegistered(this, registryScript, rows)
            frames.drawn(view)
            compare(registryScript.ids().filter(id => id.startsWith("leak.") || id.startsWith("dashboard.")).sort(),
                    rows.map(row => row.id).sort(), "the page shows the coach nothing else")

            for (const row of rows.filter(row => row.command)) {
                compare(registryScript.press(row.id), "", row.id + ": the coach's press")
                compare(registryScript.pressed()[registryScript.pressed().length - 1],
                        registryScript.commandText(row.command) + " oxa", row.id + ": the press issues its command")
                // The player's click of the control hands over the same button.
                const controls = shownChildren(view, row.id)
                const control = row.role === "card" ? findChild(controls[0], "evidenceRowButton")
                                                    : controls.find(item => item.actionModel.id === row.action)
                verify(control, row.id + ": its control is on screen")
                const before = actions.count
                mouseClick(control)
                compare(actions.count, before + 1, row.id + ": the click hands over one button")
                compare(actions.signalArguments[before][0].id, row.action, row.id + ": the click's button")
            }
            registryScript.remove()
        }
    }
}
