import QtQuick
import QtQuick.Layouts
import OXAPoker

// The screen that fills the window while nobody is signed in: the wordmark and the pitch, the
// panel with the locked-account and failure banners, "Sign in" (Return) and "Register", and the
// note with the privacy and terms links. While a sign-in waits for the browser, "Cancel" ends
// it. Everything it shows and does is the view model's.
UXFullscreenFlowLayout {
    id: root
    objectName: "authFlowView"

    // The sign-in view model: isSubmitting, feedback, lockedFeedback, sessionNotKeptNotice,
    // signInTitle, copy,
    // signIn(), cancelSignIn(), openRegistration(), openPrivacyPolicy(), openTerms().
    required property QtObject viewModel

    // Read through these, so the screen outlives its view model quietly.
    readonly property var copy: viewModel ? viewModel.copy : ({})
    readonly property bool isSubmitting: viewModel ? viewModel.isSubmitting : false
    readonly property var feedback: viewModel ? viewModel.feedback : null
    readonly property var lockedFeedback: viewModel ? viewModel.lockedFeedback : null
    readonly property string signInTitle: viewModel ? viewModel.signInTitle : ""
    readonly property var sessionNotKeptNotice: viewModel ? viewModel.sessionNotKeptNotice : null

    maxContentWidth: 416
    topPadding: 56
    bottomPadding: 48
    contentVerticalAlignment: Qt.AlignVCenter

    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: root.visible && !!root.viewModel && !root.isSubmitting
        onActivated: root.viewModel.signIn()
    }

    content: Component {
        ColumnLayout {
            id: column
            spacing: 0

            // Header.
            ColumnLayout {
                Layout.fillWidth: true
                Layout.bottomMargin: 30
                spacing: AppTheme.spacingRegular
                Item {
                    Layout.fillWidth: true
                    implicitHeight: wordmark.height
                    Image {
                        id: wordmark
                        objectName: "signInWordmark"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.min(340, parent.width)
                        height: implicitWidth > 0 ? width * implicitHeight / implicitWidth : 0
                        source: "qrc:/images/OXAPokerWordmark.svg"
                        sourceSize.width: 680
                        fillMode: Image.PreserveAspectFit
                        Accessible.role: Accessible.Heading
                        Accessible.name: root.copy.wordmarkLabel || ""
                    }
                }
                UXReadingText {
                    objectName: "signInSubtitle"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    readingStyle: "body"
                    color: AppTheme.textSecondary
                    text: root.copy.subtitle || ""
                }
            }

            // Panel.
            UXPanelSurface {
                objectName: "signInPanel"
                Layout.fillWidth: true
                Layout.bottomMargin: 44
                cornerRadius: 10

                ColumnLayout {
                    spacing: AppTheme.spacingRoomy
                    UXInlineFeedback {
                        objectName: "sessionNotKeptNotice"
                        visible: !!root.sessionNotKeptNotice
                        Layout.fillWidth: true
                        model: root.sessionNotKeptNotice || ({ tone: "warning", title: "", message: "", details: [], showsProgress: false })
                    }
                    UXInlineFeedback {
                        objectName: "lockedBanner"
                        visible: !!root.lockedFeedback
                        Layout.fillWidth: true
                        model: root.lockedFeedback || ({ tone: "error", title: "", message: "", details: [], showsProgress: false })
                    }
                    UXInlineFeedback {
                        objectName: "failureBanner"
                        visible: !!root.feedback
                        Layout.fillWidth: true
                        model: root.feedback || ({ tone: "error", title: "", message: "", details: [], showsProgress: false })
                    }
                    UXActionButton {
                        objectName: "signInButton"
                        Layout.fillWidth: true
                        expandsHorizontally: true
                        title: root.signInTitle
                        style: "primary"
                        iconName: "arrow-right"
                        isEnabled: !root.isSubmitting
                        isLoading: root.isSubmitting
                        onClicked: root.viewModel.signIn()
                    }
                    UXActionButton {
                        objectName: "cancelSignInButton"
                        visible: root.isSubmitting
                        Layout.fillWidth: true
                        expandsHorizontally: true
                        title: root.copy.cancelTitle || ""
                        style: "secondary"
                        onClicked: root.viewModel.cancelSignIn()
                    }
                    UXActionButton {
                        objectName: "registerButton"
                        Layout.fillWidth: true
                        expandsHorizontally: true
                        title: root.copy.registerTitle || ""
                        style: "ghost"
                        onClicked: root.viewModel.openRegistration()
                    }
                }
            }

            // Footer.
            ColumnLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacingCompact
                UXReadingText {
                    objectName: "signInNote"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    readingStyle: "supporting"
                    color: AppTheme.textSecondary
                    text: root.copy.note || ""
                }
                Row {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: AppTheme.spacingTiny
                    spacing: AppTheme.spacingRegular
                    SignInLink {
                        objectName: "privacyPolicyLink"
                        title: root.copy.privacyPolicy || ""
                        onClicked: root.viewModel.openPrivacyPolicy()
                    }
                    SignInLink {
                        objectName: "termsLink"
                        title: root.copy.terms || ""
                        onClicked: root.viewModel.openTerms()
                    }
                }
            }
        }
    }
}
