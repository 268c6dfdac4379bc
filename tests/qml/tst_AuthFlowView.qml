import QtQuick
import QtTest
import OXAPoker

Item {
    id: root
    width: 1000
    height: 800

    // Stands in for the sign-in view model: its published state and the calls the screen makes.
    Component {
        id: fakeViewModelComponent
        QtObject {
            property bool isSubmitting: false
            property var feedback: null
            property var lockedFeedback: null
            property var sessionNotKeptNotice: null
            property string signInTitle: isSubmitting ? "Opening secure sign in…" : "Sign in"
            property var copy: ({ wordmarkLabel: "OXAPoker", subtitle: "Sign in to review your game and continue learning.",
                                  registerTitle: "Register", cancelTitle: "Cancel",
                                  note: "Your hands and sessions never leave your computer.",
                                  privacyPolicy: "Privacy Policy", terms: "Terms" })
            property var calls: []
            function signIn() { calls = calls.concat(["signIn"]); isSubmitting = true; feedback = null }
            function cancelSignIn() { calls = calls.concat(["cancel"]); isSubmitting = false }
            function openRegistration() { calls = calls.concat(["register"]) }
            function openPrivacyPolicy() { calls = calls.concat(["privacy"]) }
            function openTerms() { calls = calls.concat(["terms"]) }
        }
    }
    Component {
        id: screenComponent
        AuthFlowView { anchors.fill: parent }
    }

    TestCase {
        name: "AuthFlowView"
        when: windowShown

        function makeScreen(values) {
            const viewModel = createTemporaryObject(fakeViewModelComponent, root, values || {})
            const screen = createTemporaryObject(screenComponent, root, { viewModel: viewModel })
            return screen
        }

        function test_idleShowsTheSignInAndRegistration() {
            const screen = makeScreen()
            const signIn = findChild(screen, "signInButton")
            compare(signIn.title, "Sign in")
            compare(signIn.iconName, "arrow-right")
            verify(signIn.isEnabled)
            verify(!signIn.isLoading)
            verify(!findChild(screen, "cancelSignInButton").visible)
            verify(!findChild(screen, "failureBanner").visible)
            verify(!findChild(screen, "lockedBanner").visible)
            compare(findChild(screen, "registerButton").title, "Register")
            compare(findChild(screen, "signInNote").text, "Your hands and sessions never leave your computer.")
            compare(findChild(screen, "signInSubtitle").text, "Sign in to review your game and continue learning.")
        }

        function test_submittingDisablesTheButtonAndOffersCancel() {
            const screen = makeScreen()
            mouseClick(findChild(screen, "signInButton"))
            const signIn = findChild(screen, "signInButton")
            compare(signIn.title, "Opening secure sign in…")
            verify(!signIn.isEnabled)
            verify(signIn.isLoading)
            // Neither a click nor Return starts a second one.
            mouseClick(signIn)
            keyClick(Qt.Key_Return)
            compare(screen.viewModel.calls, ["signIn"])

            const cancel = findChild(screen, "cancelSignInButton")
            verify(cancel.visible)
            compare(cancel.title, "Cancel")
            mouseClick(cancel)
            compare(screen.viewModel.calls, ["signIn", "cancel"])
            compare(findChild(screen, "signInButton").title, "Sign in")
            verify(!findChild(screen, "failureBanner").visible)
        }

        function test_returnSignsIn() {
            const screen = makeScreen()
            keyClick(Qt.Key_Return)
            compare(screen.viewModel.calls, ["signIn"])
        }

        function test_aFailureShowsItsBannerUntilTheNextPress() {
            const screen = makeScreen({ feedback: { tone: "error", title: "Sign in failed",
                                                    message: "Could not reach the OXAPoker service.", details: [],
                                                    showsProgress: false } })
            const banner = findChild(screen, "failureBanner")
            verify(banner.visible)
            compare(banner.model.title, "Sign in failed")
            compare(banner.model.message, "Could not reach the OXAPoker service.")
            verify(findChild(screen, "signInButton").isEnabled)
            mouseClick(findChild(screen, "signInButton"))
            verify(!banner.visible)
        }

        function test_aLockedAccountShowsItsBannerAboveAFailure() {
            const screen = makeScreen({
                lockedFeedback: { tone: "error", title: "Account disabled", message: "Contact support.", details: [],
                                  showsProgress: false },
                feedback: { tone: "error", title: "Sign in failed", message: "No.", details: [], showsProgress: false } })
            const locked = findChild(screen, "lockedBanner")
            const failure = findChild(screen, "failureBanner")
            verify(locked.visible)
            verify(failure.visible)
            compare(locked.model.title, "Account disabled")
            compare(locked.model.message, "Contact support.")
            verify(locked.mapToItem(screen, 0, 0).y < failure.mapToItem(screen, 0, 0).y)
            verify(findChild(screen, "signInButton").isEnabled)
        }

        // Once no keyring took this run's sign-in, the sign-in screen says so too.
        function test_theNoticeThatTheSignInIsNotKeptShows() {
            let screen = makeScreen()
            verify(!findChild(screen, "sessionNotKeptNotice").visible)
            screen = makeScreen({ sessionNotKeptNotice: { tone: "warning", title: "Keyring unavailable",
                                                          message: "Sign in again next time.", details: [],
                                                          showsProgress: false } })
            const notice = findChild(screen, "sessionNotKeptNotice")
            verify(notice.visible)
            compare(notice.model.title, "Keyring unavailable")
            verify(findChild(screen, "signInButton").isEnabled)
        }

        function test_theLinksAndRegistration() {
            const screen = makeScreen()
            mouseClick(findChild(screen, "registerButton"))
            mouseClick(findChild(screen, "privacyPolicyLink"))
            mouseClick(findChild(screen, "termsLink"))
            compare(screen.viewModel.calls, ["register", "privacy", "terms"])
        }

        function test_theColumnIsBetween320And416Wide_data() {
            return [
                { tag: "wide", width: 1000, column: 416 },
                { tag: "narrow", width: 400, column: 352 },
                { tag: "tiny", width: 300, column: 320 }
            ]
        }
        function test_theColumnIsBetween320And416Wide(data) {
            const screen = makeScreen()
            screen.anchors.fill = undefined
            screen.width = data.width
            screen.height = 800
            compare(screen.columnWidth, data.column)
            const panel = findChild(screen, "signInPanel")
            compare(panel.width, data.column)
            const wordmark = findChild(screen, "signInWordmark")
            compare(wordmark.width, Math.min(340, data.column))
            // Scaled to fit, keeping the picture's proportions.
            compare(wordmark.status, Image.Ready)
            fuzzyCompare(wordmark.height / wordmark.width, wordmark.implicitHeight / wordmark.implicitWidth, 0.001)
        }
    }
}
