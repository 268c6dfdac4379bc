import QtQuick
import QtQuick.Layouts
import OXAPoker

// The signed-in application's shell: the navigation bar above the current tab's screen, on the
// window's background. The tab screens belong to their own areas; a tab whose screen is not
// given shows a placeholder naming it. The admin tab shows the dashboard to anyone who is not
// an administrator, while the admin tab stays selected.
Rectangle {
    id: root
    objectName: "mainView"
    color: AppTheme.background

    // The session, for the navigation bar: `user`, `isAdmin`, `signOut()`; and its notice that
    // the sign-in is not kept after the application closes, `sessionNotKeptNotice` with
    // `dismissSessionNotKeptNotice()`.
    required property var sessionStore
    property string selectedTab: "dashboard"
    // Screens by tab name ("dashboard", "academy", "play", "profile", "admin", "settings").
    property var tabScreens: ({})
    property Component pill: null

    signal selectTab(string tab)
    // "" for the help centre's overview.
    signal openHelp(string topic)

    readonly property string shownTab: selectedTab === "admin" && !(sessionStore && sessionStore.isAdmin)
                                       ? "dashboard" : selectedTab

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        NavigationBar {
            objectName: "mainNavigationBar"
            Layout.fillWidth: true
            sessionStore: root.sessionStore
            selectedTab: root.selectedTab
            pill: root.pill
            onSelectTab: tab => root.selectTab(tab)
            onOpenHelp: root.openHelp("")
        }
        UXInlineFeedback {
            objectName: "sessionNotKeptNotice"
            readonly property var notice: root.sessionStore ? root.sessionStore.sessionNotKeptNotice : null
            visible: !!notice
            Layout.fillWidth: true
            Layout.leftMargin: AppTheme.spacingSpacious
            Layout.rightMargin: AppTheme.spacingSpacious
            Layout.topMargin: AppTheme.spacingRegular
            model: notice || ({ tone: "warning", title: "", message: "", details: [], showsProgress: false })
            dismissible: true
            onDismissed: root.sessionStore.dismissSessionNotKeptNotice()
        }
        Loader {
            objectName: "tabContent"
            Layout.fillWidth: true
            Layout.fillHeight: true
            property string tab: root.shownTab
            sourceComponent: root.tabScreens[root.shownTab] || placeholder
        }
    }

    Component {
        id: placeholder
        UXStateShell {
            objectName: "tabPlaceholder"
            kind: "empty"
            content: ({ icon: "layout-dashboard", title: UXVocabulary.tabTitle(root.shownTab), message: ShellCopy.tabNotYetAvailable })
        }
    }
}
