import QtQuick
import QtTest
import OXAPoker
import "OnboardingFixtures.js" as Fixtures

Item {
    id: root
    width: 900
    height: 2400

    Component {
        id: choiceComponent
        UXChoiceRow { width: 400; title: "Beginner" }
    }
    Component {
        id: privacyComponent
        OnboardingPrivacyStep { width: 480; copy: Fixtures.privacyCopy; crashReportingEnabled: true }
    }
    Component {
        id: profileComponent
        OnboardingProfileStep {
            width: 600
            coachName: "OXA"
            intro: "Tell me a few things about your game so I can tailor your coaching from the start. I'll learn the rest once you import some hands."
            questions: Fixtures.questions(false)
        }
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        name: "OnboardingSteps"
        when: windowShown

        function spy(target, signalName) {
            return createTemporaryObject(spyComponent, root, { target: target, signalName: signalName })
        }
        function optionLabels(profile, questionID) {
            const block = findChild(profile, "question_" + questionID)
            return Fixtures.questions(false).concat(Fixtures.questions(true))
                .find(q => q.id === questionID).options
                .map(o => findChild(block, "option_" + o.value))
                .filter(row => row !== null)
                .map(row => findChild(row, "choiceTitle").text)
        }

        function test_choiceRow_data() {
            return [
                { tag: "selected, with subtitle", selected: true, subtitle: "Still learning the fundamentals.", check: true },
                { tag: "unselected, without subtitle", selected: false, subtitle: "", check: false }
            ]
        }
        function test_choiceRow(data) {
            const row = createTemporaryObject(choiceComponent, root, { isSelected: data.selected, subtitle: data.subtitle })
            const clicked = spy(row, "clicked")
            compare(findChild(row, "choiceSubtitle").visible, data.subtitle.length > 0)
            compare(findChild(row, "selectionCheck").visible, data.check)
            compare(findChild(row, "selectionRing").border.color, data.selected ? AppTheme.accent : AppTheme.textMuted)
            // Padding 12 all round, whether or not a subtitle shows.
            compare(findChild(row, "choiceTitle").mapToItem(row, 0, 0).y, 12)
            // A click on the row's far corner acts, and the row does not flip itself.
            mouseClick(row, row.width - 3, row.height - 3)
            compare(clicked.count, 1)
            compare(row.isSelected, data.selected)
        }

        function test_choiceRowWrapsLongText() {
            const row = createTemporaryObject(choiceComponent, root, { width: 160, title: "Comfortable with the basics, working on the next level." })
            const title = findChild(row, "choiceTitle")
            verify(title.lineCount > 1)
            compare(title.truncated, false)
        }

        function test_privacySwitchesReportWantedValues() {
            const step = createTemporaryObject(privacyComponent, root)
            compare(findChild(findChild(step, "crashReportsSwitch"), "switchTitle").text, "Share crash reports")
            compare(findChild(step, "privacyIntro").text, Fixtures.privacyCopy.privacyIntro)
            const crash = spy(step, "crashReportingToggled")
            const usage = spy(step, "usageAnalyticsToggled")
            const memory = spy(step, "memoryLearningToggled")
            const crashToggle = findChild(findChild(step, "crashReportsSwitch"), "switchToggle")
            const usageToggle = findChild(findChild(step, "usageAnalyticsSwitch"), "switchToggle")
            const memoryToggle = findChild(findChild(step, "memoryLearningSwitch"), "switchToggle")
            compare([crashToggle.checked, usageToggle.checked, memoryToggle.checked], [true, false, true])

            mouseClick(crashToggle)
            mouseClick(usageToggle)
            mouseClick(memoryToggle)
            compare([crash.count, usage.count, memory.count], [1, 1, 1])
            compare([crash.signalArguments[0][0], usage.signalArguments[0][0], memory.signalArguments[0][0]], [false, true, false])
            // A switch shows its owner's value until the owner changes it.
            compare([crashToggle.checked, usageToggle.checked, memoryToggle.checked], [true, false, true])
            step.usageAnalyticsEnabled = true
            verify(usageToggle.checked)
        }

        function test_privacyLinks() {
            const step = createTemporaryObject(privacyComponent, root)
            const policy = spy(step, "openPrivacyPolicy")
            const terms = spy(step, "openTerms")
            compare(findChild(step, "privacyPolicyLink").text, "Privacy Policy")
            mouseClick(findChild(step, "termsLink"))
            compare([policy.count, terms.count], [0, 1])
            mouseClick(findChild(step, "privacyPolicyLink"))
            compare(policy.count, 1)
        }

        // The links are reached with Tab and opened with Space or Return, as a keyboard user would.
        function test_privacyLinksAnswerTheKeyboard() {
            const step = createTemporaryObject(privacyComponent, root)
            const policy = spy(step, "openPrivacyPolicy")
            const terms = spy(step, "openTerms")
            for (const name of ["privacyPolicyLink", "termsLink"])
                verify(findChild(step, name).activeFocusOnTab, name)
            findChild(step, "termsLink").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Return)
            compare(terms.count, 2)
            findChild(step, "privacyPolicyLink").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Enter)
            compare([policy.count, terms.count], [1, 2])
        }

        function test_profileOptionsAndSelection() {
            const profile = createTemporaryObject(profileComponent, root)
            compare(optionLabels(profile, "primaryGoal"),
                    ["Beat my current stakes", "Move up in stakes", "Play more consistently", "Control tilt"])
            compare(findChild(findChild(profile, "question_selfPerceivedWeakness"), "questionTitle").text,
                    "What do you think is your biggest weakness?")
            // Nothing is selected while unanswered.
            verify(!findChild(profile, "option_direct").isSelected)
            profile.questions = Fixtures.questions(false, { coachTone: "direct", experienceLevel: "advanced" })
            verify(findChild(profile, "option_direct").isSelected)
            verify(findChild(profile, "option_advanced").isSelected)
            verify(!findChild(profile, "option_encouraging").isSelected)
        }

        function test_profileChoiceReportsQuestionAndValue_data() {
            return [
                { tag: "a level", option: "option_beginner", question: "experienceLevel", value: "beginner" },
                { tag: "a motivation", option: "option_side_income", question: "motivation", value: "side_income" },
                { tag: "the already selected tone again", option: "option_direct", question: "coachTone", value: "direct" }
            ]
        }
        function test_profileChoiceReportsQuestionAndValue(data) {
            const profile = createTemporaryObject(profileComponent, root, { questions: Fixtures.questions(false, { coachTone: "direct" }) })
            const choose = spy(profile, "choose")
            const row = findChild(profile, data.option)
            mouseClick(row)
            compare(choose.count, 1)
            compare([choose.signalArguments[0][0], choose.signalArguments[0][1]], [data.question, data.value])
        }

        function test_beginnerSurveyRedraws() {
            const profile = createTemporaryObject(profileComponent, root)
            profile.questions = Fixtures.questions(true)
            compare(findChild(findChild(profile, "question_selfPerceivedWeakness"), "questionTitle").text,
                    "What part of the game feels most confusing?")
            compare(optionLabels(profile, "selfPerceivedWeakness"),
                    ["Knowing which hands to play", "What to do after the flop", "Knowing when to fold", "Not sure yet"])
        }

        function test_comparisonCard_data() {
            return [
                { tag: "insufficient data: no card", payoff: null },
                { tag: "match: green, award", payoff: Fixtures.matchPayoff, icon: "award", tone: AppTheme.accent },
                { tag: "mismatch: blue, search-check", payoff: Fixtures.mismatchPayoff, icon: "search-check", tone: AppTheme.info }
            ]
        }
        function test_comparisonCard(data) {
            const profile = createTemporaryObject(profileComponent, root, { payoff: data.payoff })
            frames.drawn(profile)
            const card = findChild(profile, "comparisonCard")
            if (!data.payoff) {
                verify(!card)
                return
            }
            compare(findChild(card, "comparisonIcon").icon, data.icon)
            compare(card.borderColor, AppTheme.alpha(data.tone, 0.5))
            compare(findChild(card, "comparisonTitle").text, data.payoff.title)
            compare(findChild(card, "comparisonMessage").text, data.payoff.message)
            // The icon sits level with the title, above the message.
            const icon = findChild(card, "comparisonIcon")
            const title = findChild(card, "comparisonTitle")
            compare(icon.mapToItem(card, 0, icon.height / 2).y, title.mapToItem(card, 0, title.height / 2).y)
            verify(icon.mapToItem(card, 0, icon.height).y <= findChild(card, "comparisonMessage").mapToItem(card, 0, 0).y)
            // The card stands between the weakness and the tone questions.
            const weakness = findChild(profile, "question_selfPerceivedWeakness")
            const tone = findChild(profile, "question_coachTone")
            const cardY = card.mapToItem(profile, 0, 0).y
            verify(weakness.mapToItem(profile, 0, 0).y < cardY && cardY < tone.mapToItem(profile, 0, 0).y)
            const review = spy(profile, "reviewLeak")
            const action = findChild(card, "comparisonAction")
            compare(action.title, data.payoff.actionTitle)
            mouseClick(action)
            compare(review.count, 1)
        }
    }
}
