import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import OXAPoker

// One poker account of the list. A row that is not selected shows its title and folder; the
// selected row adds the remove-account button, the folder box and the action bar. Every action
// is the list's; pressing the selected row, or any row while busy, does nothing. The select
// button and, on the selected row, "Remove account", "Remove folder" and "Import file…" are
// coach elements, described by the presenter's element models.
ColumnLayout {
    id: root

    // The presenter's row: {id, title, isSelected, canSelect, hint, selectElement, hasFolder,
    // folderName, folderPath}.
    required property var row
    required property var copy
    property string folderStatus
    property bool isBusy: false
    property bool isScanning: false
    property bool showsCheckForNewHands: false
    // The coach elements of the selected row's controls ({oxaID, oxaLabel, oxaRole, oxaCommand,
    // oxaPolicy, oxaAvailable}), the list's.
    property var removeAccountElement: ({})
    property var removeFolderElement: ({})
    property var importFileElement: ({})

    signal select()
    signal chooseFolder()
    signal checkForNewHands()
    signal importFile()
    signal removeFolder()
    signal removeAccount()

    readonly property bool isSelected: row.isSelected

    spacing: AppTheme.spacingRegular

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: AppTheme.spacingRegular
        Layout.rightMargin: AppTheme.spacingRegular
        Layout.topMargin: AppTheme.spacingRegular
        spacing: AppTheme.spacingCompact

        T.AbstractButton {
            id: selectButton
            objectName: root.row.selectElement.oxaID
            readonly property string oxaLabel: root.row.selectElement.oxaLabel
            readonly property string oxaRole: root.row.selectElement.oxaRole
            readonly property var oxaCommand: root.row.selectElement.oxaCommand
            readonly property string oxaPolicy: root.row.selectElement.oxaPolicy
            readonly property bool oxaAvailable: root.row.selectElement.oxaAvailable
            Layout.fillWidth: true
            implicitHeight: selectLabel.implicitHeight
            hoverEnabled: true
            onClicked: if (root.row.canSelect) root.select()

            contentItem: RowLayout {
                id: selectLabel
                spacing: AppTheme.spacingRegular

                // The selection indicator: a ring, filled with the accent and a dot when selected.
                Rectangle {
                    objectName: "accountSelectionIndicator"
                    Layout.alignment: Qt.AlignVCenter
                    implicitWidth: 16
                    implicitHeight: 16
                    radius: AppTheme.radiusControl
                    color: root.isSelected ? AppTheme.accent : "transparent"
                    border.width: root.isSelected ? 0 : 1.5
                    border.color: AppTheme.borderEmphasis
                    Rectangle {
                        anchors.centerIn: parent
                        visible: root.isSelected
                        width: 6
                        height: 6
                        radius: AppTheme.radiusHairline
                        color: AppTheme.background
                    }
                }
                PokerAccountTitle {
                    Layout.alignment: Qt.AlignVCenter
                    title: root.row.title
                }
                Item { Layout.fillWidth: true }
            }

            Accessible.role: Accessible.Button
            Accessible.name: root.row.selectElement.oxaLabel
            Accessible.description: root.row.hint
            Accessible.selected: root.isSelected
            Accessible.onPressAction: if (enabled) clicked()

            OxaElementModifier {}
        }

        UXIconButton {
            objectName: root.removeAccountElement.oxaID || "removeAccountButton"
            readonly property string oxaLabel: root.removeAccountElement.oxaLabel || ""
            readonly property string oxaRole: root.removeAccountElement.oxaRole || "button"
            readonly property var oxaCommand: root.removeAccountElement.oxaCommand || null
            readonly property string oxaPolicy: root.removeAccountElement.oxaPolicy || ""
            readonly property bool oxaAvailable: root.removeAccountElement.oxaAvailable === true
            visible: root.isSelected
            iconName: "trash-2"
            style: "danger"
            accessibilityLabel: root.copy.removeAccount
            isEnabled: !root.isBusy
            onClicked: root.removeAccount()

            OxaElementModifier {}
        }
    }

    // Not selected: where the account's hands come from.
    UXMetadataLabel {
        objectName: "accountFolderSummary"
        visible: !root.isSelected
        Layout.leftMargin: 12 + 26
        Layout.bottomMargin: AppTheme.spacingRegular
        icon: "folder"
        text: root.row.folderName
        iconColor: AppTheme.textMuted
        textColor: AppTheme.textMuted
    }

    // Selected: the folder box and the action bar.
    ColumnLayout {
        visible: root.isSelected
        Layout.fillWidth: true
        Layout.leftMargin: 12 + 26
        Layout.rightMargin: AppTheme.spacingRegular
        Layout.bottomMargin: AppTheme.spacingRegular
        spacing: AppTheme.spacingRegular

        Rectangle {
            objectName: "accountFolderBox"
            Layout.fillWidth: true
            implicitHeight: folderBoxContent.implicitHeight + 32
            radius: AppTheme.radiusBadge
            color: AppTheme.surfaceRaised
            border.width: 1
            border.color: AppTheme.border

            ColumnLayout {
                id: folderBoxContent
                x: 16
                y: 16
                width: parent.width - 32
                spacing: AppTheme.spacingTiny

                RowLayout {
                    Layout.fillWidth: true
                    spacing: AppTheme.spacingRegular
                    UXMetadataLabel {
                        objectName: "accountFolderName"
                        icon: "folder"
                        text: root.row.folderName
                        iconColor: AppTheme.textMuted
                        textColor: AppTheme.textPrimary
                    }
                    Item { Layout.fillWidth: true }
                    Row {
                        visible: root.row.hasFolder
                        spacing: AppTheme.spacingRegular
                        UXActionButton {
                            objectName: "changeFolderButton"
                            title: root.copy.changeFolder
                            style: "link"
                            size: "compact"
                            isEnabled: !root.isBusy
                            onClicked: root.chooseFolder()
                        }
                        UXActionButton {
                            objectName: root.removeFolderElement.oxaID || "removeFolderButton"
                            readonly property string oxaLabel: root.removeFolderElement.oxaLabel || ""
                            readonly property string oxaRole: root.removeFolderElement.oxaRole || "button"
                            readonly property var oxaCommand: root.removeFolderElement.oxaCommand || null
                            readonly property string oxaPolicy: root.removeFolderElement.oxaPolicy || ""
                            readonly property bool oxaAvailable: root.removeFolderElement.oxaAvailable === true
                            title: root.copy.removeFolder
                            style: "link"
                            size: "compact"
                            isEnabled: !root.isBusy
                            onClicked: root.removeFolder()
                        }
                    }
                }
                UXReadingText {
                    objectName: "accountFolderExplanation"
                    visible: !root.row.hasFolder
                    Layout.fillWidth: true
                    readingStyle: "supporting"
                    color: AppTheme.textMuted
                    text: root.copy.chooseFolderExplanation
                }
                UXReadingText {
                    objectName: "accountFolderPath"
                    visible: root.row.hasFolder
                    Layout.fillWidth: true
                    readingStyle: "supporting"
                    color: AppTheme.textMuted
                    text: root.row.folderPath || ""
                }
                UXReadingText {
                    objectName: "accountFolderStatus"
                    visible: root.row.hasFolder
                    Layout.fillWidth: true
                    Layout.topMargin: AppTheme.spacingHair
                    readingStyle: "supporting"
                    color: AppTheme.textSecondary
                    text: root.folderStatus
                }
            }
        }

        RowLayout {
            objectName: "accountActionBar"
            Layout.fillWidth: true
            spacing: AppTheme.spacingCompact

            UXActionButton {
                objectName: "chooseFolderButton"
                visible: !root.row.hasFolder
                title: root.copy.chooseFolder
                style: "primary"
                size: "compact"
                iconName: "folder-open"
                isEnabled: !root.isBusy
                onClicked: root.chooseFolder()
            }
            UXActionButton {
                objectName: "checkForNewHandsButton"
                visible: root.row.hasFolder && root.showsCheckForNewHands
                title: root.copy.checkForNewHands
                style: "secondary"
                size: "compact"
                iconName: "scan-search"
                isEnabled: !root.isBusy
                isLoading: root.isScanning
                onClicked: root.checkForNewHands()
            }
            UXActionButton {
                objectName: root.importFileElement.oxaID || "importFileButton"
                readonly property string oxaLabel: root.importFileElement.oxaLabel || ""
                readonly property string oxaRole: root.importFileElement.oxaRole || "button"
                readonly property var oxaCommand: root.importFileElement.oxaCommand || null
                readonly property string oxaPolicy: root.importFileElement.oxaPolicy || ""
                readonly property bool oxaAvailable: root.importFileElement.oxaAvailable === true
                title: root.copy.importFile
                style: "ghost"
                size: "compact"
                iconName: "file-input"
                isEnabled: !root.isBusy
                onClicked: root.importFile()
            }
            Item { Layout.fillWidth: true }
        }
    }
}
