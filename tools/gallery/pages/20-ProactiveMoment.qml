import QtQuick
import OXAPoker

// The signed-in main view with the coach's proactive moment in its top-right corner, at the
// minimum window size, and the card alone in a narrow column, where its buttons stack.
Rectangle {
    id: page
    color: AppTheme.background
    implicitWidth: 1000
    implicitHeight: column.implicitHeight

    QtObject {
        id: sampleAccount
        property QtObject appModel: QtObject {
            property bool hasStartupError: false
            property string startupErrorMessage: ""
            property bool hasStartupDestination: true
            property string routeOverlay: ""
            property string currentTab: "dashboard"
            property var activeOxaProactiveMoment: ({
                id: "moment-1", title: "Fresh hands are in",
                message: "You imported 48 new hands. Want me to check whether your preflop leaks moved?",
                primaryActionTitle: "Open dashboard" })
            property var oxaLiveConsentPrompt: null
            property QtObject feedbackCenter: null
        }
        property var user: ({ displayName: "Ada Lovelace", profileImageURL: "" })
        property bool isAdmin: false
        property bool mainViewShown: false
        function signOut() {}
        function selectTab(tab) {}
        function openHelp(topic) {}
        function acceptProactiveMoment() {}
        function dismissProactiveMoment() {}
        function retryStartupPreparation() {}
        function acceptLiveConsent() {}
        function declineLiveConsent() {}
    }

    Column {
        id: column
        spacing: 24

        AuthenticatedContentView { width: 1000; height: 700; account: sampleAccount }
        Item {
            width: 1000
            height: narrow.implicitHeight + 48
            OxaProactiveMomentCard {
                id: narrow
                x: 24
                y: 24
                width: 260
                moment: sampleAccount.appModel.activeOxaProactiveMoment
            }
        }
    }
}
