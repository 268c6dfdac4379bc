import QtQuick
import QtTest
import OXAPoker
import "CoachElementRows.js" as Rows

// The Play tab: the library with and without its focus card, the persona and focus buttons
// issuing "start_practice", and the practice table: its action buttons issuing
// "choose_play_action", the options shown disabled while a street is dealt, the paused notice,
// the next-hand button, the coach's highlight-only action elements, and the coach's rail holding
// the controls in a signed-in window.
Item {
    id: root
    width: 1400
    height: 900

    Component {
        id: tabScreen
        PlayTabView { width: 1100; height: 900 }
    }
    Component {
        id: sessionScreen
        PlaySessionView { width: 1400; height: 900 }
    }

    TestCase {
        id: testCase
        name: "PlayTab"
        when: windowShown

        function test_libraryWithoutAFocusCard() {
            const view = createTemporaryObject(tabScreen, root, { viewModel: playScript.tab })
            frames.drawn(view)
            compare(findChild(view, "playOpponentHeading").title, "Choose your opponent")
            verify(!findChild(view, "play.focus.card"))
            compare(findChild(view, "playIntroduction").text,
                    "Practice complete heads-up Hold'em hands against one of three distinct opponent styles.")
            const rockCard = findChild(view, "play.persona.rock")
            compare(rockCard.oxaLabel, "The Rock")
            compare(rockCard.oxaFacts.style, "Never puts a chip in beyond its blind: it checks when it can and folds to any bet or raise.")
            verify(findChild(view, "play.persona.callingstation"))
            const rock = findChild(view, "play.persona.rock.start")
            compare(rock.oxaLabel, "Play against The Rock")
            compare(rock.title, "Play")
            mouseClick(rock)
            compare(playScript.commands[playScript.commands.length - 1], "start_practice:rock")
        }

        function test_libraryWithAFocusCard() {
            const view = createTemporaryObject(tabScreen, root, { viewModel: playScript.focusTab })
            frames.drawn(view)
            compare(findChild(view, "playOpponentHeading").title, "Or pick an opponent")
            const card = findChild(view, "play.focus.card")
            verify(card)
            compare(card.oxaLabel, "Train My Biggest Leak: Limping")
            compare(card.oxaFacts.persona, "The Calling Station")
            verify(!findChild(view, "playFocusSupportingLine").visible)
            compare(findChild(view, "playFocusPersonaLine").text,
                    "Practice against The Calling Station, which calls every bet and raise, so each bet or raise "
                    + "you skip with a good hand is value it would have paid.")
            compare(findChild(view, "play.focus.start").title, "Start focused practice")
        }

        function test_tableActionsAndThePacedStreet() {
            playScript.open("callingStation")
            const view = createTemporaryObject(sessionScreen, root, { viewModel: playScript.session })
            frames.drawn(view)
            // Outside a signed-in window the rail is the hint over the controls.
            verify(!findChild(view, "activityCoachRail"))
            compare(findChild(view, "playRailHint").text, "Ask about the hand as it plays. OXA never chooses your action.")
            compare(findChild(view, "playStatusTitle").text, "Your decision")
            compare(findChild(view, "playPracticeBadge").text, "PRACTICE ONLY")
            compare(findChild(view, "playHandTitle").text, "Hand 1")
            const raise = findChild(view, "play.action.raise")
            verify(raise)
            compare(raise.oxaLabel, "Raise to $2.00")
            // The coach may highlight the action, never press it.
            compare(raise.oxaPolicy, "oxaHighlightOnly")
            verify(findChild(view, "play.action.fold"))
            verify(findChild(view, "play.action.call"))
            verify(!findChild(view, "play.deal_next"))
            mouseClick(raise)
            compare(playScript.commands, ["choose_play_action:raise"])
            // The station called: the flop is being dealt, the options shown but disabled.
            tryCompare(findChild(view, "playStatusTitle"), "text", "Dealing the flop")
            verify(!findChild(view, "play.action.raise"))
            let disabled = 0
            const buttons = findChild(view, "playActionButtons")
            for (let i = 0; i < buttons.children.length; ++i)
                if (buttons.children[i].objectName === "playDealingAction") {
                    verify(!buttons.children[i].enabled)
                    ++disabled
                }
            compare(disabled, 3)
            playScript.releasePace()
            tryCompare(findChild(view, "playStatusStreet"), "text", "Flop")
            tryVerify(() => findChild(view, "play.action.bet") !== null)
        }

        function cleanup() {
            registryScript.remove()
            coachScript.leaveWindow()
        }

        // The library as the coach sees it: the focus card and the three opponents, each card
        // with its facts and each start button with the "start_practice" it runs; the coach's
        // press of a button starts what the player's click starts, a card only shows.
        function test_theLibrarysElementsAreTheCoachsToPress() {
            registryScript.install(true)
            const view = createTemporaryObject(tabScreen, root, { viewModel: playScript.focusTab })
            frames.drawn(view)
            const styleOf = id => findChild(findChild(view, "play.persona." + id), "playPersonaStyle").text
            const rows = [
                { id: "play.focus.card", role: "card", label: "Train My Biggest Leak: Limping", command: "",
                  facts: { leak: "Limping", persona: "The Calling Station" } },
                { id: "play.focus.start", role: "button", label: "Start focused practice", command: "start_practice",
                  arguments: { focusLeakID: "preflop.limping_preflop", personaID: "callingStation" } },
            ]
            for (const persona of [{ id: "callingStation", title: "The Calling Station" },
                                   { id: "rock", title: "The Rock" }, { id: "maniac", title: "The Maniac" }]) {
                const element = "play.persona." + persona.id.toLowerCase()
                rows.push({ id: element, role: "card", label: persona.title, command: "",
                            facts: { persona: persona.id, style: styleOf(persona.id.toLowerCase()) } },
                          { id: element + ".start", role: "button", label: "Play against " + persona.title,
                            command: "start_practice", arguments: { personaID: persona.id } })
            }
            const expected = rows.map(row => row.id).sort()
            tryVerify(() => Rows.idsUnder(registryScript, "play.").join(" ") === expected.join(" "), 2000,
                      "registered: " + Rows.idsUnder(registryScript, "play."))
            Rows.verifyRows(testCase, registryScript, rows)
            for (const row of rows) {
                if (!row.command) {
                    Rows.verifyRefused(testCase, registryScript, row.id)
                    continue
                }
                Rows.verifyPressed(testCase, registryScript, row)
                mouseClick(findChild(view, row.id))
                compare(playScript.issued[playScript.issued.length - 1], Rows.issued(row), "the click on " + row.id)
            }
        }

        // The practice table's controls as the coach sees them: the way back and the next-hand
        // button it may press, each with the session's id, and the action buttons it may only
        // point at, each running the choice the player's click runs.
        function test_theTablesControlsAreTheCoachsToPressOrPointAt() {
            registryScript.install(true)
            playScript.open("callingStation")
            const view = createTemporaryObject(sessionScreen, root, { viewModel: playScript.session })
            frames.drawn(view)
            const activity = { activityID: playScript.session.activityID }
            const action = (choice, label) => ({ id: "play.action." + choice, role: "button", label: label,
                                                 command: "choose_play_action", policy: "oxaHighlightOnly",
                                                 arguments: { activityID: activity.activityID, choiceID: choice } })
            const exit = { id: "play.exit", role: "button", label: "Back to Play", command: "exit_practice",
                           arguments: activity }
            const deciding = [exit, action("fold", "Fold"), action("call", "Call $0.50"), action("raise", "Raise to $2.00")]
            tryVerify(() => Rows.idsUnder(registryScript, "play.").join(" ") === deciding.map(row => row.id).sort().join(" "),
                      2000, "registered: " + Rows.idsUnder(registryScript, "play."))
            Rows.verifyRows(testCase, registryScript, deciding)
            Rows.verifyPressed(testCase, registryScript, exit)
            mouseClick(findChild(view, "play.exit"))
            compare(playScript.issued, [Rows.issued(exit)])
            for (const row of deciding.slice(1)) Rows.verifyRefused(testCase, registryScript, row.id)

            // The player folds: the hand is over and the next hand is the coach's to deal.
            mouseClick(findChild(view, "play.action.fold"))
            compare(playScript.issued[1], Rows.issued(deciding[1]), "the click runs the element's command")
            const deal = { id: "play.deal_next", role: "button", label: "Deal next hand", command: "deal_next_hand",
                           arguments: activity }
            tryVerify(() => Rows.idsUnder(registryScript, "play.").join(" ") === "play.deal_next play.exit", 2000,
                      "registered: " + Rows.idsUnder(registryScript, "play."))
            Rows.verifyRows(testCase, registryScript, [exit, deal])
            Rows.verifyPressed(testCase, registryScript, deal)
            mouseClick(findChild(view, "play.deal_next"))
            compare(playScript.issued[2], Rows.issued(deal))
        }

        function test_coachRailHoldsTheControls() {
            coachScript.reset()
            coachScript.enterWindow()
            playScript.open("callingStation")
            const view = createTemporaryObject(sessionScreen, root, { viewModel: playScript.session })
            frames.drawn(view)
            const rail = findChild(view, "activityCoachRail")
            verify(rail, "a signed-in window shows the coach's rail")
            verify(playScript.session.activityID.length > 0)
            compare(rail.activityID, playScript.session.activityID)
            compare(findChild(rail, "railEmptyState").text, "Ask about the hand as it plays. OXA never chooses your action.")
            verify(!findChild(view, "playRailHint"), "the hint is the conversation's empty text")
            const prompts = playScript.session.screen.prompts
            verify(prompts.length > 0)
            for (let i = 0; i < prompts.length; ++i)
                compare(findChild(rail, "prompt_" + prompts[i].id).title, prompts[i].label)
            // The controls sit in the rail between the conversation and the composer, and act.
            const controls = findChild(rail, "railModeActions")
            const fold = findChild(controls, "play.action.fold")
            verify(fold)
            compare(fold.width, controls.width)
            mouseClick(fold)
            compare(playScript.commands, ["choose_play_action:fold"])
            tryVerify(() => findChild(controls, "play.deal_next") !== null)
            mouseClick(findChild(controls, "play.deal_next"))
            compare(playScript.commands, ["choose_play_action:fold", "deal_next_hand"])
            const next = playScript.session.screen.prompts
            verify(next.length > 0)
            frames.drawn(view) // the chips laid out again after the new hand
            tryVerify(() => findChild(rail, "prompt_" + next[0].id) !== null)
            mouseClick(findChild(rail, "prompt_" + next[0].id))
            tryVerify(() => coachScript.sentTurns().join("|") === "player_text:" + next[0].text, 3000)
        }

        function test_aFoldEndsTheHandAndAWrongActionPausesIt() {
            playScript.open("callingStation")
            const view = createTemporaryObject(sessionScreen, root, { viewModel: playScript.session })
            frames.drawn(view)
            mouseClick(findChild(view, "play.action.fold"))
            tryCompare(findChild(view, "playStatusTitle"), "text", "Opponent won $1.00")
            compare(findChild(view, "playStatusSummary").text, "You folded. Uncalled bet $0.50 returned to the opponent.")
            const deal = findChild(view, "play.deal_next")
            verify(deal && deal.visible)
            compare(findChild(view, "playStackResetNote").text, "Stacks return to $100 (100 big blinds) for each new hand.")
            verify(!findChild(view, "playPausedNotice").visible)
            // An action after the hand is refused: the notice shows the session's sentence.
            playScript.refuse()
            const notice = findChild(view, "playPausedNotice")
            tryVerify(() => notice.visible)
            compare(notice.model.title, "Practice hand paused")
            compare(notice.model.message, "Wait for the opponent to act.")
            mouseClick(deal)
            compare(playScript.commands, ["choose_play_action:fold", "deal_next_hand"])
            // The next change removes the notice; in hand 2 the station completed as the button.
            tryCompare(findChild(view, "playHandTitle"), "text", "Hand 2")
            verify(!notice.visible)
            compare(findChild(view, "playStatusTitle").text, "Your decision")
            verify(findChild(view, "play.action.check"))
        }
    }
}
