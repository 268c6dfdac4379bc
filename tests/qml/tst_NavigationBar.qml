import QtQuick
import QtTest
import OXAPoker

Item {
    id: root
    width: 1400
    height: 600

    QtObject {
        id: session
        property var user: ({ displayName: "Ada Lovelace", profileImageURL: "" })
        property bool isAdmin: false
        property int signOutCount: 0
        function signOut() { signOutCount += 1 }
    }
    Component {
        id: barComponent
        NavigationBar { sessionStore: session }
    }
    SignalSpy { id: selections; signalName: "selectTab" }

    TestCase {
        name: "NavigationBar"
        when: windowShown

        function test_densityEitherSideOfTheThreshold_data() {
            return [
                { tag: "1224 offered, 1200 inside: regular", width: 1224, density: "regular", group: 44, tabs: 34, mark: [200, 27], padding: 22 },
                { tag: "1223.5 offered: compact", width: 1223.5, density: "compact", group: 16, tabs: 26, mark: [170, 23], padding: 16 },
                { tag: "wide window: regular", width: 1600, density: "regular", group: 44, tabs: 34, mark: [200, 27], padding: 22 },
                { tag: "narrow window: compact", width: 900, density: "compact", group: 16, tabs: 26, mark: [170, 23], padding: 16 }
            ]
        }
        function test_densityEitherSideOfTheThreshold(data) {
            const bar = createTemporaryObject(barComponent, root, { width: data.width })
            compare(bar.layoutDensity, data.density)
            compare(bar.implicitHeight, 84)
            const strip = findChild(bar, "navigationBar")
            compare(strip.height, 72)
            compare(strip.width, data.width - 24)
            const wordmark = findChild(bar, "navigationWordmark")
            compare([wordmark.width, wordmark.height], data.mark)
            const row = findChild(bar, "navigationBarRow")
            compare(row.x, data.padding)
            compare(row.width, data.width - 24 - 2 * data.padding)
            compare(row.spacing, data.group)
            compare(findChild(bar, "navigationTabs").x, data.mark[0] + data.group)
            compare(findChild(bar, "tabBarRow").spacing, data.tabs)
            compare(findChild(bar, "navigationTabs").layoutDensity, data.density)
        }

        function test_theBarShowsTheFourMainTabsAndOnlyTheOwnersSelection() {
            const bar = createTemporaryObject(barComponent, root, { width: 1300, selectedTab: "academy" })
            for (const tab of ["dashboard", "academy", "play", "profile"]) verify(findChild(bar, "tab_" + tab), tab)
            verify(!findChild(bar, "tab_admin"))
            verify(!findChild(bar, "tab_settings"))
            verify(findChild(bar, "tab_academy").isSelected)
            compare(findChild(findChild(bar, "tab_play"), "tabButtonTitle").text, "Play against OXA")

            bar.selectedTab = "settings"
            for (const tab of ["dashboard", "academy", "play", "profile"]) verify(!findChild(bar, "tab_" + tab).isSelected, tab)

            selections.clear()
            selections.target = bar
            mouseClick(findChild(bar, "tab_profile"))
            compare(selections.count, 1)
            compare(selections.signalArguments[0][0], "profile")
            // The bar leaves the selection to its owner.
            compare(bar.selectedTab, "settings")
            // Clicking the selected tab still reports it.
            bar.selectedTab = "profile"
            mouseClick(findChild(bar, "tab_profile"))
            compare(selections.count, 2)
        }

        function test_theUnderlineSitsSixteenBelowTheSelectedTitle() {
            const bar = createTemporaryObject(barComponent, root, { width: 1300, selectedTab: "dashboard" })
            const title = findChild(findChild(bar, "tab_dashboard"), "tabButtonTitle")
            const underline = findChild(findChild(bar, "tab_dashboard"), "tabButtonUnderline")
            compare(underline.width, title.width)
            compare(underline.height, 2)
            compare(underline.y + underline.height, title.height + 16)
            compare(underline.color, AppTheme.accent)
            compare(findChild(findChild(bar, "tab_play"), "tabButtonUnderline").color.a, 0)
        }

        // The look changes with the selection at once, not after the hover's ease.
        function test_aSelectionChangeIsDrawnAtOnce_data() {
            return [
                { tag: "dashboard left for settings", from: "dashboard", to: "settings", selected: false },
                { tag: "dashboard chosen from settings", from: "settings", to: "dashboard", selected: true }
            ]
        }
        function test_aSelectionChangeIsDrawnAtOnce(data) {
            const bar = createTemporaryObject(barComponent, root, { width: 1300, selectedTab: data.from })
            const tab = findChild(bar, "tab_dashboard")
            wait(200) // past any ease of the first look
            bar.selectedTab = data.to
            compare(tab.isSelected, data.selected)
            compare(findChild(tab, "tabButtonTitle").color, data.selected ? AppTheme.tabSelectedText : AppTheme.tabText)
            compare(findChild(tab, "tabButtonUnderline").color.a, data.selected ? 1 : 0)
        }

        function test_signingOutGoesToTheSessionStore() {
            const bar = createTemporaryObject(barComponent, root, { width: 1300 })
            const menu = findChild(bar, "navigationAccountMenu")
            compare(menu.displayName, "Ada Lovelace")
            session.signOutCount = 0
            menu.signOut()
            menu.signOut()
            // A second request while the first runs starts another; the bar never waits.
            compare(session.signOutCount, 2)
        }
    }
}
