import QtQuick
import QtTest
import OXAPoker

Item {
    id: root
    width: 600
    height: 500

    Component {
        id: popoverComponent
        OxaParticipationPopover {
            property var chosen: []
            pill: coachScript.coach.pill
            onSelected: state => chosen = chosen.concat([state])
        }
    }

    TestCase {
        name: "OxaParticipationPopover"
        when: windowShown

        function init() { coachScript.reset() }
        function make() {
            const popover = createTemporaryObject(popoverComponent, root)
            frames.drawn(popover)
            return popover
        }
        function row(popover, state) { return findChild(popover, "participationRow_" + state) }
        function note(popover) { return findChild(popover, "participationUnavailableNote") }

        function test_availableLiveHasNoNoteAndEveryRowSelects() {
            const popover = make()
            compare(popover.width, 280)
            verify(!note(popover).visible)
            verify(findChild(row(popover, "listen"), "participationCheck").visible, "listen is the current one")
            verify(!findChild(row(popover, "live"), "participationCheck").visible)
            compare(row(popover, "listen").Accessible.name, "Listen. Mic off \u2014 OXA still answers out loud.")
            mouseClick(row(popover, "live"))
            mouseClick(row(popover, "listen"))
            compare(popover.chosen, ["live", "listen"], "the selected row still selects")
        }

        function test_unavailableLiveIsGreyedWithTheReason_data() {
            return [
                { tag: "policy reason", reason: "Live is not part of your plan.", note: "Live is not part of your plan." },
                { tag: "fallback", reason: "", note: "Live conversation is turned off in Settings." },
            ]
        }
        function test_unavailableLiveIsGreyedWithTheReason(data) {
            coachScript.makeLiveUnavailable(data.reason)
            const popover = make()
            const live = row(popover, "live")
            compare(live.opacity, 0.45)
            verify(!live.enabled)
            mouseClick(live)
            compare(popover.chosen, [], "a greyed row does not respond")
            verify(note(popover).visible)
            compare(note(popover).text, data.note)
            compare(row(popover, "silent").opacity, 1)
        }

        function test_liveSessionMadeUnavailableIsSelectedAndDisabled() {
            coachScript.chooseLive()
            tryVerify(() => coachScript.isLiveChannelOpen)
            coachScript.serveLiveSession()
            tryVerify(() => coachScript.liveCallCount === 1)
            coachScript.answerLiveCall()
            tryCompare(coachScript, "participation", "live")
            coachScript.makeLiveUnavailable("")
            const popover = make()
            const live = row(popover, "live")
            verify(findChild(live, "participationCheck").visible)
            verify(!live.enabled)
            compare(live.opacity, 0.45)
        }

        function test_aLongReasonWrapsInsideTheWidth() {
            coachScript.makeLiveUnavailable("Live conversation needs a microphone and a connection to OXA, and your "
                                             + "administrator turned it off for this account until the next review.")
            const popover = make()
            compare(popover.width, 280)
            verify(note(popover).lineCount > 2, "wrapped over " + note(popover).lineCount + " lines")
            verify(note(popover).width <= 256)
            verify(popover.height > note(popover).y + note(popover).height)
        }
    }
}
