import QtQuick
import QtTest
import OXAPoker

Item {
    id: root
    width: 600
    height: 500

    Component {
        id: activityComponent
        OxaConversationView {
            width: 300
            height: 200
            coach: coachScript.coach
            conversation: OxaConversationModel { coach: coachScript.coach; filterKind: "activity"; filterID: "drill-1" }
        }
    }
    Component {
        id: viewComponent
        OxaConversationView {
            width: 480
            height: 400
            coach: coachScript.coach
            conversation: OxaConversationModel { coach: coachScript.coach; filterKind: "global" }
            emptyState: Text { objectName: "emptyText"; text: "Nothing yet" }
        }
    }

    Component {
        id: composerComponent
        OxaComposerView { width: 300; coach: coachScript.coach }
    }

    TestCase {
        name: "OxaConversationView"
        when: windowShown

        function init() { coachScript.reset() }
        function open() {
            const view = createTemporaryObject(viewComponent, root)
            frames.drawn(view)
            return view
        }
        function list(view) { return findChild(view, "conversationList") }
        function atBottom(view) { return view.distanceFromBottom <= 1 }

        function test_opensAtTheBottomOfALongTranscript() {
            coachScript.fill(120)
            const view = open()
            tryVerify(() => atBottom(view), 3000, "the newest message is in view")
            verify(view.followsLatest)
        }

        function test_followsThenDetachesAfterAPlayerScrollAndComesBack() {
            coachScript.fill(40)
            const view = open()
            tryVerify(() => atBottom(view), 3000)
            // The player scrolls up 40 points with the wheel.
            mouseWheel(list(view), 100, 100, 0, 80)
            compare(view.distanceFromBottom, 40)
            tryVerify(() => !view.followsLatest, 2000, "a scroll of more than 32 points detaches")
            const latest = findChild(view, "conversationLatestMessage")
            verify(latest.visible)
            const before = list(view).contentY
            coachScript.addMessage("late", "oxa", "A new reply.")
            // The reply laid out, and a frame more for a view that followed it to have set off.
            tryVerify(() => list(view).count === 41)
            frames.drawn(view)
            frames.drawn(view)
            compare(list(view).contentY, before, "a detached view does not move")
            mouseClick(latest)
            verify(view.followsLatest)
            verify(!atBottom(view), "the jump eases to the bottom rather than landing at once")
            tryVerify(() => Math.abs(view.distanceFromBottom) < 0.01, 2000, "the jump ends exactly at the bottom")
            verify(!latest.visible)
            // Back to 20 points above the bottom: following again.
            mouseWheel(list(view), 100, 100, 0, 40)
            // The eased jump ends within a hundredth of a point of the bottom.
            fuzzyCompare(view.distanceFromBottom, 20, 0.01)
            verify(view.followsLatest)
            coachScript.addMessage("later", "player", "And then?")
            tryVerify(() => atBottom(view), 2000, "the next message scrolls into view")
        }

        // In a drill the player scrolls back to reread a long question; the next question and
        // the verdict still come into view, and no "Latest message" is left over them. A reply
        // to the player's own question in the thread does not pull the view down.
        function test_anActivityThreadFollowsAgainWhenTheActivityMovesOn() {
            const question = "You are BTN with 9\u2660A\u2660. Pot is 2bb. No prior pressure on the preflop. "
            for (let step = 0; step < 3; ++step) coachScript.addActivityLine("drill-1", question.repeat(3) + step)
            const view = createTemporaryObject(activityComponent, root)
            frames.drawn(view)
            tryVerify(() => atBottom(view), 3000)
            mouseWheel(list(view), 100, 100, 0, 120)
            tryVerify(() => !view.followsLatest, 2000, "the player scrolled back")
            const latest = findChild(view, "conversationLatestMessage")
            verify(latest.visible)

            coachScript.addStreamingReply("answer", "Because of position.", "drill-1")
            coachScript.finishMessage("answer")
            wait(50)
            verify(!view.followsLatest, "an answer to the player's question leaves the view where it is")

            coachScript.addActivityLine("drill-1", "Question 4: you are BTN with 7\u26665\u2665.")
            tryVerify(() => view.followsLatest && atBottom(view), 2000, "the next question comes into view")
            verify(!latest.visible)

            // Squeezed to no height by the rail's controls, the view shows no button above itself.
            mouseWheel(list(view), 100, 100, 0, 120)
            tryVerify(() => !view.followsLatest)
            view.height = 0
            verify(!latest.visible, "no button floats outside a view without room")
            view.height = 200
            verify(latest.visible)
        }

        function test_emptyStateAndThinking() {
            const view = open()
            tryVerify(() => findChild(view, "emptyText") !== null)
            verify(!findChild(view, "conversationThinking").visible)
            coachScript.addMessage("p1", "player", "Hello")
            tryVerify(() => findChild(view, "emptyText") === null)
        }

        function test_emptyStreamingReplyShowsAnEllipsis() {
            coachScript.addStreamingReply("c1", "")
            const view = open()
            tryVerify(() => findChild(view, "messageText") !== null)
            compare(findChild(view, "messageText").Accessible.name, "\u2026")
            verify(!findChild(view, "messageReadAloud").visible)
            verify(!findChild(view, "messageDiscussChip").visible)
            coachScript.appendText("c1", "Fold.")
            tryCompare(findChild(view, "messageText").Accessible, "name", "Fold.")
        }

        // Every "messageText" under `item`, top to bottom.
        function messageTexts(item) {
            let found = []
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (child.objectName === "messageText") found.push(child)
                else found = found.concat(messageTexts(child))
            }
            return found.sort((a, b) => a.mapToItem(root, 0, 0).y - b.mapToItem(root, 0, 0).y)
        }
        // What each shows, a line break read as one whatever the separator the text keeps.
        function shown(texts) { return texts.map(t => t.getText(0, t.length).replace(/[\u2028\u2029]/g, "\n")) }

        // A streaming reply's finished lines stay as drawn while its last line grows, and the
        // finished reply shows the same lines in the same space.
        function test_aStreamingReplyGrowsInItsLastLineOnly() {
            coachScript.addStreamingReply("c1", "Fold *the river*.\nThen ")
            const view = open()
            tryVerify(() => messageTexts(view).length === 2)
            const first = messageTexts(view)[0]
            compare(shown(messageTexts(view)), ["Fold the river.", "Then "])
            coachScript.appendText("c1", "bet")
            coachScript.appendText("c1", " big.")
            tryVerify(() => shown(messageTexts(view))[1] === "Then bet big.")
            verify(messageTexts(view)[0] === first, "the finished line keeps its text item")
            compare(first.getText(0, first.length), "Fold the river.")
            const bubble = list(view).itemAtIndex(0)
            const streamedHeight = bubble.implicitHeight
            coachScript.finishMessage("c1")
            tryVerify(() => messageTexts(view).length === 1)
            compare(shown(messageTexts(view)), ["Fold the river.\nThen bet big."])
            compare(list(view).itemAtIndex(0).implicitHeight, streamedHeight, "the same lines in the same space")
        }

        function test_headersAndDiscussChipOnTheLatestReply() {
            coachScript.addMessage("p1", "player", "Why?")
            coachScript.addMessage("c1", "oxa", "Because **position**.")
            const view = open()
            tryVerify(() => list(view).count === 2)
            const speakers = []
            for (let i = 0; i < 2; ++i) speakers.push(list(view).itemAtIndex(i) ? findChild(list(view).itemAtIndex(i), "messageSpeaker").text : "")
            compare(speakers, ["YOU", "OXA"])
            const latest = list(view).itemAtIndex(1)
            verify(findChild(latest, "messageDiscussChip").visible)
            verify(findChild(latest, "messageReadAloud").visible)
            verify(!findChild(list(view).itemAtIndex(0), "messageDiscussChip").visible)
            const text = findChild(latest, "messageText")
            compare(text.getText(0, text.length), "Because position.", "the markup is drawn, not shown")
        }

        // Inter's contextual forms would draw the "x" between two digits as a multiplication
        // sign: "Player3x78" would read "Player3×78", in the player's own message too.
        function test_theConversationIsDrawnAsTyped() {
            coachScript.addMessage("p1", "player", "Why did Player3x78 raise 3x?")
            coachScript.addMessage("c1", "oxa", "**Player3x78** raises 3x78 of his buttons.")
            const view = open()
            tryVerify(() => list(view).count === 2 && !!list(view).itemAtIndex(1))
            frames.drawn(view)
            const shaping = Qt.font({ family: "Inter", pixelSize: 14 })
            verify(glyphScript.shaped(shaping, "Player3x78")[7] !== glyphScript.written(shaping, "Player3x78")[7],
                   "shaped as the font likes, Inter draws 3x7 with a glyph of its own")
            const texts = messageTexts(view)
            compare(shown(texts), ["Why did Player3x78 raise 3x?", "Player3x78 raises 3x78 of his buttons."])
            for (const text of texts) {
                compare(text.font.family, "Inter")
                compare(glyphScript.documentShaped(text.textDocument), glyphScript.documentWritten(text.textDocument))
            }
            const composer = createTemporaryObject(composerComponent, root)
            composer.text = "Player3x78"
            frames.drawn(composer)
            compare(glyphScript.documentShaped(composer.field.textDocument),
                    glyphScript.documentWritten(composer.field.textDocument), "typed into the composer")
        }

        // In Listen the coach reads its replies by itself; one that could not be read says why
        // on the reply the player is reading, not only in its button's tooltip, once the coach's
        // notice that says it is gone.
        function test_aReplyThatCouldNotBeReadSaysWhyOnIt() {
            coachScript.addMessage("c1", "oxa", "Fold the river.")
            coachScript.addMessage("c2", "oxa", "Then bet the turn.")
            const view = open()
            tryVerify(() => list(view).count === 2 && !!list(view).itemAtIndex(1))
            const first = findChild(list(view).itemAtIndex(0), "messageReadAloudFailure")
            const second = findChild(list(view).itemAtIndex(1), "messageReadAloudFailure")
            verify(!first.visible && !second.visible)
            coachScript.speak("c1")
            coachScript.failSpeech(false)
            tryVerify(() => coachScript.coach.hasNotice, 2000, "the notice says why")
            verify(!first.visible, "not twice while the notice says it")
            coachScript.coach.dismissNotice()
            tryVerify(() => first.visible, 2000, "the reason shows under the reply")
            compare(first.text, "No sound server is running, so OXA can\u2019t read aloud. Start your desktop\u2019s "
                                + "sound service (PipeWire or PulseAudio), then try again.")
            verify(!second.visible, "only on the reply that failed")
            coachScript.speak("c1")
            tryVerify(() => !first.visible, 2000, "reading it again takes the reason away")
        }

        // Without a sound server every reply Listen reads fails alike: the reason is said once,
        // in the notice and, once it is put away, under the first, not again under each reply;
        // the player asking for a reading is answered on it.
        function test_aReasonThatHoldsForEveryReplyIsSaidOnce() {
            coachScript.addMessage("c1", "oxa", "Fold the river.")
            coachScript.addMessage("c2", "oxa", "Then bet the turn.")
            coachScript.addMessage("c3", "oxa", "Check the river.")
            const view = open()
            tryVerify(() => list(view).count === 3 && !!list(view).itemAtIndex(2))
            const line = index => findChild(list(view).itemAtIndex(index), "messageReadAloudFailure")
            coachScript.speakByItself("c1")
            coachScript.failSpeech(false)
            tryVerify(() => coachScript.coach.hasNotice, 2000, "said in the notice")
            coachScript.coach.dismissNotice()
            tryVerify(() => line(0).visible, 2000, "said under the first reply")
            coachScript.speakByItself("c2")
            coachScript.failSpeech(false)
            coachScript.speakByItself("c3")
            coachScript.failSpeech(false)
            verify(line(0).visible, "still said where it was said")
            verify(!line(1).visible && !line(2).visible, "not again under each reply")
            coachScript.speak("c3")
            coachScript.failSpeech(false)
            tryVerify(() => line(2).visible, 2000, "the player asked for this one")
        }

        // The rows name theme tokens; a name the theme lacks would draw in no colour at all.
        function test_bubblesDrawInTheThemesColours() {
            coachScript.addMessage("p1", "player", "Why?")
            coachScript.addMessage("c1", "oxa", "Because of position.")
            const view = open()
            tryVerify(() => list(view).count === 2 && !!list(view).itemAtIndex(1))
            const player = list(view).itemAtIndex(0)
            const reply = list(view).itemAtIndex(1)
            compare(findChild(player, "messageSpeaker").color, AppTheme.textMuted)
            compare(findChild(reply, "messageSpeaker").color, AppTheme.accent)
            const readAloud = findChild(reply, "messageReadAloud")
            compare(readAloud.iconColor, AppTheme.textMuted)
            coachScript.speak("c1")
            tryCompare(readAloud, "iconColor", AppTheme.accent)
        }

        function test_followUpsOnlyAfterAnEligibleReply() {
            const view = open()
            coachScript.addMessage("c1", "oxa", "Fold.")
            verify(!findChild(view, "conversationFollowUps").visible, "this reply offers no follow-ups")
        }
    }
}
