import QtQuick
import OXAPoker

// Hands & Imports: the import setup panel in its settings mode, framed in a group card with a
// help button. The panel belongs to the import setup screens; the owner hands it in as
// `importSetupPanel`, and until then an empty slot stands in its place. The section forwards
// the panel's signals: its choose-folder button comes back as `chooseFolderRequested`, which
// the owner runs as the settings action "chooseHandHistoryFolder"; the account list's choices
// come back through `selectAccount`, `runAccountCommand` ("scan_hand_history_folder",
// "import_hand_history_file", "add_poker_account", "remove_poker_account_folder",
// "remove_poker_account") and `dismissNotice`; its answers to the import setup's questions as
// `heroSwitchContinued`, `heroSwitchCancelled` (either question's "Cancel") and
// `destinationChosen` with the chosen account's id.
SettingsGroupCard {
    id: root

    // {header}
    property var model: ({ header: {} })
    property Component importSetupPanel: null
    // [{id, label, site, folder}] and the selected account's id, for the panel's account list.
    property var accounts: []
    property string selectedAccountID: ""

    signal actionRequested(string action)
    signal helpRequested()
    signal accountSelected(string accountID)
    signal accountCommandRequested(string command)
    signal noticeDismissed()
    signal heroSwitchContinued()
    signal heroSwitchCancelled()
    signal destinationChosen(string accountID)

    function chooseFolderRequested() { actionRequested("chooseHandHistoryFolder") }
    function selectAccount(accountID) { accountSelected(accountID) }
    function runAccountCommand(command) { accountCommandRequested(command) }
    function dismissNotice() { noticeDismissed() }

    objectName: "settingsSection_data_import"
    header: model.header
    hasHelp: true
    onOpenHelp: root.helpRequested()

    Loader {
        id: panel
        objectName: root.importSetupPanel ? "importSetupPanel" : "importSetupPanelPlaceholder"
        sourceComponent: root.importSetupPanel || emptySlot
    }
    Connections {
        target: root.importSetupPanel ? panel.item : null
        ignoreUnknownSignals: true
        function onChooseDirectory() { root.chooseFolderRequested() }
        function onScanDirectory() { root.runAccountCommand("scan_hand_history_folder") }
        function onSelectAccount(accountID) { root.selectAccount(accountID) }
        function onAddAccount() { root.runAccountCommand("add_poker_account") }
        function onImportFile() { root.runAccountCommand("import_hand_history_file") }
        function onRemoveFolder() { root.runAccountCommand("remove_poker_account_folder") }
        function onRemoveAccount() { root.runAccountCommand("remove_poker_account") }
        function onDismissNotice() { root.dismissNotice() }
        function onContinuePendingHeroSwitch() { root.heroSwitchContinued() }
        function onCancelPendingHeroSwitch() { root.heroSwitchCancelled() }
        function onContinuePendingDestination(accountID) { root.destinationChosen(accountID) }
    }

    Component {
        id: emptySlot
        Item { implicitHeight: 48 }
    }
}
