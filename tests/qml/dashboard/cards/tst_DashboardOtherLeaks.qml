import QtQuick
import QtTest
import OXAPoker
import "DashboardHomeFixtures.js" as Fixtures
import "../DashboardFixtures.js" as Page

// The other active leaks and their rows, drawn from the composer's models, narrow and wide.
Item {
    id: root
    width: 1300
    height: 1400

    Component {
        id: sectionComponent
        DashboardOtherLeaksSection {}
    }
    Component {
        id: rowComponent
        DashboardLeakListRow {}
    }
    SignalSpy { id: commands; target: UXCommandPort; signalName: "commandRequested" }

    TestCase {
        name: "DashboardOtherLeaks"
        when: windowShown

        function init() { commands.clear() }

        function populated() { return Fixtures.homeModels.populated.otherActiveLeaks }
        function withRows(count, totalCount) {
            const state = JSON.parse(JSON.stringify(populated()))
            state.value.rows = state.value.rows.slice(0, count)
            state.value.totalCount = totalCount
            return state
        }
        function section(model, width) {
            const item = createTemporaryObject(sectionComponent, root, { model: model, width: width })
            // The list is made a slice per frame.
            const content = findChild(item, "presentationStatePopulated")
            tryVerify(() => content.status !== Loader.Loading, 2000, "the list is made")
            frames.drawn(item)
            return item
        }
        function leakRow(model, width) {
            const item = createTemporaryObject(rowComponent, root, { model: model, width: width })
            frames.drawn(item)
            return item
        }
        function expectCommand(name, argumentsText) {
            tryCompare(commands, "count", 1)
            compare(commands.signalArguments[0][0], name)
            compare(commands.signalArguments[0][1], argumentsText)
        }

        function test_theComposersListShowsItsRowsAndCount_data() {
            return [{ tag: "narrow", width: 420 }, { tag: "wide", width: 1100 }]
        }
        function test_theComposersListShowsItsRowsAndCount(data) {
            const card = section(populated(), data.width)
            compare(card.objectName, "dashboard.other_leaks.card")
            compare(findChild(card, "otherLeaksCountText").text, "5 active")
            compare(findChild(card, "otherLeaksCountText").color, AppTheme.textSecondary)
            compare(findChild(card, "otherLeaksCountDot").color, AppTheme.accent)
            compare(findChild(card, "otherLeaksCount").Accessible.name, "5 active leaks")
            compare(findChild(card, "otherLeaksLead").text, "Next after the main focus")
            compare(card.oxaLabel, "Other active leaks")
            compare(card.oxaFacts, { activeCount: 5, summary: "5 active leaks after the main focus." })
            // Five rows, three in view: the list scrolls and the affordance counts the other two.
            const list = findChild(card, "otherLeaksList")
            verify(list.isBounded)
            compare(findChild(card, "otherLeaksOverflow").overflowCount, 2)
            compare(findChild(card, "otherLeaksOverflow").itemName, "active leaks")
            verify(findChild(card, "dashboard.leak_row.cbet.cbet_too_often") !== null)
            compare(findChild(card, "dashboard.import"), null)
            compare(findChild(card, "dashboard.retry"), null)
        }

        function test_threeRowsNeitherScrollNorOverflow() {
            const card = section(withRows(3, 3), 1100)
            verify(!findChild(card, "otherLeaksList").isBounded)
            compare(findChild(card, "otherLeaksOverflow"), null)
        }

        function test_countWordsHaveNoSingular_data() {
            return [
                { tag: "one", count: 1, text: "1 active", spoken: "1 active leaks", active: true },
                { tag: "none", count: 0, text: "0 active", spoken: "0 active leaks", active: false }
            ]
        }
        function test_countWordsHaveNoSingular(data) {
            const card = section(withRows(data.count, data.count), 420)
            compare(findChild(card, "otherLeaksCountText").text, data.text)
            compare(findChild(card, "otherLeaksCount").Accessible.name, data.spoken)
            compare(findChild(card, "otherLeaksCountDot").color, data.active ? AppTheme.accent : AppTheme.textMuted)
            compare(findChild(card, "otherLeaksCountText").color, data.active ? AppTheme.textSecondary : AppTheme.textMuted)
            compare(card.oxaFacts.summary, data.count + " active leaks after the main focus.")
            compare(findChild(card, "dashboard.import"), null)
        }

        function test_statesOfferTheirOneButton_data() {
            const forming = { kind: "forming", content: { icon: "list", title: "Leaks are forming", message: "Keep importing." } }
            return [
                { tag: "empty, narrow", state: Fixtures.homeModels.noHands.otherActiveLeaks, width: 420, button: "dashboard.import", command: "open_import_setup" },
                { tag: "setup, wide", state: Fixtures.homeModels.needsImport.otherActiveLeaks, width: 1100, button: "dashboard.import", command: "open_import_setup" },
                { tag: "forming", state: forming, width: 420, button: "dashboard.import", command: "open_import_setup" },
                { tag: "error, narrow", state: Fixtures.homeModels.error.otherActiveLeaks, width: 420, button: "dashboard.retry", command: "sync_now" },
                { tag: "error, wide", state: Fixtures.homeModels.error.otherActiveLeaks, width: 1100, button: "dashboard.retry", command: "sync_now" },
                { tag: "loading", state: Fixtures.homeModels.loading.otherActiveLeaks, width: 420, button: "", command: "" }
            ]
        }
        function test_statesOfferTheirOneButton(data) {
            const card = section(data.state, data.width)
            const content = data.state.content
            compare(findChild(card, "otherLeaksCountText").text, "0 active")
            compare(findChild(card, "otherLeaksCountDot").color, AppTheme.textMuted)
            compare(findChild(card, "stateShellTitle").text, content.title)
            compare(card.oxaFacts, { activeCount: 0, summary: content.message ? content.title + ". " + content.message : content.title })
            const other = data.button === "dashboard.import" ? "dashboard.retry" : "dashboard.import"
            compare(findChild(card, other), null)
            if (data.button === "") {
                compare(findChild(card, "dashboard.import"), null)
                compare(findChild(card, "dashboard.retry"), null)
                return
            }
            const button = findChild(card, data.button)
            verify(button !== null && button.visible)
            compare(button.style, "secondary")
            // The coach may press it: labelled as shown, with the same command.
            compare(button.oxaLabel, button.title)
            compare(button.oxaRole, "button")
            compare(button.oxaCommand.name, data.command)
            mouseClick(button)
            expectCommand(data.command, "{}")
        }

        function test_reviewOnTheSecondRowOpensThatLeak() {
            const card = section(populated(), 1100)
            const second = populated().value.rows[1]
            const row = findChild(card, "dashboard.leak_row." + second.leak.leakId)
            mouseClick(findChild(row, "leakRowReview"))
            expectCommand("open_leak", JSON.stringify({ leakID: second.leak.leakId }))
        }

        function test_aRowLaysItselfOutByItsMeasuredWidth_data() {
            // The card pads its content by 22 on each side.
            return [
                { tag: "narrow: stacked", width: 420, inline: false },
                { tag: "759.5 measured: stacked", width: 759.5 + 44, inline: false },
                { tag: "760 measured: inline", width: 760 + 44, inline: true },
                { tag: "900 measured: inline", width: 900 + 44, inline: true }
            ]
        }
        function test_aRowLaysItselfOutByItsMeasuredWidth(data) {
            const row = leakRow(populated().value.rows[0], data.width)
            compare(row.isInline, data.inline)
            verify(findChild(row, data.inline ? "leakRowInline" : "leakRowStacked") !== null)
            compare(findChild(row, "leakRowReview").expandsHorizontally, !data.inline)
            const train = findChild(row, "dashboard.leak_row.cbet.cbet_too_often.train")
            compare(train.expandsHorizontally, !data.inline)
        }

        function test_aRowBeforeItsFirstMeasurementIsStacked() {
            const row = createTemporaryObject(rowComponent, root, { model: populated().value.rows[0] })
            compare(row.availableWidth, 0)
            verify(!row.isInline)
            verify(findChild(row, "leakRowStacked") !== null)
        }

        function test_aTrainingRowTrainsItsLeak() {
            const model = populated().value.rows[0]
            compare(model.leak.leakId, "cbet.cbet_too_often")
            const row = leakRow(model, 1100)
            compare(row.objectName, "dashboard.leak_row.cbet.cbet_too_often")
            compare(row.oxaLabel, "Leak #" + model.rank + ": " + model.title)
            compare(findChild(row, "leakRowRank").text, "#" + model.rank)
            compare(findChild(row, "leakRowTitle").text, model.title)
            compare(findChild(row, "leakRowIcon").icon, "flame")
            compare(findChild(row, "leakRowStatusBadge").text, "Training")
            compare(findChild(row, "leakRowStatusBadge").tone, AppTheme.accent)
            const train = findChild(row, "dashboard.leak_row.cbet.cbet_too_often.train")
            compare(train.title, "Train")
            compare(train.style, "secondary")
            compare(train.oxaLabel, "Train " + model.title)
            mouseClick(train)
            expectCommand("start_drill", JSON.stringify({ leakID: "cbet.cbet_too_often" }))
        }

        // The list makes a row before it hands it its leak: the coach is shown no such row (no
        // "Leak #0: " under a made-up id), only the row once it holds its leak.
        function test_aRowShowsTheCoachNothingBeforeItHoldsItsLeak() {
            registryScript.install()
            const row = createTemporaryObject(rowComponent, root, { width: 1100 })
            frames.drawn(row)
            compare(registryScript.ids().filter(id => id.startsWith("dashboard.")), [])
            const model = populated().value.rows[0]
            row.model = model
            tryVerify(() => registryScript.element("dashboard.leak_row.cbet.cbet_too_often.train"), 2000,
                      "the row is registered once it holds its leak")
            const element = registryScript.element("dashboard.leak_row.cbet.cbet_too_often")
            compare(element.label, "Leak #" + model.rank + ": " + model.title)
            compare(registryScript.element("dashboard.leak_row.cbet.cbet_too_often.train").label, "Train " + model.title)
            compare(registryScript.ids().filter(id => id.startsWith("dashboard.")).sort(),
                    ["dashboard.leak_row.cbet.cbet_too_often", "dashboard.leak_row.cbet.cbet_too_often.train"])
            registryScript.remove()
        }

        function test_rowsWithoutTrainingShowOnlyReview() {
            const retest = populated().value.rows.find(r => r.workflow.primaryAction === "await_retest")
            const row = leakRow(retest, 1100)
            compare(findChild(row, row.objectName + ".train"), null)
            compare(findChild(row, "leakRowStatusBadge").text, "Await Retest")
            compare(findChild(row, "leakRowStatusBadge").tone, AppTheme.textSecondary)
            compare(row.oxaFacts.status, "Await Retest")
            compare(row.oxaFacts.progress, "")
        }

        function test_aDisabledTrainButtonIsShownButDoesNothing() {
            const model = JSON.parse(JSON.stringify(populated().value.rows[0]))
            model.workflow.primaryActionEnabled = false
            const row = leakRow(model, 1100)
            const train = findChild(row, row.objectName + ".train")
            verify(train.visible)
            verify(!train.enabled)
            verify(!train.oxaAvailable)
            mouseClick(train)
            frames.drawn(row)
            compare(commands.count, 0)
        }

        function test_aRowWithProgressShowsTheTrackAndTheProgressWords() {
            const model = JSON.parse(JSON.stringify(populated().value.rows[1]))
            model.progress = { verdict: "improving", badgeText: "Improving", tone: "positive", changeText: "Gap closed 43%",
                               sinceText: "since Mar 4", newSample: 12, newSampleText: "+12 new hands", remainingSample: 0,
                               sampleUnit: "hands", hasReturned: false, track: { start: 0.375, now: 1.0 } }
            const row = leakRow(model, 1100)
            compare(findChild(row, "leakRowSample").text, "+12 new hands")
            compare(findChild(row, "leakRowChange").text, "Gap closed 43%")
            const track = findChild(row, "leakRowTrack")
            verify(track.visible)
            compare(track.width, 200)
            compare(findChild(track, "trackStart").x + 6, 76.5)
            compare(findChild(track, "trackNow").x + 6, 194)
            compare(findChild(row, "leakRowStatusBadge").text, "Improving")
            compare(findChild(row, "leakRowStatusBadge").tone, AppTheme.accent)
            compare(row.oxaFacts.status, "Improving")
            compare(row.oxaFacts.progress, "Gap closed 43%")
            compare(row.oxaFacts.sample, model.sampleText)
        }

        function test_detailsAndIdsOfUnusualLeaks() {
            const model = JSON.parse(JSON.stringify(populated().value.rows[0]))
            model.leak.leakId = "Open Limp"
            model.categoryLabel = ""
            model.rank = 10
            const row = leakRow(model, 420)
            compare(row.objectName, "dashboard.leak_row.open_limp")
            verify(findChild(row, "dashboard.leak_row.open_limp.train") !== null)
            compare(findChild(row, "leakRowIcon").icon, "search-check")
            compare(findChild(row, "leakRowCategory").visible, false)
            compare(findChild(row, "leakRowSeparator").visible, false)
            verify(findChild(row, "leakRowRank").parent.width >= 28)
        }
    }
}
