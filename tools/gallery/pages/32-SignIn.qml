import QtQuick
import QtQuick.Layouts
import OXAPoker

// The sign-in screen at the minimum window size: idle, waiting for the browser, a locked
// account after a failed sign-in, and the notice that no keyring keeps the sign-in.
Rectangle {
    id: page
    color: AppTheme.background
    implicitWidth: 1000
    implicitHeight: column.implicitHeight

    component ViewModel: QtObject {
        property bool isSubmitting: false
        property var feedback: null
        property var lockedFeedback: null
        property var sessionNotKeptNotice: null
        property string signInTitle: isSubmitting ? "Opening secure sign in…" : "Sign in"
        property var copy: ({ wordmarkLabel: "OXAPoker", subtitle: "Sign in to review your game and continue learning.",
                              registerTitle: "Register", cancelTitle: "Cancel",
                              note: "Your hands and sessions never leave your computer.",
                              privacyPolicy: "Privacy Policy", terms: "Terms" })
        function signIn() {}
        function cancelSignIn() {}
        function openRegistration() {}
        function openPrivacyPolicy() {}
        function openTerms() {}
    }
    ViewModel { id: idle }
    ViewModel { id: submitting; isSubmitting: true }
    ViewModel {
        id: lockedAndFailed
        lockedFeedback: ({ tone: "error", title: "Account disabled",
                           message: "Your account has been disabled. Contact support@oxapoker.com.", details: [],
                           showsProgress: false })
        feedback: ({ tone: "error", title: "Sign in failed", message: "Could not reach the OXAPoker service.",
                     details: [], showsProgress: false })
    }

    ViewModel {
        id: notKept
        sessionNotKeptNotice: ({ tone: "warning", title: "Keyring unavailable",
                                 message: "OXAPoker can’t keep you signed in after it closes: no keyring (Secret Service) accepted your sign-in. You’ll be asked to sign in again next time.",
                                 details: [], showsProgress: false })
    }

    Column {
        id: column
        Repeater {
            model: [idle, submitting, lockedAndFailed, notKept]
            delegate: AuthFlowView {
                required property var modelData
                width: page.width
                height: 700
                viewModel: modelData
            }
        }
    }
}
