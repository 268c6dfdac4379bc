import QtQuick
import OXAPoker

// What fills the window, by the session's phase and the account context: the loading screen,
// the sign-in screen, the start-up failure screen or the signed-in application.
Item {
    id: root
    objectName: "rootContentView"

    // The window's content chooser: `screen`, `startupErrorMessage`, `retry()`, `signOut()`.
    required property QtObject rootContent
    // The signed-in application, shown while `screen` is "signedIn".
    property Component signedInContent: null
    // The sign-in screen, shown while signed out or locked.
    property Component signInContent: null

    readonly property string screen: rootContent ? rootContent.screen : "loading"

    Rectangle {
        anchors.fill: parent
        color: AppTheme.background
    }

    AppLoadingView {
        anchors.fill: parent
        visible: root.screen === "loading"
    }
    Loader {
        objectName: "signInScreen"
        anchors.fill: parent
        active: root.screen === "signIn"
        sourceComponent: root.signInContent
    }
    StartupFailureView {
        anchors.fill: parent
        visible: root.screen === "startupFailure"
        errorMessage: root.rootContent ? root.rootContent.startupErrorMessage : ""
        onRetry: root.rootContent.retry()
        onSignOut: root.rootContent.signOut()
    }
    Loader {
        objectName: "signedInContent"
        anchors.fill: parent
        active: root.screen === "signedIn"
        sourceComponent: root.signedInContent
    }
}
