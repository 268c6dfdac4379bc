import QtQuick
import QtTest
import OXAPoker
import "OnboardingFixtures.js" as Fixtures

Item {
    id: root
    width: 900
    height: 900

    Component {
        id: storyComponent
        OnboardingStoryView {
            width: 700
            pages: Fixtures.storyPages
            copy: Fixtures.storyCopy
            prompts: Fixtures.prompts
        }
    }
    Component {
        id: artworkComponent
        OnboardingArtwork { width: 300; icon: "user-round" }
    }

    TestCase {
        name: "OnboardingStoryView"
        when: windowShown

        function litDots(story) {
            return [0, 1, 2].filter(i => findChild(story, "storyDot_" + i).isActive)
        }

        function test_pageShownAndDotLit_data() {
            return [
                { tag: "0: leaks, first dot", index: 0, card: 0, title: "Find your leaks", lit: [0] },
                { tag: "1: drills, second dot", index: 1, card: 1, title: "Train the fix", lit: [1] },
                { tag: "2: the coach, third dot", index: 2, card: 2, title: "Meet OXA, your coach", lit: [2] },
                { tag: "3: leaks, no dot", index: 3, card: 0, title: "Find your leaks", lit: [] },
                { tag: "-1: leaks, no dot", index: -1, card: 0, title: "Find your leaks", lit: [] }
            ]
        }
        function test_pageShownAndDotLit(data) {
            const story = createTemporaryObject(storyComponent, root, { pageIndex: data.index })
            for (let i = 0; i < 3; ++i) {
                const card = findChild(story, "storyCard_" + i)
                compare(card.visible, i === data.card, "card " + i)
            }
            const card = findChild(story, "storyCard_" + data.card)
            compare(findChild(card, "storyTitle").text, data.title)
            compare(findChild(card, "storyBody").text, Fixtures.storyPages[data.card].body)
            compare(litDots(story), data.lit)
        }

        function test_examplesOfEachPage() {
            const story = createTemporaryObject(storyComponent, root, { pageIndex: 0 })
            const leaks = findChild(story, "storyCard_0")
            const drills = findChild(story, "storyCard_1")
            const coach = findChild(story, "storyCard_2")
            // The leaks and drills pages show their example in an inset; the coach's prompts have none.
            verify(findChild(leaks, "storyLeakExample"))
            verify(findChild(drills, "storyDrillExample"))
            verify(!findChild(coach, "storyLeakExample") && !findChild(coach, "storyDrillExample"))
            // Only the coach's page carries the coach tag.
            verify(!findChild(leaks, "storyCoachTag").visible)
            story.pageIndex = 2
            tryVerify(() => findChild(coach, "storyCoachTag").visible)

            const actions = findChild(drills, "storyDrillActions")
            compare(actions.Accessible.name, "Example poker actions: Fold, Call, Raise")
            compare(["fold", "call", "raise"].map(a => !!findChild(actions, "storyAction_" + a)), [true, true, true])

            const prompts = Array.from(findChild(coach, "storyPrompts").children).filter(c => c.objectName === "storyPrompt")
            compare(prompts.map(p => findChild(p, "storyPromptText").text), Fixtures.prompts.map(p => p.text))
        }

        function test_changingPageCrossFades() {
            const story = createTemporaryObject(storyComponent, root, { pageIndex: 0 })
            const leaks = findChild(story, "storyCard_0")
            const drills = findChild(story, "storyCard_1")
            story.pageIndex = 1
            // Both cards are on screen while one fades out and the other in.
            tryVerify(() => leaks.visible && drills.visible && leaks.opacity < 1 && drills.opacity > 0, 300)
            tryCompare(leaks, "visible", false, 1000)
            compare(drills.opacity, 1)
        }

        // The panel holds the whole card it opens on, never less than 176 high (plus its
        // padding of 18), and the dots sit over it.
        function test_panelHoldsTheShownCard_data() {
            return [{ tag: "leaks", index: 0 }, { tag: "drills", index: 1 }, { tag: "the coach", index: 2 }]
        }
        function test_panelHoldsTheShownCard(data) {
            const story = createTemporaryObject(storyComponent, root, { pageIndex: data.index })
            const panel = findChild(story, "storyPanel")
            const card = findChild(story, "storyCard_" + data.index)
            const dots = findChild(story, "storyDots")
            tryVerify(() => card.implicitHeight > 176 && panel.height >= card.implicitHeight + 36
                            && dots.mapToItem(story, 0, dots.height).y <= panel.y, 1000)
        }

        function test_artworkBadge() {
            const plain = createTemporaryObject(artworkComponent, root)
            verify(!findChild(plain, "artworkFolderBadge").visible)
            compare(plain.height, 88)
            const badged = createTemporaryObject(artworkComponent, root, { showsFolderBadge: true })
            const badge = findChild(badged, "artworkFolderBadge")
            verify(badge.visible)
            // Its centre lies 28 right of and 14 below the artwork's centre.
            compare(badge.x + badge.width / 2, badged.width / 2 + 28)
            compare(badge.y + badge.height / 2, badged.height / 2 + 14)
        }
    }
}
