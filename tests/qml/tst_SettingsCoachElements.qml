import QtQuick
import QtTest
import OXAPoker

// The Settings screen's controls as the coach finds them: each registered with its id, role,
// label, command and arguments, policy, availability and facts; pressed through the registry,
// each issues the command its click issues, and what only the player may do (signing out,
// deleting, clearing the memory, the privacy switches, a consent) is refused with its sentence.
Item {
    id: root
    width: 1100
    height: 900

    Component {
        id: tabComponent
        SettingsTabView { anchors.fill: parent }
    }

    readonly property string onlyThePlayer: "OXA can point at this control; only you can press it."
    function highlightOnly(id) { return "Only the player can press " + id + "." }

    // The switches on (the hotkey's row is hidden while Live is on) and crash reports shared.
    readonly property var switchesOn: ({ liveModeEnabled: true, hotkeyEnabled: true, memoryLearningEnabled: true,
                                         crashReportingEnabled: true, usageAnalyticsEnabled: false })
    // Live off, so the hotkey shows, and nothing consented to.
    readonly property var switchesOff: ({ liveModeEnabled: false, hotkeyEnabled: false, memoryLearningEnabled: false,
                                          crashReportingEnabled: false, usageAnalyticsEnabled: true })

    // The screen's elements: [id, role, label, command, arguments, policy, facts, refusal]; every
    // one is available, and a refusal of "" means the coach's press is carried out.
    function elements(switches) {
        const on = switches.liveModeEnabled
        const rows = [
            ["settings.sign_out", "button", "Sign out", "sign_out", {}, "oxaHighlightOnly", {}, highlightOnly("settings.sign_out")],
            ["settings.sync_now", "button", "Sync now", "sync_now", {}, "oxaAllowed", {}, ""],
            ["settings.manage_account", "button", "Manage", "manage_account", {}, "oxaAllowed", {}, ""],
            ["settings.text_size.small", "chip", "Text size Small", "set_text_size", { size: "small" }, "oxaAllowed", { selected: false }, ""],
            ["settings.text_size.standard", "chip", "Text size Standard", "set_text_size", { size: "standard" }, "oxaAllowed", { selected: true }, ""],
            ["settings.text_size.large", "chip", "Text size Large", "set_text_size", { size: "large" }, "oxaAllowed", { selected: false }, ""],
            ["settings.live_conversation", "chip", "Live conversation " + (on ? "(on)" : "(off)"), "set_live_conversation_enabled",
             { enabled: !on }, "oxaAllowed", { enabled: on }, on ? "" : onlyThePlayer],
            ["settings.memory_learning", "chip", "Let OXA learn from your chats " + (switches.memoryLearningEnabled ? "(on)" : "(off)"),
             "set_memory_learning_enabled", { enabled: !switches.memoryLearningEnabled }, "oxaAllowed",
             { enabled: switches.memoryLearningEnabled }, switches.memoryLearningEnabled ? "" : onlyThePlayer],
            ["settings.clear_memory", "button", "Clear all memory", "clear_memory", {}, "oxaHighlightOnly", {}, highlightOnly("settings.clear_memory")],
            ["settings.crash_reporting", "chip", "Share crash reports " + (switches.crashReportingEnabled ? "(on)" : "(off)"),
             "set_crash_reporting_enabled", { enabled: !switches.crashReportingEnabled }, "oxaAllowed",
             { enabled: switches.crashReportingEnabled }, onlyThePlayer],
            ["settings.usage_analytics", "chip", "Share usage analytics " + (switches.usageAnalyticsEnabled ? "(on)" : "(off)"),
             "set_usage_analytics_enabled", { enabled: !switches.usageAnalyticsEnabled }, "oxaAllowed",
             { enabled: switches.usageAnalyticsEnabled }, onlyThePlayer],
            ["settings.reveal_data_in_finder", "button", "Show in File Manager", "reveal_data_in_finder", {}, "oxaAllowed", {}, ""],
            ["settings.open_privacy_policy", "button", "Privacy policy", "open_privacy_policy", {}, "oxaAllowed", {}, ""],
            ["settings.open_terms", "button", "Terms of service", "open_terms", {}, "oxaAllowed", {}, ""],
            ["settings.delete_local_data", "button", "Delete local OXAPoker data", "delete_local_data", {}, "oxaHighlightOnly", {},
             highlightOnly("settings.delete_local_data")],
            ["settings.open_docs", "button", "Help Center", "open_docs", {}, "oxaAllowed", {}, ""],
            ["settings.check_for_updates", "button", "Check for updates", "check_for_updates", {}, "oxaAllowed", {}, ""],
            ["settings.send_feedback", "button", "Send feedback", "send_feedback", {}, "oxaAllowed", {}, ""]
        ]
        // The hotkey's switch is there only while Live is off.
        if (!on)
            rows.splice(7, 0, ["settings.quick_voice_hotkey", "chip", "Quick voice hotkey " + (switches.hotkeyEnabled ? "(on)" : "(off)"),
                               "set_quick_voice_hotkey_enabled", { enabled: !switches.hotkeyEnabled }, "oxaAllowed",
                               { enabled: switches.hotkeyEnabled }, switches.hotkeyEnabled ? "" : onlyThePlayer])
        return rows
    }

    TestCase {
        name: "SettingsCoachElements"
        when: windowShown

        property var tab: null

        function open(switches) {
            registryScript.install(true)
            settingsScript.open(switches)
            tab = createTemporaryObject(tabComponent, root, { body: settingsScript.body })
            frames.drawn(tab)
            // The memory section's list (and with it the clear button) is read in the background.
            tryVerify(() => registryScript.element("settings.clear_memory") !== undefined, 5000, "the memory is listed")
        }
        function cleanup() {
            registryScript.remove()
            TextSize.size = "standard"
        }
        function shown(id) {
            const scroll = findChild(tab, "settingsScroll")
            const control = findChild(tab, id)
            verify(control, id)
            scroll.contentY = Math.max(0, Math.min(control.mapToItem(scroll.contentItem, 0, 0).y - 200,
                                                   scroll.contentHeight - scroll.height))
            frames.drawn(tab)
            return control
        }
        function registeredAs(row) {
            const [id, role, label, command, args, policy, facts] = row
            const element = registryScript.element(id)
            verify(element !== undefined, id + " registers")
            compare(element.label, label, id)
            compare(element.role, role, id)
            compare(element.command, command, id)
            compare(element.arguments, JSON.stringify(args), id)
            compare(element.policy, policy, id)
            compare(element.available, true, id)
            const written = {}
            for (const key in facts) written[key] = JSON.stringify(facts[key])
            compare(element.facts, written, id)
        }

        function test_everyControlAsTheCoachFindsIt_data() {
            return [{ tag: "switches on", switches: root.switchesOn }, { tag: "switches off", switches: root.switchesOff },
                    { tag: "hotkey on", switches: Object.assign({}, root.switchesOff, { hotkeyEnabled: true }) }]
        }
        function test_everyControlAsTheCoachFindsIt(data) {
            open(data.switches)
            const rows = root.elements(data.switches)
            compare(registryScript.ids().filter(id => id.startsWith("settings.")).sort(), rows.map(row => row[0]).sort())
            for (const row of rows) {
                registeredAs(row)
                const refusal = row[7]
                const before = registryScript.pressed().length
                compare(registryScript.press(row[0]), refusal, row[0])
                if (refusal !== "") {
                    compare(registryScript.pressed().length, before, row[0] + " runs nothing")
                    continue
                }
                // The click issues exactly what the coach's press issued.
                settingsScript.commands = []
                mouseClick(shown(row[0]))
                compare(settingsScript.commands.length, 1, row[0] + " clicked")
                compare(registryScript.pressed()[before], settingsScript.commands[0] + " oxa", row[0])
            }
        }

        // A switch flipped elsewhere offers the coach the command that flips it back; the chosen
        // text size is the one the options call selected.
        function test_theElementsFollowTheSettings() {
            open(root.switchesOn)
            settingsScript.set(root.switchesOff)
            tryVerify(() => registryScript.element("settings.quick_voice_hotkey") !== undefined, 2000, "the hotkey row shows")
            for (const row of root.elements(root.switchesOff)) registeredAs(row)
            TextSize.size = "large"
            compare(registryScript.element("settings.text_size.large").facts, { selected: "true" })
            compare(registryScript.element("settings.text_size.standard").facts, { selected: "false" })
        }

        // While the deletion runs its button is busy and its element unavailable; while the
        // memory is cleared, the clear button's.
        function test_aRunningDeletionOrClearIsUnavailable() {
            open(root.switchesOn)
            settingsScript.body.confirmDeleteLocalData()
            tryVerify(() => registryScript.element("settings.delete_local_data").available === false, 2000)
            compare(registryScript.element("settings.delete_local_data").label, "Deleting...")
            settingsScript.releaseDeletion()
            tryVerify(() => registryScript.element("settings.delete_local_data").available)
            compare(registryScript.element("settings.delete_local_data").label, "Delete local OXAPoker data")

            mouseClick(shown("settings.clear_memory"))
            mouseClick(findChild(findChild(tab, "clearMemoryConfirmation"), "confirmationConfirm"))
            tryVerify(() => registryScript.element("settings.clear_memory").available === false, 2000)
            settingsScript.releaseClear()
            // Cleared, the list is empty and shows no clear button.
            tryVerify(() => registryScript.element("settings.clear_memory") === undefined, 5000)
        }
    }
}
