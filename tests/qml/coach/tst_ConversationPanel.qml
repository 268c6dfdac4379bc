import QtQuick
import QtQuick.Controls.Basic as Basic
import QtTest
import OXAPoker

Item {
    id: root
    width: 900
    height: 760

    Component {
        id: panelComponent
        OxaConversationPanel { coach: coachScript.coach }
    }
    Component {
        id: modalComponent
        Basic.Popup {
            objectName: "modalQuestion"
            modal: true
            focus: true
            closePolicy: Basic.Popup.CloseOnEscape
            width: 200
            height: 100
            Basic.TextField { objectName: "modalField"; focus: true }
        }
    }

    TestCase {
        name: "OxaConversationPanel"
        when: windowShown

        function init() { coachScript.reset() }
        function open() {
            coachScript.presentPanel()
            const panel = createTemporaryObject(panelComponent, root)
            frames.drawn(panel)
            return panel
        }
        function field(panel) { return findChild(panel, "composerField") }

        function test_generalModeShowsTheWholeConversation() {
            const panel = open()
            compare(findChild(panel, "panelTitle").text, "OXA")
            tryVerify(() => findChild(panel, "panelEmptyState") !== null)
            compare(findChild(panel, "panelEmptyState").text, "Ask anything about what you\u2019re doing.")
            compare(field(panel).placeholderText, "Message OXA\u2026")
            verify(!findChild(panel, "panelHelpButton").visible)
            compare(panel.height, coachScript.coach.panelSize(panel, false).height)
            field(panel).forceActiveFocus()
            keyClick("W"); keyClick("h"); keyClick("y")
            keyClick(Qt.Key_Return)
            tryVerify(() => coachScript.sentTurns().join("|") === "player_text:Why", 3000, "typed question sent to the general thread")
        }

        function test_elementQuestionBeforeItsFirstMessageIsCompact() {
            coachScript.openElementQuestion("table.pot", "Pot")
            const panel = open()
            compare(findChild(panel, "panelTitle").text, "OXA \u00B7 Pot")
            compare(field(panel).placeholderText, "Ask about\u2026")
            const chip = findChild(panel, "panelExplainChip")
            verify(chip && chip.visible)
            verify(panel.height < 300, "compact panel takes its content height, not " + panel.height)
            mouseClick(chip)
            tryVerify(() => coachScript.sentTurns().length === 1)
            compare(coachScript.sentTurns()[0], "element_question:Explain Pot.@table.pot")
        }

        function test_elementThreadShowsItsMessagesAndPrompt() {
            coachScript.openElementQuestion("table.pot", "Pot")
            coachScript.addMessage("e1", "player", "What is this?", "table.pot")
            coachScript.addMessage("g1", "player", "Elsewhere")
            const panel = open()
            tryVerify(() => findChild(panel, "prompt_act:explain") !== null)
            const list = findChild(panel, "conversationList")
            compare(list.count, 1)
            verify(panel.height > 300, "a thread takes the full height")
            field(panel).forceActiveFocus()
            keyClick("S"); keyClick("o")
            keyClick(Qt.Key_Return)
            tryVerify(() => coachScript.sentTurns().join("|") === "element_question:So@table.pot", 3000)
        }

        function test_escapeStopsSpeakingThenCloses() {
            coachScript.addMessage("c1", "oxa", "Fold the river.")
            const panel = open()
            field(panel).forceActiveFocus()
            coachScript.speak("c1")
            verify(coachScript.isSpeaking)
            keyClick(Qt.Key_Escape)
            verify(!coachScript.isSpeaking)
            verify(coachScript.coach.isPanelPresented, "the first Escape only stops the coach")
            keyClick(Qt.Key_Escape)
            verify(!coachScript.coach.isPanelPresented)
        }

        function test_ctrlPeriodActsLikeEscapeAndAPlainPeriodIsTyped() {
            const panel = open()
            field(panel).forceActiveFocus()
            keyClick(Qt.Key_Period)
            compare(field(panel).text, ".")
            keyClick(Qt.Key_Period, Qt.ControlModifier)
            verify(!coachScript.coach.isPanelPresented)
        }

        function test_escapeReachesAModalAboveThePanel() {
            const panel = open()
            const modal = createTemporaryObject(modalComponent, root)
            modal.open()
            tryVerify(() => modal.opened)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !modal.visible)
            verify(coachScript.coach.isPanelPresented, "Escape belonged to the modal")
        }

        function test_closingClearsTheElementQuestion() {
            coachScript.openElementQuestion("table.pot", "Pot")
            const panel = open()
            keyClick(Qt.Key_Escape)
            compare(coachScript.elementQuestion, "")
            compare(coachScript.coach.panelMode, "general")
        }

        function test_draftSurvivesAModeChange() {
            const panel = open()
            field(panel).forceActiveFocus()
            keyClick("h"); keyClick("i")
            coachScript.openElementQuestion("table.pot", "Pot")
            compare(field(panel).text, "hi")
        }

        // Without a sound server the reply's reading fails: the notice says why, once, and the
        // reply's own line waits until the notice is put away. Live failing for the same cause
        // then takes the notice's place; no second card.
        function test_theSoundServerIsToldOnce() {
            coachScript.addMessage("c1", "oxa", "Fold the river.")
            const panel = open()
            const list = findChild(panel, "conversationList")
            tryVerify(() => list.count === 1 && !!list.itemAtIndex(0))
            const line = findChild(list.itemAtIndex(0), "messageReadAloudFailure")
            const notice = findChild(panel, "composerNotice")
            const readAloud = "No sound server is running, so OXA can\u2019t read aloud. Start your desktop\u2019s "
                            + "sound service (PipeWire or PulseAudio), then try again."
            coachScript.speak("c1")
            coachScript.failSpeech(false)
            tryVerify(() => notice.visible, 2000, "the notice says why")
            compare(findChild(notice, "noticeTitle").text, "No sound server")
            compare(findChild(notice, "noticeMessage").text, readAloud)
            verify(!line.visible, "not again under the reply")

            coachScript.chooseLive()
            tryCompare(findChild(notice, "noticeMessage"), "text",
                       "No sound server is running, so OXAPoker can\u2019t reach a microphone. Start your desktop\u2019s "
                       + "sound service (PipeWire or PulseAudio), then choose Live again. You can keep typing to OXA "
                       + "meanwhile.")
            verify(!findChild(panel, "composerPermissionCard").visible, "no card beside it")
            verify(!line.visible)

            mouseClick(findChild(notice, "noticeDismissButton"))
            tryVerify(() => !notice.visible)
            tryVerify(() => line.visible, 2000, "put away, the reply says why itself")
            compare(line.text, readAloud)
        }
    }
}
