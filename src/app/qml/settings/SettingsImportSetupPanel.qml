import QtQuick
import OXAPoker

// The import setup panel as the sources section hosts it: in its settings mode over a Settings
// body's account list (the selected account's folder as the draft) and the account's import
// setup, with the host's auto-import notice and the lines of the files that stand refused.
ImportSetupPanelView {
    id: root

    // The Settings screen body: pokerAccounts, selectedAccountID and importSetup.
    property var body: null

    readonly property var rows: body ? body.pokerAccounts : []
    readonly property var selectedRow: rows.find(row => row.id === selectedAccountID) || null
    function identity(row) {
        return { id: { rawValue: row.id }, site: row.site, label: row.label, knownExportedNickname: null }
    }

    mode: "settings"
    workflow: body ? body.importSetup : null
    accounts: rows.map(row => ({ identity: identity(row), folder: row.folder || null }))
    selectedAccountID: body ? body.selectedAccountID : ""
    draft: ({ heroUsername: "", handHistoryDirectory: selectedRow && selectedRow.folder ? selectedRow.folder : null,
              pokerIdentity: selectedRow ? identity(selectedRow) : null,
              site: selectedRow ? selectedRow.site : "pokerstars" })
    canScanDirectory: !!(selectedRow && selectedRow.folder) && !(workflow && workflow.isScanning)
    displayName: null
}
