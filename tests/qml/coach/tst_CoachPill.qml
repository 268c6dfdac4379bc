import QtQuick
import QtTest
import OXAPoker

Item {
    id: root
    width: 900
    height: 600

    Component {
        id: pillComponent
        OxaPillView { x: 40; y: 40; coach: coachScript.coach; screenContextLabel: "Dashboard" }
    }

    TestCase {
        name: "OxaPillView"
        when: windowShown

        function init() {
            UXMotion.reduceMotion = false
            coachScript.reset()
        }
        function cleanup() { UXMotion.reduceMotion = false }
        function make() {
            const pill = createTemporaryObject(pillComponent, root)
            frames.drawn(pill)
            return pill
        }
        function popover(pill) { return findChild(pill, "pillParticipationPopover") }
        function choose(pill, state) {
            mouseClick(findChild(pill, "pillMainButton"))
            tryVerify(() => popover(pill).opened)
            mouseClick(findChild(popover(pill).contentItem, "participationRow_" + state))
        }
        // The layer's Live once its channel opened: the service's session, then the call answered.
        function connectLive() {
            tryVerify(() => coachScript.isLiveChannelOpen)
            coachScript.serveLiveSession()
            tryVerify(() => coachScript.liveCallCount === 1)
            coachScript.answerLiveCall()
        }
        // Live chosen in the pill and running, listening.
        function goLive(pill) {
            choose(pill, "live")
            connectLive()
            tryCompare(pill, "mode", "live")
        }

        function test_liveWaitsForItsStatusThenConnectsThenRuns() {
            const pill = make()
            coachScript.holdMicrophoneAnswer()
            choose(pill, "live")
            compare(coachScript.pillIntents, ["setParticipation:live"])
            tryVerify(() => !popover(pill).visible, 1000, "a chosen row closes the popover")
            compare(pill.mode, "listen", "no live status while the microphone question is open")
            verify(findChild(pill, "pillMainButton"))

            coachScript.answerMicrophone()
            tryCompare(pill, "mode", "connecting")
            const connecting = findChild(pill, "pillConnectingSection")
            compare(connecting.width, 232)
            compare(findChild(pill, "connectingLabel").text, "Connecting\u2026")
            verify(!findChild(pill, "pillMuteButton").visible, "no mute while connecting")
            compare(findChild(pill, "pillConnectingIndicator").Accessible.name, "Connecting to OXA")

            connectLive()
            tryCompare(pill, "mode", "live")
            compare(findChild(pill, "pillLiveSection").width, 232)
            tryCompare(pill, "width", 54 + 1 + 232)
            verify(findChild(pill, "pillMuteButton").visible)
            compare(findChild(pill, "pillWaveformButton").Accessible.name, "OXA \u00B7 Live, in this dashboard")

            mouseClick(findChild(pill, "pillLeaveButton"))
            compare(coachScript.pillIntents[1], "setParticipation:listen")
            tryCompare(pill, "mode", "listen")
            compare(coachScript.participation, "listen")
        }

        function test_leavingWhileConnectingChoosesListen() {
            const pill = make()
            choose(pill, "live")
            tryCompare(pill, "mode", "connecting")
            mouseClick(findChild(pill, "pillLeaveButton"))
            compare(coachScript.pillIntents, ["setParticipation:live", "setParticipation:listen"])
            tryCompare(pill, "mode", "listen")
            compare(coachScript.participation, "listen")
        }

        function test_mutedSessionTurnsItsControlsAmberAndStaysGreen() {
            const pill = make()
            goLive(pill)
            const mute = findChild(pill, "pillMuteButton")
            compare(mute.help, "Mute listening")
            compare(String(mute.tint), "#c6cacc")
            mouseClick(mute)
            compare(coachScript.pillIntents, ["setParticipation:live", "muteLive"])
            tryCompare(mute, "help", "Resume listening")
            compare(String(mute.tint), "#e59a3f")
            compare(mute.iconName, "mic", "the icon stays")
            compare(findChild(pill, "pillWaveform").voiceState, "muted")
            compare(String(pill.accent), "#87e9a9")
            verify(findChild(pill, "pillPulseRing").visible)
            mouseClick(mute)
            compare(coachScript.pillIntents, ["setParticipation:live", "muteLive", "unmuteLive"])
            tryCompare(mute, "help", "Mute listening")
        }

        // The service's status of a running session; connecting is the layer's own.
        function test_accentFollowsTheVoiceState_data() {
            return [
                { tag: "thinking", status: "thinking", voice: "thinking", accent: "#e59a3f" },
                { tag: "speaking", status: "speaking", voice: "speaking", accent: "#e59a3f" },
                { tag: "listening", status: "listening", voice: "listening", accent: "#87e9a9" },
                { tag: "muted", status: "muted", voice: "muted", accent: "#87e9a9" },
                { tag: "connecting stays green", status: "", voice: "thinking", accent: "#87e9a9" },
            ]
        }
        function test_accentFollowsTheVoiceState(row) {
            const pill = make()
            choose(pill, "live")
            if (row.status !== "") {
                connectLive()
                coachScript.serveLiveStatus(row.status)
            }
            tryCompare(pill.pill, "voiceVisualState", row.voice)
            tryVerify(() => String(pill.accent) === row.accent)
            const border = findChild(pill, "pillBorder").border.color
            fuzzyCompare(border.r, pill.accent.r, 0.01)
            fuzzyCompare(border.g, pill.accent.g, 0.01)
            fuzzyCompare(border.a, 0.34, 0.01)
        }

        function test_escapeClosesTheModeMenu() {
            const pill = make()
            mouseClick(findChild(pill, "pillMainButton"))
            tryVerify(() => popover(pill).opened)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !popover(pill).visible, 1000, "Escape closes the menu")
            verify(!pill.showsParticipationPopover)
            compare(coachScript.pillIntents, [], "nothing is chosen")
            mouseClick(findChild(pill, "pillMainButton"))
            tryVerify(() => popover(pill).opened, 1000, "and it opens again")
        }

        function test_stopWhileReadingAloudAndEscapeStops() {
            coachScript.addMessage("c1", "oxa", "Fold the river.")
            const pill = make()
            coachScript.speak("c1")
            tryVerify(() => findChild(pill, "pillStopButton") !== null)
            compare(findChild(pill, "pillStopTitle").text, "Stop")
            compare(findChild(pill, "pillStopButton").Accessible.name, "Stop OXA speaking")
            keyClick(Qt.Key_Escape)
            verify(!coachScript.isSpeaking)
            compare(coachScript.pillIntents, ["stop"])
            tryVerify(() => findChild(pill, "pillMainButton") !== null, 1000, "the wordmark returns")
        }

        function test_liveNeverShowsStop() {
            coachScript.addMessage("c1", "oxa", "Fold the river.")
            const pill = make()
            coachScript.speak("c1")
            tryVerify(() => findChild(pill, "pillStopButton") !== null)
            // Stop takes the wordmark's place, so Live is chosen elsewhere.
            coachScript.chooseLive()
            connectLive()
            tryCompare(pill, "mode", "live")
            coachScript.serveLiveStatus("speaking")
            tryCompare(pill.pill, "voiceVisualState", "speaking")
            compare(findChild(pill, "pillStopButton"), null)
        }

        function test_railOwningTheConversationHidesTheCapButCtrlKStillWorks() {
            const pill = make()
            verify(findChild(pill, "pillCapButton").visible)
            keySequence("Ctrl+K")
            verify(coachScript.coach.isPanelPresented, "Ctrl+K opens the panel")
            keySequence("Ctrl+K")
            verify(!coachScript.coach.isPanelPresented)

            coachScript.coach.railDidAppear()
            tryVerify(() => !findChild(pill, "pillCapButton").visible)
            verify(!findChild(pill, "pillDivider").visible)
            const token = coachScript.coach.conversationFocusToken
            keySequence("Ctrl+K")
            verify(coachScript.coach.conversationFocusToken !== token, "the rail's composer is focused")
            verify(!coachScript.coach.isPanelPresented)
        }

        // A screen's rail takes the conversation while the panel is open (a press of the coach's
        // opening a replay): the popover closes with the layer's change, without asking the
        // layer again from inside it.
        function test_theRailTakingTheOpenConversationClosesThePopoverWithoutABindingLoop() {
            failOnWarning(/Binding loop detected/)
            const pill = make()
            keySequence("Ctrl+K")
            const popover = findChild(pill, "pillPanelPopover")
            tryVerify(() => popover.visible)
            coachScript.coach.railDidAppear()
            tryVerify(() => !popover.visible)
            verify(!coachScript.coach.isPanelPresented)
            verify(!findChild(pill, "pillCapButton").visible)
            coachScript.coach.railDidDisappear()
            tryVerify(() => findChild(pill, "pillCapButton").visible)
            verify(!popover.visible, "the conversation stays closed")
        }

        function test_pendingWorkShowsTheDotAndEndsTheLabel() {
            const pill = make()
            verify(!findChild(pill, "pillPendingDot").visible)
            coachScript.scriptPendingWork(true)
            const dot = findChild(pill, "pillPendingDot")
            tryVerify(() => dot.visible)
            compare(dot.width, 6)
            compare(dot.x + dot.width, pill.width - 4)
            compare(findChild(pill, "pillMainButton").Accessible.name,
                    "OXA \u00B7 Listen, in this dashboard. OXA is still working on something")
        }

        function test_reducedMotionHasNoPulseAndSlowsTheWaveform() {
            const pill = make()
            goLive(pill)
            const wave = findChild(pill, "waveformStack")
            verify(findChild(pill, "pillPulseRing").visible)
            verify(wave.isTicking)
            compare(wave.frameIntervalMs, 33)
            UXMotion.reduceMotion = true
            tryVerify(() => !findChild(pill, "pillPulseRing").visible)
            compare(wave.frameIntervalMs, 83)
            // A running session is never idle to the layer; the still picture is scripted.
            coachScript.scriptVoice("idle")
            tryVerify(() => !wave.isTicking, 1000, "idle is still with reduced motion")
        }

        function test_dismissingThePanelPopoverClosesTheConversation() {
            const pill = make()
            mouseClick(findChild(pill, "pillCapButton"))
            verify(coachScript.coach.isPanelPresented)
            const panel = findChild(pill, "pillPanelPopover")
            tryVerify(() => panel.opened)
            mouseClick(root, 880, 580)
            tryVerify(() => !coachScript.coach.isPanelPresented)
            compare(coachScript.pillIntents, ["toggleConversation", "closeConversation"])
        }

        function test_silentShowsTheMutedSpeaker() {
            const pill = make()
            choose(pill, "silent")
            tryCompare(pill, "mode", "silent")
            compare(findChild(pill, "pillMainButton").Accessible.name, "OXA \u00B7 Silent, in this dashboard")
        }
    }
}
