import QtQuick
import QtTest
import OXAPoker

Item {
    id: root
    width: 1200
    height: 1500

    Component {
        id: helpComponent
        HelpCenterView { width: 1150; height: 1450 }
    }
    Component { id: signalSpy; SignalSpy {} }

    TestCase {
        name: "HelpCenterView"
        when: windowShown

        function open(topic) {
            const help = createTemporaryObject(helpComponent, root, { selectedTopicID: topic })
            frames.drawn(help)
            return help
        }
        function search(help, text) {
            findChild(help, "helpSearchField").text = text
            frames.drawn(help)
        }
        // Clicks the control once the screen has laid out what the last change drew.
        function click(help, name) {
            frames.drawn(help)
            const control = findChild(help, name)
            verify(control, name)
            mouseClick(control)
        }
        function articleTitle(help) { return findChild(help, "helpArticleTitle").text }
        function listedIDs(help) { return help.model.sections.map(section => section.id) }
        function expandedIDs(help) { return help.model.sections.filter(s => s.expanded).map(s => s.id) }

        function cleanup() { coachScript.leaveWindow() }

        // In a signed-in window an article's speaker button says what the coach does with its
        // text: "Stop reading" while it reads that article, back to "Read aloud" once stopped;
        // another article's button is not the one being read.
        function test_anArticlesReadAloudButtonFollowsTheCoachsReading() {
            coachScript.reset()
            coachScript.enterWindow()
            const help = open("overview")
            const first = findChild(help, "helpArticleReadAloud_0")
            const second = findChild(help, "helpArticleReadAloud_1")
            verify(first && first.visible && second)
            compare(first.help, "Read aloud")
            compare(first.accessibilityLabel, "Read aloud")
            const idle = first.iconName
            mouseClick(first)
            tryCompare(first, "help", "Stop reading")
            compare(first.accessibilityLabel, "Stop reading aloud")
            verify(first.iconName !== idle, "the stop symbol")
            compare(first.iconColor, "#87e9a9")
            compare(second.help, "Read aloud")
            verify(coachScript.isSpeaking)
            mouseClick(first)
            tryCompare(first, "help", "Read aloud")
            compare(first.accessibilityLabel, "Read aloud")
            compare(first.iconName, idle)
            verify(!coachScript.isSpeaking)
        }

        // A reading that fails says why under the article's heading, where the player looks,
        // not only in the speaker button's tooltip.
        function test_aFailedReadingSaysWhyUnderItsHeading() {
            coachScript.reset()
            coachScript.enterWindow()
            const help = open("overview")
            const button = findChild(help, "helpArticleReadAloud_0")
            const line = findChild(help, "helpArticleReadAloudFailure_0")
            verify(!line.visible)
            mouseClick(button)
            tryCompare(button, "help", "Stop reading")
            coachScript.failSpeech(false)
            tryVerify(() => line.visible, 2000, "the reason shows under the heading")
            compare(line.text, "No sound server is running, so OXA can\u2019t read aloud. Start your desktop\u2019s sound "
                               + "service (PipeWire or PulseAudio), then try again.")
            compare(button.accessibilityLabel, "Retry reading aloud")
            verify(!findChild(help, "helpArticleReadAloudFailure_1").visible, "only under the text that failed")
            // Reading it again clears the line.
            mouseClick(button)
            tryVerify(() => !line.visible)
        }

        function test_openedAtAListedTopic() {
            const help = open("settings-privacy")
            compare(help.model.selectedTopicID, "settings-privacy")
            compare(articleTitle(help), help.model.displayedTopic.title)
            compare(expandedIDs(help), ["settings"])
            const row = findChild(help, "helpTopic_settings-privacy")
            verify(row && row.visible)
            verify(row.modelData.selected)
            compare(findChild(help, "helpHeaderSection").text, "Settings")
            // Browsing lists all eight sections, every topic counted.
            compare(listedIDs(help), ["overview", "dashboard", "live-tables", "training", "hand-replay", "settings",
                                      "concepts", "leak-library"])
            verify(findChild(help, "helpSection_settings").Accessible.name.endsWith(", 4 topics"))
        }

        function test_anUnknownTopicIsReplacedByTheOverview() {
            compare(open("no-such-topic").model.selectedTopicID, "overview")
            const help = createTemporaryObject(helpComponent, root, { selectedTopicID: "no-such-topic", selectionIsRouted: true })
            // Routed: the write goes to the presenter, which answers with the new id.
            compare(help.model.selectedTopicID, "no-such-topic")
            help.selectedTopicID = "overview"
            compare(help.model.selectedTopicID, "overview")
            compare(expandedIDs(help), ["overview"])
            compare(findChild(help, "helpHeaderSection").text, "Overview")
        }

        function test_theOverviewShowsItsArticleBlocksAndRelatedTopics() {
            const help = open("overview")
            const topic = help.model.displayedTopic
            verify(topic.articles.length > 0)
            for (let i = 0; i < topic.articles.length; ++i) verify(findChild(help, "helpArticleBlock_" + i))
            compare(topic.articles[0].readAloudID, "help.overview." + topic.articles[0].title)
            verify(topic.articles[0].readAloudText.startsWith(topic.articles[0].title + ". "))
            verify(findChild(help, "helpRelatedTopics").visible)
            verify(!findChild(help, "helpUnavailable").visible)
        }

        function test_aRelatedTopicInAnotherSectionOpensThatSection() {
            const help = open("overview")
            const requested = createTemporaryObject(signalSpy, root, { target: help, signalName: "selectionRequested" })
            click(help, "helpRelated_dashboard-overview")
            compare(requested.count, 1)
            compare(requested.signalArguments[0][0], "dashboard-overview")
            compare(help.model.selectedTopicID, "dashboard-overview")
            compare(expandedIDs(help), ["dashboard"])
            compare(articleTitle(help), help.model.displayedTopic.title)
        }

        function test_sectionHeadersOpenOneSectionAtATime() {
            const help = open("overview")
            click(help, "helpSection_overview")
            compare(expandedIDs(help), [])
            click(help, "helpSection_training")
            compare(expandedIDs(help), ["training"])
            click(help, "helpSection_concepts")
            compare(expandedIDs(help), ["concepts"])
            // The selection did not move.
            compare(help.model.selectedTopicID, "overview")
        }

        function test_searchingListsOnlyMatchesAllOpen() {
            const help = open("hand-replay")
            search(help, "privacy")
            const sections = help.model.sections
            verify(sections.length >= 2)
            verify(sections.every(section => section.expanded && section.count === section.topics.length))
            verify(listedIDs(help).indexOf("hand-replay") < 0)
            // The selected topic did not match: the first result is selected.
            compare(help.model.selectedTopicID, sections[0].topics[0].id)
            verify(findChild(help, "helpClearSearchButton").visible)
            // Headers are inert while searching.
            click(help, "helpSection_" + sections[0].id)
            compare(help.model.sections.length, sections.length)
            verify(help.model.sections[0].expanded)
        }

        function test_aSearchOfBlanksListsEverythingOpen() {
            const help = open("overview")
            search(help, "   ")
            compare(help.model.sections.length, 8)
            verify(help.model.sections.every(section => section.expanded))
            verify(findChild(help, "helpClearSearchButton").visible)
        }

        function test_aSearchWithoutMatchesAndItsClearing() {
            const help = open("pot-types")
            // Typed with blanks around it: the sentence quotes what was searched for.
            search(help, "  zzzzqx ")
            verify(findChild(help, "helpNoResults").visible)
            verify(!findChild(help, "helpSectionList").visible)
            verify(findChild(help, "helpUnavailable").visible)
            compare(findChild(help, "helpUnavailable").text, "No articles match \u201Czzzzqx\u201D.")
            compare(findChild(help, "helpHeaderSection").text, "")
            compare(help.model.selectedTopicID, "pot-types")
            click(help, "helpClearSearchButton")
            compare(findChild(help, "helpSearchField").text, "")
            compare(help.model.selectedTopicID, "pot-types")
            compare(expandedIDs(help), ["concepts"])
            verify(!findChild(help, "helpUnavailable").visible)
        }

        // The help centre and its feedback composer offer the coach no control of theirs (the
        // coach reads an article aloud, it presses nothing here): not even their close buttons.
        function test_noControlIsACoachElement_data() {
            return [{ tag: "an article", topic: "overview", composer: false },
                    { tag: "a search", topic: "overview", search: "privacy", composer: false },
                    { tag: "the feedback composer", topic: "overview", composer: true }]
        }
        function test_noControlIsACoachElement(data) {
            registryScript.install(true)
            const help = open(data.topic)
            if (data.search) search(help, data.search)
            if (data.composer) {
                click(help, "feedbackEntryButton")
                verify(findChild(help, "feedbackComposerSheet").sheetItem)
                frames.drawn(help)
            }
            compare(registryScript.ids(), [])
            registryScript.remove()
        }

        function test_theFeedbackCardOpensTheComposerAndClosingKeepsTheScreen() {
            const help = open("overview")
            search(help, "privacy")
            const selected = help.model.selectedTopicID
            const entry = findChild(help, "feedbackEntrySection")
            verify(entry.visible)
            compare(findChild(entry, "feedbackEntryTitle").text, "Share Feedback")
            compare(findChild(entry, "feedbackEntryMessage").text,
                    "Report a bug, rough edge, or feature request. We'll include your app version automatically.")
            mouseClick(findChild(entry, "feedbackEntryButton"))
            const sheet = findChild(help, "feedbackComposerSheet")
            verify(sheet.visible)
            const composer = sheet.sheetItem
            verify(composer)
            compare(composer.title, "Send Feedback")
            mouseClick(findChild(composer, "modalCloseButton"))
            verify(!sheet.visible)
            compare(findChild(help, "helpSearchField").text, "privacy")
            compare(help.model.selectedTopicID, selected)
        }
    }
}
