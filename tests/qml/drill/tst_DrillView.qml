import QtQuick
import QtTest
import OXAPoker

// The drill screen over a drill the test drives: the question with its table, the choices'
// coach elements and commands, the verdict's Next (and Return), the hint, the paused state that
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
            waitForRendering(view)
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
            compare(raise.oxaCommand, "select_drill_choice")
            compare(raise.oxaPolicy, "oxaAllowed")
            verify(raise.oxaAvailable)
            const step = drillScript.stepID
            mouseClick(findChild(view, "drillChoiceButton.raise"))
            compare(drillScript.commands, ["select_drill_choice:" + drillScript.activityID + ":" + step + ":raise"])
        }

        function test_feedbackNextAndReturn() {
            const view = makeScreen(false)
            const step = drillScript.stepID
            mouseClick(findChild(view, "drillChoiceButton.fold"))
            const next = findChild(view, "drill.next")
            tryVerify(() => next.visible)
            compare(next.title, "Next question")
            compare(next.iconName, "arrow-right")
            verify(!findChild(view, "drillDecisionWindow").visible)
            // The answered choices keep their full colour; the wrong one and the right one show.
            compare(findChild(view, "drillChoiceButton.fold").actionState, "incorrect")
            compare(findChild(view, "drillChoiceButton.raise").actionState, "correct")
            compare(findChild(view, "drillChoiceButton.call").actionState, "inactive")
            compare(findChild(view, "drillChoiceButton.fold").opacity, 1)
            compare(findChild(view, "drillPip0").color, AppTheme.accent)
            keyClick(Qt.Key_Return)
            compare(drillScript.commands[1], "advance_drill:" + drillScript.activityID + ":" + step)
            tryCompare(findChild(view, "drillCounterText"), "text", "2")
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

            const plain = makeScreen(false)
            verify(!findChild(plain, "drill.hint"))
            verify(!findChild(plain, "drillHintControl").visible)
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

        function cleanup() { coachScript.leaveWindow() }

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
            waitForRendering(view)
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
                waitForRendering(view) // the new buttons laid out, as a player sees them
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
            verify(!findChild(view, "drillActionArea").children[0].visible)
            const done = findChild(view, "drill.finish")
            compare(done.oxaCommand, "finish_drill")
            mouseClick(done)
            compare(drillScript.commands[drillScript.commands.length - 1], "finish_drill:" + drillScript.activityID)
        }
    }
}
