import QtQuick
import QtQuick.Controls.Basic
import QtTest
import OXAPoker

// The window's menu bar: every first press on a title opens its menu, however the last menu
// closed.
Item {
    id: root
    width: 600
    height: 400

    property int helpChosen: 0

    AppMenuBar {
        id: bar
        Menu {
            id: appMenu
            title: "OXAPoker"
            Action { objectName: "settingsItem"; text: "Settings..." }
        }
        Menu {
            id: helpMenu
            title: "Help"
            Action { objectName: "helpCenterItem"; text: "Help Center\u2026"; onTriggered: root.helpChosen += 1 }
        }
    }

    TestCase {
        name: "AppMenuBar"
        when: windowShown

        function title(index) { return findChild(bar, "menuBarTitle_" + index) }
        // As a mouse does it: the pointer comes to rest on the title, then presses it.
        function press(index) {
            const item = title(index)
            mouseMove(item, item.width / 2, item.height / 2)
            mouseClick(item, item.width / 2, item.height / 2)
        }
        function init() {
            appMenu.close()
            helpMenu.close()
            root.helpChosen = 0
            mouseMove(root, 500, 300)
            tryVerify(() => !appMenu.visible && !helpMenu.visible)
        }

        function test_theTitlesAreTheMenus() {
            compare(title(0).text, "OXAPoker")
            compare(title(1).text, "Help")
        }

        function test_theFirstPressOpensTheMenuBelowItsTitle() {
            press(1)
            tryVerify(() => helpMenu.opened, 1000, "the Help menu opens on the first press")
            verify(!appMenu.visible)
            const menuTop = helpMenu.contentItem.mapToItem(root, 0, 0).y
            verify(menuTop >= title(1).mapToItem(root, 0, title(1).height).y - 1, "below its title")
            press(1)
            tryVerify(() => !helpMenu.visible, 1000, "a second press closes it")
        }

        // Closed with Escape while the pointer rests on its title, the menu opens again on the
        // next press, and pointing at the other title opens nothing.
        function test_aMenuClosedWithEscapeOpensOnTheNextPress() {
            press(1)
            tryVerify(() => helpMenu.opened)
            verify(title(1).hovered, "the pointer rests on the title")
            keyClick(Qt.Key_Escape)
            tryVerify(() => !helpMenu.visible, 1000, "Escape closes it")
            mouseMove(title(0), title(0).width / 2, title(0).height / 2)
            wait(50)
            verify(!appMenu.visible, "pointing at a title opens nothing while no menu is open")
            press(1)
            tryVerify(() => helpMenu.opened, 1000, "the first press after Escape opens it")
        }

        function test_choosingAnItemClosesTheMenuAndTheNextPressOpensIt() {
            press(1)
            tryVerify(() => helpMenu.opened)
            mouseClick(helpMenu.itemAt(0))
            compare(root.helpChosen, 1)
            tryVerify(() => !helpMenu.visible)
            press(1)
            tryVerify(() => helpMenu.opened, 1000, "it opens again on the first press")
        }

        function test_whileAMenuIsOpenPointingAtAnotherTitleOpensThatOne() {
            press(0)
            tryVerify(() => appMenu.opened)
            mouseMove(title(1), title(1).width / 2, title(1).height / 2)
            tryVerify(() => helpMenu.opened && !appMenu.visible, 1000, "the menu follows the pointer along the bar")
            // A press elsewhere closes it.
            mouseClick(root, 500, 300)
            tryVerify(() => !helpMenu.visible)
        }
    }
}
