import QtQuick
import QtTest
import OXAPoker

Item {
    id: root
    width: 600
    height: 500

    Component {
        id: menuComponent
        HeaderAccountMenu { x: 400; y: 20 }
    }
    SignalSpy { id: tabs; signalName: "selectTab" }
    SignalSpy { id: help; signalName: "openHelp" }
    SignalSpy { id: signOuts; signalName: "signOut" }

    TestCase {
        name: "HeaderAccountMenu"
        when: windowShown

        // The menu's rows in order, as seen: "name:…", "-" for a rule, or an entry's title.
        function rows(account) {
            const menu = findChild(account, "accountMenu")
            if (!menu.opened) {
                mouseClick(account)
                tryCompare(menu, "opened", true)
            }
            const seen = []
            for (let i = 0; i < menu.count; ++i) {
                const item = menu.itemAt(i)
                if (!item.visible) continue
                if (item.objectName === "accountMenuName") seen.push("name:" + item.text + (item.enabled ? "" : " (disabled)"))
                else if (item.objectName.startsWith("accountMenu_")) seen.push(item.text)
                else seen.push("-")
            }
            return seen
        }
        function entry(account, id) {
            const menu = findChild(account, "accountMenu")
            for (let i = 0; i < menu.count; ++i)
                if (menu.itemAt(i).objectName === "accountMenu_" + id) return menu.itemAt(i)
            return null
        }

        function test_entriesByAdminFlag_data() {
            return [
                { tag: "ordinary user", isAdmin: false, name: "Ada",
                  rows: ["name:Ada (disabled)", "-", "Settings", "Help Center", "-", "Sign out"] },
                { tag: "administrator", isAdmin: true, name: "Ada",
                  rows: ["name:Ada (disabled)", "-", "Settings", "Admin", "Help Center", "-", "Sign out"] },
                { tag: "no display name: starts with Settings", isAdmin: false, name: undefined,
                  rows: ["Settings", "Help Center", "-", "Sign out"] },
                { tag: "an empty name still heads the menu", isAdmin: true, name: "",
                  rows: ["name: (disabled)", "-", "Settings", "Admin", "Help Center", "-", "Sign out"] }
            ]
        }
        function test_entriesByAdminFlag(data) {
            const account = createTemporaryObject(menuComponent, root, { isAdmin: data.isAdmin, displayName: data.name })
            compare(rows(account), data.rows)
        }

        function test_theAdminEntryFollowsTheFlag() {
            const account = createTemporaryObject(menuComponent, root, { isAdmin: false, displayName: "Ada" })
            account.isAdmin = true
            compare(rows(account), ["name:Ada (disabled)", "-", "Settings", "Admin", "Help Center", "-", "Sign out"])
            account.isAdmin = false
            compare(rows(account), ["name:Ada (disabled)", "-", "Settings", "Help Center", "-", "Sign out"])
        }

        function test_eachEntryCallsOnlyItsOwnAction_data() {
            return [
                { tag: "Settings", id: "settings", tab: "settings", help: 0, signOut: 0 },
                { tag: "Admin", id: "admin", tab: "admin", help: 0, signOut: 0 },
                { tag: "Help Center", id: "helpCenter", tab: "", help: 1, signOut: 0 },
                { tag: "Sign out", id: "signOut", tab: "", help: 0, signOut: 1 }
            ]
        }
        function test_eachEntryCallsOnlyItsOwnAction(data) {
            const account = createTemporaryObject(menuComponent, root, { isAdmin: true, displayName: "Ada" })
            for (const spy of [tabs, help, signOuts]) { spy.clear(); spy.target = account }
            mouseClick(account)
            const menu = findChild(account, "accountMenu")
            tryCompare(menu, "opened", true)
            const item = entry(account, data.id)
            mouseClick(item)
            compare(tabs.count, data.tab.length > 0 ? 1 : 0)
            if (data.tab.length > 0) compare(tabs.signalArguments[0][0], data.tab)
            compare(help.count, data.help)
            compare(signOuts.count, data.signOut)
            tryCompare(menu, "visible", false)
        }

        function test_theAvatarIsARoundButtonNamedAccount() {
            const account = createTemporaryObject(menuComponent, root, { displayName: "Ada" })
            compare(account.width, 44)
            compare(account.height, 44)
            compare(account.Accessible.name, "Account")
            // The corner of the square is outside the circle: clicking there opens nothing.
            mouseClick(account, 2, 2)
            verify(!findChild(account, "accountMenu").opened)
            mouseClick(account, 22, 22)
            tryCompare(findChild(account, "accountMenu"), "opened", true)
        }

        function test_onlyHttpsPicturesAreFetched_data() {
            return [
                { tag: "no address", url: "", status: "none" },
                { tag: "plain http", url: "http://example.com/a.png", status: "failed" },
                { tag: "a local file", url: "file:///etc/hostname", status: "failed" },
                { tag: "a resource", url: "qrc:/images/OnboardingBackground.png", status: "failed" }
            ]
        }
        function test_onlyHttpsPicturesAreFetched(data) {
            const account = createTemporaryObject(menuComponent, root, { profileImageURL: data.url })
            compare(findChild(account, "accountAvatar").status, data.status)
            // The person glyph stands in.
            verify(findChild(account, "accountFallbackIcon").visible)
        }
    }
}
