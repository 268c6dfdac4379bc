import QtQuick
import OXAPoker

// Hands & Imports: the import setup panel in its settings mode, framed in a group card with a
// help button. The panel belongs to the import setup screens; the owner hands it in as
// `importSetupPanel`, and until then an empty slot stands in its place. The panel's choose-
// folder button must come back here as `chooseFolderRequested`, which the owner runs as the
// settings action "chooseHandHistoryFolder"; the account list's choices come back through
// `selectAccount`, `runAccountCommand` ("scan_hand_history_folder", "import_hand_history_file",
// "add_poker_account", "remove_poker_account_folder", "remove_poker_account") and
// `dismissNotice`.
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

    function chooseFolderRequested() { actionRequested("chooseHandHistoryFolder") }
    function selectAccount(accountID) { accountSelected(accountID) }
    function runAccountCommand(command) { accountCommandRequested(command) }
    function dismissNotice() { noticeDismissed() }

    objectName: "settingsSection_data_import"
    header: model.header
    hasHelp: true
    onOpenHelp: root.helpRequested()

    Loader {
        objectName: root.importSetupPanel ? "importSetupPanel" : "importSetupPanelPlaceholder"
        sourceComponent: root.importSetupPanel || emptySlot
    }

    Component {
        id: emptySlot
        Item { implicitHeight: 48 }
    }
}
