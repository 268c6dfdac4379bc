import QtQuick
import OXAPoker

// The window's screens at the minimum window size: loading, the start-up failure, the main
// shell with a tab whose screen comes later, and the main shell with the notice that no keyring
// keeps the sign-in.
Rectangle {
    id: page
    color: AppTheme.background
    implicitWidth: 1000
    implicitHeight: column.implicitHeight

    QtObject {
        id: loading
        property string screen: "loading"
        property string startupErrorMessage: ""
        function retry() {}
        function signOut() {}
    }
    QtObject {
        id: failed
        property string screen: "startupFailure"
        property string startupErrorMessage: "Could not reach the OXAPoker service. Check your internet connection and try again."
        function retry() {}
        function signOut() {}
    }
    QtObject {
        id: player
        property var user: ({ displayName: "Ada Lovelace", profileImageURL: "" })
        property bool isAdmin: false
        function signOut() {}
    }
    QtObject {
        id: notKept
        property var user: ({ displayName: "Ada Lovelace", profileImageURL: "" })
        property bool isAdmin: false
        property var sessionNotKeptNotice: ({ tone: "warning", title: "Keyring unavailable",
                                              message: "OXAPoker can’t keep you signed in after it closes: no keyring (Secret Service) accepted your sign-in. You’ll be asked to sign in again next time.",
                                              details: [], showsProgress: false })
        function signOut() {}
        function dismissSessionNotKeptNotice() {}
    }

    Column {
        id: column
        spacing: 24

        RootContentView { width: 1000; height: 700; rootContent: loading }
        RootContentView { width: 1000; height: 700; rootContent: failed }
        MainView { width: 1000; height: 700; sessionStore: player; selectedTab: "academy" }
        MainView { width: 1000; height: 700; sessionStore: notKept; selectedTab: "academy" }
    }
}
