import QtQuick
import QtTest
import OXAPoker

// The conversation panel's size follows the screen its window is on: worked out again when the
// window moves to another screen, and from the main screen while the panel has no window. Run
// on two screens, "Wide" (1440 × 900) and "Small" (1280 × 700, the main one).
Item {
    id: root
    width: 600
    height: 400

    Component {
        id: windowComponent
        Window {
            width: 800
            height: 700
            property alias panel: panel
            OxaConversationPanel { id: panel; coach: coachScript.coach }
        }
    }
    Component {
        id: panelComponent
        OxaConversationPanel { coach: coachScript.coach }
    }

    TestCase {
        name: "OxaConversationPanelSize"
        when: windowShown

        function init() {
            coachScript.reset()
            TableStageRailWidth.preferredWidth = 700
        }

        function screenNamed(name) {
            for (let index = 0; index < Qt.application.screens.length; ++index)
                if (Qt.application.screens[index].name === name) return Qt.application.screens[index]
            return null
        }

        function test_followsTheWindowsScreen_data() {
            return [
                { tag: "on the wide screen", screen: "Wide", width: 700, height: 620, handle: 1360 },
                { tag: "moved to the small screen", screen: "Small", width: 700, height: 540, handle: 1200 },
                { tag: "back on the wide screen", screen: "Wide", width: 700, height: 620, handle: 1360 }
            ]
        }
        function test_followsTheWindowsScreen(data) {
            compare(Qt.application.screens.length, 2, "the test runs on two screens")
            const window = createTemporaryObject(windowComponent, root)
            window.screen = screenNamed(data.screen === "Wide" ? "Small" : "Wide")
            window.visible = true
            window.screen = screenNamed(data.screen)
            tryCompare(window.panel.size, "height", data.height)
            compare(window.panel.size.width, data.width)
            compare(window.panel.size.handleMaximumWidth, data.handle)
            compare(window.panel.height, data.height)
            window.visible = false
        }

        // The width keeps the stored preference and fits it to the screen it is on.
        function test_widthFitsTheScreenAndKeepsThePreference() {
            TableStageRailWidth.preferredWidth = 1000
            const window = createTemporaryObject(windowComponent, root)
            window.screen = screenNamed("Small")
            window.visible = true
            tryCompare(window.panel.size, "width", 720)
            compare(TableStageRailWidth.preferredWidth, 1000)
            window.visible = false
        }

        function test_withoutAWindowTheMainScreen() {
            const panel = createTemporaryObject(panelComponent, null)
            verify(panel.Window.window === null)
            compare(Qt.application.screens[0].name, "Small", "the main screen")
            compare(panel.size.height, 540, "the main screen's 700 less 160")
            compare(panel.size.handleMaximumWidth, 1200, "the main screen's 1280 less 80")
        }
    }
}
