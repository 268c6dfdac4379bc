import QtQuick
import QtTest
import OXAPoker
import "leakdeepdive/LeakDeepDiveFixtures.js" as DeepDive
import "profile/ProfileFixtures.js" as Profile

// What a screen reader hears and what a keyboard can do, over the app's screens: each element
// that merges its parts is heard once, as its drawn texts; each control is reached by Tab and
// pressed by Space or Return and by a reader's press, doing what a click does; and a walk of
// each screen finds no element read twice and no pointer action out of a keyboard's reach.
Item {
    id: root
    width: 1400
    height: 1600

    Component { id: replayScreen; HandReplayView { width: 1400; height: 900 } }
    Component { id: drillScreen; DrillView { width: 1400; height: 900 } }
    Component { id: lessonScreen; AcademyLessonView { width: 1400; height: 900 } }
    Component { id: learnScreen; LearnTabView { width: 1200; height: 1600 } }
    Component { id: deepDiveScreen; DashboardDeepDiveContentView { width: 1400 } }
    Component { id: reviewScreen; DashboardSessionReviewView { width: 1100; height: 900 } }
    Component { id: profileScreen; PlayerProfileView { width: 1200 } }
    Component { id: stepRow; LeakDeepDivePlanStepRow { width: 520 } }
    Component { id: verdictLine; LeakProgressVerdictLine { width: 600 } }
    Component { id: chart; LeakProgressChartView { width: 600 } }
    Component { id: thenNow; LeakProgressThenNowView { width: 400 } }
    Component { id: traitColumn; PlayerProfileTraitColumn { width: 420 } }
    Component { id: badge; UXStatusBadge {} }
    Component { id: eyebrow; UXEyebrowLabel {} }
    Component { id: toast; UXToastView {} }
    Component { id: decisionWindow; DrillDecisionWindowBar {} }
    Component {
        id: actionButton
        UXActionButton {
            property int clicks: 0
            title: "Start drill"
            onClicked: clicks += 1
        }
    }
    Component {
        id: iconButton
        UXIconButton {
            property int clicks: 0
            iconName: "chevron-right"
            accessibilityLabel: "Next hand action"
            onClicked: clicks += 1
        }
    }
    Component {
        id: formatControl
        GameFormatScopeControl {
            property var selected: []
            onSelect: format => selected = selected.concat([format])
        }
    }
    Component {
        id: learnViewModel
        QtObject {
            property var overview: null
            property QtObject lesson: null
            property var calls: []
            function record(line) { calls = calls.concat([line]) }
            function appear() { record("appear") }
            function loadOverview() { record("loadOverview") }
            function toggleChapter(id) { record("toggleChapter:" + id) }
            function startLesson(id) { record("startLesson:" + id) }
            function reviewLesson(id) { record("reviewLesson:" + id) }
            function reviewLessons() { record("reviewLessons") }
            function practice() { record("practice") }
        }
    }

    TestCase {
        id: testCase
        name: "ReaderAndKeyboard"
        when: windowShown

        // The shown item of that name.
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
        function made(view) {
            verify(view)
            frames.drawn(view)
            return view
        }

        // Each screen, as its own tests make it.
        function replay() {
            replayScript.open(3)
            return made(createTemporaryObject(replayScreen, root, { viewModel: replayScript.viewModel }))
        }
        function drill() {
            drillScript.open(true)
            return made(createTemporaryObject(drillScreen, root, { viewModel: drillScript.viewModel }))
        }
        function lesson(lessonID, advanceSteps) {
            lessonScript.open(lessonID, advanceSteps)
            return made(createTemporaryObject(lessonScreen, root, { viewModel: lessonScript.viewModel }))
        }
        property QtObject learnModel: null
        function learn() {
            lessonScript.expandedChapterID = "basics"
            learnModel = createTemporaryObject(learnViewModel, root, { overview: lessonScript.overview("new") })
            return made(createTemporaryObject(learnScreen, root, { viewModel: learnModel }))
        }
        function deepDive() {
            deepDiveScript.open()
            return made(createTemporaryObject(deepDiveScreen, root, { page: deepDiveScript.page }))
        }
        function review() {
            reviewScript.open(6, "loaded", true)
            const view = createTemporaryObject(reviewScreen, root, { viewModel: reviewScript.viewModel })
            tryCompare(reviewScript.viewModel, "isLoading", false)
            return made(view)
        }
        function profile() {
            const view = createTemporaryObject(profileScreen, root, { page: Profile.page("complete") })
            tryVerify(() => ["profileStatisticsSlot", "profileHomeGroup"].every(name => {
                const slot = findChild(view, name)
                return !slot || slot.status !== Loader.Loading
            }), 3000, "the page is made")
            return made(view)
        }

        // --- merged elements: heard once, as their drawn texts

        function test_aMergedElementIsHeardOnceAsItsDrawnTexts_data() {
            const step = (number, state, label) => ({ number: number, title: "Fold to the squeeze", state: state,
                                                      stateLabel: label,
                                                      description: "Fold the hands that miss your squeeze range." })
            return [
                { tag: "plan step, current", component: stepRow, properties: { model: step(2, "active", "Current") },
                  spoken: ["2, Fold to the squeeze, Current, Fold the hands that miss your squeeze range."] },
                { tag: "plan step, upcoming, two digits", component: stepRow,
                  properties: { model: step(10, "queued", "Upcoming") },
                  spoken: ["10, Fold to the squeeze, Upcoming, Fold the hands that miss your squeeze range."] },
                // A check is drawn where the number was: the number is not read.
                { tag: "plan step, done", component: stepRow, properties: { model: step(1, "done", "Done") },
                  spoken: ["Fold to the squeeze, Done, Fold the hands that miss your squeeze range."] },
                // The link stays a button of its own, after the strip, its title not in the strip.
                { tag: "verdict strip and its link", component: verdictLine,
                  properties: { linkTitle: "Progress", summary: { badgeText: "Improving", tone: "positive",
                                verdictText: "Gap closed 43% since Mar 4, judged on 12 new spots" } },
                  spoken: ["Improving, Gap closed 43% since Mar 4, judged on 12 new spots", "Progress"] },
                // Legend, y labels, target label, marker labels, callouts, dates, footnote.
                { tag: "progress chart", component: chart, settles: view => view.xTickWidths.length === 2,
                  properties: { model: DeepDive.chart(DeepDive.sameDayMarkers()) },
                  spoken: ["Before, Since Mar 4, Target, Certainty, 0%, 50%, Target 30% or less, Drill · Mar 4, "
                           + "Lesson · Mar 4, 20%, Feb 1, Mar 9, Each dot is one session."] },
                { tag: "then and now", component: thenNow,
                  properties: { model: { title: "Limp rate", thenText: "40%", nowText: "20%",
                                         note: "Moving toward the target.", tone: "positive" } },
                  spoken: ["Limp rate", "40% \u2192 20%", "Moving toward the target."] },
                // Its title and its reason; the empty bar draws no text.
                { tag: "unrated trait", component: traitColumn,
                  properties: { rows: [{ kind: "unrated", row: Profile.unrated("u0") }] },
                  spoken: ["Area u0, Not rated yet."] },
                { tag: "status badge", component: badge, properties: { text: "Improving" }, spoken: ["Improving"] },
                // In its own case: a reader would spell the capitals out.
                { tag: "eyebrow", component: eyebrow, properties: { icon: "route", label: "Fix plan" },
                  spoken: ["Fix plan"] },
                { tag: "toast and its close button", component: toast,
                  properties: { toast: { id: "t", tone: "success", title: "Saved", message: "Your hands are in." } },
                  spoken: ["Saved. Your hands are in.", "Dismiss"] }
            ]
        }
        function test_aMergedElementIsHeardOnceAsItsDrawnTexts(data) {
            const view = createTemporaryObject(data.component, root, data.properties)
            if (data.settles) tryVerify(() => data.settles(view))
            frames.drawn(view)
            compare(accessibility.spoken(view), data.spoken)
            compare(accessibility.faults(view), [])
        }

        // The name follows what is drawn: a step that becomes done loses its number, a text
        // that changes is read as it now is, and parts a repeater adds are read in their place.
        function test_aMergedElementFollowsWhatItDraws() {
            const row = createTemporaryObject(stepRow, root, { model: { number: 3, title: "Retest", state: "active",
                                                                        stateLabel: "Current", description: "Play a session." } })
            compare(accessibility.spoken(row), ["3, Retest, Current, Play a session."])
            row.model = { number: 3, title: "Retest", state: "done", stateLabel: "Done", description: "Played one." }
            compare(accessibility.spoken(row), ["Retest, Done, Played one."])

            const model = DeepDive.chart([])
            const view = createTemporaryObject(chart, root, { model: model })
            tryVerify(() => view.xTickWidths.length === 2)
            compare(accessibility.spoken(view), ["Before, Since Mar 4, Target, Certainty, 0%, 50%, Target 30% or less, 20%, "
                                                 + "Feb 1, Mar 9, Each dot is one session."])
            view.model = DeepDive.chart([{ x: 0.5, label: "Drill · Mar 4", tone: "early" }])
            tryVerify(() => view.markerLabelWidths[0] > 0)
            compare(accessibility.spoken(view), ["Before, Since Mar 4, Target, Certainty, 0%, 50%, Target 30% or less, "
                                                 + "Drill · Mar 4, 20%, Feb 1, Mar 9, Each dot is one session."])
            compare(accessibility.faults(view), [])
        }

        // The session review's rows: a row is a button read as its whole label.
        function test_aHandRowIsHeardAsItsWholeLabel() {
            const view = review()
            const row = index => findChild(view, "session_review.hand." + reviewScript.handID(index).toLowerCase().replace(/-/g, "_"))
            const drawn = index => ["handRowTitle", "handRowBadge", "handRowMetadata", "handRowDetail", "handRowResult"]
                .map(name => findChild(row(index), name)).filter(text => text.visible).map(text => text.text)
            // One entry: the drawn label in order (the date is the desktop's own form).
            const marked = accessibility.spoken(row(4))
            compare(marked.length, 1)
            verify(marked[0].startsWith("#9104 \u2022 Mira, Flop evidence x2, PokerStars \u2022 BB \u2022 "), marked[0])
            verify(marked[0].endsWith(", Decisions: 2 Flop spots, -$1.00"), marked[0])
            compare(marked, [drawn(4).join(", ")])
            // Without an annotation there is no badge to read.
            const plain = accessibility.spoken(row(0))
            compare(plain, [drawn(0).join(", ")])
            verify(plain[0].startsWith("#9100 \u2022 Mira, PokerStars \u2022 BB \u2022 ") && plain[0].endsWith(", +$4.50"), plain[0])
        }

        // --- controls: Tab reaches them; Space, Return and a reader's press do what a click does

        function test_aControlDoesByKeyAndByReaderWhatAClickDoes_data() {
            const entry = name => view => findChild(view, name)
            return [
                { tag: "replay timeline entry", make: replay, control: entry("replayTimelineEntry2"),
                  effect: view => [replayScript.commands, findChild(view, "replayStepCounter").text],
                  expected: [["replay_seek:2"], "Step 2 / 7"] },
                { tag: "replay speed segment", make: replay, control: entry("replaySpeedSegment2x"),
                  effect: view => [replayScript.commands, findChild(view, "replaySpeedSegment2x").Accessible.checked,
                                   findChild(view, "replaySpeedSegment1x").Accessible.checked],
                  expected: [["replay_set_speed:2x"], true, false] },
                { tag: "drill hint", make: drill, control: view => shown(view, "drillHintButton"),
                  effect: view => [drillScript.commands.map(command => command.split(":")[0]),
                                   findChild(view, "drillHintRevealed").visible, findChild(view, "drillHintText").text],
                  expected: [["reveal_drill_hint"], true, "Defend the strong hands."] },
                { tag: "session review hand row", make: review,
                  control: view => findChild(view, "session_review.hand." + reviewScript.handID(4).toLowerCase().replace(/-/g, "_")),
                  effect: view => reviewScript.commands,
                  expected: () => ["open_hand:" + reviewScript.handID(4) + ":2"] },
                { tag: "chapter title", make: learn,
                  control: view => findChild(findChild(view, "academy.chapter.decisions"), "academyChapterTitleBlock"),
                  effect: view => learnModel.calls.slice(1), expected: ["toggleChapter:decisions"] },
                { tag: "chapter progress", make: learn,
                  control: view => findChild(findChild(view, "academy.chapter.decisions"), "academyChapterProgressControl"),
                  effect: view => learnModel.calls.slice(1), expected: ["toggleChapter:decisions"] },
                { tag: "chapter progress bar", make: learn,
                  control: view => findChild(findChild(view, "academy.chapter.decisions"), "academyChapterProgressBar"),
                  effect: view => learnModel.calls.slice(1), expected: ["toggleChapter:decisions"] },
                { tag: "lesson check box", make: multipleSelection,
                  control: view => shown(shown(view, "lesson.choice.top_pair"), "lessonResponse"),
                  effect: view => [lessonScript.commands.slice(-1), shown(view, "lesson.submit").isEnabled,
                                   shown(shown(view, "lesson.choice.top_pair"), "lessonResponse").Accessible.checked],
                  expected: [["select_lesson_choice:pairs:top_pair"], true, true] },
                { tag: "lesson reset order", make: orderBuilt, control: view => shown(view, "lessonResetOrder"),
                  effect: view => [lessonScript.commands.length, shown(view, "lesson.submit").isEnabled],
                  expected: [0, false] },
                // The design system's buttons (Space presses them, as any desktop button; Qt's
                // template lists a reader's press without running it).
                { tag: "action button", make: () => made(createTemporaryObject(actionButton, root)),
                  ways: ["click", "Space", "reader"], control: view => view, effect: view => view.clicks, expected: 1 },
                { tag: "icon button", make: () => made(createTemporaryObject(iconButton, root)),
                  ways: ["click", "Space", "reader"], control: view => view, effect: view => view.clicks, expected: 1 },
                { tag: "format option", make: () => made(createTemporaryObject(formatControl, root,
                                                          { options: formatScript.options(["cash"], "cash", "dashboard") })),
                  control: entry("formatOption_tournament"), effect: view => view.selected, expected: ["tournament"] }
            ]
        }
        function test_aControlDoesByKeyAndByReaderWhatAClickDoes(data) {
            const expected = typeof data.expected === "function" ? null : data.expected
            for (const way of data.ways || ["click", "Space", "Return", "reader"]) {
                const view = data.make()
                const control = data.control(view)
                verify(control, way)
                if (way === "click") {
                    mouseClick(control)
                } else if (way === "reader") {
                    verify(accessibility.press(control), "a reader's press reaches it")
                } else {
                    // Reached by Tab from the control before it.
                    const before = control.nextItemInFocusChain(false)
                    before.forceActiveFocus(Qt.TabFocusReason)
                    if (before !== control) keyClick(Qt.Key_Tab)
                    verify(control.activeFocus, "Tab reaches it")
                    keyClick(way === "Space" ? Qt.Key_Space : Qt.Key_Return)
                }
                const want = expected || data.expected()
                tryVerify(() => JSON.stringify(data.effect(view)) === JSON.stringify(want), 2000,
                          way + " does " + JSON.stringify(want))
            }
        }

        // A lesson's multiple-selection check, none selected yet.
        function multipleSelection() {
            const view = lesson("basics.board", 0)
            for (const choice of ["flop", "turn", "river"]) lessonScript.viewModel.select(choice)
            lessonScript.viewModel.submit()
            lessonScript.viewModel.advance()
            tryVerify(() => shown(view, "lessonSelectAllInstruction") !== null)
            lessonScript.commands = []
            return made(view)
        }
        // A lesson's ordering check with its order built, so that Reset order has something to undo.
        function orderBuilt() {
            const view = lesson("basics.board", 0)
            for (const choice of ["flop", "turn", "river"]) lessonScript.viewModel.select(choice)
            tryVerify(() => shown(view, "lesson.submit").isEnabled)
            lessonScript.commands = []
            return made(view)
        }

        // However narrow the bar, the seconds are drawn whole at its trailing edge and at least 8
        // points from the caption, which gives way.
        function test_theDecisionWindowKeepsItsCaptionAndSecondsApart_data() {
            return [{ tag: "wide", width: 320 }, { tag: "narrow", width: 120 }, { tag: "narrower than both", width: 70 }]
        }
        function test_theDecisionWindowKeepsItsCaptionAndSecondsApart(data) {
            // Laid out narrow first, as a side rail is before its width arrives.
            const bar = createTemporaryObject(decisionWindow, root, {
                width: 0, model: { label: "Decision window", secondsText: "60s", progress: 0.8 } })
            frames.drawn(bar)
            bar.width = data.width
            frames.drawn(bar)
            const caption = findChild(bar, "drillDecisionWindowLabel")
            const seconds = findChild(bar, "drillDecisionWindowSeconds")
            const secondsLeft = seconds.mapToItem(bar, 0, 0).x
            verify(seconds.width >= seconds.implicitWidth, "the seconds are drawn whole")
            fuzzyCompare(secondsLeft + seconds.width, data.width, 0.5)
            verify(secondsLeft - (caption.mapToItem(bar, 0, 0).x + caption.width) >= 8,
                   "the caption ends " + (secondsLeft - caption.width) + " points before the seconds")
            compare(caption.truncated, caption.implicitWidth + 8 + seconds.implicitWidth > data.width)
        }

        // --- the walk

        function test_aScreenHasNothingAReaderOrAKeyboardMisses_data() {
            return [
                { tag: "replay", make: replay },
                { tag: "drill", make: drill },
                { tag: "lesson, an ordering check", make: () => lesson("basics.board", 0) },
                { tag: "learn tab", make: learn },
                { tag: "leak deep dive", make: deepDive },
                { tag: "session review", make: review },
                { tag: "profile", make: profile }
            ]
        }
        function test_aScreenHasNothingAReaderOrAKeyboardMisses(data) {
            const view = data.make()
            compare(accessibility.faults(view), [])
        }
    }
}
