import QtQuick
import QtTest
import OXAPoker

// The Academy's controls as the coach finds them, on the Learn tab and in a lesson: each
// registered with its id, role, label, command and arguments, policy, availability and facts;
// pressed through the registry, each issues the command its click issues. What the screen does
// not offer (a locked lesson, a submit with nothing to submit, a card without a command) is
// refused.
Item {
    id: root
    width: 1400
    height: 1600

    Component {
        id: tabComponent
        LearnTabView { width: 1400; height: 1600 }
    }
    Component {
        id: lessonComponent
        AcademyLessonView { width: 1400; height: 900 }
    }

    function notPressable(id) { return "Only the player can press " + id + "." }
    // A flat object as the registry writes it: its keys in order.
    function canonical(object) {
        const sorted = {}
        for (const key of Object.keys(object).sort()) sorted[key] = object[key]
        return JSON.stringify(sorted)
    }

    TestCase {
        name: "AcademyCoachElements"
        when: windowShown

        property var view: null

        function cleanup() { registryScript.remove() }

        function visibleChild(under, name) {
            for (let i = 0; i < under.children.length; ++i) {
                const child = under.children[i]
                if (!child.visible) continue
                if (child.objectName === name) return child
                const found = visibleChild(child, name)
                if (found) return found
            }
            return null
        }
        // [id, role, label, command, arguments, facts, available]; every element is allowed.
        function registeredAs(row) {
            const [id, role, label, command, args, facts, available] = row
            tryVerify(() => registryScript.element(id) !== undefined, 2000, id + " registers")
            const element = registryScript.element(id)
            compare(element.label, label, id)
            compare(element.role, role, id)
            compare(element.command, command, id)
            compare(element.arguments, command === "" ? "" : root.canonical(args), id)
            compare(element.policy, "oxaAllowed", id)
            compare(element.available, available, id)
            const written = {}
            for (const key in facts) written[key] = JSON.stringify(facts[key])
            compare(root.canonical(element.facts), root.canonical(written), id)
        }
        // The coach's press and then the player's click (of `part` inside the element, when
        // given) issue one and the same command.
        function pressedAsClicked(id, part) {
            const before = registryScript.pressed().length
            compare(registryScript.press(id), "", id)
            compare(registryScript.pressed().length, before + 1, id)
            const clicked = academyScript.commands.length
            frames.drawn(view)
            const control = visibleChild(view, id)
            verify(control, id)
            mouseClick(part ? findChild(control, part) : control)
            compare(academyScript.commands.length, clicked + 1, id + " clicked")
            compare(registryScript.pressed()[before], academyScript.commands[clicked] + " oxa", id)
            frames.drawn(view)
        }
        function registeredIDs() {
            return registryScript.ids().filter(id => id.startsWith("academy.") || id.startsWith("dashboard.")
                                                     || id.startsWith("lesson.")).sort()
        }

        function openTab(kind, chapterID) {
            registryScript.install(true)
            academyScript.openTab(kind, chapterID)
            view = createTemporaryObject(tabComponent, root, { viewModel: academyScript.tab })
            frames.drawn(view)
        }
        function openLesson(lessonID) {
            registryScript.install(true)
            academyScript.openLesson(lessonID)
            view = createTemporaryObject(lessonComponent, root, { viewModel: academyScript.lesson })
            frames.drawn(view)
            return academyScript.lesson.activityID
        }

        function test_theLearnTab() {
            openTab("new", "basics")
            const chapter = (id, label, lessons, unlocked, expanded) =>
                ["academy.chapter." + id, "card", label, "expand_chapter", { chapterID: id },
                 { chapterID: id, title: label.slice(11), lessons: lessons, completed: 0, unlocked: unlocked, expanded: expanded }, true]
            const rows = [
                ["academy.continue.card", "card", "Next lesson: Seats", "", {},
                 { completedLessons: 0, rank: "Rank 1", lessonID: "basics.seats", lessonTitle: "Seats", resuming: false }, true],
                ["academy.continue", "button", "Start lesson: Seats", "open_lesson", { lessonID: "basics.seats" }, {}, true],
                chapter("basics", "Chapter 1: Basics", 2, true, true),
                chapter("decisions", "Chapter 2: Decisions", 2, false, false),
                ["academy.lesson.basics.seats", "button", "Seats", "open_lesson", { lessonID: "basics.seats" },
                 { lessonID: "basics.seats", title: "Seats", state: "next", estimatedMinutes: 2 }, true],
                ["academy.lesson.basics.board", "button", "Board", "open_lesson", { lessonID: "basics.board" },
                 { lessonID: "basics.board", title: "Board", state: "available", estimatedMinutes: 2 }, true]
            ]
            for (const row of rows) registeredAs(row)
            compare(registeredIDs(), rows.map(row => row[0]).sort())
            compare(registryScript.press("academy.continue.card"), notPressable("academy.continue.card"))
            pressedAsClicked("academy.continue")
            pressedAsClicked("academy.lesson.basics.seats", "academyLessonAction")
            pressedAsClicked("academy.lesson.basics.board", "academyLessonAction")
            // A closed chapter opens by its command, locked or not; the open one closes without one.
            pressedAsClicked("academy.chapter.decisions", "academyChapterTitleBlock")
            compare(registryScript.press("academy.chapter.basics"), "")
            compare(registryScript.pressed()[registryScript.pressed().length - 1],
                    'expand_chapter {"chapterID":"basics"} oxa')
        }

        // In the locked chapter the first lesson can be started; the next is locked.
        function test_aLockedLessonIsNotPressable() {
            openTab("new", "decisions")
            const row = (id, title, state, minutes) => ["academy.lesson." + id, "button", title, "open_lesson", { lessonID: id },
                                                        { lessonID: id, title: title, state: state, estimatedMinutes: minutes },
                                                        state !== "locked"]
            registeredAs(row("decisions.open", "Open", "available", 2))
            registeredAs(row("decisions.fold", "Fold", "locked", 1))
            compare(registryScript.press("academy.lesson.decisions.fold"), notPressable("academy.lesson.decisions.fold"))
            compare(registryScript.pressed(), [])
            pressedAsClicked("academy.lesson.decisions.open", "academyLessonAction")
        }

        function test_aFinishedPath() {
            openTab("complete", "basics")
            registeredAs(["academy.continue.card", "card", "Academy path complete", "", {}, { completedLessons: 4, rank: "Rank 2" }, true])
            registeredAs(["dashboard.play.open", "button", "Practice in Play", "open_route", { tab: "play" }, {}, true])
            registeredAs(["academy.lesson.basics.seats", "button", "Seats", "open_lesson", { lessonID: "basics.seats" },
                          { lessonID: "basics.seats", title: "Seats", state: "done", estimatedMinutes: 2 }, true])
            compare(registryScript.element("academy.continue"), undefined)
            pressedAsClicked("dashboard.play.open")
        }

        // A lesson from its first step to its end: the step, the continue button, the responses
        // and the hint while a check is open, then the way out and on.
        function test_aLessonsControls() {
            const attempt = openLesson("basics.seats")
            const step = (id, label, phase) => ["lesson.step", "step", label, "", {}, { stepID: id, phase: phase, facts: [label + " fact."] }, true]
            const button = (id, label, command, args) => [id, "button", label, command, Object.assign({ activityID: attempt }, args), {}, true]
            registeredAs(step("button", "Button", "teach"))
            registeredAs(button("lesson.continue", "Continue", "advance_lesson", { stepID: "button" }))
            compare(registeredIDs(), ["lesson.continue", "lesson.step"])
            pressedAsClicked("lesson.continue")

            registeredAs(step("find", "Find", "check"))
            registeredAs(button("lesson.choice.bb", "Big blind", "select_lesson_choice", { stepID: "find", choiceID: "bb" }))
            registeredAs(button("lesson.choice.btn", "Button", "select_lesson_choice", { stepID: "find", choiceID: "btn" }))
            registeredAs(button("lesson.hint", "Give me a hint", "reveal_lesson_hint", { stepID: "find" }))
            compare(registeredIDs(), ["lesson.choice.bb", "lesson.choice.btn", "lesson.hint", "lesson.step"])
            pressedAsClicked("lesson.hint")
            tryVerify(() => registryScript.element("lesson.hint") === undefined, 2000, "a shown hint is no chip")
            pressedAsClicked("lesson.choice.bb")

            registeredAs(step("find", "Find", "feedback"))
            registeredAs(button("lesson.continue", "Continue", "advance_lesson", { stepID: "find" }))
            pressedAsClicked("lesson.continue")
            pressedAsClicked("lesson.choice.one_and_a_half")
            registeredAs(button("lesson.continue", "See lesson result", "advance_lesson", { stepID: "blinds" }))
            pressedAsClicked("lesson.continue")

            registeredAs(button("lesson.exit", "Back to Academy", "exit_activity", {}))
            registeredAs(button("lesson.next_lesson", "Next lesson", "continue_to_next_lesson", {}))
            compare(registeredIDs(), ["lesson.exit", "lesson.next_lesson"])
            pressedAsClicked("lesson.next_lesson")
            pressedAsClicked("lesson.exit")
        }

        // "Check order" and "Submit" are offered only once they can be pressed.
        function test_aSubmitWaitsForAnswers() {
            const attempt = openLesson("basics.board")
            const submit = (label, stepID, available) => ["lesson.submit", "button", label, "submit_lesson_answer",
                                                          { activityID: attempt, stepID: stepID }, {}, available]
            registeredAs(submit("Check order", "streets", false))
            compare(registryScript.press("lesson.submit"), notPressable("lesson.submit"))
            for (const choice of ["flop", "turn", "river"]) pressedAsClicked("lesson.choice." + choice)
            registeredAs(submit("Check order", "streets", true))
            pressedAsClicked("lesson.submit")
            pressedAsClicked("lesson.continue")

            registeredAs(submit("Submit", "pairs", false))
            registeredAs(["lesson.choice.top_pair", "button", "Top pair", "select_lesson_choice",
                          { activityID: attempt, stepID: "pairs", choiceID: "top_pair" }, {}, true])
            pressedAsClicked("lesson.choice.top_pair")
            registeredAs(submit("Submit", "pairs", true))
            pressedAsClicked("lesson.submit")
        }
    }
}
