import QtQuick
import QtTest
import OXAPoker

Item {
    id: root
    width: 600
    height: 500
    // How many composers have gone.
    property int composersGone: 0

    Component {
        id: composerComponent
        OxaComposerView {
            Component.onDestruction: root.composersGone += 1
            width: 480
            coach: coachScript.coach
            property var submissions: []
            onSubmitted: (text) => { submissions.push(text + "|draft:" + this.text); submissionsChanged() }
        }
    }

    TestCase {
        name: "OxaComposerView"
        when: windowShown

        function init() { coachScript.reset() }
        function open() {
            const composer = createTemporaryObject(composerComponent, root)
            frames.drawn(composer)
            return composer
        }
        function sendButton(composer) { return findChild(composer, "composerSendButton") }

        function test_submitRule_data() {
            return [
                { tag: "blank draft stays and sends nothing", draft: "  \n ", sent: [], left: "  \n ", enabled: false },
                { tag: "trimmed, the draft emptied first", draft: "  word \n", sent: ["word|draft:"], left: "", enabled: true },
                { tag: "two lines keep their newline", draft: "one\ntwo", sent: ["one\ntwo|draft:"], left: "", enabled: true }
            ]
        }
        function test_submitRule(data) {
            const composer = open()
            composer.text = data.draft
            compare(sendButton(composer).enabled, data.enabled)
            compare(findChild(composer, "composerSendIcon").color, Qt.color(data.enabled ? "#87E9A9" : "#8E9599"))
            findChild(composer, "composerField").forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(composer.submissions, data.sent)
            compare(composer.text, data.left)
        }

        // Tab moves on from the message (to the send button here) and types nothing into it.
        function test_tabLeavesTheMessage() {
            const composer = open()
            composer.text = "hello"
            const field = findChild(composer, "composerField")
            field.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(!field.activeFocus, "Tab stayed in the message")
            compare(composer.text, "hello")
            verify(sendButton(composer).activeFocus)
            keyClick(Qt.Key_Space)
            compare(composer.submissions, ["hello|draft:"])
        }

        function test_sendButtonSubmitsToo() {
            const composer = open()
            composer.text = "hello"
            mouseClick(sendButton(composer))
            compare(composer.submissions, ["hello|draft:"])
        }

        function test_stopReplacesSendWhileSpeakingAndReturnStillSubmits() {
            coachScript.addMessage("c1", "oxa", "Fold the river.")
            const composer = open()
            coachScript.speak("c1")
            const stop = findChild(composer, "composerStopButton")
            tryVerify(() => stop.visible)
            verify(!sendButton(composer).visible)
            composer.text = "next"
            findChild(composer, "composerField").forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(composer.submissions, ["next|draft:"])
            mouseClick(stop)
            verify(!coachScript.isSpeaking)
            tryVerify(() => sendButton(composer).visible)
        }

        function test_noticeHidesTheStatusLine() {
            const composer = open()
            const surface = findChild(composer, "pressToTalkSurface")
            mousePress(surface)
            coachScript.hearWords("fold")
            const status = findChild(composer, "composerStatus")
            tryVerify(() => status.visible)
            compare(status.text, "fold")
            compare(status.color, Qt.color("#87E9A9"))
            coachScript.refuseLive("Live is paused for maintenance.")
            const notice = findChild(composer, "composerNotice")
            tryVerify(() => notice.visible)
            verify(!status.visible)
            compare(findChild(notice, "noticeTitle").text, "Live is off")
            compare(findChild(notice, "noticeMessage").text, "Live is paused for maintenance.")
            mouseClick(findChild(notice, "noticeDismissButton"))
            tryVerify(() => !notice.visible)
            verify(status.visible)
            mouseRelease(surface)
        }

        function test_failureCardSitsOnTopAndRetries() {
            const composer = open()
            coachScript.refuseLive("")
            mouseClick(findChild(composer, "pressToTalkSurface"))
            coachScript.failCapture()
            const card = findChild(composer, "composerPermissionCard")
            tryVerify(() => card.visible)
            const notice = findChild(composer, "composerNotice")
            verify(notice.visible, "the refused Live left its notice")
            tryVerify(() => card.height > 0 && card.y + card.height <= notice.y, 1000, "the card is above the notice")
            compare(findChild(card, "permissionTitle").text, "Speech Recognition Unavailable")
            verify(!findChild(card, "permissionSettingsButton").visible, "no settings pane for this failure")
            mouseClick(findChild(card, "permissionRetryButton"))
            tryVerify(() => !card.visible)
            compare(coachScript.captureCalls, ["start", "finish", "start"])
        }

        function test_pressToTalkEndsExactlyOnce_data() {
            return [
                { tag: "release over the surface", end: "release", calls: ["start", "finish"] },
                { tag: "release after dragging out of the window", end: "dragOut", calls: ["start", "finish"] },
                { tag: "the window loses focus", end: "focusLoss", calls: ["start", "finish"] },
                { tag: "the composer goes away", end: "removal", calls: ["start", "cancel"] }
            ]
        }
        function test_pressToTalkEndsExactlyOnce(data) {
            const composer = open()
            const surface = findChild(composer, "pressToTalkSurface")
            mousePress(surface)
            mousePress(surface)
            if (data.end === "release") {
                mouseRelease(surface)
            } else if (data.end === "dragOut") {
                mouseMove(surface, -400, -300)
                mouseRelease(surface, -400, -300)
            } else if (data.end === "focusLoss") {
                const other = Qt.createQmlObject('import QtQuick; Window { width: 50; height: 50 }', root)
                other.show()
                other.requestActivate()
                tryVerify(() => !surface.isPressed, 2000, "focus moved to another window")
                other.destroy()
                mouseRelease(surface)
            } else {
                const gone = root.composersGone
                composer.destroy()
                tryCompare(root, "composersGone", gone + 1)
            }
            mouseRelease(root)
            compare(coachScript.captureCalls, data.calls)
        }
    }
}
