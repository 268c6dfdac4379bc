import QtQuick
import QtTest
import OXAPoker

Item {
    id: root
    width: 900
    height: 1400

    readonly property var stars: ({ id: { rawValue: "0F8FAD5B-D9CB-469F-A165-70867728950E" }, site: "pokerstars",
                                     label: "NitKing", knownExportedNickname: null })
    readonly property var gg: ({ id: { rawValue: "7C9E6679-7425-40DE-944B-E07FC1F90AE7" }, site: "ggpoker",
                                 label: "Main GG", knownExportedNickname: null })
    readonly property var coin: ({ id: { rawValue: "16FD2706-8BAF-433B-82EB-8C7FADA847DA" }, site: "coinpoker",
                                   label: "Coins", knownExportedNickname: null })
    // The controls are found by the ids they carry as coach elements.
    readonly property string addAccountID: "settings.add_poker_account"
    readonly property string removeAccountID: "settings.remove_poker_account"
    readonly property string removeFolderID: "settings.remove_poker_account_folder"
    readonly property string importFileID: "settings.import_hand_history_file"
    function selectID(identity) { return "settings.poker_account." + identity.id.rawValue.toLowerCase().replace(/-/g, "_") }

    Component {
        id: fakeWorkflowComponent
        QtObject {
            property bool isScanning: false
            property var feedback: null
            property var scanSummary: null
            property var pendingHeroSwitch: null
            property var pendingImportDestinations: []
            function selectDetectedHero(name) {}
        }
    }
    Component {
        id: panelComponent
        ImportSetupPanelView { width: 700; mode: "settings" }
    }
    Component {
        id: presentationComponent
        ImportSetupPanelPresentation { mode: "settings" }
    }
    Component {
        id: listComponent
        PokerAccountListView { width: 700 }
    }

    SignalSpy { id: selections; signalName: "selectAccount" }
    SignalSpy { id: addAccounts; signalName: "addAccount" }
    SignalSpy { id: folderChoices; signalName: "chooseDirectory" }
    SignalSpy { id: scans; signalName: "scanDirectory" }
    SignalSpy { id: fileImports; signalName: "importFile" }
    SignalSpy { id: folderRemovals; signalName: "removeFolder" }
    SignalSpy { id: accountRemovals; signalName: "removeAccount" }

    TestCase {
        name: "PokerAccountListView"
        when: windowShown

        function makePanel(properties, workflowValues) {
            const workflow = createTemporaryObject(fakeWorkflowComponent, root, workflowValues || {})
            const panel = createTemporaryObject(panelComponent, root, Object.assign({ workflow: workflow }, properties))
            for (const spy of [selections, addAccounts, folderChoices, scans, fileImports, folderRemovals, accountRemovals]) {
                spy.clear()
                spy.target = panel
            }
            return panel
        }
        function row(panel, identity) {
            const found = findChild(panel, "accountRow_" + identity.id.rawValue)
            verify(found, identity.label)
            return found
        }
        function shown(item, name) {
            const child = findChild(item, name)
            verify(child, name)
            return child.visible
        }

        function test_theEmptyState_data() {
            return [
                { tag: "idle", workflow: {}, enabled: true, loading: false },
                { tag: "scanning", workflow: { isScanning: true }, enabled: false, loading: true },
                { tag: "a question waits", workflow: { pendingImportDestinations: [root.gg, root.coin] },
                  enabled: false, loading: false }
            ]
        }
        function test_theEmptyState(data) {
            const panel = makePanel({ accounts: [] }, data.workflow)
            verify(shown(panel, "accountListEmptyState"))
            // The trailing button is hidden and, with no rows, is no coach element.
            verify(!shown(panel, "addAccountButton"))
            verify(!findChild(panel, root.addAccountID))
            const add = findChild(panel, "emptyAddAccountButton")
            compare(add.title, "Add account")
            compare(add.style, "primary")
            compare(add.isEnabled, data.enabled)
            compare(add.isLoading, data.loading)
            verify(!panel.model.accountList.addAccountElement)
            if (data.enabled) {
                mouseClick(add)
                compare(addAccounts.count, 1)
            }
        }

        function test_dividersOnlyBetweenRows_data() {
            return [
                { tag: "one account", accounts: [root.stars], dividers: 0 },
                { tag: "three accounts", accounts: [root.stars, root.gg, root.coin], dividers: 2 }
            ]
        }
        function test_dividersOnlyBetweenRows(data) {
            const panel = makePanel({ accounts: data.accounts.map(identity => ({ identity: identity, folder: null })) })
            let dividers = 0
            for (let i = 0; i < data.accounts.length; ++i) {
                const divider = findChild(row(panel, data.accounts[i]), "accountRowDivider")
                if (divider.visible) ++dividers
                compare(divider.visible, i > 0)
            }
            compare(dividers, data.dividers)
            verify(shown(panel, root.addAccountID))
            compare(findChild(panel, root.addAccountID).style, "ghost")
            verify(!shown(panel, "accountListEmptyState"))
        }

        function test_withoutASelectionEveryRowShowsOnlyItsSummary() {
            const panel = makePanel({ accounts: [{ identity: root.stars, folder: "/home/player/hands/stars" },
                                                 { identity: root.gg, folder: null }] })
            for (const identity of [root.stars, root.gg]) {
                const entry = row(panel, identity)
                verify(shown(entry, "accountFolderSummary"))
                verify(!shown(entry, "accountFolderBox"))
                verify(!shown(entry, root.removeAccountID))
                verify(!shown(entry, root.importFileID))
                verify(!shown(entry, "chooseFolderButton"))
            }
            compare(findChild(row(panel, root.stars), "accountFolderSummary").text, "stars")
            compare(findChild(row(panel, root.gg), "accountFolderSummary").text, "No folder")
        }

        function test_pressingARowSelectsItUnlessSelectedOrBusy_data() {
            return [
                { tag: "another row", press: "gg", workflow: {}, selects: true },
                { tag: "the selected row", press: "stars", workflow: {}, selects: false },
                { tag: "any row while busy", press: "gg", workflow: { isScanning: true }, selects: false }
            ]
        }
        function test_pressingARowSelectsItUnlessSelectedOrBusy(data) {
            const panel = makePanel({ accounts: [{ identity: root.stars, folder: null }, { identity: root.gg, folder: null }],
                                      selectedAccountID: root.stars.id.rawValue }, data.workflow)
            const target = data.press === "gg" ? root.gg : root.stars
            mouseClick(findChild(row(panel, target), root.selectID(target)))
            compare(selections.count, data.selects ? 1 : 0)
            if (data.selects) compare(selections.signalArguments[0][0], target.id.rawValue)
        }

        function test_aSelectedAccountWithoutAFolder() {
            const panel = makePanel({ accounts: [{ identity: root.gg, folder: null }],
                                      selectedAccountID: root.gg.id.rawValue, canScanDirectory: true })
            const entry = row(panel, root.gg)
            verify(shown(entry, "accountFolderBox"))
            compare(findChild(entry, "accountFolderName").text, "No folder")
            verify(shown(entry, "accountFolderExplanation"))
            compare(findChild(entry, "accountFolderExplanation").text,
                    "Choose the folder where this account's hand histories are saved. OXAPoker imports them and watches for new ones.")
            verify(shown(entry, "chooseFolderButton"))
            compare(findChild(entry, "chooseFolderButton").style, "primary")
            verify(shown(entry, root.importFileID))
            verify(!shown(entry, "changeFolderButton"))
            verify(!shown(entry, root.removeFolderID))
            verify(!shown(entry, "checkForNewHandsButton"))

            mouseClick(findChild(entry, "chooseFolderButton"))
            mouseClick(findChild(entry, root.importFileID))
            mouseClick(findChild(entry, root.removeAccountID))
            compare([folderChoices.count, fileImports.count, accountRemovals.count], [1, 1, 1])
        }

        function test_aSelectedAccountWithAFolder_data() {
            return [
                { tag: "the host can scan", canScan: true, checks: true },
                { tag: "the host cannot scan", canScan: false, checks: false }
            ]
        }
        function test_aSelectedAccountWithAFolder(data) {
            const panel = makePanel({ accounts: [{ identity: root.stars, folder: "/home/player/PokerStars/NitKing" }],
                                      selectedAccountID: root.stars.id.rawValue, canScanDirectory: data.canScan })
            const entry = row(panel, root.stars)
            compare(findChild(entry, "accountFolderName").text, "NitKing")
            compare(findChild(entry, "accountFolderPath").text, "/home/player/PokerStars/NitKing")
            compare(findChild(entry, "accountFolderStatus").text, "Watching for new hands while OXAPoker is open.")
            verify(shown(entry, "changeFolderButton"))
            verify(shown(entry, root.removeFolderID))
            verify(!shown(entry, "chooseFolderButton"))
            verify(!shown(entry, "accountFolderExplanation"))
            compare(shown(entry, "checkForNewHandsButton"), data.checks)
            verify(shown(entry, root.importFileID))

            mouseClick(findChild(entry, "changeFolderButton"))
            mouseClick(findChild(entry, root.removeFolderID))
            compare([folderChoices.count, folderRemovals.count], [1, 1])
            if (data.checks) {
                mouseClick(findChild(entry, "checkForNewHandsButton"))
                compare(scans.count, 1)
            }
        }

        function test_busyDisablesEveryAction() {
            const panel = makePanel({ accounts: [{ identity: root.stars, folder: "/hands" }],
                                      selectedAccountID: root.stars.id.rawValue, canScanDirectory: true },
                                    { isScanning: true })
            const entry = row(panel, root.stars)
            for (const name of ["changeFolderButton", root.removeFolderID, "checkForNewHandsButton", root.importFileID])
                verify(!findChild(entry, name).isEnabled, name)
            verify(!findChild(entry, root.removeAccountID).isEnabled)
            verify(!findChild(panel, root.addAccountID).isEnabled)
            compare(findChild(entry, "accountFolderStatus").text, "Importing hands…")
        }

        function test_scanningWithoutBusyShowsProgressAndStaysEnabled() {
            // A host other than the panel may scan without making the list busy.
            const presentation = createTemporaryObject(presentationComponent, root, {
                accounts: [{ identity: root.stars, folder: "/hands" }], selectedAccountID: root.stars.id.rawValue,
                hasCheckForNewHands: true })
            const list = Object.assign({}, presentation.model.accountList, { isScanning: true, isBusy: false })
            const view = createTemporaryObject(listComponent, root, { list: list, copy: presentation.copy })
            const check = findChild(view, "checkForNewHandsButton")
            verify(check.isEnabled)
            verify(check.isLoading)
        }

        function test_titlesShowTheLabelAsStored() {
            const noName = { id: { rawValue: "11111111-2222-4333-8444-555555555555" }, site: "ggpoker", label: "",
                             knownExportedNickname: "Hero" }
            const panel = makePanel({ accounts: [{ identity: noName, folder: null }, { identity: root.gg, folder: null }] })
            const empty = row(panel, noName)
            verify(!findChild(empty, "accountTitleLabel").visible)
            compare(findChild(empty, "accountTitleSite").text, "GGPoker")
            compare(findChild(row(panel, root.gg), "accountTitleLabel").text, "Main GG")
            compare(panel.model.accountList.rows[1].selectElement.oxaLabel, "Select Main GG (GGPoker)")
        }
    }

    // The list's five coach elements as its table gives them: the trailing "Add account", each
    // row's select button, and on the selected row "Remove account", "Remove folder" and
    // "Import file…", each with its id, label, command, policy and availability; and what a
    // press of the coach does with each.
    TestCase {
        name: "PokerAccountListElements"
        when: windowShown

        function init() { registryScript.install(true) }
        function cleanup() { registryScript.remove() }

        function makePanel(properties, workflowValues) {
            const workflow = createTemporaryObject(fakeWorkflowComponent, root, workflowValues || {})
            return createTemporaryObject(panelComponent, root, Object.assign({ workflow: workflow }, properties))
        }
        function settingsIDs() { return registryScript.ids().filter(id => id.startsWith("settings.")).sort() }

        function test_RegistersTheFiveControlsOfItsTable() {
            makePanel({ accounts: [{ identity: root.stars, folder: "/home/player/hands/stars" },
                                   { identity: root.gg, folder: null }],
                        selectedAccountID: root.stars.id.rawValue, canScanDirectory: true })
            const stars = root.selectID(root.stars)
            const gg = root.selectID(root.gg)
            const expected = [root.addAccountID, stars, gg, root.removeAccountID, root.removeFolderID,
                              root.importFileID].sort()
            tryVerify(() => settingsIDs().join(" ") === expected.join(" "), 2000, "registered: " + settingsIDs())

            const rows = [
                { id: root.addAccountID, label: "Add account", command: "add_poker_account", arguments: "{}",
                  policy: "oxaAllowed", available: true },
                { id: gg, label: "Select Main GG (GGPoker)", command: "select_poker_account",
                  arguments: '{"accountID":"7C9E6679-7425-40DE-944B-E07FC1F90AE7"}', policy: "oxaAllowed", available: true },
                { id: stars, label: "Select NitKing (PokerStars)", command: "select_poker_account",
                  arguments: '{"accountID":"0F8FAD5B-D9CB-469F-A165-70867728950E"}', policy: "oxaAllowed",
                  available: false },
                { id: root.removeAccountID, label: "Remove account", command: "remove_poker_account", arguments: "{}",
                  policy: "oxaHighlightOnly", available: true },
                { id: root.removeFolderID, label: "Remove folder", command: "remove_poker_account_folder",
                  arguments: "{}", policy: "oxaAllowed", available: true },
                { id: root.importFileID, label: "Import file\u2026", command: "import_hand_history_file",
                  arguments: "{}", policy: "oxaAllowed", available: true }
            ]
            for (const row of rows) {
                const element = registryScript.element(row.id)
                compare(element.label, row.label, row.id)
                compare(element.role, "button", row.id)
                compare(element.command, row.command, row.id)
                compare(element.arguments, row.arguments, row.id)
                compare(element.policy, row.policy, row.id)
                compare(element.available, row.available, row.id)
                compare(Object.keys(element.facts).length, 0, row.id)
            }

            // The coach's presses: those it may make run their commands as the coach's.
            for (const id of [gg, root.addAccountID, root.removeFolderID, root.importFileID])
                compare(registryScript.press(id), "", id)
            compare(registryScript.pressed(), [
                'select_poker_account {"accountID":"7C9E6679-7425-40DE-944B-E07FC1F90AE7"} oxa',
                "add_poker_account {} oxa", "remove_poker_account_folder {} oxa", "import_hand_history_file {} oxa"])
            // Only the player removes an account; the selected row cannot be selected again.
            compare(registryScript.press(root.removeAccountID), "Only the player can press settings.remove_poker_account.")
            compare(registryScript.press(stars), "Only the player can press " + stars + ".")
            compare(registryScript.pressed().length, 4)
        }

        function test_busyMakesEveryElementUnavailable() {
            makePanel({ accounts: [{ identity: root.stars, folder: "/hands" }, { identity: root.gg, folder: null }],
                        selectedAccountID: root.stars.id.rawValue, canScanDirectory: true }, { isScanning: true })
            tryVerify(() => settingsIDs().length === 6, 2000, "registered: " + settingsIDs())
            for (const id of settingsIDs()) compare(registryScript.element(id).available, false, id)
            compare(registryScript.press(root.addAccountID), "Only the player can press settings.add_poker_account.")
            compare(registryScript.pressed().length, 0)
        }

        function test_theEmptyListRegistersNothing() {
            const panel = makePanel({ accounts: [] })
            verify(findChild(panel, "emptyAddAccountButton").visible)
            compare(settingsIDs(), [])
        }
    }
}
