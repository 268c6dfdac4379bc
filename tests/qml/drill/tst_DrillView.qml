import QtQuick
import QtTest
import OXAPoker
import "../CoachElementRows.js" as Rows

// The drill screen over a drill the test drives: the question with its table, the choices'
// coach elements and commands, the verdict under the answered choices with Next (and Return),
// the decision window run out, the hint, the paused state that
// dims and blocks everything but Back, the summary card, the pips' sizes and colours, and the
// rail with and without the coach.
Item {
    id: root
    width: 1400
    height: 900

    Component {
        id: screen
        DrillView { width: 1400; height: 900 }
    }

    TestCase {
        id: testCase
        name: "DrillView"
        when: windowShown

        // The shown item of that name: a list rebuilt after an answer leaves its old delegates
        // around until they are deleted.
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

        function makeScreen(hasHint) {
            drillScript.open(hasHint)
            const view = createTemporaryObject(screen, root, { viewModel: drillScript.viewModel })
            verify(view)
            frames.drawn(view)
            return view
        }

        function test_questionAndChoiceCommands() {
            const view = makeScreen(true)
            verify(findChild(view, "drillSpotTable").visible)
            verify(!findChild(view, "drillSpotTableLoading").visible)
            compare(findChild(view, "drillCounterText").text, "1")
            compare(findChild(view, "drillCounterMutedText").text, "/3")
            compare(findChild(view, "drillDecisionWindowSeconds").text, "60s")
            const pip = findChild(view, "drillPip0")
            compare(pip.width, 12)
            compare(pip.height, 6)
            compare(pip.color, AppTheme.warning)
            compare(findChild(view, "drillPip1").width, 22)
            compare(findChild(view, "drillPip1").border.color, AppTheme.borderEmphasis)

            const raise = findChild(view, "drill.choice.raise")
            verify(raise)
            compare(raise.oxaLabel, "RAISE")
            compare(raise.oxaCommand.name, "select_drill_choice")
            compare(raise.oxaPolicy, "oxaAllowed")
            verify(raise.oxaAvailable)
            const step = drillScript.stepID
            mouseClick(findChild(view, "drillChoiceButton.raise"))
            compare(drillScript.commands, ["select_drill_choice:" + drillScript.activityID + ":" + step + ":raise"])
        }

        // Below `upper` on screen: its top under the other's bottom.
        function isBelow(item, upper) {
            return item.mapToItem(null, 0, 0).y >= upper.mapToItem(null, 0, upper.height).y
        }

        // The verdict as the player reads it after each answer: the answered choices still in place
        // and coloured, the verdict line in the answer's colour, the right action, the feedback
        // sentence with the spot's teaching note, the question's pip green or red, then Next.
        function test_feedbackShowsTheVerdict_data() {
            const note = " Tournament preflop: BB. RAISE is the target response facing the open's raise."
            return [
                { tag: "wrong fold", choice: "fold", title: "Not quite.", titleColor: AppTheme.warning,
                  body: "You chose FOLD, but the recommended response is RAISE. You actually played FOLD in this hand." + note,
                  states: { fold: "incorrect", call: "inactive", raise: "correct" }, pipColor: AppTheme.danger },
                { tag: "wrong call", choice: "call", title: "Not quite.", titleColor: AppTheme.warning,
                  body: "You chose CALL, but the recommended response is RAISE. You actually played FOLD in this hand." + note,
                  states: { fold: "inactive", call: "incorrect", raise: "correct" }, pipColor: AppTheme.danger },
                { tag: "right raise", choice: "raise", title: "Good decision.", titleColor: AppTheme.accent,
                  body: "You matched the recommended response. RAISE is the recommended play in this spot." + note,
                  states: { fold: "inactive", call: "inactive", raise: "correct" }, pipColor: AppTheme.accent },
            ]
        }
        function test_feedbackShowsTheVerdict(data) {
            const view = makeScreen(false)
            const step = drillScript.stepID
            mouseClick(findChild(view, "drillChoiceButton." + data.choice))
            const next = findChild(view, "drill.next")
            tryVerify(() => next.visible)
            compare(next.title, "Next question")
            compare(next.iconName, "arrow-right")
            verify(!findChild(view, "drillDecisionWindow").visible)

            const grid = findChild(view, "drillChoicesGrid")
            verify(grid.visible, "the answered choices stay on screen")
            for (const id of ["fold", "call", "raise"]) {
                const button = findChild(view, "drillChoiceButton." + id)
                verify(button.visible, id)
                compare(button.actionState, data.states[id], id)
                compare(button.opacity, 1, id)
                verify(!button.isEnabled, id)
            }
            const feedback = findChild(view, "drillFeedback")
            verify(feedback.visible)
            compare(findChild(feedback, "drillFeedbackTitle").text, data.title)
            compare(findChild(feedback, "drillFeedbackTitle").color, data.titleColor)
            compare(findChild(feedback, "drillFeedbackAnswer").text, "Recommended: Raise")
            compare(findChild(feedback, "drillFeedbackBody").text, data.body)
            // The whole sentence is laid out: wrapped, never cut.
            verify(findChild(feedback, "drillFeedbackBody").lineCount > 1)
            verify(feedback.height >= findChild(feedback, "drillFeedbackBody").height)
            frames.drawn(view)
            tryVerify(() => isBelow(feedback, grid), 2000, "the verdict sits under the answer")
            tryVerify(() => isBelow(next, feedback), 2000, "Next comes after the verdict")

            compare(findChild(view, "drillPip0").color, data.pipColor)
            compare(findChild(view, "drillPip0").width, 22)
            keyClick(Qt.Key_Return)
            compare(drillScript.commands[1], "advance_drill:" + drillScript.activityID + ":" + step)
            tryCompare(findChild(view, "drillCounterText"), "text", "2")
            // The verdict stays in the bar while the next question runs.
            compare(findChild(view, "drillPip0").color, data.pipColor)
            compare(findChild(view, "drillPip1").color, AppTheme.warning)
            verify(!findChild(view, "drillFeedback").visible)
        }

        // The decision window running out ends nothing: it reads 0s in red, empty, and the
        // question can still be answered.
        function test_theDecisionWindowAtZeroLeavesTheQuestionOpen() {
            const view = makeScreen(false)
            drillScript.elapse(75)
            drillScript.viewModel.tick()
            tryCompare(findChild(view, "drillDecisionWindowSeconds"), "text", "0s")
            compare(findChild(view, "drillDecisionWindowSeconds").color, AppTheme.danger)
            compare(findChild(view, "drillDecisionWindowBar").progress, 0)
            verify(findChild(view, "drillDecisionWindow").visible)
            verify(!findChild(view, "drillNext").visible)
            const step = drillScript.stepID
            mouseClick(findChild(view, "drillChoiceButton.raise"))
            compare(drillScript.commands, ["select_drill_choice:" + drillScript.activityID + ":" + step + ":raise"])
            tryVerify(() => findChild(view, "drillFeedback").visible)
            compare(findChild(view, "drillFeedbackTitle").text, "Good decision.")
        }

        function test_hint() {
            const view = makeScreen(true)
            const hint = findChild(view, "drill.hint")
            verify(hint)
            verify(hint.oxaAvailable)
            compare(hint.oxaLabel, "Show hint")
            mouseClick(findChild(view, "drillHintButton"))
            tryVerify(() => findChild(view, "drillHintRevealed").visible)
            compare(findChild(view, "drillHintText").text, "Defend the strong hands.")
            compare(findChild(view, "drillHintHeading").color, AppTheme.warning)
            verify(!findChild(view, "drill.hint").oxaAvailable)
        }

        // A question without a hint draws no hint and takes no room for one, yet the coach sees
        // the control as there and unavailable.
        function test_aQuestionWithoutAHintStillShowsTheCoachItsHintControl() {
            registryScript.install()
            const view = makeScreen(false)
            const control = findChild(view, "drill.hint")
            verify(control)
            compare(control.height, 0)
            verify(!findChild(control, "drillHintButton").visible)
            verify(!findChild(control, "drillHintRevealed").visible)
            const window = findChild(view, "drillDecisionWindow")
            const grid = findChild(view, "drillChoicesGrid")
            compare(Math.round(grid.mapToItem(view, 0, 0).y - window.mapToItem(view, 0, window.height).y), 8)
            const element = registryScript.element("drill.hint")
            compare(element.label, "Show hint")
            compare(element.available, false)
            compare(element.facts, {})
            registryScript.remove()
        }

        function test_pausedDimsAndBlocksButBackWorks() {
            const view = makeScreen(false)
            drillScript.pause()
            tryVerify(() => findChild(view, "drillPausedBanner").visible)
            compare(findChild(view, "drillPausedTitle").text, "Drill paused")
            compare(findChild(view, "drillCenter").opacity, 0.55)
            compare(findChild(view, "drillActionArea").opacity, 0.55)
            mouseClick(findChild(view, "drillChoiceButton.raise"))
            compare(drillScript.commands, [])
            mouseClick(findChild(view, "drill.exit"))
            compare(drillScript.commands, ["exit_activity:" + drillScript.activityID])
            mouseClick(findChild(view, "drill.resume"))
            compare(drillScript.commands[1], "resume_drill:" + drillScript.activityID)
            tryCompare(findChild(view, "drillCenter"), "opacity", 1)
        }

        function cleanup() {
            registryScript.remove()
            coachScript.leaveWindow()
        }

        // The drill as the coach sees it, phase by phase: each control with the drill's id, the
        // question's id where it is bound to the question, and the choice it makes. The coach's
        // press of each runs what the player's click runs; once a question is answered its
        // choices take no press from either.
        function test_theDrillsControlsAreTheCoachsToPress() {
            registryScript.install(true)
            const view = makeScreen(true)
            const activity = drillScript.activityID
            const registered = () => Rows.idsUnder(registryScript, "drill.")
            const waitFor = ids => tryVerify(() => registered().join(" ") === ids.slice().sort().join(" "), 2000,
                                             "registered: " + registered().join(" "))
            const step = () => ({ activityID: activity, stepID: drillScript.stepID })
            const choice = (id, available) => ({ id: "drill.choice." + id, role: "button", label: id.toUpperCase(),
                                                 command: "select_drill_choice", available: available,
                                                 arguments: Object.assign(step(), { choiceID: id }) })
            const exit = { id: "drill.exit", role: "button", label: "Back to Dashboard", command: "exit_activity",
                           arguments: { activityID: activity } }
            // The coach's press, then the player's click on the same control: one command each.
            const pressAndClick = (row, item) => {
                Rows.verifyPressed(testCase, registryScript, row)
                mouseClick(item)
                compare(drillScript.issued[drillScript.issued.length - 1], Rows.issued(row), "the click on " + row.id)
            }

            // The question.
            const hint = { id: "drill.hint", role: "button", label: "Show hint", command: "reveal_drill_hint",
                           arguments: step() }
            const question = [exit, hint, choice("fold", true), choice("call", true), choice("raise", true)]
            waitFor(question.map(row => row.id))
            Rows.verifyRows(testCase, registryScript, question)
            pressAndClick(hint, findChild(view, "drillHintButton"))
            tryVerify(() => registryScript.element("drill.hint").available === false)
            Rows.verifyRows(testCase, registryScript, [Object.assign({}, hint, { available: false })])
            Rows.verifyRefused(testCase, registryScript, "drill.hint")
            pressAndClick(question[4], findChild(view, "drillChoiceButton.raise"))

            // Answered: Next; the answered choices are there, coloured, and take no press.
            const next = { id: "drill.next", role: "button", label: "Next question", command: "advance_drill",
                           arguments: step() }
            const answered = [exit, next, choice("fold", false), choice("call", false), choice("raise", false)]
            waitFor(answered.map(row => row.id))
            Rows.verifyRows(testCase, registryScript, answered)
            for (const row of answered.slice(2)) Rows.verifyRefused(testCase, registryScript, row.id)

            // Paused from elsewhere: the dimmed action area takes no press, from the coach either;
            // Resume and Back work.
            drillScript.pause()
            const resume = { id: "drill.resume", role: "button", label: "Resume", command: "resume_drill",
                             arguments: { activityID: activity } }
            waitFor(answered.map(row => row.id).concat(["drill.resume"]))
            tryVerify(() => registryScript.element("drill.next").available === false)
            Rows.verifyRows(testCase, registryScript, [resume, Object.assign({}, next, { available: false })])
            Rows.verifyRefused(testCase, registryScript, "drill.next")
            pressAndClick(exit, findChild(view, "drill.exit"))
            pressAndClick(resume, findChild(view, "drill.resume"))
            waitFor(answered.map(row => row.id))
            tryVerify(() => registryScript.element("drill.next").available)
            pressAndClick(next, findChild(view, "drill.next"))

            // The last two questions, answered and left by the player; then the summary's Done.
            for (let index = 1; index < 3; ++index) {
                tryCompare(findChild(view, "drillCounterText"), "text", String(index + 1))
                tryVerify(() => shown(view, "drillChoiceButton.fold") !== null)
                frames.drawn(view)
                mouseClick(shown(view, "drillChoiceButton.fold"))
                tryVerify(() => findChild(view, "drill.next").visible)
                mouseClick(findChild(view, "drill.next"))
            }
            const finish = { id: "drill.finish", role: "button", label: "Done", command: "finish_drill",
                             arguments: { activityID: activity } }
            waitFor(["drill.exit", "drill.finish"])
            Rows.verifyRows(testCase, registryScript, [exit, finish])
            pressAndClick(finish, findChild(view, "drill.finish"))
        }

        function test_coachRailHoldsTheActionArea() {
            coachScript.reset()
            coachScript.enterWindow()
            const view = makeScreen(true)
            const rail = findChild(view, "activityCoachRail")
            verify(rail, "a signed-in window shows the coach's rail")
            compare(rail.activityID, drillScript.activityID)
            compare(findChild(rail, "railEmptyState").text,
                    "OXA introduces each spot here. Ask about the situation before you decide.")
            const prompts = drillScript.viewModel.prompts
            verify(prompts.length > 0)
            for (let i = 0; i < prompts.length; ++i)
                compare(findChild(rail, "prompt_" + prompts[i].id).title, prompts[i].label)
            // The action area sits in the rail and acts; paused, it is dimmed but the composer is not.
            const controls = findChild(rail, "railModeActions")
            verify(findChild(controls, "drillHintButton"))
            const step = drillScript.stepID
            mouseClick(findChild(controls, "drillChoiceButton.raise"))
            compare(drillScript.commands, ["select_drill_choice:" + drillScript.activityID + ":" + step + ":raise"])
            drillScript.pause()
            tryCompare(findChild(controls, "drillActionArea"), "opacity", 0.55)
            verify(!findChild(controls, "drillActionArea").enabled)
            verify(findChild(rail, "railComposer").enabled)
            // The verdict brings its own prompt.
            const verdict = drillScript.viewModel.prompts
            verify(verdict[0].id !== prompts[0].id)
            tryVerify(() => findChild(rail, "prompt_" + verdict[0].id) !== null)
            verify(!findChild(rail, "prompt_" + prompts[0].id))
            frames.drawn(view)
            mouseClick(findChild(rail, "prompt_" + verdict[0].id))
            tryVerify(() => coachScript.sentTurns().join("|") === "player_text:" + verdict[0].text, 3000)
        }

        function test_withoutACoachTheRailIsTheActionArea() {
            const view = makeScreen(false)
            verify(!findChild(view, "activityCoachRail"))
            const area = findChild(view, "drillActionArea")
            verify(area)
            compare(area.width, findChild(view, "drillRail").width)
        }

        function test_summary() {
            const view = makeScreen(false)
            for (let index = 0; index < 3; ++index) {
                tryCompare(findChild(view, "drillCounterText"), "text", String(index + 1))
                tryVerify(() => shown(view, "drillChoiceButton.fold") !== null)
                frames.drawn(view) // the new buttons laid out, as a player sees them
                mouseClick(shown(view, index === 1 ? "drillChoiceButton.fold" : "drillChoiceButton.raise"))
                tryVerify(() => findChild(view, "drill.next").visible)
                if (index === 2) compare(findChild(view, "drill.next").iconName, "trophy")
                mouseClick(findChild(view, "drill.next"))
            }
            const card = findChild(view, "drillSummaryCard")
            tryVerify(() => card.visible)
            compare(findChild(view, "drillSummaryTitle").text, "Drill complete")
            compare(findChild(view, "drillSummaryStatValue.accuracy").text, "67%")
            compare(findChild(view, "drillSummaryStatValue.accuracy").color, AppTheme.textPrimary)
            compare(findChild(view, "drillSummaryStatValue.correct").text, "2/3")
            verify(!findChild(view, "drillSummaryDivider.mistake").visible)
            verify(findChild(view, "drillSummaryDivider.next").visible)
            verify(findChild(view, "drillSummaryCardSurface").width <= 520)
            const area = findChild(view, "drillActionArea")
            for (let i = 0; i < area.children.length; ++i) verify(!area.children[i].visible, "the summary's action area is empty")
            const done = findChild(view, "drill.finish")
            compare(done.oxaCommand.name, "finish_drill")
            verify(!findChild(view, "drillSummaryError").visible)
            mouseClick(done)
            compare(drillScript.commands[drillScript.commands.length - 1], "finish_drill:" + drillScript.activityID)

            // A save that failed: the answers stay, the failure shows above Done, which tries again.
            drillScript.failSave("Drill results could not be saved. Your progress may not be recorded.")
            const error = findChild(view, "drillSummaryError")
            tryVerify(() => error.visible)
            compare(findChild(view, "drillSummaryErrorText").text,
                    "Drill results could not be saved. Your progress may not be recorded.")
            compare(findChild(view, "drillSummaryErrorText").color, AppTheme.danger)
            verify(isBelow(done, error))
            compare(findChild(view, "drillSummaryStatValue.correct").text, "2/3")
            mouseClick(done)
            compare(drillScript.commands[drillScript.commands.length - 1], "finish_drill:" + drillScript.activityID)
        }
    }
}
