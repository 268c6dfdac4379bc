import QtQuick
import OXAPoker

// Hands & Imports: the import setup panel in its settings mode, framed in a group card with a
// help button. The panel belongs to the import setup screens; the owner hands it in as
// `importSetupPanel`, and until then an empty slot stands in its place. The panel's choose-
// folder button must come back here as `chooseFolderRequested`, which the owner runs as the
// settings action "chooseHandHistoryFolder".
SettingsGroupCard {
    id: root

    // {header}
    property var model: ({ header: {} })
    property Component importSetupPanel: null

    signal actionRequested(string action)
    signal helpRequested()

    function chooseFolderRequested() { actionRequested("chooseHandHistoryFolder") }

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
