import QtQuick
import QtQuick.Layouts
import OXAPoker

// The player's poker accounts in the host's order, a rule between rows, and "Add account"
// after them; or, without accounts, the empty state. Every action goes to the host; the folder
// actions always concern the selected account. The trailing "Add account" and the rows'
// elements are coach elements; the empty state's button is not.
ColumnLayout {
    id: root

    // The presenter's list: {rows, folderStatus, isBusy, isScanning, showsCheckForNewHands, ...}.
    property var list: ({ rows: [], folderStatus: "", isBusy: false, isScanning: false, showsCheckForNewHands: false })
    // The fixed texts.
    property var copy: ({})

    signal select(string accountID)
    signal addAccount()
    signal chooseFolder()
    signal checkForNewHands()
    signal importFile()
    signal removeFolder()
    signal removeAccount()

    readonly property var rows: list && list.rows ? list.rows : []

    spacing: 0

    ColumnLayout {
        objectName: "accountListEmptyState"
        visible: root.rows.length === 0
        Layout.fillWidth: true
        Layout.margins: AppTheme.spacingRegular
        spacing: AppTheme.spacingCompact

        Text {
            text: root.copy.noAccountsTitle || ""
            textFormat: Text.PlainText
            font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.medium)
            color: AppTheme.textPrimary
        }
        UXReadingText {
            Layout.fillWidth: true
            readingStyle: "supporting"
            color: AppTheme.textMuted
            text: root.copy.noAccountsExplanation || ""
        }
        UXActionButton {
            objectName: "emptyAddAccountButton"
            Layout.topMargin: AppTheme.spacingTiny
            title: root.copy.addAccount || ""
            style: "primary"
            size: "compact"
            iconName: "folder-open"
            isEnabled: !root.list.isBusy
            isLoading: root.list.isScanning
            onClicked: root.addAccount()
        }
    }

    Repeater {
        objectName: "accountRows"
        model: root.rows

        delegate: ColumnLayout {
            id: entry
            required property var modelData
            required property int index
            objectName: "accountRow_" + modelData.id
            Layout.fillWidth: true
            spacing: 0

            PanelDivider {
                objectName: "accountRowDivider"
                visible: entry.index > 0
                Layout.fillWidth: true
            }
            PokerAccountRow {
                Layout.fillWidth: true
                row: entry.modelData
                copy: root.copy
                folderStatus: root.list.folderStatus
                isBusy: root.list.isBusy
                isScanning: root.list.isScanning
                showsCheckForNewHands: root.list.showsCheckForNewHands
                removeAccountElement: root.list.removeAccountElement || ({})
                removeFolderElement: root.list.removeFolderElement || ({})
                importFileElement: root.list.importFileElement || ({})
                onSelect: root.select(entry.modelData.id)
                onChooseFolder: root.chooseFolder()
                onCheckForNewHands: root.checkForNewHands()
                onImportFile: root.importFile()
                onRemoveFolder: root.removeFolder()
                onRemoveAccount: root.removeAccount()
            }
        }
    }

    UXActionButton {
        readonly property var element: root.list.addAccountElement || ({})
        objectName: element.oxaID || "addAccountButton"
        readonly property string oxaLabel: element.oxaLabel || ""
        readonly property string oxaRole: element.oxaRole || "button"
        readonly property var oxaCommand: element.oxaCommand || null
        readonly property string oxaPolicy: element.oxaPolicy || ""
        readonly property bool oxaAvailable: element.oxaAvailable === true
        visible: root.rows.length > 0
        Layout.margins: AppTheme.spacingRegular
        title: root.copy.addAccount || ""
        style: "ghost"
        size: "compact"
        iconName: "user-round"
        isEnabled: !root.list.isBusy
        onClicked: root.addAccount()
    }
}
