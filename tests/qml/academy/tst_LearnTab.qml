import QtQuick
import QtTest
import OXAPoker

// The Learn tab over overview models the real Academy service builds: loading, populated and
// error states (a retry only with a retry title), one expand_chapter per toggle, the lesson
// rows in each state, and the locked chapter's look.
Item {
    id: root
    width: 1200
    height: 1600

    // The Learn tab's view model as the tab sees it; every call is recorded.
    Component {
        id: fakeViewModel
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
    Component {
        id: screen
        LearnTabView { width: 1200; height: 1600 }
    }

    TestCase {
        name: "LearnTab"
        when: windowShown

        function makeTab(overview) {
            const model = createTemporaryObject(fakeViewModel, root, { overview: overview })
            const view = createTemporaryObject(screen, root, { viewModel: model })
            verify(view)
            frames.drawn(view)
            return { view: view, model: model }
        }

        function test_loadingThenPopulated() {
            const tab = makeTab(null)
            compare(tab.model.calls, ["appear"])
            compare(findChild(tab.view, "learnOverviewState").kind, "loading")
            lessonScript.expandedChapterID = "basics"
            tab.model.overview = lessonScript.overview("new")
            tryCompare(findChild(tab.view, "learnOverviewState"), "kind", "populated")
            compare(findChild(tab.view, "learnSubtitle").text, "A guided path \u2014 one lesson at a time")
            const disc = findChild(tab.view, "academyRankDisc")
            compare(disc.width, 12)
            compare(disc.height, 12)
            compare(disc.x, 0)
            compare(findChild(tab.view, "academyRankRemaining").text.indexOf("2 lessons") >= 0, true)
            const card = findChild(tab.view, "academy.continue.card")
            compare(card.oxaLabel, "Next lesson: Seats")
            compare(card.oxaFacts.completedLessons, 0)
            const start = findChild(tab.view, "academy.continue")
            compare(start.title, "Start lesson")
            compare(start.oxaCommand.name, "open_lesson")
            compare(start.oxaCommand.arguments.lessonID, "basics.seats")
            mouseClick(start)
            compare(tab.model.calls[tab.model.calls.length - 1], "startLesson:basics.seats")
        }

        function test_lessonRowsPerState() {
            lessonScript.expandedChapterID = "basics"
            const tab = makeTab(lessonScript.overview("new"))
            const next = findChild(tab.view, "academy.lesson.basics.seats")
            verify(next)
            compare(next.oxaFacts.state, "next")
            compare(findChild(next, "academyLessonAction").title, "Next up")
            const available = findChild(tab.view, "academy.lesson.basics.board")
            compare(findChild(available, "academyLessonAction").title, "Start")
            compare(findChild(available, "academyLessonNumber").text, "2")
            mouseClick(findChild(available, "academyLessonAction"))
            compare(tab.model.calls[tab.model.calls.length - 1], "startLesson:basics.board")
            // The closed chapter's rows are not on screen.
            compare(findChild(tab.view, "academy.lesson.decisions.fold"), null)

            lessonScript.expandedChapterID = "decisions"
            tab.model.overview = lessonScript.overview("new")
            frames.drawn(tab.view)
            const locked = findChild(tab.view, "academy.lesson.decisions.fold")
            verify(locked)
            verify(!locked.oxaAvailable)
            compare(locked.oxaCommand.name, "open_lesson")
            verify(!findChild(locked, "academyLessonAction").visible)
            verify(findChild(locked, "academyLessonLock").visible)

            lessonScript.expandedChapterID = "basics"
            tab.model.overview = lessonScript.overview("complete")
            frames.drawn(tab.view)
            const done = findChild(tab.view, "academy.lesson.basics.seats")
            compare(findChild(done, "academyLessonAction").title, "Review")
            mouseClick(findChild(done, "academyLessonAction"))
            compare(tab.model.calls[tab.model.calls.length - 1], "reviewLesson:basics.seats")
        }

        function test_chapterToggleAndLockedLook() {
            lessonScript.expandedChapterID = ""
            const tab = makeTab(lessonScript.overview("new"))
            const chapter = findChild(tab.view, "academy.chapter.decisions")
            verify(chapter)
            compare(chapter.opacity, 0.78)
            compare(chapter.variant, "muted")
            compare(chapter.oxaCommand.name, "expand_chapter")
            compare(findChild(chapter, "academyChapterLockedReason").text,
                    "Complete Chapter 1 to unlock the remaining lessons.")
            verify(findChild(chapter, "academyChapterLock").visible)
            compare(findChild(tab.view, "academy.chapter.basics").opacity, 1.0)
            for (const part of ["academyChapterTitleBlock", "academyChapterProgressControl", "academyChapterProgressBar"]) {
                const before = tab.model.calls.length
                mouseClick(findChild(chapter, part))
                compare(tab.model.calls.length, before + 1)
                compare(tab.model.calls[before], "toggleChapter:decisions")
            }
        }

        // Opening a chapter moves its lessons in from the top while they fade in, over 0.18 s,
        // in the same card; closing moves them out the same way, their rows kept (and with the
        // coach) until they have left. The chevron turns with them. With reduced motion
        // everything is at once.
        function test_chapterLessonsMoveInAndOut_data() {
            return [
                { tag: "motion on", reduces: 0 },
                { tag: "motion off", reduces: 1 }
            ]
        }
        function test_chapterLessonsMoveInAndOut(data) {
            desktopSettings.changeUnsigned("org.freedesktop.appearance", "reduced-motion", data.reduces)
            lessonScript.expandedChapterID = ""
            const tab = makeTab(lessonScript.overview("new"))
            const chapter = findChild(tab.view, "academy.chapter.basics")
            const area = findChild(chapter, "academyChapterLessonsArea")
            const lessons = findChild(chapter, "academyChapterLessons")
            const chevron = findChild(chapter, "academyChapterChevron")
            verify(!area.visible)
            compare(area.height, 0)
            compare(chevron.rotation, 0)
            compare(findChild(tab.view, "academy.lesson.basics.seats"), null)

            lessonScript.expandedChapterID = "basics"
            tab.model.overview = lessonScript.overview("new")
            compare(findChild(tab.view, "academy.chapter.basics"), chapter, "the same card")
            verify(findChild(tab.view, "academy.lesson.basics.seats"), "the rows are there from the start")
            if (data.reduces) {
                compare(area.openness, 1)
                compare(lessons.opacity, 1)
                compare(lessons.y, 0)
                compare(chevron.rotation, 180)
            } else {
                verify(area.openness < 1, "still coming in")
                verify(lessons.opacity < 1, "fading in")
                verify(lessons.y < 0, "from above")
                verify(area.height < lessons.height, "the card grows with it")
                verify(chevron.rotation < 180, "the chevron turning")
                tryCompare(area, "openness", 1, 1000)
                compare(lessons.y, 0)
                compare(chevron.rotation, 180)
            }
            compare(area.height, lessons.height)

            lessonScript.expandedChapterID = ""
            tab.model.overview = lessonScript.overview("new")
            if (data.reduces) {
                verify(!area.visible)
                compare(findChild(tab.view, "academy.lesson.basics.seats"), null, "gone at once")
            } else {
                verify(area.visible && area.openness > 0, "leaving")
                verify(findChild(tab.view, "academy.lesson.basics.seats"), "kept while it leaves")
                tryVerify(() => !area.visible, 1000)
                tryVerify(() => findChild(tab.view, "academy.lesson.basics.seats") === null, 1000)
            }
            compare(chevron.rotation, 0)
            desktopSettings.changeUnsigned("org.freedesktop.appearance", "reduced-motion", 0)
        }

        function test_errorStatesAndRetry() {
            const tab = makeTab(lessonScript.overview("error"))
            const state = findChild(tab.view, "learnOverviewState")
            compare(state.kind, "error")
            const retry = findChild(tab.view, "learnRetry")
            verify(retry)
            compare(retry.title, "Try again")
            mouseClick(retry)
            compare(tab.model.calls[tab.model.calls.length - 1], "loadOverview")

            tab.model.overview = lessonScript.overview("locked")
            frames.drawn(tab.view)
            tryVerify(() => findChild(tab.view, "learnRetry") === null)
        }

        function test_pathComplete() {
            lessonScript.expandedChapterID = ""
            const tab = makeTab(lessonScript.overview("complete"))
            const card = findChild(tab.view, "academy.continue.card")
            compare(card.oxaLabel, "Academy path complete")
            verify(card.oxaFacts.lessonID === undefined)
            mouseClick(findChild(tab.view, "academyReviewLessons"))
            compare(tab.model.calls[tab.model.calls.length - 1], "reviewLessons")
            const practice = findChild(tab.view, "dashboard.play.open")
            compare(practice.title, "Practice in Play")
            mouseClick(practice)
            compare(tab.model.calls[tab.model.calls.length - 1], "practice")
        }
    }
}
