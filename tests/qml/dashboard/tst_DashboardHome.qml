import QtQuick
import QtTest
import OXAPoker
import "DashboardFixtures.js" as Fixtures
import "cards/DashboardHomeFixtures.js" as HomeModels
import "../coach/CoachElementTable.js" as CoachElements

Item {
    id: root
    width: 1400
    height: 1800

    Component {
        id: controlComponent
        GameFormatScopeControl { elementIDPrefix: "dashboard.format_selector" }
    }
    Component {
        id: headerComponent
        DashboardScreenHeader {}
    }
    Component {
        id: heroComponent
        DashboardLeakHeroCard {}
    }
    Component {
        id: placeholderComponent
        DashboardPriorityPlaceholderCard {}
    }
    Component {
        id: homeComponent
        DashboardHomeView {}
    }
    Component {
        id: barComponent
        DashboardComparisonBar {}
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        name: "DashboardHome"
        when: windowShown

        function spy(target, signalName) {
            return createTemporaryObject(spyComponent, root, { target: target, signalName: signalName })
        }
        // An option by its coach element id (the controls here carry the dashboard's prefix).
        function option(item, format) { return findChild(item, "dashboard.format_selector." + format) }
        function formatOptions(available, selected) { return formatScript.options(available, selected, "dashboard") }
        function isShown(item) {
            for (let node = item; node; node = node.parent) if (!node.visible) return false
            return true
        }

        // --- game-format scope control

        function test_optionsInEveryState_data() {
            return [
                { tag: "no formats, cash selected", available: [], selected: "cash" },
                { tag: "cash only, tournament selected", available: ["cash"], selected: "tournament" },
                { tag: "both, tournament selected", available: ["cash", "tournament"], selected: "tournament" }
            ]
        }
        function test_optionsInEveryState(data) {
            const control = createTemporaryObject(controlComponent, root,
                                                  { options: formatOptions(data.available, data.selected) })
            for (const format of ["cash", "tournament"]) {
                const item = option(control, format)
                verify(item, format)
                const selected = format === data.selected
                compare(findChild(item, "formatOptionSelection").opacity > 0.5, selected, format)
                compare(item.elementID, "dashboard.format_selector." + format)
                compare(item.Accessible.checked, selected)
                // A button has no accessible value: the description says whether there are hands.
                compare(item.Accessible.description,
                        (data.available.indexOf(format) >= 0 ? "Imported hands available" : "No imported hands") +
                        ". Selects the " + format + " analysis track.")
                compare(findChild(item, "formatOptionTitle").color, selected ? AppTheme.background : AppTheme.textSecondary)
            }
        }

        function test_everyClickReportsItsFormat() {
            const control = createTemporaryObject(controlComponent, root,
                                                  { options: formatOptions([], "cash") })
            const selected = spy(control, "select")
            mouseClick(option(control, "cash"))        // already selected
            mouseClick(option(control, "tournament"))  // no hands
            compare(selected.count, 2)
            compare(selected.signalArguments[0][0], "cash")
            compare(selected.signalArguments[1][0], "tournament")
            // The control never selects by itself.
            verify(findChild(option(control, "cash"), "formatOptionSelection").opacity > 0.5)
        }

        function test_hoverMovesStraightAcross() {
            const control = createTemporaryObject(controlComponent, root,
                                                  { options: formatOptions(["cash"], "cash") })
            const cash = option(control, "cash")
            const tournament = option(control, "tournament")
            mouseMove(tournament, 5, 5)
            compare(control.hoveredFormat, "tournament")
            compare(tournament.color, AppTheme.surfaceHover)
            mouseMove(cash, 5, 5)
            compare(control.hoveredFormat, "cash")
            // The selected option keeps its selected look while hovered.
            compare(cash.color, Qt.rgba(0, 0, 0, 0))
            compare(findChild(cash, "formatOptionTitle").color, AppTheme.background)
            compare(findChild(tournament, "formatOptionTitle").color, AppTheme.textSecondary)
        }

        // The coach sees each option as a chip it can name, highlight and press: its id, label,
        // command with the option's format, and facts, as the registry holds them.
        function test_theOptionsAreTheCoachsChips_data() {
            return [
                { tag: "cash only, cash selected", available: ["cash"], selected: "cash" },
                { tag: "no hands, tournament selected", available: [], selected: "tournament" }
            ]
        }
        function test_theOptionsAreTheCoachsChips(data) {
            registryScript.install(true)
            const header = createTemporaryObject(headerComponent, root, {
                width: 1200, model: Fixtures.header(data.available, data.selected),
                formatOptions: formatOptions(data.available, data.selected) })
            const ids = ["dashboard.format_selector.cash", "dashboard.format_selector.tournament"]
            tryVerify(() => ids.every(id => registryScript.element(id) !== undefined), 2000, "both options register")
            for (const format of ["cash", "tournament"]) {
                const element = registryScript.element("dashboard.format_selector." + format)
                compare(element.label, format === "cash" ? "Cash analysis" : "Tournaments analysis")
                compare(element.role, "chip")
                compare(element.policy, "oxaAllowed")
                compare(element.available, true)
                compare(element.command, "set_analysis_format")
                compare(element.arguments, JSON.stringify({ format: format }))
                compare(element.facts, { format: JSON.stringify(format),
                                         selected: String(format === data.selected),
                                         hasImportedHands: String(data.available.indexOf(format) >= 0) })
            }
            compare(registryScript.press("dashboard.format_selector.tournament"), "")
            compare(registryScript.pressed(), ['set_analysis_format {"format":"tournament"} oxa'])
            registryScript.remove()
        }

        function test_withoutAPrefixNoOptionIsTheCoachs() {
            registryScript.install()
            const control = createTemporaryObject(controlComponent, root,
                                                  { elementIDPrefix: "", options: formatOptions(["cash"], "cash") })
            frames.drawn(control)
            verify(findChild(control, "formatOption_cash"))
            compare(registryScript.ids().filter(id => id.indexOf("format_selector") >= 0), [])
            registryScript.remove()
        }

        // --- header

        function test_headerAtBothWidths_data() {
            return [{ tag: "narrow", width: 600 }, { tag: "wide", width: 1200 }]
        }
        function test_headerAtBothWidths(data) {
            const header = createTemporaryObject(headerComponent, root, {
                width: data.width, model: Fixtures.header(["cash"], "cash"),
                formatOptions: formatOptions(["cash"], "cash") })
            compare(header.label, "Dashboard")
            compare(header.icon, "layout-dashboard")
            verify(header.back === null)
            verify(!header.hasTitle)
            const control = findChild(header, "dashboardFormatSelector")
            verify(control)
            verify(isShown(control))
            const chosen = spy(header, "selectGameFormat")
            mouseClick(option(control, "tournament"))
            compare(chosen.count, 1)
            compare(chosen.signalArguments[0][0], "tournament")
        }

        // --- hero card

        function test_heroCardStates_data() {
            const rows = [
                { tag: "train", action: "train", enabled: true, detail: "12 spots ready", train: true, trainEnabled: true,
                  showsDetail: false, progress: false },
                { tag: "train disabled", action: "train", enabled: false, detail: "Preparing", train: true,
                  trainEnabled: false, showsDetail: false, progress: false },
                { tag: "review with detail", action: "review", enabled: true, detail: "Review the evidence first",
                  train: false, trainEnabled: false, showsDetail: true, progress: false },
                { tag: "await retest with progress", action: "await_retest", enabled: false, detail: "40 more hands",
                  train: false, trainEnabled: false, showsDetail: true, progress: true }
            ]
            const data = []
            for (const width of [600, 1200]) {
                for (const row of rows) {
                    const copy = Object.assign({}, row)
                    copy.tag = row.tag + " at " + width
                    copy.width = width
                    data.push(copy)
                }
            }
            return data
        }
        function test_heroCardStates(data) {
            const model = Fixtures.hero(data.progress
                ? { progress: { badgeText: "Improving", changeText: "Gap closed 40%", sinceText: "since Mar 4" } } : {})
            const card = createTemporaryObject(heroComponent, root, {
                width: data.width, hero: model, heroContent: Fixtures.heroContent(data.action, data.enabled, data.detail) })
            const train = findChild(card, "dashboard.priority_leak.train")
            const review = findChild(card, "dashboard.priority_leak.review")
            compare(train.visible, data.train)
            compare(train.isEnabled, data.trainEnabled)
            verify(review.visible)
            compare(findChild(card, "heroActionDetail").visible, data.showsDetail)
            if (data.showsDetail) compare(findChild(card, "heroActionDetail").text, data.detail)
            compare(findChild(card, "heroVerdictLine").visible, data.progress)
            compare(findChild(card, "heroTitle").text, "C-bets the flop too often")
            compare(findChild(card, "heroSample").text, "based on 212 spots")
            verify(findChild(card, "heroEvidence").visible)
            compare(findChild(card, "heroEvidenceTitle").text, "Hand #4521")
            // Two 420-point columns need 854 points of card content.
            const left = findChild(card, "heroLeftColumn")
            const right = findChild(card, "heroRightColumn")
            const sideBySide = () => right.mapToItem(card, 0, 0).x > left.mapToItem(card, 0, 0).x + 100
            if (data.width >= 900) tryVerify(sideBySide, 2000, "two columns")
            else tryVerify(() => !sideBySide() && right.mapToItem(card, 0, 0).y > left.mapToItem(card, 0, 0).y, 2000,
                           "stacked")

            const performed = spy(card, "perform")
            mouseClick(review)
            compare(performed.signalArguments[0][0].name, "open_leak")
            compare(performed.signalArguments[0][0].arguments.leakID, "cbet_flop_too_often")
            if (data.trainEnabled) {
                mouseClick(train)
                compare(performed.signalArguments[1][0].name, "start_drill")
            }
            if (data.progress) {
                mouseClick(findChild(findChild(card, "heroVerdictLine"), "verdictLink"))
                compare(performed.signalArguments[performed.count - 1][0].name, "open_leak")
            }
        }

        function test_heroWithoutOptionalParts() {
            const model = Fixtures.hero({ frequencyBasisText: undefined, bridgeLine: undefined })
            const content = Fixtures.heroContent("review", true, undefined)
            content.showsEvidencePanel = false
            const card = createTemporaryObject(heroComponent, root, { width: 1200, hero: model, heroContent: content })
            verify(!findChild(card, "heroEvidence").visible)
            verify(!findChild(card, "heroBridgeLine").visible)
            verify(!findChild(card, "heroActionDetail").visible)
            verify(!findChild(card, "heroFocusHelp").visible)
            verify(!findChild(card, "heroProofHelp").visible)
            const first = findChild(findChild(card, "heroComparison"), "comparisonSeries0")
            verify(!findChild(first, "comparisonDetail").visible)
        }

        // --- comparison bar

        function test_fillIsClamped_data() {
            return [
                { tag: "negative", progress: -0.2, fill: 0 },
                { tag: "over one", progress: 1.7, fill: 300 },
                { tag: "half", progress: 0.5, fill: 150 },
                { tag: "not a number", progress: NaN, fill: 0 }
            ]
        }
        function test_fillIsClamped(data) {
            const bar = createTemporaryObject(barComponent, root, { width: 300, series: [
                { label: "You", valueText: "78%", progress: data.progress, tint: AppTheme.warningStrong }] })
            compare(findChild(bar, "comparisonFill").width, data.fill)
            verify(!findChild(bar, "comparisonDetail").visible)
        }

        function test_emptySeriesDrawsNothing() {
            const bar = createTemporaryObject(barComponent, root, { width: 300, series: [] })
            compare(bar.height, 0)
        }

        // --- priority placeholder

        function test_placeholderButtons_data() {
            return [
                { tag: "forming", kind: "forming", buttons: ["dashboard.import", "dashboard.play"],
                  commands: ["open_import_setup", "open_route"] },
                { tag: "empty", kind: "empty", buttons: ["dashboard.import", "dashboard.play"],
                  commands: ["open_import_setup", "open_route"] },
                { tag: "error", kind: "error", buttons: ["dashboard.retry"], commands: ["sync_now"] },
                { tag: "loading", kind: "loading", buttons: [], commands: [] }
            ]
        }
        function test_placeholderButtons(data) {
            for (const width of [600, 1200]) {
                const card = createTemporaryObject(placeholderComponent, root, {
                    width: width,
                    presentationState: Fixtures.state(data.kind, "Nothing to focus on yet", "Import hands to begin."),
                    placeholder: Fixtures.placeholder(data.kind, { state: data.kind, title: "Nothing to focus on yet" }) })
                    const performed = spy(card, "perform")
                // The card and its buttons as the coach sees them.
                compare(card.oxaLabel, "Priority and evidence")
                compare(card.oxaRole, "card")
                compare(card.oxaFacts.state, data.kind)
                for (const name of ["dashboard.import", "dashboard.play", "dashboard.retry"]) {
                    const button = findChild(card, name)
                    const expected = data.buttons.indexOf(name) >= 0
                    compare(button !== null && isShown(button), expected, name + " at " + width)
                    if (!expected) continue
                    compare(button.oxaLabel, button.title, name)
                    compare(button.oxaRole, "button", name)
                    compare(button.oxaCommand.name, data.commands[data.buttons.indexOf(name)], name)
                    mouseClick(button)
                }
                compare(performed.count, data.commands.length)
                for (let i = 0; i < data.commands.length; ++i)
                    compare(performed.signalArguments[i][0].name, data.commands[i])
                if (data.kind === "forming") compare(performed.signalArguments[1][0].arguments.tab, "play")
            }
        }

        // --- home page

        // The column places its sections when it is next polished; clicks wait for that.
        function waitForSections(home) {
            const slot = findChild(home, "prioritySlot")
            const pair = findChild(home, "academyAndPlay")
            tryVerify(() => slot.height > 0 && pair.y >= slot.y + slot.height, 2000, "sections laid out")
        }

        function test_homeChoosesHeroOrPlaceholder() {
            const heroPage = Fixtures.page({ kind: "populated", value: { leak: Fixtures.hero({}) } },
                                           Fixtures.heroContent("train", true))
            const home = createTemporaryObject(homeComponent, root, { width: 1200, height: 900, page: heroPage })
            tryVerify(() => findChild(home, "heroTitle"), 2000, "the hero card comes")
            waitForSections(home)
            const commands = spy(home, "command")
            mouseClick(findChild(home, "dashboard.priority_leak.train"))
            compare(commands.signalArguments[0][0].name, "start_drill")

            home.page = Fixtures.page(Fixtures.state("error", "Couldn’t load your dashboard", "Database is locked"))
            tryVerify(() => !findChild(home, "heroTitle") && findChild(home, "dashboard.retry"), 2000,
                      "the placeholder replaces the hero card")
            waitForSections(home)
            mouseClick(findChild(home, "dashboard.retry"))
            compare(commands.signalArguments[1][0].name, "sync_now")
        }

        function test_homeFormatChoiceIssuesSetAnalysisFormat() {
            const home = createTemporaryObject(homeComponent, root, {
                width: 700, height: 900, page: Fixtures.page(Fixtures.state("loading", "Loading")) })
            waitForSections(home)
            const commands = spy(home, "command")
            mouseClick(option(home, "tournament"))
            compare(commands.count, 1)
            compare(commands.signalArguments[0][0].name, "set_analysis_format")
            compare(commands.signalArguments[0][0].arguments.format, "tournament")
        }

        // At the window's smallest content size (1000 by 700) the other leaks' card has room
        // for its whole title beside the count.
        function test_theOtherLeaksTitleIsWholeAtTheNarrowestWindow() {
            const page = Fixtures.page(Fixtures.state("loading", "Loading"))
            page.model = JSON.parse(JSON.stringify(HomeModels.homeModels.populated))
            const home = createTemporaryObject(homeComponent, root, { width: 1000, height: 700, page: page })
            waitForSections(home)
            const card = findChild(home, "dashboard.other_leaks.card")
            const title = findChild(findChild(card, "otherLeaksHeader"), "sectionHeaderTitle")
            tryVerify(() => title.width >= title.implicitWidth, 2000, "the title has its whole width")
            compare(title.text, "Other Active Leaks")
            verify(!title.truncated, "the title is not cut")
            const count = findChild(card, "otherLeaksCount")
            verify(title.mapToItem(card, title.width, 0).x <= count.mapToItem(card, 0, 0).x,
                   "the title ends before the count")
        }

        function test_homeColumnIsCappedAndCentred() {
            const home = createTemporaryObject(homeComponent, root, {
                width: 2000, height: 900, page: Fixtures.page(Fixtures.state("loading", "Loading")) })
            const content = findChild(home, "contentColumnContent")
            compare(content.width, 1392)
            compare(content.x, (2000 - 1392) / 2)
            compare(content.y, 16)
        }

        // The practice card lays its offer out in one pass, whether the page comes with the view
        // or after its first frame: the badge beside the title, the leak name below it.
        function test_thePracticeOfferIsLaidOutInOnePass_data() {
            return [
                { tag: "side by side, page after the first frame", width: 1000, late: true },
                { tag: "side by side, page at once", width: 1000, late: false },
                { tag: "stacked, page after the first frame", width: 700, late: true }
            ]
        }
        function test_thePracticeOfferIsLaidOutInOnePass(data) {
            failOnWarning(/Polish loop/)
            const page = Fixtures.page(Fixtures.state("loading", "Loading"))
            page.model = JSON.parse(JSON.stringify(HomeModels.homeModels.populated))
            page.model.play.value.focus.displayName = "Passive Preflop Entries"
            const home = createTemporaryObject(homeComponent, root, { width: data.width, height: 900,
                                                                     page: data.late ? null : page })
            frames.drawn(home)
            if (data.late) home.page = page
            tryVerify(() => findChild(home, "playFocusLeak"), 2000, "the practice offer comes")
            const card = findChild(home, "dashboard.play.card")
            frames.drawn(home)
            const title = findChild(card, "playTitle")
            const titleBottom = title.mapToItem(card, 0, title.height).y
            const leak = findChild(card, "playFocusLeak")
            compare(leak.text, "Passive Preflop Entries")
            verify(leak.mapToItem(card, 0, 0).y >= titleBottom, "the leak name is below the title")
            const badge = findChild(card, "playFocusBadge")
            verify(badge.mapToItem(card, 0, 0).x >= title.mapToItem(card, title.width, 0).x,
                   "the badge is beside the title")
            const button = findChild(card, "dashboard.play.open")
            const personas = findChild(card, "playPersonas")
            verify(button.mapToItem(card, 0, 0).y >= personas.mapToItem(card, 0, personas.height).y + 24,
                   "the button is at least 24 below the opponents")
        }

        // --- the coach

        // Every coach element of a home page the composer made, as the page's Parts give them,
        // and which are not on it; `inView` are pressed by the coach and clicked by the player.
        function test_theCoachSeesAndPressesTheHomePageAsAClickDoes_data() {
            const command = Fixtures.command
            const priority = "preflop.bb_defend_vs_btn_overfold"
            const priorityName = "Name " + priority
            const row = (rank, leak, status) => ({
                id: "dashboard.leak_row." + leak, role: "card", label: "Leak #" + rank + ": Name " + leak,
                command: command("open_leak", { leakID: leak }), click: "leakRowReview",
                facts: { leakID: leak, rank: rank, name: "Name " + leak, category: "Test",
                         sample: (100 + 10 * (rank - 1)) + " spots analyzed", status: status, progress: "" } })
            const train = leak => ({ id: "dashboard.leak_row." + leak + ".train", role: "button",
                                     label: "Train Name " + leak, command: command("start_drill", { leakID: leak }) })
            const chips = () => [
                { id: "dashboard.format_selector.cash", role: "chip", label: "Cash analysis",
                  command: command("set_analysis_format", { format: "cash" }),
                  facts: { format: "cash", selected: true, hasImportedHands: true } },
                { id: "dashboard.format_selector.tournament", role: "chip", label: "Tournaments analysis",
                  command: command("set_analysis_format", { format: "tournament" }),
                  facts: { format: "tournament", selected: false, hasImportedHands: false } },
            ]
            const card = (id, label, kind) => ({ id: id, role: "card", label: label, facts: { state: kind } })
            const summary = kind => [card("dashboard.progress.card", "Progress", kind),
                                     card("dashboard.style.card", "Your style", kind),
                                     card("dashboard.streak.card", "Learning streak", kind)]
            const playCard = { id: "dashboard.play.card", role: "card", label: "Play against OXA",
                               facts: { state: "populated", title: "Practice a hand",
                                        personas: ["The Calling Station", "The Rock", "The Maniac"] } }
            const openPlay = { id: "dashboard.play.open", role: "button", label: "Open Play",
                               command: command("open_route", { tab: "play" }) }
            const openAcademy = { id: "dashboard.academy.open", role: "button", label: "Open Academy",
                                  command: command("open_next_lesson") }
            const importHands = { id: "dashboard.import", role: "button", label: "Import hands",
                                  command: command("open_import_setup") }
            const retry = { id: "dashboard.retry", role: "button", label: "Retry", command: command("sync_now") }
            const placeholder = (kind, title, message) => ({
                id: "dashboard.priority_leak.card", role: "card", label: "Priority and evidence",
                facts: { state: kind, title: title, message: message } })
            const otherLeaks = (count, summaryText) => ({ id: "dashboard.other_leaks.card", role: "card",
                                                          label: "Other active leaks",
                                                          facts: { activeCount: count, summary: summaryText } })
            const populatedRows = [
                { id: "dashboard.priority_leak.card", role: "card", label: "Priority leak: " + priorityName,
                  facts: { leakID: priority, name: priorityName, category: "Test",
                           summary: "Continuation-bet frequency is outside the current target. 10.0 points above target.",
                           sample: "100 spots analyzed", current: "40.0%", target: "30.0%", status: "New",
                           progress: "" } },
                { id: "dashboard.priority_leak.review", role: "button", label: "Review evidence for " + priorityName,
                  command: command("open_leak", { leakID: priority }) },
                { id: "dashboard.academy.card", role: "card", label: "Academy",
                  facts: { state: "populated", title: "Lesson lesson.cbet", lessonDetail: "Lesson 4 · about 6 min",
                           action: "Continue Lesson" } },
                { id: "dashboard.academy.open", role: "button", label: "Continue Lesson",
                  command: command("open_next_lesson") },
                { id: "dashboard.play.card", role: "card", label: "Play against OXA",
                  facts: { state: "populated", title: "Practice a hand",
                           personas: ["The Calling Station", "The Rock", "The Maniac"], focusLeak: priorityName,
                           focusIsTopPriority: true } },
                openPlay,
            ].concat(summary("populated"), [
                { id: "dashboard.style.view_profile", role: "button", label: "View full profile",
                  command: command("open_route", { tab: "profile" }) },
                otherLeaks(5, "5 active leaks after the main focus."),
                row(2, "cbet.cbet_too_often", "Training"), train("cbet.cbet_too_often"),
                row(3, "preflop.limping_preflop", "Await Retest"),
                row(4, "postflop.overfolding_river", "Recurring"), train("postflop.overfolding_river"),
            ], chips())
            return [
                { tag: "populated", page: "populated", inView: populatedRows,
                  absent: ["dashboard.priority_leak.train", "dashboard.import", "dashboard.play", "dashboard.retry",
                           "dashboard.leak_row.preflop.limping_preflop.train"] },
                { tag: "needs import", page: "needsImport",
                  inView: [placeholder("empty", "Import your hands", "Import your PokerStars hand histories to find patterns in your play and see what to work on."),
                           importHands,
                           { id: "dashboard.play", role: "button", label: "Play against OXA",
                             command: command("open_route", { tab: "play" }) },
                           card("dashboard.academy.card", "Academy", "empty"), openAcademy, playCard, openPlay,
                           otherLeaks(0, "Active leaks will appear here. Finish hand-history setup to analyze your real play.")
                          ].concat(summary("empty"), chips()),
                  absent: ["dashboard.retry", "dashboard.style.view_profile", "dashboard.priority_leak.review"] },
                { tag: "error", page: "error",
                  inView: [placeholder("error", "Couldn’t load your priority", "The database is locked."), retry,
                           card("dashboard.academy.card", "Academy", "error"), openAcademy, playCard, openPlay,
                           otherLeaks(0, "Couldn’t load active leaks. The database is locked.")
                          ].concat(summary("error"), chips()),
                  absent: ["dashboard.import", "dashboard.play", "dashboard.style.view_profile"] },
                { tag: "loading", page: "loading",
                  inView: [placeholder("loading", "Loading this track", "OXAPoker is checking the latest imported evidence."),
                           card("dashboard.academy.card", "Academy", "loading"), playCard, openPlay,
                           otherLeaks(0, "Loading active leaks")].concat(summary("loading"), chips()),
                  absent: ["dashboard.import", "dashboard.play", "dashboard.retry", "dashboard.academy.open",
                           "dashboard.style.view_profile"] },
            ]
        }
        function test_theCoachSeesAndPressesTheHomePageAsAClickDoes(data) {
            registryScript.install(true)
            const home = createTemporaryObject(homeComponent, root, {
                width: 1400, height: 1800, page: JSON.parse(JSON.stringify(HomeModels.homePages[data.page])) })
            waitForSections(home)
            for (const row of data.inView)
                tryVerify(() => registryScript.element(row.id) !== undefined, 3000, row.id + " is registered")
            CoachElements.verifyRegistered(this, registryScript, data.inView)
            for (const id of data.absent) compare(registryScript.element(id), undefined, id + " is not on the page")

            const pageCommands = spy(home, "command")
            const portCommands = spy(UXCommandPort, "commandRequested")
            // A click issues its command through the page's `command` or through the command port.
            let pageSeen = 0
            CoachElements.verifyPresses(this, registryScript, data.inView, row => {
                const control = row.click ? findChild(findChild(home, row.id), row.click) : findChild(home, row.id)
                const before = pageCommands.count + portCommands.count
                mouseClick(control)
                tryVerify(() => pageCommands.count + portCommands.count === before + 1, 2000,
                          row.id + " issues one command when clicked")
                if (pageCommands.count > pageSeen) {
                    pageSeen = pageCommands.count
                    return pageCommands.signalArguments[pageSeen - 1][0]
                }
                const sent = portCommands.signalArguments[portCommands.count - 1]
                return { name: sent[0], arguments: JSON.parse(sent[1]) }
            })
            registryScript.remove()
        }
    }
}
