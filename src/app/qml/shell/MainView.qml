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
    // The coach's notices while neither its panel nor a rail shows them: in a row of their own
    // under the bar, on the trailing side, so that a warning moves the screen down instead of
    // lying over its buttons. The component's item says by `visible` whether it shows anything.
    property Component coachNotices: null
    // Where that row ends (0 while it shows nothing), for what floats over the screen.
    readonly property real coachNoticesBottom: coachNoticesRow.shows ? coachNoticesRow.y + coachNoticesRow.height : 0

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
            id: coachNoticesRow
            objectName: "coachNoticesRow"
            // The row itself stays visible, so that its item's own `visible` says whether it
            // shows anything, and the item's implicit height what it needs: the row sets the
            // item's height.
            readonly property bool shows: !!item && item.visible && item.implicitHeight > 0
            Layout.alignment: Qt.AlignRight
            Layout.rightMargin: AppTheme.spacingSpacious
            Layout.topMargin: shows ? AppTheme.spacingRegular : 0
            Layout.preferredHeight: shows ? item.implicitHeight : 0
            sourceComponent: root.coachNotices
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
