import QtQuick
import QtTest
import OXAPoker

Item {
    id: root
    width: 900
    height: 760
    // How many rails have gone.
    property int railsGone: 0

    Component {
        id: railComponent
        OxaCoachRailView {
            Component.onDestruction: root.railsGone += 1
            width: 320
            height: 600
            coach: coachScript.coach
            activityID: "lesson-7"
            emptyText: "Ask about this lesson."
            prompts: [{ id: "ask:Why fold?", label: "Why fold here?", kind: "ask", text: "Why fold?" },
                      { id: "act:none", label: "Nothing", kind: "act", text: "none" }]
        }
    }
    Component {
        id: noticesComponent
        OxaLayerStandaloneNotices { coach: coachScript.coach }
    }

    TestCase {
        name: "OxaCoachRailView"
        when: windowShown

        function init() { coachScript.reset() }
        // Whether the chip answers the pointer over it, as a player sees it light up before
        // clicking: a rail just made takes a turn of the event loop before it does.
        function pointable(chip) {
            if (!chip) return false
            mouseMove(chip)
            return chip.isHovering
        }

        function test_railOwnsTheConversationWhileShown() {
            coachScript.openElementQuestion("table.pot", "Pot")
            const rail = createTemporaryObject(railComponent, root)
            verify(coachScript.coach.railOwnsConversation)
            verify(!coachScript.coach.isPanelPresented)
            compare(coachScript.elementQuestion, "")
            tryVerify(() => findChild(rail, "railEmptyState") !== null)
            compare(findChild(rail, "railEmptyState").text, "Ask about this lesson.")
            rail.destroy()
            tryVerify(() => !coachScript.coach.railOwnsConversation)
        }

        // The screen goes while the activity's reply streams: the rail gives the conversation
        // back during its own destruction and deltas keep arriving around it; nothing the rail
        // drew reads its conversation afterwards.
        function test_closingTheRailWhileAReplyStreams() {
            coachScript.addStreamingReply("r1", "The pot ", "lesson-7")
            const rail = createTemporaryObject(railComponent, root)
            const list = findChild(rail, "conversationList")
            tryVerify(() => list.count === 1)
            tryVerify(() => findChild(rail, "messageText") !== null
                            && findChild(rail, "messageText").getText(0, 100) === "The pot ")
            coachScript.appendText("r1", "grows ")
            const gone = root.railsGone
            rail.destroy()
            coachScript.appendText("r1", "on the turn.")
            tryCompare(root, "railsGone", gone + 1)
            coachScript.appendText("r1", " Bet.")
            coachScript.finishMessage("r1")
            tryVerify(() => !coachScript.coach.railOwnsConversation)

            // The thread is whole in the next rail.
            const next = createTemporaryObject(railComponent, root)
            tryVerify(() => findChild(next, "messageText") !== null
                            && findChild(next, "messageText").getText(0, 100) === "The pot grows on the turn. Bet.")
        }

        function test_promptsAskTheirTextAndAnActWithoutActionDoesNothing() {
            const rail = createTemporaryObject(railComponent, root)
            tryVerify(() => pointable(findChild(rail, "prompt_act:none")))
            verify(pointable(findChild(rail, "prompt_ask:Why fold?")))
            mouseClick(findChild(rail, "prompt_act:none"))
            mouseClick(findChild(rail, "prompt_ask:Why fold?"))
            tryVerify(() => coachScript.sentTurns().join("|") === "player_text:Why fold?", 3000)
        }

        function test_focusRequestPulsesForAboutASecondAndAHalf() {
            const rail = createTemporaryObject(railComponent, root)
            frames.drawn(rail)
            const ring = findChild(rail, "railFocusRing")
            verify(!rail.isFocusPulseActive)
            coachScript.focusConversation()
            verify(rail.isFocusPulseActive)
            verify(findChild(rail, "composerField").activeFocus)
            // The ring ends on its own 1.2 s timer, not on the test's clock: shown while it runs.
            const end = findChild(rail, "railFocusPulseEnd")
            verify(end !== null && end.running)
            compare(end.interval, 1200)
            verify(rail.isFocusPulseActive, "still shown before 1.2 s")
            tryVerify(() => !rail.isFocusPulseActive, 5000)
            tryVerify(() => !ring.visible, 5000, "faded out")
        }

        function test_escapeInTheRailsComposerDoesNothing() {
            const rail = createTemporaryObject(railComponent, root)
            frames.drawn(rail)
            findChild(rail, "composerField").forceActiveFocus()
            keyClick("a")
            keyClick(Qt.Key_Escape)
            compare(findChild(rail, "composerField").text, "a")
            verify(coachScript.coach.railOwnsConversation)
        }

        function test_standaloneNoticesAre360WideAndHideWithAConversation() {
            const notices = createTemporaryObject(noticesComponent, root)
            compare(notices.width, 360)
            compare(notices.height, 0)
            coachScript.refuseLive("Live is paused.")
            coachScript.failCapture()
            const card = findChild(notices, "standalonePermissionCard")
            const line = findChild(notices, "standaloneNotice")
            tryVerify(() => card.visible && line.visible)
            tryVerify(() => line.y - (card.y + card.height) === 8, 1000, "8 apart")
            compare(card.width, 360)
            compare(line.width, 360)
            mouseClick(findChild(line, "noticeDismissButton"))
            tryVerify(() => !line.visible)
            verify(card.visible, "dismissing the notice leaves the card")
            coachScript.presentPanel()
            tryVerify(() => !notices.visible)
        }
    }
}
