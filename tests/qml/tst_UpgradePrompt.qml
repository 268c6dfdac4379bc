import QtQuick
import QtTest
import OXAPoker

Item {
    id: root
    width: 1000
    height: 700

    // Stands in for the app-upgrade prompt: a flag the service side raises.
    Component {
        id: promptComponent
        QtObject { property bool isPresented: false }
    }
    Component {
        id: dialogComponent
        AppUpgradePromptDialog {}
    }
    SignalSpy { id: opens; signalName: "opened" }
    SignalSpy { id: checks; signalName: "checkForUpdates" }

    TestCase {
        name: "AppUpgradePromptDialog"
        when: windowShown

        function makeDialog() {
            const prompt = createTemporaryObject(promptComponent, root)
            const dialog = createTemporaryObject(dialogComponent, root, { prompt: prompt })
            opens.clear()
            opens.target = dialog
            checks.clear()
            checks.target = dialog
            return dialog
        }

        function test_raisedAgainWhileShownLeavesOneAlert() {
            const dialog = makeDialog()
            for (let i = 0; i < 3; ++i) dialog.prompt.isPresented = true
            tryCompare(opens, "count", 1)
            frames.drawn(dialog.contentItem)
            compare(opens.count, 1)
            verify(dialog.visible)
            compare(findChild(dialog.contentItem, "alertTitle").text, "Update OXAPoker")
            compare(findChild(dialog.contentItem, "alertMessage").text,
                    "This version of OXAPoker is no longer supported by the OXAPoker service. Update to keep using it.")
        }

        function test_notNowHidesItAndTheNextAnswerShowsItAgain() {
            const dialog = makeDialog()
            dialog.prompt.isPresented = true
            tryCompare(dialog, "opened", true)
            const notNow = findChild(dialog.contentItem, "alertSecondaryButton")
            compare(notNow.title, "Not now")
            mouseClick(notNow)
            compare(dialog.prompt.isPresented, false)
            tryCompare(dialog, "visible", false)
            compare(checks.count, 0)
            dialog.prompt.isPresented = true
            tryCompare(opens, "count", 2)
        }

        function test_checkForUpdatesHidesItAndRunsTheCheck() {
            const dialog = makeDialog()
            dialog.prompt.isPresented = true
            tryCompare(dialog, "opened", true)
            const check = findChild(dialog.contentItem, "alertPrimaryButton")
            compare(check.title, "Check for updates")
            mouseClick(check)
            compare(dialog.prompt.isPresented, false)
            compare(checks.count, 1)
        }

        function test_escapeLowersTheFlag() {
            const dialog = makeDialog()
            dialog.prompt.isPresented = true
            tryCompare(dialog, "opened", true)
            keyClick(Qt.Key_Escape)
            tryCompare(dialog.prompt, "isPresented", false)
            compare(checks.count, 0)
        }
    }
}
