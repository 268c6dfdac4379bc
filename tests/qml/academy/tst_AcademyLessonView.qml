import QtQuick
import QtTest
import OXAPoker

// The lesson screen over a real lesson the test drives: the phases (teach, check, feedback,
// done), each check form (single choice, identify, multiple selection, ordering, poker
// decision), the controls' enabled states and coach elements, the response button's look, and
// the rail with and without the coach.
Item {
    id: root
    width: 1400
    height: 900

    Component {
        id: screen
        AcademyLessonView { width: 1400; height: 900 }
    }

    TestCase {
        name: "AcademyLessonView"
        when: windowShown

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

        // Presses a control once the screen has laid out what the last press changed.
        function press(view, name) {
            frames.drawn(view)
            const control = shown(view, name)
            verify(control, name)
            mouseClick(control)
            frames.drawn(view)
        }

        function makeScreen(lessonID, advanceSteps) {
            lessonScript.open(lessonID, advanceSteps)
            const view = createTemporaryObject(screen, root, { viewModel: lessonScript.viewModel })
            verify(view)
            frames.drawn(view)
            return view
        }

        // The header's info tooltip tells how a lesson works, where the help catalogue has the
        // topic; without it the header has none.
        function test_headerFlowTooltip_data() {
            return [
                { tag: "with the help topic", help: true },
                { tag: "without it", help: false }
            ]
        }
        function test_headerFlowTooltip(data) {
            lessonScript.withFlowHelp = data.help
            const view = makeScreen("basics.seats", 0)
            lessonScript.withFlowHelp = false
            const header = findChild(view, "lessonHeader")
            const tooltip = shown(header, "lessonFlowHelp")
            if (!data.help) {
                compare(tooltip, null)
                return
            }
            verify(tooltip)
            compare(tooltip.content.overview,
                    "A lesson moves step by step: read the explanation, look at the table, then answer the check.")
            compare(tooltip.content.topicID, "academy-lesson-flow")
            const progress = shown(header, "lessonProgressText")
            verify(tooltip.mapToItem(header, tooltip.width, 0).x <= progress.mapToItem(header, 0, 0).x,
                   "before the progress text")
        }

        function test_teachThenCheckThenFeedbackThenDone() {
            const view = makeScreen("basics.seats", 0)
            compare(findChild(view, "lessonProgressText").text, "Step 1 of 3")
            compare(findChild(view, "lessonDurationText").text, "~2 min")
            const step = findChild(view, "lesson.step")
            compare(step.oxaRole, "step")
            compare(step.oxaFacts.phase, "teach")
            compare(step.oxaLabel, "Button")
            const next = shown(view, "lesson.continue")
            compare(next.title, "Continue")
            press(view, "lesson.continue")
            compare(lessonScript.commands, ["advance_lesson:button"])

            // The identify check: a response button per response.
            tryVerify(() => shown(view, "lesson.choice.bb") !== null)
            verify(!shown(view, "lesson.continue"))
            compare(findChild(view, "lesson.step").oxaFacts.phase, "check")
            const hint = shown(view, "lesson.hint")
            verify(hint)
            compare(hint.oxaCommand.name, "reveal_lesson_hint")
            press(view, "lesson.choice.btn")
            tryVerify(() => shown(view, "lesson.continue") !== null)
            const retry = shown(view, "lesson.continue")
            compare(retry.title, "Try again")
            compare(retry.style, "secondary")
            compare(retry.iconName, "rotate-ccw")
            press(view, "lesson.continue")
            tryVerify(() => shown(view, "lesson.choice.bb") !== null)
            press(view, "lesson.choice.bb")
            tryCompare(shown(view, "lesson.continue"), "title", "Continue")
            press(view, "lesson.continue")
            tryVerify(() => shown(view, "lesson.choice.one_and_a_half") !== null)
            press(view, "lesson.choice.one_and_a_half")
            tryCompare(shown(view, "lesson.continue"), "title", "See lesson result")
            compare(shown(view, "lesson.continue").style, "primary")
            compare(findChild(view, "lessonProgressText").text, "Step 3 of 3")
            press(view, "lesson.continue")
            tryVerify(() => findChild(view, "lessonCompletion").visible)
            compare(findChild(view, "lessonProgressText").text, "Complete")
            compare(findChild(view, "lessonCompletionTitle").text, "Lesson complete")
            compare(findChild(view, "lessonMasteryDetail").text, "2 checks mastered \u00b7 3 attempts")
            verify(!findChild(view, "academyLessonControls").visible)
            verify(findChild(view, "lesson.next_lesson").visible)
            press(view, "lesson.exit")
            compare(lessonScript.commands[lessonScript.commands.length - 1], "exit_activity")
        }

        function cleanup() { coachScript.leaveWindow() }

        // What a step's words read where the player sees them.
        function feedbackText(under) {
            const feedback = shown(under, "lessonFeedback")
            return feedback ? findChild(feedback, "inlineFeedbackMessage").text : ""
        }
        function topOf(item, view) { return item.mapToItem(view, 0, 0).y }

        // In a signed-in window the coach says nothing here (no reply, no narrated line), yet the
        // rail shows the lesson's own words over its controls: the teaching line, the check's
        // question above its buttons, the hint once asked for, the verdict on a wrong pick.
        function test_aSignedInRailShowsTheStepsWordsWithoutACoachReply() {
            coachScript.reset()
            coachScript.enterWindow()
            const view = makeScreen("basics.seats", 0)
            const rail = findChild(view, "activityCoachRail")
            verify(rail, "a signed-in window shows the coach's rail")
            verify(lessonScript.viewModel.activityID.length > 0)
            compare(rail.activityID, lessonScript.viewModel.activityID)
            compare(findChild(rail, "railEmptyState").text, "Each step of the lesson lands here. Ask about any of it.")
            verify(!findChild(view, "lessonCoachPlaceholder"))
            const controls = findChild(rail, "railModeActions")
            compare(shown(controls, "lessonStepLabel").text, "Button")
            compare(shown(controls, "lessonStepText").text, "Button.")
            const teachPrompts = lessonScript.viewModel.screen.prompts
            compare(teachPrompts.length, 2)
            for (let i = 0; i < teachPrompts.length; ++i)
                compare(findChild(rail, "prompt_" + teachPrompts[i].id).title, teachPrompts[i].label)
            press(view, "lesson.continue")
            compare(lessonScript.commands, ["advance_lesson:button"])

            // The check: its question over its buttons, no hint yet.
            tryVerify(() => shown(controls, "lesson.choice.bb") !== null)
            const question = shown(controls, "lessonStepText")
            compare(question.text, "Find?")
            verify(topOf(question, view) + question.height <= topOf(shown(controls, "lesson.choice.bb"), view))
            verify(!shown(controls, "lessonHintText"))
            verify(!shown(controls, "lessonFeedback"))

            // "Give me a hint" is the coach element "lesson.hint" while it shows, pressing what
            // the chip presses; once the hint is revealed the chip and its element are gone and
            // the hint shows under the question.
            const hint = shown(rail, "lesson.hint")
            verify(hint, "the hint chip is the lesson.hint element")
            compare(hint.title, "Give me a hint")
            compare(coachScript.registeredElement("lesson.hint"), { label: "Give me a hint", role: "button", available: true })
            compare(hint.oxaCommand.name, "reveal_lesson_hint")
            compare(hint.oxaCommand.arguments.activityID, lessonScript.viewModel.activityID)
            compare(hint.oxaCommand.arguments.stepID, "find")
            frames.drawn(view)
            mouseClick(hint)
            compare(lessonScript.commands.length, 2)
            compare(lessonScript.commands[1], "reveal_lesson_hint:find")
            tryVerify(() => shown(rail, "lesson.hint") === null)
            compare(coachScript.registeredElement("lesson.hint"), {})
            tryCompare(question, "text", "Find?")
            compare(shown(controls, "lessonHintText").text, "Hint: Look at the table.")

            // A wrong pick: the verdict's sentence under the question, beside "Try again".
            press(view, "lesson.choice.btn")
            tryCompare(shown(view, "lesson.continue"), "title", "Try again")
            compare(feedbackText(controls), "Try once more \u2014 Not yet.")
            compare(shown(controls, "lessonStepText").text, "Find?")
            verify(coachScript.sentTurns().length === 0, "the coach was asked nothing")
            press(view, "lesson.continue")
            tryVerify(() => shown(controls, "lesson.choice.bb") !== null)
            verify(!shown(controls, "lessonFeedback"))
            compare(shown(controls, "lessonHintText").text, "Hint: Look at the table.")
            press(view, "lesson.choice.bb")
            tryCompare(shown(view, "lesson.continue"), "title", "Continue")
            compare(feedbackText(controls), "Got it \u2014 Right.")
            compare(shown(controls, "lessonFeedback").model.tone, "success")

            // The question chip asks the coach.
            const ask = lessonScript.viewModel.screen.prompts[0]
            compare(ask.kind, "ask")
            frames.drawn(view)
            mouseClick(findChild(rail, "prompt_" + ask.id))
            tryVerify(() => coachScript.sentTurns().join("|") === "player_text:" + ask.text, 3000)
        }

        function test_withoutACoachTheRailShowsTheStep() {
            const view = makeScreen("basics.seats", 0)
            verify(!findChild(view, "activityCoachRail"))
            compare(shown(view, "lessonStepText").text, "Button.")
            compare(shown(view, "lessonCoachPlaceholder").text, "Each step of the lesson lands here. Ask about any of it.")
            verify(shown(view, "lesson.continue"))
        }

        function test_orderingCheck() {
            const view = makeScreen("basics.board", 0)
            const submit = shown(view, "lesson.submit")
            compare(submit.title, "Check order")
            verify(!submit.isEnabled)
            verify(!submit.oxaAvailable)
            const reset = shown(view, "lessonResetOrder")
            verify(!reset.enabled)
            press(view, "lesson.choice.flop")
            press(view, "lesson.choice.turn")
            tryVerify(() => findChild(shown(view, "lesson.choice.turn"), "responseOrderBadge").visible)
            verify(!shown(view, "lesson.submit").isEnabled)
            press(view, "lesson.choice.river")
            tryVerify(() => shown(view, "lesson.submit").isEnabled)
            verify(shown(view, "lesson.submit").oxaAvailable)
            verify(shown(view, "lessonResetOrder").enabled)
            const before = lessonScript.commands.length
            press(view, "lessonResetOrder")
            compare(lessonScript.commands.length, before) // the reset sends nothing
            tryVerify(() => !shown(view, "lesson.submit").isEnabled)
        }

        function test_multipleSelectionCheck() {
            const view = makeScreen("basics.board", 0)
            lessonScript.viewModel.select("flop")
            lessonScript.viewModel.select("turn")
            lessonScript.viewModel.select("river")
            lessonScript.viewModel.submit()
            lessonScript.viewModel.advance()
            tryVerify(() => shown(view, "lessonSelectAllInstruction") !== null)
            compare(shown(view, "lessonSelectAllInstruction").text, "Select all that apply, then Submit.")
            const submit = shown(view, "lesson.submit")
            compare(submit.title, "Submit")
            verify(!submit.isEnabled)
            frames.drawn(view)
            mouseClick(findChild(shown(view, "lesson.choice.top_pair"), "lessonToggleBox"))
            tryVerify(() => shown(view, "lesson.submit").isEnabled)
        }

        function test_pokerDecisionButtons() {
            const view = makeScreen("decisions.open", 1)
            const raise = shown(view, "lesson.choice.raise")
            verify(raise)
            compare(raise.oxaCommand.name, "select_lesson_choice")
            mouseClick(raise)
            compare(lessonScript.commands[lessonScript.commands.length - 1], "select_lesson_choice:act:raise")
        }

        function test_responseButtonLook() {
            const view = makeScreen("basics.board", 0)
            press(view, "lesson.choice.flop")
            tryVerify(() => findChild(shown(view, "lesson.choice.flop"), "responseOrderBadge").visible)
            const placed = findChild(shown(view, "lesson.choice.flop"), "responseOrderBadge").parent.parent.parent
            compare(placed.background.radius, 7)
            compare(placed.accessibilityValue, "Selected, position 1")
            const unplaced = findChild(shown(view, "lesson.choice.river"), "responseOrderBadge").parent.parent.parent
            compare(unplaced.accessibilityValue, "Not selected")
        }
    }
}
