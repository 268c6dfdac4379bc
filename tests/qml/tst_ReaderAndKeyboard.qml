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
