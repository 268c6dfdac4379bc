import QtQuick
import QtTest
import OXAPoker
import "DashboardHomeFixtures.js" as Fixtures

// The summary row of progress, style and streak cards, from the composer's models.
Item {
    id: root
    width: 1300
    height: 1600

    Component {
        id: gridComponent
        DashboardSummaryGrid {}
    }
    Component {
        id: progressComponent
        DashboardProgressCard {}
    }
    Component {
        id: streakComponent
        DashboardStreakCard {}
    }
    Component {
        id: dotsComponent
        DashboardStreakDots {}
    }
    SignalSpy { id: commands; target: UXCommandPort; signalName: "commandRequested" }

    TestCase {
        name: "DashboardSummaryGrid"
        when: windowShown

        function init() { commands.clear() }

        // The cards' content is made a slice per frame: waits until every card has made it.
        function made(item) {
            const loaders = []
            const collect = node => {
                if (node.objectName === "presentationStatePopulated") loaders.push(node)
                for (let i = 0; i < node.children.length; ++i) collect(node.children[i])
            }
            collect(item)
            tryVerify(() => loaders.every(loader => loader.status !== Loader.Loading), 2000, "the cards are made")
            frames.drawn(item)
            return item
        }
        function grid(properties) {
            return made(createTemporaryObject(gridComponent, root, properties))
        }
        function cards(item) {
            return ["dashboard.progress.card", "dashboard.style.card", "dashboard.streak.card"].map(id => findChild(item, id))
        }

        function test_columnsFollowTheWidth_data() {
            return [
                { tag: "1008: three", width: 1008, columns: 3 },
                { tag: "1007: two", width: 1007, columns: 2 },
                { tag: "664: two", width: 664, columns: 2 },
                { tag: "663: one", width: 663, columns: 1 }
            ]
        }
        function test_columnsFollowTheWidth(data) {
            const item = grid({ model: Fixtures.homeModels.populated, width: data.width })
            tryCompare(item, "columnCount", data.columns)
            const found = cards(item)
            const progress = found[0], style = found[1], streak = found[2]
            compare(progress.y, 0)
            compare(progress.x, 0)
            if (data.columns === 3) {
                compare(style.y, 0)
                compare(streak.y, 0)
                verify(style.x > progress.x && streak.x > style.x)
                compare(progress.height, streak.height)
            } else if (data.columns === 2) {
                compare(style.y, 0)
                compare(streak.x, 0)
                compare(streak.y, progress.height + 24)
            } else {
                compare(style.y, progress.height + 24)
                compare(streak.y, style.y + style.height + 24)
            }
        }

        function test_eachCardDrawsItsOwnState_data() {
            return [
                { tag: "populated, narrow", model: Fixtures.homeModels.populated, width: 400 },
                { tag: "populated, wide", model: Fixtures.homeModels.populated, width: 1100 },
                { tag: "loading, narrow", model: Fixtures.homeModels.loading, width: 400 },
                { tag: "loading, wide", model: Fixtures.homeModels.loading, width: 1100 },
                { tag: "error, wide", model: Fixtures.homeModels.error, width: 1100 },
                { tag: "no hands, narrow", model: Fixtures.homeModels.noHands, width: 400 },
                { tag: "setup, wide", model: Fixtures.homeModels.needsImport, width: 1100 }
            ]
        }
        function test_eachCardDrawsItsOwnState(data) {
            const item = grid({ model: data.model, width: data.width })
            const states = [data.model.progress, data.model.style, data.model.streak]
            const found = cards(item)
            for (let i = 0; i < 3; ++i) {
                compare(found[i].oxaFacts, { state: states[i].kind })
                if (states[i].kind !== "populated")
                    compare(findChild(found[i], "stateShellTitle").text, states[i].content.title)
            }
            compare(findChild(item, "dashboard.style.view_profile") !== null, data.model.style.kind === "populated")
        }

        function test_viewFullProfileOpensTheProfileTab() {
            const model = JSON.parse(JSON.stringify(Fixtures.homeModels.error))
            model.style = Fixtures.homeModels.populated.style
            const item = grid({ model: model, width: 1100 })
            compare(findChild(item, "styleTitle").text, model.style.value.title)
            compare(findChild(item, "styleDetail").text, model.style.value.detail)
            const button = findChild(item, "dashboard.style.view_profile")
            compare(button.style, "link")
            compare(button.title, "View full profile")
            mouseClick(button)
            tryCompare(commands, "count", 1)
            compare(commands.signalArguments[0][0], "open_route")
            compare(commands.signalArguments[0][1], JSON.stringify({ tab: "profile" }))
            frames.drawn(item)
            compare(commands.count, 1)
        }

        function test_helpGoesToTheStyleAndStreakHeaders() {
            const model = JSON.parse(JSON.stringify(Fixtures.homeModels.loading))
            model.help = { streak: { overview: "Days in a row." } }
            const item = grid({ model: model, width: 1100 })
            const found = cards(item)
            const progress = found[0], style = found[1], streak = found[2]
            compare(findChild(style, "summaryCardHeader").helpContent, null)
            compare(findChild(streak, "summaryCardHeader").helpContent.overview, "Days in a row.")
            compare(findChild(progress, "summaryCardHeader").helpContent, null)
        }

        function test_progressColoursItsHeadlineAndBadgesByTone() {
            const state = { kind: "populated", value: {
                title: "this week", headline: "Two leaks got worse", body: "Review them first.", tone: "negative",
                stats: [{ id: "fixed", label: "fixed", valueText: "3", tone: "positive" },
                        { id: "getting_worse", label: "getting worse", valueText: "2", tone: "negative" },
                        { id: "holding", label: "", valueText: "1", tone: "neutral" }],
                helpContent: { overview: "How your leaks move." } } }
            const card = made(createTemporaryObject(progressComponent, root, { model: state, width: 400 }))
            compare(findChild(card, "progressEyebrow").text, "THIS WEEK")
            compare(findChild(card, "progressEyebrow").color, AppTheme.danger)
            compare(findChild(card, "progressHeadline").color, AppTheme.danger)
            compare(findChild(card, "progressBody").color, AppTheme.textSecondary)
            compare(findChild(card, "progressBadge_fixed").Accessible.name, "3 fixed")
            compare(findChild(findChild(card, "progressBadge_fixed"), "progressBadgeDot").color, AppTheme.accent)
            compare(findChild(card, "progressBadge_getting_worse").Accessible.name, "2 getting worse")
            compare(findChild(findChild(card, "progressBadge_getting_worse"), "progressBadgeDot").color, AppTheme.danger)
            compare(findChild(card, "progressBadge_holding").Accessible.name, "1 ")
            compare(findChild(card, "summaryCardHeader").helpContent.overview, "How your leaks move.")
        }

        function test_progressHelpOnlyWhilePopulated() {
            const card = createTemporaryObject(progressComponent, root, { model: Fixtures.homeModels.loading.progress, width: 400 })
            compare(findChild(card, "summaryCardHeader").helpContent, null)
            compare(card.oxaFacts, { state: "loading" })
        }

        function test_streakBarsAndLabels() {
            const state = { kind: "populated", value: {
                title: "Learning streak", dayCount: 4, states: ["complete", "complete", "complete", "complete", "pending", "pending", "pending"],
                dayLabels: ["M", "T", "W", "T", "F", "S", "S"], encouragement: "Four days in a row.", detail: "Best run: 6 days" } }
            const card = made(createTemporaryObject(streakComponent, root, { model: state, width: 400, helpContent: { overview: "Streak." } }))
            const opacities = [0.55, 0.625, 0.7, 0.775]
            for (let i = 0; i < 7; ++i) {
                const day = findChild(card, "streakDay" + i)
                const bar = findChild(day, "streakDayBar")
                const label = findChild(day, "streakDayLabel")
                compare(bar.height, 80)
                if (i < 4) {
                    fuzzyCompare(bar.color.a, opacities[i], 0.01)
                    compare(Qt.rgba(bar.color.r, bar.color.g, bar.color.b, 1), AppTheme.accent)
                    verify(findChild(day, "streakDayCheck").visible)
                    compare(label.color, AppTheme.accent)
                    compare(day.Accessible.name, state.value.dayLabels[i] + ", completed")
                } else {
                    compare(bar.color, AppTheme.surfaceHover)
                    verify(!findChild(day, "streakDayCheck").visible)
                    compare(label.color, AppTheme.textMuted)
                    compare(day.Accessible.name, state.value.dayLabels[i] + ", not completed")
                }
            }
            compare(findChild(card, "streakEncouragement").text, "Four days in a row.")
            compare(findChild(card, "streakDetail").text, "Best run: 6 days")
            compare(findChild(card, "streakDetail").color, AppTheme.accent)
            compare(findChild(card, "summaryCardHeader").helpContent.overview, "Streak.")
        }

        function test_daysWithoutLabelsAreSpokenByPosition() {
            const dots = createTemporaryObject(dotsComponent, root, { dayStates: ["complete", "pending", "complete", "complete", "complete", "complete"],
                                                                      dayLabels: ["M", "T"], width: 300 })
            compare(findChild(dots, "streakDay0").Accessible.name, "M, completed")
            compare(findChild(dots, "streakDay1").Accessible.name, "T, not completed")
            compare(findChild(dots, "streakDay5").Accessible.name, "Day 6, completed")
            compare(findChild(findChild(dots, "streakDay5"), "streakDayLabel").text, "")
            const unlabelled = createTemporaryObject(dotsComponent, root, { dayStates: ["complete", "pending"], dayLabels: [], width: 300 })
            compare(findChild(findChild(unlabelled, "streakDay0"), "streakDayLabel").visible, false)
            compare(findChild(unlabelled, "streakDay1").Accessible.name, "Day 2, not completed")
            // Two bars: the first at 0.55, the last fully opaque.
            fuzzyCompare(findChild(findChild(unlabelled, "streakDay0"), "streakDayBar").color.a, 0.55, 0.01)
        }

        function test_theComposersStreakHasSevenDays() {
            const streak = Fixtures.homeModels.populated.streak
            compare(streak.kind, "populated")
            const card = made(createTemporaryObject(streakComponent, root, { model: streak, width: 400 }))
            verify(findChild(card, "streakDay6") !== null)
            compare(findChild(card, "streakDetail").visible, streak.value.detail !== undefined)
        }
    }
}
