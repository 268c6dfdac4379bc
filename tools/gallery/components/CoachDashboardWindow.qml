import QtQuick
import OXAPoker

// The signed-in window of the sample dashboard for the coach's pages: the navigation bar with
// the coach's pill in its slot, the populated home page, and the coach's highlight overlay over
// the window, its rings where the described cards report their frames.
Rectangle {
    id: root

    property var coach
    color: AppTheme.background
    implicitWidth: 1200
    implicitHeight: 860

    QtObject {
        id: player
        property var user: ({ displayName: "Nick", profileImageURL: "" })
        property bool isAdmin: false
        property var sessionNotKeptNotice: null
        function signOut() {}
        function dismissSessionNotKeptNotice() {}
    }

    MainView {
        anchors.fill: parent
        sessionStore: player
        tabScreens: ({ dashboard: home })
        pill: root.coach ? pill : null
    }
    Component {
        id: home
        DashboardHomeView { page: dashboardSamples.populated }
    }
    Component {
        id: pill
        OxaPillView {
            objectName: "oxaPill"
            coach: root.coach
            screenContextLabel: "Dashboard"
            hasHelp: true
            clockSeconds: 800000000.62
        }
    }
    OxaHighlightOverlay {
        anchors.fill: parent
        coach: root.coach
        clockSeconds: 800000000.85
        frames: root.coach ? root.coach.highlightOverlay.frames : ({})
    }
}
