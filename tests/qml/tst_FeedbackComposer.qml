import QtQuick
import QtTest
import OXAPoker

Item {
    id: root
    width: 900
    height: 700

    Component {
        id: composerComponent
        FeedbackComposerView { width: 800; height: 640 }
    }

    TestCase {
        name: "FeedbackComposerView"
        when: windowShown

        function init() { feedbackScript.reset() }

        function open() { return createTemporaryObject(composerComponent, root) }
        function submitButton(composer) { return findChild(composer, "feedbackSubmitButton") }
        function panelText(composer, name) { return findChild(findChild(composer, "feedbackComposerPanel"), name).text }
        function type(composer, text) { findChild(composer, "feedbackMessageEditor").text = text }

        function test_startsEmptyWithGeneralAndSubmitDisabled() {
            const composer = open()
            compare(composer.model.category, "general")
            verify(findChild(composer, "feedbackCategory_general").checked)
            verify(findChild(composer, "feedbackMessagePlaceholder").visible)
            compare(findChild(composer, "feedbackMessagePlaceholder").text,
                    "Describe what happened, what you expected, or what you\u2019d like us to add.")
            compare(findChild(composer, "feedbackPrivacyNote").text,
                    "We\u2019ll include your app version automatically. Don\u2019t include passwords or other sensitive information.")
            compare(submitButton(composer).title, "Submit Feedback")
            verify(!submitButton(composer).isEnabled)
            verify(!findChild(composer, "feedbackComposerPanel").visible)
        }

        function test_submitNeedsTenCharactersAfterTrimming_data() {
            return [
                { tag: "blanks and line breaks only", text: "   \n\n  ", placeholder: false, enabled: false },
                { tag: "nine letters and a blank", text: "abcdefghi ", placeholder: false, enabled: false },
                { tag: "ten letters", text: "abcdefghij", placeholder: false, enabled: true },
                { tag: "five thumbs-up with skin tones", text: "👍🏽👍🏽👍🏽👍🏽👍🏽", placeholder: false, enabled: false }
            ]
        }
        function test_submitNeedsTenCharactersAfterTrimming(data) {
            const composer = open()
            type(composer, data.text)
            compare(findChild(composer, "feedbackMessagePlaceholder").visible, data.placeholder)
            compare(submitButton(composer).isEnabled, data.enabled)
        }

        function test_aTooShortTextIsRefusedWithAWarning() {
            const composer = open()
            type(composer, "too short")
            composer.model.submit()
            compare(panelText(composer, "inlineFeedbackTitle"), "Feedback is too short")
            compare(panelText(composer, "inlineFeedbackMessage"), "Please add a little more detail before sending.")
            compare(feedbackScript.submissions, 0)
        }

        function test_sendingTrimsTheTextAndClearsItAfterSuccess() {
            const composer = open()
            mouseClick(findChild(composer, "feedbackCategory_bug_report"))
            type(composer, "   The replay skips the river.\n\nEvery time.\n")
            mouseClick(submitButton(composer))
            tryCompare(feedbackScript, "submissions", 1)
            compare(feedbackScript.lastCategory, "bug_report")
            compare(feedbackScript.lastMessage, "The replay skips the river.\n\nEvery time.")
            compare(feedbackScript.lastVersion, "1.2.3/45")
            tryCompare(composer.model, "isSubmitting", false)
            compare(panelText(composer, "inlineFeedbackTitle"), "Feedback submitted")
            compare(panelText(composer, "inlineFeedbackMessage"), "Thanks. Your feedback has been sent.")
            compare(findChild(composer, "feedbackMessageEditor").text, "")
            verify(findChild(composer, "feedbackMessagePlaceholder").visible)
            verify(!submitButton(composer).isEnabled)
            compare(composer.model.category, "bug_report")
        }

        function test_whileSubmittingTheButtonWaitsAndTheCategoryInFlightStays() {
            feedbackScript.holds = true
            const composer = open()
            type(composer, "A feature I would like to have")
            mouseClick(submitButton(composer))
            compare(submitButton(composer).title, "Submitting...")
            verify(!submitButton(composer).isEnabled)
            mouseClick(findChild(composer, "feedbackCategory_feature_request"))
            compare(feedbackScript.lastCategory, "general")
            mouseClick(submitButton(composer))
            compare(feedbackScript.submissions, 1)
            feedbackScript.release()
            tryCompare(composer.model, "isSubmitting", false)
            compare(submitButton(composer).title, "Submit Feedback")
            compare(panelText(composer, "inlineFeedbackTitle"), "Feedback submitted")
        }

        function test_everyFailureShowsItsSentenceAndKeepsTheText_data() {
            const tooLong = "a".repeat(4001)
            return [
                { tag: "the service's error", outcome: "serviceError", text: "Please add dark tables",
                  message: "Too much feedback. Try again later.", details: true, sent: 1 },
                { tag: "a lost connection", outcome: "network", text: "Please add dark tables",
                  message: "The connection to OXAPoker was lost.", details: false, sent: 1 },
                { tag: "an unreadable receipt", outcome: "unreadable", text: "Please add dark tables",
                  message: "Something went wrong. Please try again.", details: false, sent: 1 },
                { tag: "no signed-in session", outcome: "signedOut", text: "Please add dark tables",
                  message: "Sign in before using OXAPoker online services.", details: false, sent: 1 },
                { tag: "4,001 letters", outcome: "receipt", text: tooLong,
                  message: "Feedback must contain between 10 and 4,000 characters.", details: false, sent: 0 }
            ]
        }
        function test_everyFailureShowsItsSentenceAndKeepsTheText(data) {
            feedbackScript.outcome = data.outcome
            const composer = open()
            type(composer, data.text)
            verify(submitButton(composer).isEnabled)
            mouseClick(submitButton(composer))
            tryCompare(composer.model, "isSubmitting", false)
            compare(feedbackScript.submissions, data.sent)
            compare(panelText(composer, "inlineFeedbackTitle"), "Feedback submission failed")
            compare(panelText(composer, "inlineFeedbackMessage"), data.message)
            compare(findChild(composer, "inlineFeedbackDetailsToggle").visible, data.details)
            compare(findChild(composer, "feedbackMessageEditor").text, data.text)
            verify(submitButton(composer).isEnabled)
        }

        // One "Close" on the composer, the frame's, and it asks the owner to close.
        function test_closeAsksTheOwnerToClose() {
            const composer = open()
            const closed = createTemporaryObject(signalSpy, root, { target: composer, signalName: "close" })
            compare(shownTitled(composer, "Close").length, 1)
            mouseClick(findChild(composer, "modalCloseButton"))
            compare(closed.count, 1)
        }
        function shownTitled(item, title) {
            let found = item.visible && item.title === title && item.clicked !== undefined ? [item] : []
            for (let i = 0; i < item.children.length; ++i) found = found.concat(shownTitled(item.children[i], title))
            return found
        }

        Component { id: signalSpy; SignalSpy {} }
    }
}
