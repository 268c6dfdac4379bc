import QtQuick
import QtTest
import OXAPoker

Item {
    id: root
    width: 1100
    height: 900

    // The import setup the real panel shows.
    property QtObject panelWorkflow: null

    // What the screen body gives the tab, with every call it receives written to `calls`.
    Component {
        id: bodyComponent
        QtObject {
            property var calls: []
            // The presenter's model for `context` ({signedIn, modifierWarning, deleting}), with
            // the coach elements of the values below.
            property var context: ({})
            readonly property var screenModel: settingsScript.screenModel(context, {
                liveModeEnabled: liveModeEnabled, hotkeyEnabled: hotkeyEnabled, memoryLearningEnabled: memoryLearningEnabled,
                crashReportingEnabled: crashReportingEnabled, usageAnalyticsEnabled: usageAnalyticsEnabled,
                isClearingMemory: !!(memory && memory.isClearing) })
            property QtObject displayName: QtObject {
                property string text: "Pat"
                property int leftFieldCommits: 0
                function commitLeftField() { leftFieldCommits += 1 }
            }
            property bool liveModeEnabled: true
            property bool hotkeyEnabled: true
            property var hotkeyShortcut: ({ isEnabled: true, usesControl: true, usesOption: true, usesCommand: false,
                                            usesShift: false, key: "space" })
            property var microphoneOptions: [{ id: "system-default", title: "System Default" }]
            property string selectedMicrophoneID: "system-default"
            property bool microphonesAvailable: false
            property bool memoryLearningEnabled: false
            property bool crashReportingEnabled: true
            property bool usageAnalyticsEnabled: false
            property bool isDeleteConfirmationPresented: false
            property var deleteConfirmation: ({ title: "Delete local OXAPoker data?",
                message: "This permanently deletes this account's OXAPoker data and settings from this computer, including every poker account and its hands, and signs you out. Original hand-history files and folders you selected stay untouched.",
                confirmTitle: "Delete data" })
            property var removalConfirmation: null
            property var folderReplacementConfirmation: null
            property var memory: ({ state: "idle", groups: [], isClearing: false, clearTitle: "Clear selected scope",
                                    clearConfirmationTitle: "Clear selected scope?",
                                    clearConfirmationMessage: "Forget shared personal memories and memories for the selected poker account and game format. Other poker accounts, other formats, and earlier unassigned memories are kept. This can't be undone." })
            property int memoryRevision: 0
            property string routeSection: ""

            function record(name, value) { calls = calls.concat([value === undefined ? name : name + " " + value]) }
            function loadOnAppear() { record("loadOnAppear") }
            function performAction(action) { record("performAction", action) }
            function setTextSize(size) { record("setTextSize", size) }
            function setLiveModeEnabled(v) { record("setLiveModeEnabled", v) }
            function setHotkeyEnabled(v) { record("setHotkeyEnabled", v) }
            function setHotkeyShortcut(s) { record("setHotkeyShortcut", s.key) }
            function selectMicrophone(id) { record("selectMicrophone", id) }
            function setMemoryLearningEnabled(v) { record("setMemoryLearningEnabled", v) }
            function setCrashReportingEnabled(v) { record("setCrashReportingEnabled", v) }
            function setUsageAnalyticsEnabled(v) { record("setUsageAnalyticsEnabled", v) }
            function openImportHelp() { record("openImportHelp") }
            property var pokerAccounts: [{ id: "A1", label: "Main", site: "pokerStars", folder: "/hands" }]
            property string selectedAccountID: "A1"
            function selectPokerAccount(id) { record("selectPokerAccount", id) }
            function runPokerAccountCommand(name) { record("runPokerAccountCommand", name) }
            function dismissImportNotice() { record("dismissImportNotice") }
            // The account's import setup, as a fake of its published values.
            property QtObject importSetup: QtObject {
                property bool isScanning: false
                property var feedback: null
                property var scanSummary: null
                property var pendingHeroSwitch: null
                property var pendingImportDestinations: []
                property var pendingNewAccount: null
                function selectDetectedHero(name) {
                    const question = Object.assign({}, pendingHeroSwitch)
                    question.detectedHero = name
                    pendingHeroSwitch = question
                }
            }
            property var pendingAccountLabels: ["Main GG"]
            function continuePendingHeroSwitch() { record("continuePendingHeroSwitch") }
            function confirmFolderReplacement() { record("confirmFolderReplacement") }
            function keepCurrentFolder() { record("keepCurrentFolder") }
            function cancelPendingHeroSwitch() { record("cancelPendingHeroSwitch") }
            function continuePendingDestination(id) { record("continuePendingDestination", id) }
            function addPendingAccount(name) { record("addPendingAccount", name) }
            function cancelPendingNewAccount() { record("cancelPendingNewAccount") }
            function confirmDeleteLocalData() { record("confirmDeleteLocalData") }
            function confirmAccountRemoval() { record("confirmAccountRemoval") }
            function dismissAccountRemoval() { record("dismissAccountRemoval") }
            function loadMemory() { record("loadMemory") }
            function dismissMemory(id) { record("dismissMemory", id) }
            function clearMemory() { record("clearMemory") }
        }
    }
    Component {
        id: tabComponent
        SettingsTabView { anchors.fill: parent }
    }
    // A panel with the import setup panel's signals.
    Component {
        id: panelComponent
        Item {
            objectName: "fakeImportSetupPanel"
            implicitHeight: 40
            signal chooseDirectory()
            signal scanDirectory()
            signal selectAccount(string accountID)
            signal addAccount()
            signal importFile()
            signal removeFolder()
            signal removeAccount()
            signal dismissNotice()
            signal continuePendingHeroSwitch()
            signal cancelPendingHeroSwitch()
            signal continuePendingDestination(string accountID)
        }
    }
    // The real panel over the body's import setup, as the signed-in content hosts it.
    Component {
        id: realPanelComponent
        ImportSetupPanelView {
            mode: "settings"
            workflow: root.panelWorkflow
            accounts: []
        }
    }
    readonly property var ggMain: ({ id: { rawValue: "7C9E6679-7425-40DE-944B-E07FC1F90AE7" }, site: "ggpoker",
                                     label: "Main GG", knownExportedNickname: null })
    readonly property var ggWeekend: ({ id: { rawValue: "16FD2706-8BAF-433B-82EB-8C7FADA847DA" }, site: "ggpoker",
                                        label: "Weekend", knownExportedNickname: null })

    TestCase {
        name: "SettingsTab"
        when: windowShown

        property var body: null
        property var tab: null

        function open(options, values) {
            body = createTemporaryObject(bodyComponent, root, { context: options || {} })
            for (const key in (values || {})) body[key] = values[key]
            tab = createTemporaryObject(tabComponent, root, { body: body })
            frames.drawn(tab)
            body.calls = []
            return tab
        }
        function item(name) {
            const found = findChild(tab, name)
            verify(found, "no item " + name)
            return found
        }
        function clickItem(name) { mouseClick(item(name)) }
        // Scrolls so the item stands 200 below the top of the visible area.
        function showInView(name) {
            const scroll = item("settingsScroll")
            scroll.contentY = Math.max(0, item(name).mapToItem(scroll.contentItem, 0, 0).y - 200)
            frames.drawn(tab)
        }
        function cleanup() {
            TextSize.size = "standard"
            root.panelWorkflow = null
        }

        function test_sectionsStandInTheirOrderAndLoadOnAppearance() {
            const body = createTemporaryObject(bodyComponent, root)
            tab = createTemporaryObject(tabComponent, root, { body: body })
            verify(body.calls.indexOf("loadOnAppear") >= 0, "the drafts load when the tab appears")
            verify(body.calls.indexOf("loadMemory") >= 0, "the memory section loads when it appears")
            const order = ["account", "appearance", "data_import", "oxa", "memory", "privacy", "local_data"]
            let lastY = -1
            for (const name of order) {
                const section = findChild(tab, "settingsSection_" + name)
                verify(section, name)
                const y = section.mapToItem(tab, 0, 0).y + item("settingsScroll").contentY
                verify(y > lastY, name + " below the section before it")
                lastY = y
            }
            compare(item("footerVersion").text, "OXAPoker 1.4.0")
        }

        function test_accountRows_data() {
            return [
                { tag: "signed in", signedIn: true, rows: ["signed-in", "last-sync", "account-security"],
                  buttons: ["settings.sign_out", "settings.sync_now", "settings.manage_account"] },
                { tag: "signed out", signedIn: false, rows: ["signed-in", "last-sync"], buttons: ["settings.sync_now"] }
            ]
        }
        function test_accountRows(data) {
            open({ signedIn: data.signedIn })
            for (const row of data.rows) verify(findChild(tab, "row_" + row), row)
            compare(!!findChild(tab, "row_account-security"), data.signedIn)
            compare(!!findChild(tab, "settings.sign_out"), data.signedIn)
            for (const button of data.buttons) clickItem(button)
            compare(body.calls, data.buttons.map(b => "performAction " + ({ "settings.sign_out": "signOut", "settings.sync_now": "syncNow",
                                                                              "settings.manage_account": "manageAccount" })[b]))
        }

        function test_displayNameGoesToTheDraftAndLeavingTheFieldCommits() {
            open()
            const field = item("displayNameField")
            compare(field.text, "Pat")
            compare(field.placeholderText, "Your name (optional)")
            field.forceActiveFocus()
            keyClick(Qt.Key_A)
            compare(body.displayName.text, "Pata")
            keyClick(Qt.Key_Return)
            compare(body.displayName.leftFieldCommits, 1)
            field.focus = false
            compare(body.displayName.leftFieldCommits, 2)
        }

        // A switch hands the wanted state to the body and keeps showing the stored one until the
        // body's value changes.
        function test_togglesWriteThrough_data() {
            return [
                { tag: "live conversation", element: "settings.live_conversation", value: "liveModeEnabled", call: "setLiveModeEnabled",
                  values: { liveModeEnabled: true } },
                { tag: "quick voice hotkey", element: "settings.quick_voice_hotkey", value: "hotkeyEnabled", call: "setHotkeyEnabled",
                  values: { liveModeEnabled: false, hotkeyEnabled: false } },
                { tag: "memory learning", element: "settings.memory_learning", value: "memoryLearningEnabled", call: "setMemoryLearningEnabled",
                  values: { memoryLearningEnabled: false } },
                { tag: "crash reports", element: "settings.crash_reporting", value: "crashReportingEnabled", call: "setCrashReportingEnabled",
                  values: { crashReportingEnabled: true } },
                { tag: "usage data", element: "settings.usage_analytics", value: "usageAnalyticsEnabled", call: "setUsageAnalyticsEnabled",
                  values: { usageAnalyticsEnabled: false } }
            ]
        }
        function test_togglesWriteThrough(data) {
            open({}, data.values)
            const before = body[data.value]
            const toggle = item(data.element)
            showInView(data.element)
            compare(toggle.checked, before)
            mouseClick(toggle)
            compare(body.calls, [data.call + " " + !before])
            compare(toggle.checked, before, "the switch waits for the stored value")
            body[data.value] = !before
            compare(toggle.checked, !before)
        }

        // Each control is reached by Tab and pressed by Space or Return and by a screen reader's
        // press, doing what a click does; a switch toggles as a click does, still waiting for
        // the stored value.
        function test_aControlDoesByKeyAndByReaderWhatAClickDoes_data() {
            const memory = { memory: { state: "loaded", isClearing: false, clearTitle: "Clear selected scope",
                                       clearConfirmationTitle: "Clear selected scope?", clearConfirmationMessage: "This can't be undone.",
                                       groups: [{ category: "goals", title: "Goals", items: [{ id: "A1", content: "Wants to move up",
                                                  provenanceLabel: "You told me", relativeDate: "2 days ago" }] }] } }
            const keys = ["click", "Space", "Return", "reader"]
            return [
                { tag: "import help", control: () => findChild(item("settingsSection_data_import"), "groupHelpButton"),
                  ways: keys, calls: ["openImportHelp"] },
                { tag: "forget a memory", values: memory, control: () => item("memoryForget_A1"), ways: keys,
                  calls: ["dismissMemory A1"] },
                { tag: "privacy policy link", control: () => item("settings.open_privacy_policy"), ways: keys,
                  calls: ["performAction openPrivacyPolicy"] },
                { tag: "terms link", control: () => item("settings.open_terms"), ways: keys,
                  calls: ["performAction openTerms"] },
                { tag: "footer link", control: () => item("settings.send_feedback"), ways: keys,
                  calls: ["performAction sendFeedback"] },
                { tag: "a switch", values: { crashReportingEnabled: true }, control: () => item("settings.crash_reporting"),
                  ways: ["click", "Space", "reader"], calls: ["setCrashReportingEnabled false"], checked: true }
            ]
        }
        function test_aControlDoesByKeyAndByReaderWhatAClickDoes(data) {
            for (const way of data.ways) {
                open({}, data.values)
                const control = data.control()
                showInView(control.objectName)
                if (way === "click") {
                    mouseClick(control)
                } else if (way === "reader") {
                    verify(accessibility.press(control), "a reader's press reaches it")
                } else {
                    const before = control.nextItemInFocusChain(false)
                    before.forceActiveFocus(Qt.TabFocusReason)
                    if (before !== control) keyClick(Qt.Key_Tab)
                    verify(control.activeFocus, "Tab reaches it")
                    keyClick(way === "Space" ? Qt.Key_Space : Qt.Key_Return)
                }
                compare(body.calls, data.calls, way)
                if (data.checked !== undefined) compare(control.checked, data.checked, way + ": the switch waits for the stored value")
            }
        }

        // A walk of the whole tab finds no element read twice and no pointer action out of a
        // keyboard's and a reader's reach.
        function test_theTabHasNothingAReaderOrAKeyboardMisses() {
            open({}, { memory: { state: "loaded", isClearing: false, clearTitle: "Clear selected scope",
                                 clearConfirmationTitle: "Clear selected scope?", clearConfirmationMessage: "This can't be undone.",
                                 groups: [{ category: "goals", title: "Goals", items: [{ id: "A1", content: "Wants to move up",
                                            provenanceLabel: "You told me", relativeDate: "2 days ago" }] }] } })
            compare(accessibility.faults(tab), [])
        }

        function test_coachRowsFollowLiveModeAndHotkey_data() {
            return [
                { tag: "live on", live: true, hotkey: true, hotkeyRow: false, recorder: false },
                { tag: "live off, hotkey off", live: false, hotkey: false, hotkeyRow: true, recorder: false },
                { tag: "live off, hotkey on", live: false, hotkey: true, hotkeyRow: true, recorder: true }
            ]
        }
        function test_coachRowsFollowLiveModeAndHotkey(data) {
            open({ modifierWarning: true }, { liveModeEnabled: data.live, hotkeyEnabled: data.hotkey })
            compare(item("row_oxa-hotkey").visible, data.hotkeyRow)
            compare(item("row_hotkey-recorder").visible, data.recorder)
            verify(item("row_oxa-microphone").visible, "the microphone row stays")
            if (data.recorder) {
                compare(findChild(item("row_hotkey-recorder"), "rowWarning").text,
                        "Add at least one modifier so the shortcut won't fire while typing.")
            }
        }

        function test_theMicrophonePickerIsUnavailableWithoutACatalogue() {
            open()
            const picker = item("microphonePicker")
            verify(!picker.enabled)
            verify(!picker.isAvailable)
            compare(picker.currentText, "System Default")
            body.microphonesAvailable = true
            body.microphoneOptions = [{ id: "system-default", title: "System Default" }, { id: "usb", title: "USB Mic" }]
            verify(picker.enabled)
            picker.activated(1)
            compare(body.calls, ["selectMicrophone usb"])
            compare(picker.currentText, "System Default", "the picker shows what is stored")
        }

        function test_textSizeRoundTripsThroughTheSetting() {
            open()
            const large = item("settings.text_size.large")
            const standard = item("settings.text_size.standard")
            compare(standard.style, "primary")
            compare(large.style, "ghost")
            mouseClick(large)
            compare(body.calls, ["setTextSize large"])
            compare(large.style, "ghost", "the selection follows the stored size only")
            TextSize.size = "large" // what the command does
            compare(large.style, "primary")
            compare(standard.style, "ghost")
            mouseClick(large)
            compare(body.calls, ["setTextSize large", "setTextSize large"], "choosing the current size still asks")
        }

        function test_localDataDeletionAsksThenConfirmsOnce() {
            open()
            const button = item("settings.delete_local_data")
            compare(button.title, "Delete local OXAPoker data")
            item("settingsScroll").contentY = item("settingsScroll").contentHeight - item("settingsScroll").height
            frames.drawn(tab)
            mouseClick(button)
            compare(body.calls, ["performAction deleteLocalData"], "the command asks for the confirmation")
            const confirmation = item("deleteLocalDataConfirmation")
            verify(!confirmation.visible)
            body.isDeleteConfirmationPresented = true
            verify(confirmation.visible)
            compare(findChild(confirmation, "confirmationTitle").text, "Delete local OXAPoker data?")
            compare(findChild(confirmation, "confirmationConfirm").title, "Delete data")
            mouseClick(findChild(confirmation, "confirmationCancel"))
            verify(!body.isDeleteConfirmationPresented)
            body.isDeleteConfirmationPresented = true
            mouseClick(findChild(confirmation, "confirmationConfirm"))
            compare(body.calls, ["performAction deleteLocalData", "confirmDeleteLocalData"])
        }

        function test_aRunningDeletionCannotBeStartedAgain() {
            open({ deleting: true })
            const button = item("settings.delete_local_data")
            compare(button.title, "Deleting...")
            verify(!button.enabled)
            verify(button.isLoading)
            item("settingsScroll").contentY = item("settingsScroll").contentHeight - item("settingsScroll").height
            frames.drawn(tab)
            mouseClick(button)
            compare(body.calls, [])
        }

        function test_privacyRowAndLinksSendTheirActions() {
            open()
            compare(findChild(item("row_data-location"), "rowValue").text, "/home/pat/.local/share/OXAPoker/accounts/u1")
            compare(item("settings.reveal_data_in_finder").title, "Show in File Manager")
            item("settingsScroll").contentY = item("settingsScroll").contentHeight - item("settingsScroll").height
            frames.drawn(tab)
            for (const name of ["settings.reveal_data_in_finder", "settings.open_privacy_policy", "settings.open_terms",
                                "settings.open_docs", "settings.check_for_updates", "settings.send_feedback"])
                clickItem(name)
            compare(body.calls, ["performAction revealDataInFinder", "performAction openPrivacyPolicy", "performAction openTerms",
                                 "performAction openDocs", "performAction checkForUpdates", "performAction sendFeedback"])
        }

        function test_sourcesSectionHostsThePanelSlotAndItsHelp() {
            open()
            verify(item("importSetupPanelPlaceholder"))
            mouseClick(findChild(item("settingsSection_data_import"), "groupHelpButton"))
            const section = item("settingsSection_data_import")
            compare(section.accounts[0].label, "Main")
            compare(section.selectedAccountID, "A1")
            section.chooseFolderRequested()
            section.selectAccount("A1")
            section.runAccountCommand("scan_hand_history_folder")
            section.dismissNotice()
            compare(body.calls, ["openImportHelp", "performAction chooseHandHistoryFolder", "selectPokerAccount A1",
                                 "runPokerAccountCommand scan_hand_history_folder", "dismissImportNotice"])
        }

        function test_thePanelsSignalsReachTheBody_data() {
            return [
                { tag: "choose folder", signal: "chooseDirectory", args: [], call: "performAction chooseHandHistoryFolder" },
                { tag: "scan", signal: "scanDirectory", args: [], call: "runPokerAccountCommand scan_hand_history_folder" },
                { tag: "select", signal: "selectAccount", args: ["A1"], call: "selectPokerAccount A1" },
                { tag: "add", signal: "addAccount", args: [], call: "runPokerAccountCommand add_poker_account" },
                { tag: "import file", signal: "importFile", args: [], call: "runPokerAccountCommand import_hand_history_file" },
                { tag: "remove folder", signal: "removeFolder", args: [], call: "runPokerAccountCommand remove_poker_account_folder" },
                { tag: "remove account", signal: "removeAccount", args: [], call: "runPokerAccountCommand remove_poker_account" },
                { tag: "dismiss notice", signal: "dismissNotice", args: [], call: "dismissImportNotice" },
                { tag: "import hands", signal: "continuePendingHeroSwitch", args: [], call: "continuePendingHeroSwitch" },
                { tag: "cancel a question", signal: "cancelPendingHeroSwitch", args: [], call: "cancelPendingHeroSwitch" },
                { tag: "choose a destination", signal: "continuePendingDestination",
                  args: ["16FD2706-8BAF-433B-82EB-8C7FADA847DA"],
                  call: "continuePendingDestination 16FD2706-8BAF-433B-82EB-8C7FADA847DA" }
            ]
        }
        function test_thePanelsSignalsReachTheBody(data) {
            body = createTemporaryObject(bodyComponent, root)
            tab = createTemporaryObject(tabComponent, root, { body: body, importSetupPanel: panelComponent })
            frames.drawn(tab)
            body.calls = []
            const panel = item("fakeImportSetupPanel")
            panel[data.signal](...data.args)
            compare(body.calls, [data.call])
        }

        // The real panel in the section: both questions show from the import setup and the
        // player's answers reach the body; the screen-name menu moves the question's name.
        function openWithThePanel() {
            body = createTemporaryObject(bodyComponent, root)
            root.panelWorkflow = body.importSetup
            tab = createTemporaryObject(tabComponent, root, { body: body, importSetupPanel: realPanelComponent })
            showInView("settingsSection_data_import")
            body.calls = []
        }
        function test_theAccountQuestionIsAnsweredThroughTheBody() {
            openWithThePanel()
            body.importSetup.pendingImportDestinations = [root.ggMain, root.ggWeekend]
            frames.drawn(tab)
            verify(item("accountQuestion").visible)
            compare(item("pokerAccountList").list.isBusy, true)
            showInView("accountQuestion")
            mouseClick(item("destination_16FD2706-8BAF-433B-82EB-8C7FADA847DA"))
            mouseClick(item("accountQuestionCancel"))
            compare(body.calls, ["continuePendingDestination 16FD2706-8BAF-433B-82EB-8C7FADA847DA", "cancelPendingHeroSwitch"])
        }
        // The screen-name question is asked in a sheet over the whole tab, not in the section:
        // wherever the page is scrolled it is seen whole, and the answers reach the body.
        function test_theScreenNameQuestionIsASheetSeenWhole_data() {
            return [
                { tag: "the page at its top", scroll: "top" },
                { tag: "the import section in view", scroll: "section" },
                { tag: "the page at its end", scroll: "end" }
            ]
        }
        function test_theScreenNameQuestionIsASheetSeenWhole(data) {
            openWithThePanel()
            const scroll = item("settingsScroll")
            if (data.scroll === "top") scroll.contentY = 0
            if (data.scroll === "end") scroll.contentY = scroll.contentHeight - scroll.height
            frames.drawn(tab)
            verify(!findChild(tab, "screenNameSheet"), "no sheet while nothing waits")
            body.importSetup.pendingHeroSwitch = { detectedHero: "PatTheShark", availableHeroes: ["PatTheShark", "PatOnTilt"],
                                                   committedHero: "", message: "Only hands played by that name will be imported." }
            tryVerify(() => findChild(tab, "screenNameSheet") !== null)
            const sheet = findChild(tab, "screenNameSheet")
            frames.drawn(tab)
            const origin = sheet.mapToItem(tab, 0, 0)
            verify(sheet.visible && sheet.height > 150, "drawn: " + sheet.height)
            verify(origin.x >= 0 && origin.y >= 0 && origin.x + sheet.width <= tab.width
                   && origin.y + sheet.height <= tab.height,
                   "whole on screen: " + JSON.stringify(origin) + " " + sheet.width + "x" + sheet.height)
            compare(sheet.title, "Which screen name is yours?")
            compare(findChild(sheet, "screenNameSheetMessage").text, "Only hands played by that name will be imported.")
            verify(!item("screenNameQuestion").visible, "not asked a second time in the section")

            const picker = findChild(sheet, "screenNameSheetPicker")
            compare(picker.currentText, "PatTheShark")
            picker.activated(1)
            compare(body.importSetup.pendingHeroSwitch.detectedHero, "PatOnTilt")
            compare(picker.currentText, "PatOnTilt")
            // One "Cancel", the sheet's own beside its title.
            const cancels = []
            const collect = node => {
                if (node.visible && node.title === "Cancel" && node.clicked !== undefined) cancels.push(node)
                for (let i = 0; i < node.children.length; ++i) collect(node.children[i])
            }
            collect(sheet)
            compare(cancels.length, 1, "one Cancel in the sheet")
            compare(cancels[0].objectName, "modalCloseButton")
            mouseClick(findChild(sheet, "screenNameSheetImport"))
            mouseClick(cancels[0])
            compare(body.calls, ["continuePendingHeroSwitch", "cancelPendingHeroSwitch"])
            body.importSetup.pendingHeroSwitch = null
            tryVerify(() => findChild(tab, "screenNameSheet") === null)
        }

        // The folder replacement is confirmed over the question, in the alert's own words.
        function test_theFolderReplacementIsAskedOverTheQuestion() {
            openWithThePanel()
            body.importSetup.pendingHeroSwitch = { detectedHero: "Hero", availableHeroes: ["Hero"], committedHero: "",
                                                   message: "Only hands played by that name will be imported." }
            body.folderReplacementConfirmation = { title: "Change the folder of Hero?", message: "Hero already watches the folder stars.",
                                                   confirmTitle: "Use stars-copy", cancelTitle: "Keep stars", isDestructive: false }
            frames.drawn(tab)
            const confirmation = item("folderReplacementConfirmation")
            verify(confirmation.visible)
            compare(findChild(confirmation, "confirmationTitle").text, "Change the folder of Hero?")
            compare(findChild(confirmation, "confirmationCancel").title, "Keep stars")
            compare(findChild(confirmation, "confirmationConfirm").title, "Use stars-copy")
            compare(findChild(confirmation, "confirmationConfirm").style, "primary")
            mouseClick(findChild(confirmation, "confirmationCancel"))
            mouseClick(findChild(confirmation, "confirmationConfirm"))
            compare(body.calls, ["keepCurrentFolder", "confirmFolderReplacement"])
        }

        // The naming sheet follows the account waiting for its name: it offers the site's
        // labels, a name goes to the body trimmed, closing it cancels, and it goes when the wait
        // ends.
        function test_theNamingSheetFollowsTheWaitingAccount() {
            open()
            verify(!findChild(tab, "addPokerAccountSheet"), "no sheet while nothing waits")
            body.importSetup.pendingNewAccount = { site: "ggpoker", url: "/home/pat/GG/Exports", isSingleFile: false }
            tryVerify(() => findChild(tab, "addPokerAccountSheet") !== null)
            const sheet = findChild(tab, "addPokerAccountSheet")
            compare(sheet.existingLabels, ["Main GG"])
            compare(sheet.title, "Add GGPoker account")
            tryVerify(() => sheet.nameField.activeFocus)
            keyClick(Qt.Key_M)
            compare(sheet.nameField.text, "m", "the name field has the keyboard")
            sheet.nameField.text = "main gg"
            verify(!findChild(sheet, "addAccountSubmit").isEnabled, "a case-only duplicate is refused")
            sheet.nameField.text = "  Weekend  "
            mouseClick(findChild(sheet, "addAccountSubmit"))
            mouseClick(findChild(sheet, "modalCloseButton"))
            compare(body.calls, ["addPendingAccount Weekend", "cancelPendingNewAccount"])
            body.importSetup.pendingNewAccount = null
            tryVerify(() => findChild(tab, "addPokerAccountSheet") === null)
        }

        function test_memoryStates_data() {
            const groups = [
                { category: "goals", title: "Goals", items: [{ id: "A1", content: "Wants to move up to 50NL", provenanceLabel: "You told me", relativeDate: "2 days ago", scopeLabel: "Shared personal context" }] },
                { category: "mindset", title: "Mindset", items: [{ id: "B2", content: "Tilts after bad beats", provenanceLabel: "OXA noticed", relativeDate: "1 week ago", scopeLabel: "" }] }
            ]
            return [
                { tag: "idle", memory: { state: "idle" }, progress: true, empty: false, clear: false },
                { tag: "loading", memory: { state: "loading" }, progress: true, empty: false, clear: false },
                { tag: "empty", memory: { state: "loaded", groups: [] }, progress: false, empty: true, clear: false },
                { tag: "groups", memory: { state: "loaded", groups: groups }, progress: false, empty: false, clear: true },
                { tag: "error", memory: { state: "error", message: "The database is locked." }, progress: false, empty: false, clear: true, retry: true }
            ]
        }
        function test_memoryStates(data) {
            const memory = Object.assign({ isClearing: false, clearTitle: "Clear selected scope" }, data.memory)
            open({}, { memory: memory })
            compare(!!findChild(tab, "memoryProgress"), data.progress)
            compare(!!findChild(tab, "memoryEmpty"), data.empty)
            compare(!!findChild(tab, "settings.clear_memory"), data.clear)
            compare(!!findChild(tab, "memoryRetry"), !!data.retry)
            if (data.retry) {
                compare(item("memoryErrorTitle").text, "Something went wrong with your memory.")
                compare(item("memoryErrorMessage").text, "The database is locked.")
                showInView("memoryRetry")
                mouseClick(item("memoryRetry"))
                compare(body.calls, ["loadMemory"])
            }
        }

        function test_forgettingAndClearingMemory() {
            const groups = [{ category: "goals", title: "Goals", items: [{ id: "A1", content: "Wants to move up", provenanceLabel: "You told me", relativeDate: "2 days ago" }] }]
            open({}, { memory: { state: "loaded", groups: groups, isClearing: false, clearTitle: "Clear selected scope",
                                 clearConfirmationTitle: "Clear selected scope?", clearConfirmationMessage: "This can't be undone." } })
            showInView("memoryForget_A1")
            mouseClick(item("memoryForget_A1"))
            compare(body.calls, ["dismissMemory A1"])
            const clear = item("settings.clear_memory")
            compare(clear.title, "Clear selected scope")
            mouseClick(clear)
            const confirmation = item("clearMemoryConfirmation")
            verify(confirmation.visible)
            compare(findChild(confirmation, "confirmationTitle").text, "Clear selected scope?")
            compare(findChild(confirmation, "confirmationConfirm").title, "Clear")
            mouseClick(findChild(confirmation, "confirmationConfirm"))
            verify(!confirmation.visible)
            compare(body.calls, ["dismissMemory A1", "clearMemory"])
            body.memory = Object.assign({}, body.memory, { isClearing: true })
            const busy = item("settings.clear_memory")
            verify(!busy.enabled)
        }

        function test_aNewMemoryRevisionReloads() {
            open()
            body.memoryRevision = 3
            compare(body.calls, ["loadMemory"])
        }

        function test_theRouteSectionIsScrolledToTheTop() {
            open()
            const scroll = item("settingsScroll")
            compare(scroll.contentY, 0)
            body.routeSection = "oxa"
            const coach = item("settingsSection_oxa")
            tryVerify(() => Math.abs(coach.mapToItem(scroll, 0, 0).y) < 1)
            scroll.contentY = 0
            body.routeSection = "oxa" // unchanged: no new scroll
            frames.drawn(tab)
            compare(scroll.contentY, 0)
            body.routeSection = "appearance"
            const appearance = item("settingsSection_appearance")
            tryVerify(() => Math.abs(appearance.mapToItem(scroll, 0, 0).y) < 1)
            // The first section, as opening Settings names it: the page's top, header in view.
            body.routeSection = "account"
            tryCompare(scroll, "contentY", 0)
            verify(item("settingsSection_account").mapToItem(scroll, 0, 0).y > 0)
        }
    }

    // The labelled row's two forms, by its width over the text-size factor.
    Component {
        id: rowComponent
        SettingsLabeledContentRow { icon: "tag"; label: "Label"; value: Component { Text { text: "value" } } }
    }
    TestCase {
        name: "SettingsLabeledContentRow"
        when: windowShown

        function cleanup() {
            TextSize.size = "standard"
            root.panelWorkflow = null
        }

        function test_regularFromTheScaledMinimumWidth_data() {
            return [
                { tag: "standard 640", size: "standard", width: 640, regular: true },
                { tag: "standard 639", size: "standard", width: 639, regular: false },
                { tag: "large 768", size: "large", width: 768, regular: true },
                { tag: "large 767", size: "large", width: 767, regular: false },
                { tag: "small 608", size: "small", width: 608, regular: true },
                { tag: "small 607", size: "small", width: 607, regular: false },
                { tag: "not measured", size: "standard", width: 0, regular: false }
            ]
        }
        function test_regularFromTheScaledMinimumWidth(data) {
            TextSize.size = data.size
            const row = createTemporaryObject(rowComponent, root, { width: data.width })
            compare(row.isRegular, data.regular)
            verify(findChild(row, data.regular ? "regularRow" : "stackedRow"))
        }

        function test_detailLines_data() {
            return [
                { tag: "none", description: undefined, warning: undefined, details: false, descriptionShown: false, warningShown: false },
                { tag: "empty description", description: "", warning: undefined, details: true, descriptionShown: false, warningShown: false },
                { tag: "empty warning", description: undefined, warning: "", details: true, descriptionShown: false, warningShown: true },
                { tag: "both", description: "Explains", warning: "Careful", details: true, descriptionShown: true, warningShown: true }
            ]
        }
        function test_detailLines(data) {
            const row = createTemporaryObject(rowComponent, root, { width: 700, description: data.description, warning: data.warning })
            compare(findChild(row, "detailLines").visible, data.details)
            compare(findChild(row, "rowDescription").visible, data.descriptionShown)
            compare(findChild(row, "rowWarning").visible, data.warningShown)
        }
    }
}
