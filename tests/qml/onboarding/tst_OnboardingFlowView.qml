import QtQuick
import QtTest
import OXAPoker
import "OnboardingFixtures.js" as Fixtures

Item {
    id: root
    width: 1280
    height: 1400

    Component {
        id: flowComponent
        OnboardingFlowStub {}
    }
    Component {
        id: viewComponent
        OnboardingFlowView { anchors.fill: parent }
    }
    Component {
        id: shortWindow
        Item { width: 1280; height: 460 }
    }

    TestCase {
        name: "OnboardingFlowView"
        when: windowShown

        function open(values) {
            const flow = createTemporaryObject(flowComponent, root, values || {})
            const view = createTemporaryObject(viewComponent, root, { flow: flow })
            frames.drawn(view)
            return { flow: flow, view: view }
        }
        function shown(view, name) {
            const item = findChild(view, name)
            return item !== null && item.visible
        }

        function test_eachStepShowsItsContent_data() {
            const steps = ["onboardingStory", "onboardingIntent", "onboardingSetup", "onboardingPrivacy", "onboardingProfile"]
            return ["intro", "intent", "setup", "privacy", "profile"].map((step, index) => ({ tag: step, step: step, content: steps[index], others: steps.filter(s => s !== steps[index]) }))
        }
        function test_eachStepShowsItsContent(data) {
            const opened = open({ step: data.step })
            verify(shown(opened.view, data.content))
            for (const other of data.others) verify(!shown(opened.view, other), other)
            compare(opened.flow.calls, ["appear"])
        }

        // No onboarding control is offered to the coach, on any step.
        function test_noControlIsACoachElement_data() {
            return ["intro", "intent", "setup", "privacy", "profile"].map(step => ({ tag: step, step: step }))
        }
        function test_noControlIsACoachElement(data) {
            registryScript.install(true)
            const opened = open({ step: data.step })
            frames.drawn(opened.view)
            compare(registryScript.ids(), [])
            registryScript.remove()
        }

        // A step opens at its top, whatever the step before was scrolled to: its heading shows.
        function test_aNewStepOpensAtItsTop() {
            const flow = createTemporaryObject(flowComponent, root, { step: "privacy" })
            const frame = createTemporaryObject(shortWindow, root)
            const view = createTemporaryObject(viewComponent, frame, { flow: flow })
            frames.drawn(view)
            const scroll = findChild(view, "fullscreenFlowScroll").contentItem
            tryVerify(() => {
                mouseWheel(view, view.width / 2, 200, 0, -120)
                return scroll.contentY > 100
            }, 5000, "the privacy step scrolls down")
            flow.step = "profile"
            tryCompare(scroll, "contentY", 0)
            frames.drawn(view)
            const label = findChild(view, "stepLabel")
            verify(label.mapToItem(view, 0, 0).y >= 0, "the step's heading is in view")
        }

        // The dots a person sees on the progress bar, read from the drawn window: a row of pixels
        // just inside the markers' tops, above the track, so only the markers leave ink there. Each
        // run of the markers' colours is one dot; a lit dot is drawn in the accent.
        function drawnDots(view) {
            const bar = findChild(view, "progressBar")
            const image = grabImage(view)
            const left = Math.round(bar.mapToItem(view, 0, 0).x)
            const y = Math.round(bar.mapToItem(view, 0, bar.height / 2).y) - 4
            const near = (c, to, tolerance) => Math.abs(c.r - to.r) + Math.abs(c.g - to.g) + Math.abs(c.b - to.b) < tolerance
            const lit = c => near(c, AppTheme.accent, 0.3)
            const ink = c => lit(c) || near(c, AppTheme.borderStrong, 0.15)
            const dots = []
            let start = -1
            for (let x = left - 20; x <= left + bar.width + 20; ++x) {
                const inked = ink(image.pixel(x, y))
                if (inked && start < 0) start = x
                if (!inked && start >= 0) {
                    const middle = image.pixel(Math.floor((start + x - 1) / 2), y)
                    dots.push({ centre: (start + x - 1) / 2 - left, lit: lit(middle) })
                    start = -1
                }
            }
            return { dots: dots, width: bar.width }
        }

        // The story's page dots show whole over the footer on every page, in the smallest window
        // (700 high, its menu bar taken) and in the usual one: the coach's page is the tallest.
        function test_theStoryDotsAreInViewOnEveryPage_data() {
            const rows = []
            for (const height of [670, 820])
                for (const page of [0, 1, 2]) rows.push({ tag: height + " high, page " + page, height: height, page: page })
            return rows
        }
        function test_theStoryDotsAreInViewOnEveryPage(data) {
            const flow = createTemporaryObject(flowComponent, root, { step: "intro", storyIndex: data.page })
            const frame = createTemporaryObject(shortWindow, root, { width: 1000, height: data.height })
            const view = createTemporaryObject(viewComponent, frame, { flow: flow })
            frames.drawn(view)
            const dots = findChild(view, "storyDots")
            const footer = findChild(view, "fullscreenFlowFooter")
            tryVerify(() => dots.visible && dots.width > 0)
            const top = dots.mapToItem(view, 0, 0).y
            const bottom = dots.mapToItem(view, 0, dots.height).y
            const footerTop = footer.mapToItem(view, 0, 0).y
            // Clear of the fade the scrolling area ends in, 24 over the footer.
            verify(top >= 0 && bottom <= footerTop - 24, "dots " + top + "–" + bottom + ", footer from " + footerTop)
            verify(findChild(view, "storyDot_" + data.page).isActive)
        }

        function test_theBarShowsADotAtItsStartAndOneAtTheEndOfEachStep_data() {
            const importPath = ["intro", "intent", "setup", "privacy", "profile"]
            const learnPath = ["intro", "intent", "privacy", "profile"]
            const rows = []
            for (const [path, steps] of [["import", importPath], ["learn", learnPath]])
                steps.forEach((step, index) => rows.push({ tag: path + " path, " + step, step: step, steps: steps, position: index + 1 }))
            return rows
        }
        function test_theBarShowsADotAtItsStartAndOneAtTheEndOfEachStep(data) {
            const opened = open({ step: data.step, visibleSteps: data.steps, progressPosition: data.position,
                                  stepLabel: "Step " + data.position + " of " + data.steps.length })
            const seen = drawnDots(opened.view)
            const count = data.steps.length
            compare(seen.dots.length, count + 1, JSON.stringify(seen.dots))
            compare(seen.dots.filter(dot => dot.lit).length, data.position + 1)
            for (let i = 0; i <= count; ++i) {
                // Evenly spread from the bar's start to its end, the lit ones first.
                verify(Math.abs(seen.dots[i].centre - seen.width * i / count) <= 1.5, "dot " + i + " at " + seen.dots[i].centre)
                compare(seen.dots[i].lit, i <= data.position, "dot " + i)
            }
        }

        function test_frameShowsTheFlowsLabelProgressAndFooter() {
            const opened = open({ step: "privacy", visibleSteps: ["intro", "intent", "privacy", "profile"], progressPosition: 3,
                                  stepLabel: "Step 3 of 4: Privacy",
                                  footer: { leading: Fixtures.button("back", "Back", "secondary", "chevron-left"),
                                            trailing: [Fixtures.button("continuePrivacy", "Continue", "primary", "arrow-right", false)] } })
            compare(findChild(opened.view, "stepLabel").text, "Step 3 of 4: Privacy")
            const bar = findChild(opened.view, "progressBar")
            compare([bar.position, bar.count], [3, 4])
            verify(findChild(bar, "progressMarker_4") !== null && !findChild(bar, "progressMarker_4").isReached)
            // The disabled Continue sends nothing; Back goes to the flow by its action.
            mouseClick(findChild(opened.view, "footer_continuePrivacy"))
            mouseClick(findChild(opened.view, "footerLeading"))
            mouseClick(findChild(opened.view, "flowHelpButton"))
            compare(opened.flow.calls, ["appear", "footer back", "openHelp"])
        }

        function test_stepControlsCallTheFlow_data() {
            return [
                { tag: "a path card", step: "intent", path: ["intentCard_learn", "intentAction"], call: "choosePath learn" },
                { tag: "the crash-report switch", step: "privacy", path: ["crashReportsSwitch", "switchToggle"], call: "crashReporting false" },
                { tag: "the memory switch", step: "privacy", path: ["memoryLearningSwitch", "switchToggle"], call: "memoryLearning false" },
                { tag: "a survey answer", step: "profile", path: ["option_beginner"], call: "answer experienceLevel beginner" },
                { tag: "the folder button", step: "setup", path: ["onboardingImportSetupPanel", "folderButton"], call: "chooseFolder" }
            ]
        }
        function test_stepControlsCallTheFlow(data) {
            const opened = open({ step: data.step })
            let item = opened.view
            for (const name of data.path) item = findChild(item, name)
            mouseClick(item)
            compare(opened.flow.calls, ["appear", data.call])
        }

        // Each privacy switch sits level with its title, above its detail.
        function test_privacySwitchesSitBesideTheirTitles() {
            const opened = open({ step: "privacy" })
            for (const name of ["crashReportsSwitch", "usageAnalyticsSwitch", "memoryLearningSwitch"]) {
                const row = findChild(opened.view, name)
                const centre = item => item.mapToItem(row, 0, item.height / 2).y
                const toggle = findChild(row, "switchToggle")
                compare(centre(toggle), centre(findChild(row, "switchTitle")), name)
                verify(toggle.mapToItem(row, 0, toggle.height).y <= findChild(row, "switchDetail").y, name)
            }
        }

        function test_comparisonCardReviewsTheLeak() {
            const opened = open({ step: "profile", comparisonPayoff: Fixtures.matchPayoff,
                                  surveyQuestions: Fixtures.questions(false).slice(3) })
            mouseClick(findChild(opened.view, "comparisonAction"))
            compare(opened.flow.calls, ["appear", "reviewLeak"])
        }

        function test_setupStepShowsTheHeroFeedbackAndSendsTheDisplayName() {
            const opened = open({ step: "setup" })
            verify(!shown(opened.view, "stepFeedback"))
            opened.flow.heroFeedback = { tone: "error", title: "Import setup required", showsProgress: false, details: [],
                                         message: "Choose your poker account and personal hand histories, then confirm the import before continuing." }
            verify(shown(opened.view, "stepFeedback"))
            compare(findChild(opened.view, "onboardingImportSetupPanel").mode, "onboarding")
            const field = findChild(opened.view, "displayNameField")
            compare(field.text, "Pat")
            mouseClick(field)
            keyClick(Qt.Key_S)
            compare(opened.flow.calls, ["appear", "displayName Pats"])
        }

        function test_helpSheetFollowsTheFlow() {
            const opened = open()
            const sheet = findChild(opened.view, "onboardingHelpSheet")
            verify(!sheet.sheetItem)
            opened.flow.isHelpPresented = true
            tryVerify(() => sheet.sheetItem !== null)
            compare(sheet.sheetItem.selectedTopicID, "getting-started")
            mouseClick(findChild(sheet.sheetItem, "modalCloseButton"))
            compare(opened.flow.isHelpPresented, false)
        }
    }
}
