import QtQuick
import QtTest
import OXAPoker
import "OnboardingFixtures.js" as Fixtures

Item {
    id: root
    width: 1100
    height: 900

    Component {
        id: headerComponent
        OnboardingFlowHeader { width: 900; title: "Set up OXA"; titleAccent: "Poker"; helpTitle: "Help" }
    }
    Component {
        id: progressComponent
        OnboardingProgressSection { width: 500 }
    }
    Component {
        id: intentComponent
        OnboardingIntentStep { width: 900; cards: Fixtures.intentCards }
    }
    Component {
        id: footerComponent
        OnboardingFooter { width: 900 }
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        name: "OnboardingFrame"
        when: windowShown

        function spy(target, signalName) {
            return createTemporaryObject(spyComponent, root, { target: target, signalName: signalName })
        }

        function test_headerTitleAndHelp() {
            const header = createTemporaryObject(headerComponent, root)
            const title = findChild(header, "flowTitle")
            compare(title.Accessible.name, "Set up OXAPoker")
            // "Poker" is drawn in the accent colour right after the first part.
            verify(title.text.indexOf(">Set up OXA</font><font color=\"" + AppTheme.accent + "\">Poker<") >= 0)
            const help = findChild(header, "flowHelpButton")
            compare(help.title, "Help")
            const helpSpy = spy(header, "helpRequested")
            mouseClick(help)
            compare(helpSpy.count, 1)
        }

        function test_progressMarkers_data() {
            return [
                { tag: "learn path, privacy: 3 of 4", position: 3, count: 4, label: "Step 3 of 4: Privacy", lit: [true, true, true, true, false] },
                { tag: "import path, privacy: 4 of 5", position: 4, count: 5, label: "Step 4 of 5: Privacy", lit: [true, true, true, true, true, false] },
                { tag: "first of five", position: 1, count: 5, label: "Step 1 of 5: Welcome", lit: [true, true, false, false, false, false] },
                { tag: "last of four", position: 4, count: 4, label: "Step 4 of 4: Your Game", lit: [true, true, true, true, true] }
            ]
        }
        function test_progressMarkers(data) {
            const section = createTemporaryObject(progressComponent, root, {
                position: data.position, count: data.count, stepLabel: data.label, stepDescription: "A description."
            })
            compare(findChild(section, "stepLabel").text, data.label)
            compare(findChild(section, "stepDescription").text, "A description.")
            const bar = findChild(section, "progressBar")
            compare(bar.height, 16)
            const lit = []
            for (let i = 0; i <= data.count; ++i) {
                const marker = findChild(bar, "progressMarker_" + i)
                lit.push(marker.isReached)
                // Marker i is centred at W × i / n.
                compare(marker.x + 5, bar.width * i / data.count)
            }
            compare(lit, data.lit)
            verify(!findChild(bar, "progressMarker_" + (data.count + 1)))
            compare(findChild(bar, "progressFill").width, bar.width * data.position / data.count)
        }

        function test_intentCardsChooseTheirPath() {
            const step = createTemporaryObject(intentComponent, root)
            frames.drawn(step)
            const choose = spy(step, "choosePath")
            const left = findChild(step, "intentCard_import_hands")
            const right = findChild(step, "intentCard_learn")
            verify(left.x < right.x)
            compare(findChild(left, "intentEyebrow").text, "I ALREADY PLAY")
            compare(findChild(right, "intentTitle").text, "Start with the Academy")
            verify(left.height >= 300 && right.height >= 300)
            mouseClick(findChild(right, "intentAction"))
            mouseClick(findChild(left, "intentAction"))
            compare(choose.count, 2)
            compare(choose.signalArguments[0][0], "learn")
            compare(choose.signalArguments[1][0], "import_hands")
        }

        function test_footerButtons() {
            const footer = createTemporaryObject(footerComponent, root, {
                leadingAction: { action: "back", title: "Back", style: "secondary", icon: "chevron-left", enabled: true },
                trailingActions: [
                    { action: "skipIntro", title: "Skip intro", style: "secondary", enabled: true },
                    { action: "continueIntro", title: "Continue", style: "primary", icon: "arrow-right", enabled: false }
                ]
            })
            const triggered = spy(footer, "triggered")
            const leading = findChild(footer, "footerLeading")
            const skip = findChild(footer, "footer_skipIntro")
            const next = findChild(footer, "footer_continueIntro")
            compare([leading.title, skip.title, next.title], ["Back", "Skip intro", "Continue"])
            verify(leading.x < skip.x && skip.x < next.x)
            compare(next.style, "primary")
            mouseClick(leading)
            mouseClick(next)
            mouseClick(skip)
            // The disabled Continue sends nothing.
            compare(triggered.count, 2)
            compare([triggered.signalArguments[0][0], triggered.signalArguments[1][0]], ["back", "skipIntro"])
            verify(!findChild(footer, "finishFeedback").visible)
        }

        function test_footerShowsTheFinishFeedback() {
            const footer = createTemporaryObject(footerComponent, root, {
                finishFeedback: { tone: "error", title: "Poker account not found.", message: "", details: [], showsProgress: false },
                trailingActions: [{ action: "finish", title: "Finish Setup", style: "primary", icon: "check", enabled: true }]
            })
            const feedback = findChild(footer, "finishFeedback")
            verify(feedback.visible)
            compare(feedback.model.title, "Poker account not found.")
            compare(feedback.maxVisibleDetails, 6)
            verify(!feedback.dismissible)
            verify(!findChild(footer, "footerLeading").visible)
        }
    }
}
