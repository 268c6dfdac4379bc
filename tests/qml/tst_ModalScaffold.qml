import QtQuick
import QtTest
import OXAPoker

Item {
    id: root
    width: 1000
    height: 700

    Component {
        id: scaffoldComponent
        UXModalScaffold {
            title: "Add a poker account"
            closeLabel: "Cancel"
            headerTrailing: Component { Text { objectName: "accessory"; text: "Step 1 of 2"; color: "white" } }
            Text { text: "Body"; color: "white" }
        }
    }
    SignalSpy { id: closes; signalName: "close" }

    // Stands in for the coach's open panel, which takes Escape wherever the focus is.
    Component {
        id: panelComponent
        Item {
            id: panel
            width: 300
            height: 200
            property int escapes: 0
            OxaEscapeToCloseModifier { panel: panel; onTriggered: panel.escapes += 1 }
        }
    }
    // What the application shows over the screen, each with what its owner does when asked to
    // close: hides it.
    Component {
        id: sheetComponent
        UXModalScaffold {
            width: 700
            height: 400
            title: "Send Feedback"
            closeLabel: "Close"
            property int closings: 0
            onClose: { closings += 1; visible = false }
            Text { text: "Body"; color: "white" }
        }
    }
    Component {
        id: confirmationComponent
        SettingsConfirmation {
            anchors.fill: parent
            alert: ({ title: "Remove this account?", message: "Its hands stay.", confirmTitle: "Remove" })
            property int closings: 0
            onCancelled: { closings += 1; visible = false }
        }
    }
    Component {
        id: browserComponent
        LocationFolderBrowser {
            anchors.fill: parent
            property int closings: 0
            onRejected: { closings += 1; visible = false }
        }
    }
    Component {
        id: alertComponent
        AppAlertDialog {
            title: "OXAPoker is up to date"
            message: "You have the newest version."
            primaryTitle: "OK"
            property int closings: 0
            onClosed: closings += 1
        }
    }

    TestCase {
        name: "UXModalScaffold"
        when: windowShown

        function test_escapeAsksTheOwnerToClose() {
            const scaffold = createTemporaryObject(scaffoldComponent, root, { width: 700, height: 400 })
            closes.clear()
            closes.target = scaffold
            keyClick(Qt.Key_Escape)
            compare(closes.count, 1)
            // The scaffold dismisses nothing itself.
            verify(scaffold.visible)
        }

        // Over the coach's open panel, Escape closes what was shown last, and only that; once it
        // is gone, the next press reaches the panel.
        function test_escapeClosesWhatLiesOverThePanelFirst_data() {
            return [
                { tag: "a sheet", component: sheetComponent },
                { tag: "a confirmation", component: confirmationComponent },
                { tag: "the folder browser", component: browserComponent },
                { tag: "an alert", component: alertComponent }
            ]
        }
        function test_escapeClosesWhatLiesOverThePanelFirst(data) {
            const panel = createTemporaryObject(panelComponent, root)
            const shown = createTemporaryObject(data.component, root)
            if (data.component === browserComponent) shown.open("file:///tmp")
            if (data.component === alertComponent) {
                shown.open()
                tryCompare(shown, "opened", true)
            }
            verify(shown.visible)
            keyClick(Qt.Key_Escape)
            tryCompare(shown, "visible", false)
            compare(shown.closings, 1)
            compare(panel.escapes, 0, "the panel stays")
            keyClick(Qt.Key_Escape)
            compare(panel.escapes, 1)
            compare(shown.closings, 1)
        }

        // A composer over the help centre: the first Escape closes the composer, the second the
        // help centre; a sheet shown again comes on top again.
        function test_escapeClosesStackedSheetsFromTheTop() {
            const below = createTemporaryObject(sheetComponent, root, { title: "Help Center" })
            const above = createTemporaryObject(sheetComponent, root, { title: "Send Feedback" })
            keyClick(Qt.Key_Escape)
            compare([below.closings, above.closings], [0, 1])
            verify(below.visible)
            keyClick(Qt.Key_Escape)
            compare([below.closings, above.closings], [1, 1])
            keyClick(Qt.Key_Escape)
            compare([below.closings, above.closings], [1, 1], "nothing left to close")

            above.visible = true
            below.visible = true
            keyClick(Qt.Key_Escape)
            compare([below.closings, above.closings], [2, 1], "shown again, last")
        }

        function test_theCloseButtonAsksTheOwnerToClose() {
            const scaffold = createTemporaryObject(scaffoldComponent, root, { width: 700, height: 400 })
            closes.clear()
            closes.target = scaffold
            const button = findChild(scaffold, "modalCloseButton")
            compare(button.title, "Cancel")
            mouseClick(button)
            compare(closes.count, 1)
        }

        // Given a close element, the close button is that coach element, its command with its
        // arguments pressed as the coach presses it; without one the button is no element.
        function test_theCloseButtonAsTheCoachFindsIt_data() {
            const element = policy => ({ oxaID: "review.close", oxaLabel: "Close the review", oxaRole: "button",
                                         oxaCommand: { name: "exit_activity", arguments: { activityID: "A1" } },
                                         oxaPolicy: policy, oxaAvailable: true })
            return [
                { tag: "pressable", element: element(OxaElementPolicies.allowed), refusal: "",
                  pressed: ['exit_activity {"activityID":"A1"} oxa'] },
                { tag: "point only", element: element(OxaElementPolicies.highlightOnly),
                  refusal: "Only the player can press review.close.", pressed: [] },
                { tag: "no element", element: null }
            ]
        }
        function test_theCloseButtonAsTheCoachFindsIt(data) {
            registryScript.install(true)
            const scaffold = createTemporaryObject(scaffoldComponent, root, { width: 700, height: 400, closeElement: data.element })
            frames.drawn(scaffold)
            if (!data.element) {
                verify(findChild(scaffold, "modalCloseButton"))
                compare(registryScript.ids(), [])
                registryScript.remove()
                return
            }
            const element = registryScript.element("review.close")
            compare(element.label, "Close the review")
            compare(element.role, "button")
            compare(element.command, "exit_activity")
            compare(element.arguments, '{"activityID":"A1"}')
            compare(element.policy, data.element.oxaPolicy)
            compare(registryScript.press("review.close"), data.refusal)
            compare(registryScript.pressed(), data.pressed)
            registryScript.remove()
        }

        function test_headerRowsAroundTheBreakpoint_data() {
            // The header is 52 narrower than the scaffold (26 on each side).
            return [
                { tag: "header 640: one row", width: 692, single: true },
                { tag: "header 639.5: stacked", width: 691.5, single: false },
                { tag: "header 400: stacked", width: 452, single: false }
            ]
        }
        function test_headerRowsAroundTheBreakpoint(data) {
            const scaffold = createTemporaryObject(scaffoldComponent, root, { width: data.width, height: 400 })
            compare(findChild(scaffold, "modalHeader").width, data.width - 52)
            compare(scaffold.usesSingleRowHeader, data.single)
            compare(findChild(scaffold, "modalHeaderSingleRow").visible, data.single)
            compare(findChild(scaffold, "modalHeaderStacked").visible, !data.single)
            if (!data.single) {
                // The accessory has its own line under the title, at the leading edge.
                const accessory = findChild(scaffold, "modalHeaderStackedAccessory")
                verify(accessory.visible)
                compare(accessory.x, 0)
                verify(accessory.y > 0)
            }
        }

        function test_aHalfPointNeverFlipsTheHeader() {
            const scaffold = createTemporaryObject(scaffoldComponent, root, { width: 691.5, height: 400 })
            verify(!scaffold.usesSingleRowHeader)
            scaffold.width = 692
            verify(!scaffold.usesSingleRowHeader)
            scaffold.width = 700
            verify(scaffold.usesSingleRowHeader)
        }
    }
}
