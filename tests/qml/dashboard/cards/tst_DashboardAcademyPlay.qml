import QtQuick
import QtQuick.Layouts
import QtTest
import OXAPoker
import "DashboardHomeFixtures.js" as Fixtures

// The Academy and practice-play cards, from the composer's models.
Item {
    id: root
    width: 1300
    height: 900

    Component {
        id: academyComponent
        DashboardAcademyCard {}
    }
    Component {
        id: playComponent
        DashboardPlayCard {}
    }
    SignalSpy { id: commands; target: UXCommandPort; signalName: "commandRequested" }

    TestCase {
        name: "DashboardAcademyPlay"
        when: windowShown

        function init() { commands.clear() }

        function make(component, model, width) {
            const item = createTemporaryObject(component, root, { model: model, width: width })
            frames.drawn(item)
            return item
        }
        function press(button, name, argumentsText) {
            mouseClick(button)
            tryCompare(commands, "count", 1)
            compare(commands.signalArguments[0][0], name)
            compare(commands.signalArguments[0][1], argumentsText)
            commands.clear()
        }

        function test_theNextLessonOpensFromItsButton_data() {
            return [{ tag: "narrow", width: 420 }, { tag: "wide", width: 700 }]
        }
        function test_theNextLessonOpensFromItsButton(data) {
            const state = Fixtures.homeModels.populated.academy
            compare(state.kind, "populated")
            const card = make(academyComponent, state, data.width)
            compare(findChild(card, "academyLessonTitle").text, state.value.title)
            compare(findChild(card, "academyLessonDetail").text, state.value.lessonDetail)
            compare(findChild(card, "academyChapterDetail").visible, state.value.chapterDetail !== undefined)
            const button = findChild(card, "dashboard.academy.open")
            compare(button.title, state.value.actionTitle)
            compare(button.oxaLabel, state.value.actionTitle)
            compare(button.style, "primary")
            compare(card.oxaFacts, { state: "populated", title: state.value.title, lessonDetail: state.value.lessonDetail,
                                     action: state.value.actionTitle })
            // At least 190 tall below the header, the button at the bottom right.
            verify(findChild(card, "academyState").height >= 190)
            const bottom = button.mapToItem(card, 0, button.height).y
            verify(Math.abs(bottom - (card.height - 22)) <= 1, bottom)
            verify(Math.abs(button.mapToItem(card, button.width, 0).x - (card.width - 22)) <= 1)
            press(button, "open_next_lesson", "{}")
        }

        function test_withoutAChapterOneDetailLine() {
            const state = JSON.parse(JSON.stringify(Fixtures.homeModels.populated.academy))
            delete state.value.chapterDetail
            const card = make(academyComponent, state, 420)
            compare(findChild(card, "academyChapterDetail").visible, false)
        }

        function test_otherStatesOfferOpenAcademy_data() {
            return [
                { tag: "error, narrow", state: Fixtures.homeModels.error.academy, width: 420, button: true },
                { tag: "empty, wide", state: Fixtures.homeModels.noHands.academy, width: 700, button: true },
                { tag: "forming", state: { kind: "forming", content: { title: "Getting ready" } }, width: 420, button: true },
                { tag: "loading", state: Fixtures.homeModels.loading.academy, width: 420, button: false }
            ]
        }
        function test_otherStatesOfferOpenAcademy(data) {
            const card = make(academyComponent, data.state, data.width)
            compare(findChild(card, "stateShellTitle").text, data.state.content.title)
            compare(card.oxaFacts, { state: data.state.kind })
            const button = findChild(card, "dashboard.academy.open")
            if (!data.button) {
                compare(button, null)
                return
            }
            compare(button.title, "Open Academy")
            compare(button.oxaLabel, "Open Academy")
            compare(button.style, "secondary")
            compare(button.iconName, "arrow-right")
            press(button, "open_next_lesson", "{}")
        }

        function test_thePracticeOfferOpensPlay_data() {
            return [{ tag: "narrow", width: 420 }, { tag: "wide", width: 700 }]
        }
        function test_thePracticeOfferOpensPlay(data) {
            const state = Fixtures.homeModels.populated.play
            const card = make(playComponent, state, data.width)
            compare(findChild(card, "playTitle").text, "Practice a hand")
            compare(findChild(card, "playBody").text, "Choose an opponent and practice a hand one-on-one.")
            const personas = ["callingStation", "rock", "maniac"]
            const icons = ["phone-call", "shield", "zap"]
            let lastX = -1
            for (let i = 0; i < 3; ++i) {
                const chip = findChild(card, "playPersona_" + personas[i])
                compare(findChild(chip, "playPersonaIcon").icon, icons[i])
                compare(findChild(chip, "playPersonaTitle").text, state.value.personas[i].title)
                verify(chip.x > lastX)
                lastX = chip.x
            }
            const facts = card.oxaFacts
            compare(facts.state, "populated")
            compare(facts.personas, ["The Calling Station", "The Rock", "The Maniac"])
            compare(facts.focusLeak !== undefined, state.value.focus !== undefined)
            const button = findChild(card, "dashboard.play.open")
            compare(button.title, "Open Play")
            verify(Math.abs(button.mapToItem(card, 0, button.height).y - (card.height - 22)) <= 1)
            press(button, "open_route", JSON.stringify({ tab: "play" }))
        }

        function test_theFocusBadgeAndNote_data() {
            return [
                { tag: "no focus", focus: null, badge: "", note: "" },
                { tag: "top leak", focus: { leakID: "a", displayName: "Open limping", priorityDisplayName: "Open limping", persona: "rock", isTopPriority: true },
                  badge: "Practices your top leak", note: "" },
                { tag: "another leak", focus: { leakID: "a", displayName: "Open limping", priorityDisplayName: "Overfolding the river", persona: "rock", isTopPriority: false },
                  badge: "Top leak you can practice", note: "Your top leak is Overfolding the river; no current opponent practices that spot." }
            ]
        }
        function test_theFocusBadgeAndNote(data) {
            const state = JSON.parse(JSON.stringify(Fixtures.homeModels.populated.play))
            if (data.focus) state.value.focus = data.focus
            else delete state.value.focus
            const card = make(playComponent, state, 420)
            const badge = findChild(card, "playFocusBadge")
            if (!data.focus) {
                compare(badge, null)
                compare(findChild(card, "playFocus").visible, false)
                compare(Object.keys(card.oxaFacts).sort(), ["personas", "state", "title"])
                return
            }
            compare(badge.text, data.badge)
            compare(badge.tone, AppTheme.warning)
            compare(findChild(card, "playFocusLeak").text, "Open limping")
            compare(findChild(card, "playFocusNote").visible, data.note.length > 0)
            compare(findChild(card, "playFocusNote").text, data.note)
            compare(card.oxaFacts.focusLeak, "Open limping")
            compare(card.oxaFacts.focusIsTopPriority, data.focus.isTopPriority)
        }

        function test_otherPlayStatesShowNoButton_data() {
            return [
                { tag: "loading", state: { kind: "loading", content: { title: "Loading practice" } } },
                { tag: "error", state: { kind: "error", content: { icon: "triangle-alert", title: "Couldn’t load practice", message: "Offline." } } }
            ]
        }
        function test_otherPlayStatesShowNoButton(data) {
            const card = make(playComponent, data.state, 420)
            compare(findChild(card, "dashboard.play.open"), null)
            compare(findChild(card, "stateShellTitle").text, data.state.content.title)
            compare(card.oxaFacts, { state: data.state.kind })
        }
    }
}
