import QtQuick
import QtTest
import OXAPoker
import "CoachElementTable.js" as CoachElements

Item {
    id: root
    width: 600
    height: 400
    // How many placeholders have gone.
    property int placeholdersGone: 0

    // A card described the dashboard's way, as the screens describe theirs.
    Component {
        id: cardComponent
        UXCard {
            objectName: "dashboard.progress.card"
            x: 40
            y: 30
            width: 200
            height: 120
            property bool isReady: true
            property int sampleSize: 12
            readonly property string oxaLabel: "Progress"
            readonly property string oxaRole: "card"
            readonly property bool oxaAvailable: isReady
            readonly property var oxaFacts: ({ sample_size: sampleSize })
        }
    }
    // The stand-in a page shows for the card while it loads, under the card's id.
    Component {
        id: placeholderComponent
        UXCard {
            Component.onDestruction: root.placeholdersGone += 1
            objectName: "dashboard.progress.card"
            x: 300
            y: 200
            width: 100
            height: 60
            readonly property string oxaLabel: "Progress, loading"
            readonly property string oxaRole: "card"
        }
    }
    // An item that is no element: an objectName of another form.
    Component {
        id: plainComponent
        UXCard {
            objectName: "progressCard"
            readonly property string oxaLabel: "Progress"
        }
    }

    // A screen's element without its label: a fault of the screen.
    Component {
        id: unlabelledComponent
        Item {
            objectName: "leak.back"
            readonly property string oxaRole: "button"
            OxaElementModifier {}
        }
    }
    // Two controls described as a screen model describes them, each issuing its command on a click.
    Component {
        id: controlsComponent
        Row {
            property var issued: null
            Repeater {
                model: [
                    { oxaID: "dashboard.leak_row.cbet.train", oxaLabel: "Train C-bet", oxaRole: "button",
                      oxaCommand: { name: "start_drill", arguments: { leakID: "cbet" } },
                      oxaPolicy: OxaElementPolicies.allowed, oxaAvailable: true, oxaFacts: { rank: 2 } },
                    { oxaID: "settings.sign_out", oxaLabel: "Sign out", oxaRole: "button",
                      oxaCommand: { name: "sign_out", arguments: {} },
                      oxaPolicy: OxaElementPolicies.highlightOnly, oxaAvailable: true, oxaFacts: {} }
                ]
                delegate: MouseArea {
                    OxaElementModifier {}
                    objectName: modelData.oxaID
                    width: 80
                    height: 30
                    readonly property string oxaLabel: modelData.oxaLabel
                    readonly property string oxaRole: modelData.oxaRole
                    readonly property var oxaCommand: modelData.oxaCommand
                    readonly property string oxaPolicy: modelData.oxaPolicy
                    readonly property bool oxaAvailable: modelData.oxaAvailable
                    readonly property var oxaFacts: modelData.oxaFacts
                    onClicked: parent.issued = modelData.oxaCommand
                }
            }
        }
    }

    TestCase {
        name: "OxaElementModifier"
        when: windowShown

        function init() { registryScript.install() }
        function cleanup() { registryScript.remove() }

        function test_registersOnceOnAppearingAgainOnlyWhenItsIdentityChanges() {
            const card = createTemporaryObject(cardComponent, root)
            tryCompare(registryScript, "changes", 1)
            compare(registryScript.ids(), ["dashboard.progress.card"])
            compare(registryScript.element("dashboard.progress.card").label, "Progress")
            compare(registryScript.element("dashboard.progress.card").facts.sample_size, "12")
            const versionShown = registryScript.version

            card.sampleSize = 40 // facts alone: the coach reads them when it asks
            frames.drawn(card)
            compare(registryScript.changes, 1)
            compare(registryScript.version, versionShown)
            compare(registryScript.element("dashboard.progress.card").facts.sample_size, "40")

            card.isReady = false // availability is part of what the coach sees
            compare(registryScript.changes, 2)
            verify(registryScript.version > versionShown)
            compare(registryScript.element("dashboard.progress.card").available, false)
        }

        function test_keepsItsFrameAndIsGoneWithItWhenHiddenOrRemoved() {
            const card = createTemporaryObject(cardComponent, root)
            tryVerify(() => registryScript.frame("dashboard.progress.card") !== undefined)
            const frame = registryScript.frame("dashboard.progress.card")
            compare(frame.x, 40)
            compare(frame.y, 30)
            compare(frame.width, 200)
            compare(frame.height, 120)
            card.x = 60
            tryVerify(() => registryScript.frame("dashboard.progress.card").x === 60)

            card.visible = false
            compare(registryScript.ids(), [])
            compare(registryScript.frame("dashboard.progress.card"), undefined)
            card.visible = true
            compare(registryScript.ids(), ["dashboard.progress.card"])

            card.destroy()
            tryVerify(() => registryScript.ids().length === 0, 2000, "removed with the item")
            compare(registryScript.frame("dashboard.progress.card"), undefined)
        }

        // One gives way to the other, in either order: the coach keeps the one on screen.
        function test_anItemGivingWayToAnotherOfItsIdLeavesTheOthersElement() {
            const placeholder = createTemporaryObject(placeholderComponent, root)
            tryVerify(() => registryScript.frame("dashboard.progress.card") !== undefined)
            const card = createTemporaryObject(cardComponent, root)
            tryVerify(() => registryScript.element("dashboard.progress.card").label === "Progress")
            const gone = root.placeholdersGone
            placeholder.destroy()
            tryCompare(root, "placeholdersGone", gone + 1)
            compare(registryScript.ids(), ["dashboard.progress.card"])
            compare(registryScript.element("dashboard.progress.card").label, "Progress")
            tryVerify(() => registryScript.frame("dashboard.progress.card") !== undefined)
            compare(registryScript.frame("dashboard.progress.card").x, 40)
            compare(registryScript.frame("dashboard.progress.card").width, 200)

            const again = createTemporaryObject(placeholderComponent, root)
            tryVerify(() => registryScript.element("dashboard.progress.card").label === "Progress, loading")
            card.visible = false
            compare(registryScript.ids(), ["dashboard.progress.card"])
            compare(registryScript.element("dashboard.progress.card").label, "Progress, loading")
            tryVerify(() => registryScript.frame("dashboard.progress.card") !== undefined)
            compare(registryScript.frame("dashboard.progress.card").x, 300)
            again.visible = false
            compare(registryScript.ids(), [])
        }

        function test_withoutARegistryNothingRegistersAndTheIdStays() {
            registryScript.remove()
            const card = createTemporaryObject(cardComponent, root)
            frames.drawn(card)
            compare(card.objectName, "dashboard.progress.card")
            registryScript.install() // a registry arriving later takes the element on screen
            tryCompare(registryScript, "changes", 1)
            compare(registryScript.ids(), ["dashboard.progress.card"])
        }

        // The table a screen's test writes of its elements, and the presses it makes of them.
        function test_aTableOfElementsIsRegisteredAndPressedAsTheClickPresses() {
            registryScript.install(true)
            const controls = createTemporaryObject(controlsComponent, root)
            tryVerify(() => registryScript.ids().length === 2)
            const rows = [
                { id: "dashboard.leak_row.cbet.train", role: "button", label: "Train C-bet",
                  command: { name: "start_drill", arguments: { leakID: "cbet" } }, facts: { rank: 2 } },
                { id: "settings.sign_out", role: "button", label: "Sign out", policy: "oxaHighlightOnly",
                  command: { name: "sign_out", arguments: {} }, refusal: "Only the player can press settings.sign_out." },
            ]
            CoachElements.verifyRegistered(this, registryScript, rows)
            CoachElements.verifyPresses(this, registryScript, rows, row => {
                mouseClick(findChild(controls, row.id))
                return controls.issued
            })
            compare(registryScript.pressed(), ['start_drill {"leakID":"cbet"} oxa'])
        }

        // The test that shows a screen's fault fails: the fault is the one failure expected here,
        // and nothing else is left expecting it.
        function test_aFaultOfAScreensElementFailsTheTestThatShowsIt() {
            expectFail("", "leak.back has no label")
            frames.drawn(createTemporaryObject(unlabelledComponent, root))
            wait(0)
            verify(true, "the fault was the expected failure")
        }

        function test_anItemNotDescribedAsAnElementRegistersNothing() {
            frames.drawn(createTemporaryObject(plainComponent, root))
            compare(registryScript.ids(), [])
            compare(registryScript.changes, 0)
        }
    }
}
