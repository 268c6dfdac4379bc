import QtQuick
import QtTest
import OXAPoker
import "CoachElementRows.js" as Rows

// The hand replay screen over a real replay: seats, cards, board and placeholders, the controls
// and their coach elements at both ends, the speed element, the current timeline entry, the
// pause on leaving, the coach's rail in a signed-in window, and the table stage's rail width.
Item {
    id: root
    width: 1400
    height: 900

    Component {
        id: screen
        HandReplayView { width: 1400; height: 900 }
    }

    TestCase {
        id: testCase
        name: "HandReplayView"
        when: windowShown

        function makeScreen(actions) {
            replayScript.open(actions)
            const view = createTemporaryObject(screen, root, { viewModel: replayScript.viewModel })
            verify(view)
            frames.drawn(view)
            return view
        }

        function test_seatsCardsAndBoard() {
            const view = makeScreen(3)
            // Step 0: the hero's two cards register, the folder's seat is there, five placeholders.
            const hero = findChild(view, "table.seat.1")
            verify(hero)
            compare(hero.oxaLabel, "Your seat (Hero)")
            compare(hero.opacity, 1)
            verify(findChild(view, "table.hero_card.1"))
            compare(findChild(view, "table.hero_card.2").oxaLabel, "Your card 2: K\u2665")
            compare(findChild(view, "table.seat.2").oxaLabel, "Seat 2: Villain")
            verify(findChild(view, "table.stack.2"))
            compare(findChild(view, "table.pot").oxaLabel, "Pot $0.00")
            // After the fold the folder fades; the caller has the orange border and the glow.
            replayScript.viewModel.seek(1)
            tryCompare(findChild(view, "table.seat.4"), "opacity", 0.78)
            replayScript.viewModel.seek(2)
            const acting = findChild(view, "table.seat.1")
            tryVerify(() => findChild(acting, "seatGlow").visible)
            compare(findChild(acting, "seatInfoCardShape").borderColor, AppTheme.seatHeroBorder)
            verify(!findChild(findChild(view, "table.seat.2"), "seatGlow").visible)
            // The flop: three board cards with their elements and two placeholders.
            replayScript.viewModel.seek(4)
            tryVerify(() => findChild(view, "table.board_card.3") !== null)
            compare(findChild(view, "table.board_card.1").oxaLabel, "Board card 1: 2\u2663")
            const board = findChild(view, "tableBoard")
            let placeholders = 0
            for (let i = 0; i < board.children.length; ++i)
                if (board.children[i].objectName === "boardPlaceholder") ++placeholders
            compare(placeholders, 2)
        }

        function entrySurface(view, index) {
            return findChild(findChild(view, "replayTimelineEntry" + index), "replayTimelineSurface")
        }

        function timelineLabel(view, index) {
            return findChild(findChild(view, "replayTimelineEntry" + index), "replayTimelineLabel").text
        }

        function test_showdownShowsTheWinner() {
            replayScript.openShowdown()
            const view = createTemporaryObject(screen, root, { viewModel: replayScript.viewModel })
            verify(view)
            const last = replayScript.viewModel.controls.lastIndex
            // The river's last check: Villain's cards are still face down.
            replayScript.viewModel.seek(last - 2)
            tryCompare(findChild(view, "replayStepCounter"), "text", "Step " + (last - 2) + " / " + last)
            compare(findChild(findChild(view, "table.seat.2"), "seatCard"), null)
            // The showdown turns them face up beside the whole board.
            mouseClick(findChild(view, "replay.step_forward"))
            tryCompare(findChild(view, "replayStepCounter"), "text", "Step " + (last - 1) + " / " + last)
            compare(timelineLabel(view, last - 1), "Showdown")
            tryVerify(() => findChild(findChild(view, "table.seat.2"), "seatCard") !== null)
            compare(findChild(view, "table.board_card.5").oxaLabel, "Board card 5: 7\u2660")
            // The last step: who collected what, the pot emptied into the winner's stack.
            mouseClick(findChild(view, "replay.step_forward"))
            tryCompare(findChild(view, "replayStepCounter"), "text", "Step " + last + " / " + last)
            compare(timelineLabel(view, last), "Villain collects +$11.70")
            tryCompare(findChild(view, "table.pot"), "oxaLabel", "Pot $0.00")
            compare(findChild(findChild(view, "table.stack.2"), "seatStackText").text, "$55.70")
            compare(findChild(findChild(view, "table.stack.1"), "seatStackText").text, "$44.00")
            verify(findChild(findChild(view, "table.seat.2"), "seatGlow").visible, "the winner is lit")
            verify(!findChild(findChild(view, "table.seat.1"), "seatGlow").visible)
            compare(findChild(view, "betMarker"), null, "no chips left in front of anyone")
        }

        function test_controlsAtBothEnds() {
            const view = makeScreen(2)
            const back = findChild(view, "replay.step_back")
            const forward = findChild(view, "replay.step_forward")
            verify(back && forward)
            compare(back.oxaAvailable, false)
            compare(back.isEnabled, false)
            compare(forward.oxaAvailable, true)
            compare(findChild(view, "replay.play").oxaLabel, "Play replay")
            compare(findChild(view, "replayStepCounter").text, "Step 0 / 4")
            mouseClick(forward)
            compare(replayScript.commands, ["replay_step:next"])
            replayScript.viewModel.seek(4)
            tryCompare(findChild(view, "replay.step_forward"), "oxaAvailable", false)
            compare(findChild(view, "replay.step_back").oxaAvailable, true)
            compare(findChild(view, "replayStepCounter").text, "Step 4 / 4")
            // Only the current step's entry is green.
            compare(entrySurface(view, 4).backgroundColor, AppTheme.accent)
            compare(entrySurface(view, 0).backgroundColor, AppTheme.surfaceRaised)
            // ... and it is scrolled wholly into view, its texts dark on the green.
            const timeline = findChild(view, "replayActionTimeline")
            const current = findChild(view, "replayTimelineEntry4")
            tryVerify(() => current.x - timeline.contentX >= 0
                            && current.x + current.width - timeline.contentX <= timeline.width)
            compare(entrySurface(view, 4).borderColor, Qt.rgba(0, 0, 0, 0))
            // Play at the last step restarts; the button turns into pause.
            mouseClick(findChild(view, "replay.play"))
            tryVerify(() => findChild(view, "replay.pause") !== null)
            compare(findChild(view, "replay.pause").oxaLabel, "Pause replay")
        }

        function test_speedElementAndLeaving() {
            const view = makeScreen(2)
            mouseClick(findChild(view, "replaySpeedSegment2x"))
            compare(replayScript.commands, ["replay_set_speed:2x"])
            const speed = findChild(view, "replay.speed")
            tryCompare(speed, "oxaLabel", "Replay speed 2x")
            compare(speed.oxaFacts.speed, "2x")
            mouseClick(findChild(view, "replaySpeedSegment2x"))
            compare(replayScript.commands.length, 1, "the chosen speed sends nothing")
            mouseClick(findChild(view, "replay.play"))
            verify(replayScript.isPlaying)
            view.destroy()
            tryVerify(() => !replayScript.isPlaying, 5000, "leaving the screen pauses the replay")
        }

        function cleanup() {
            registryScript.remove()
            coachScript.leaveWindow()
        }

        // The replay as the coach sees it: the way back, the three transport buttons with the
        // replay's id (and the step's direction), each available where the player's button is
        // enabled, and the speed chip it reads but changes by command. The coach's press of
        // each runs what the player's click runs.
        function test_theReplaysControlsAreTheCoachsToPress() {
            registryScript.install(true)
            const view = makeScreen(2)
            const activity = { activityID: replayScript.viewModel.activityID }
            const button = (id, label, command, extra, available) => ({
                id: id, role: "button", label: label, command: command, available: available,
                arguments: Object.assign({}, activity, extra || {}) })
            const exit = button("replay.exit", "Back to Review", "exit_activity")
            const back = available => button("replay.step_back", "Previous hand action", "replay_step",
                                              { direction: "previous" }, available)
            const forward = available => button("replay.step_forward", "Next hand action", "replay_step",
                                                { direction: "next" }, available)
            const play = button("replay.play", "Play replay", "replay_play")
            const pause = button("replay.pause", "Pause replay", "replay_pause")
            const speed = label => ({ id: "replay.speed", role: "chip", label: "Replay speed " + label, command: "",
                                      facts: { speed: label } })
            const registered = () => Rows.idsUnder(registryScript, "replay.")
            const waitFor = ids => tryVerify(() => registered().join(" ") === ids.slice().sort().join(" "), 2000,
                                             "registered: " + registered().join(" "))
            const pressAndClick = row => {
                Rows.verifyPressed(testCase, registryScript, row)
                mouseClick(findChild(view, row.id))
                compare(replayScript.issued[replayScript.issued.length - 1], Rows.issued(row), "the click on " + row.id)
            }

            // At the first step: nothing to step back to.
            waitFor(["replay.exit", "replay.step_back", "replay.play", "replay.step_forward", "replay.speed"])
            Rows.verifyRows(testCase, registryScript, [exit, back(false), play, forward(true), speed("1x")])
            Rows.verifyRefused(testCase, registryScript, "replay.step_back")
            // The coach changes the speed with its command, never by pressing the chip.
            Rows.verifyRefused(testCase, registryScript, "replay.speed")
            pressAndClick(forward(true))
            tryVerify(() => registryScript.element("replay.step_back").available)
            Rows.verifyRows(testCase, registryScript, [back(true)])
            pressAndClick(back(true))
            pressAndClick(play)
            waitFor(["replay.exit", "replay.step_back", "replay.pause", "replay.step_forward", "replay.speed"])
            Rows.verifyRows(testCase, registryScript, [pause])
            pressAndClick(pause)
            pressAndClick(exit)

            // At the last step: nothing to step forward to.
            replayScript.viewModel.seek(4)
            tryVerify(() => registryScript.element("replay.step_forward").available === false)
            Rows.verifyRows(testCase, registryScript, [back(true), forward(false)])
            Rows.verifyRefused(testCase, registryScript, "replay.step_forward")
        }

        function test_coachRailBesideTheReplay() {
            coachScript.reset()
            coachScript.enterWindow()
            const view = makeScreen(3)
            const rail = findChild(view, "activityCoachRail")
            verify(rail, "a signed-in window shows the coach's rail")
            compare(rail.activityID, replayScript.viewModel.activityID)
            verify(rail.activityID.length > 0)
            compare(findChild(rail, "railEmptyState").text, "Ask about any step of this hand.")
            const prompts = replayScript.viewModel.prompts
            verify(prompts.length > 0)
            for (let i = 0; i < prompts.length; ++i)
                compare(findChild(rail, "prompt_" + prompts[i].id).title, prompts[i].label)
            // The rail holds no controls: they stay under the table and still step the replay.
            verify(!findChild(rail, "railModeActions").item)
            const counter = findChild(view, "replayStepCounter")
            verify(counter.text.startsWith("Step 0 /"))
            mouseClick(findChild(view, "replay.step_forward"))
            tryVerify(() => counter.text.startsWith("Step 1 /"))
            // A prompt asks the coach its text, once it answers the pointer as a player sees it.
            const prompt = findChild(rail, "prompt_" + prompts[0].id)
            tryVerify(() => { mouseMove(prompt); return prompt.isHovering })
            mouseClick(prompt)
            tryVerify(() => coachScript.sentTurns().join("|") === "player_text:" + prompts[0].text, 3000)
        }

        function test_noCoachRailOutsideASignedInWindow() {
            const view = makeScreen(1)
            verify(findChild(view, "replayCoachRail"))
            verify(!findChild(view, "activityCoachRail"))
        }

        function test_railWidthFromTheStage() {
            const view = makeScreen(1)
            const rail = findChild(view, "replayCoachRail")
            verify(rail)
            const stored = TableStageRailWidth.preferredWidth
            TableStageRailWidth.preferredWidth = 320
            // A 1400 window less 48 of margins: the stored 320.
            tryCompare(rail.parent, "width", 320)
            TableStageRailWidth.preferredWidth = 1000
            tryCompare(rail.parent, "width", 720)
            TableStageRailWidth.preferredWidth = stored
        }
    }
}

