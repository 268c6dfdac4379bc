import QtQuick
import QtQuick.Layouts
import OXAPoker

// The one panel through which the player connects hand histories: in "onboarding" the folder,
// the account and the greeting name; in "settings" the poker account list. Below either, the
// status area: the host's notice, the import setup's questions and its last result. The panel
// decides nothing: it draws what its presentation works out from the host's fields and the
// view model's state, changes only the greeting name and the chosen screen name, and reports
// every other action to the host.
ColumnLayout {
    id: root

    // The import setup view model: isScanning, feedback, scanSummary, pendingHeroSwitch,
    // pendingImportDestinations and selectDetectedHero(name).
    property QtObject workflow: null
    // {heroUsername, handHistoryDirectory, pokerIdentity, site}.
    property var draft: ({ heroUsername: "", handHistoryDirectory: null, pokerIdentity: null, site: "pokerstars" })
    // The greeting name; null hides its field. Edits come back through `displayNameEdited`.
    property var displayName: null
    // "onboarding" or "settings".
    property string mode: "onboarding"
    // A message of the host ({tone, title, message, details, showsProgress}), or null.
    property var notice: null
    // Settings: [{identity, folder}] and the selected identity's id text ("" for none).
    property var accounts: []
    property string selectedAccountID: ""
    // Whether the host can scan the selected account's folder now.
    property bool canScanDirectory: false
    // Settings: the lines of the selected account's files that stand refused.
    property var refusedFiles: []

    signal chooseDirectory()
    signal scanDirectory()
    signal continuePendingHeroSwitch()
    signal cancelPendingHeroSwitch()
    // The poker account of the row chosen, by its id: the rows leave out entries they cannot show.
    signal continuePendingDestination(string accountID)
    signal selectAccount(string accountID)
    signal addAccount()
    signal importFile()
    signal removeFolder()
    signal removeAccount()
    signal dismissNotice()
    signal displayNameEdited(string text)

    readonly property var model: presentation.model
    readonly property var copy: presentation.copy
    readonly property bool isSettings: mode === "settings"
    readonly property var heroQuestion: workflow ? workflow.pendingHeroSwitch : null
    readonly property var feedback: workflow ? workflow.feedback : null

    spacing: isSettings ? 8 : 16

    ImportSetupPanelPresentation {
        id: presentation
        mode: root.mode
        draft: root.draft
        isScanning: root.workflow ? root.workflow.isScanning : false
        feedback: root.feedback
        scanSummary: root.workflow ? root.workflow.scanSummary : null
        workSource: root.workflow && root.workflow.workSource ? root.workflow.workSource : null
        pendingHeroSwitch: root.heroQuestion
        pendingImportDestinations: root.workflow ? root.workflow.pendingImportDestinations : []
        hasNotice: !!root.notice
        accounts: root.accounts
        selectedAccountID: root.selectedAccountID
        hasCheckForNewHands: root.canScanDirectory
        refusedFiles: root.refusedFiles
    }

    // Settings: the poker accounts.
    PokerAccountListView {
        objectName: "pokerAccountList"
        visible: root.isSettings
        Layout.fillWidth: true
        list: root.model.accountList
        copy: root.copy
        onSelect: accountID => root.selectAccount(accountID)
        onAddAccount: root.addAccount()
        onChooseFolder: root.chooseDirectory()
        onCheckForNewHands: root.scanDirectory()
        onImportFile: root.importFile()
        onRemoveFolder: root.removeFolder()
        onRemoveAccount: root.removeAccount()
    }

    // Onboarding: the folder.
    UXFieldGroup {
        objectName: "folderGroup"
        visible: !root.isSettings
        Layout.fillWidth: true
        label: root.copy.folderTitle
        supportingText: root.model.folderDescription || ""

        ColumnLayout {
            spacing: AppTheme.spacingCompact
            UXMetadataLabel {
                objectName: "folderName"
                visible: !!root.model.folderName
                icon: "folder"
                text: root.model.folderName || ""
                iconColor: AppTheme.textMuted
                textColor: AppTheme.textPrimary
            }
            UXReadingText {
                objectName: "folderPath"
                visible: !!root.model.folderPath
                Layout.fillWidth: true
                readingStyle: "supporting"
                color: AppTheme.textMuted
                text: root.model.folderPath || ""
            }
            UXActionButton {
                objectName: "folderButton"
                title: root.model.folderButtonTitle
                style: root.model.folderButtonStyle
                size: "compact"
                iconName: "folder-open"
                isEnabled: root.model.canAct
                isLoading: presentation.isScanning
                onClicked: root.chooseDirectory()
            }
        }
    }

    // The status area.
    ColumnLayout {
        objectName: "statusArea"
        Layout.fillWidth: true
        Layout.leftMargin: root.isSettings ? 12 : 0
        Layout.rightMargin: root.isSettings ? 12 : 0
        spacing: AppTheme.spacingCompact

        UXInlineFeedback {
            objectName: "hostNotice"
            visible: !!root.notice
            Layout.fillWidth: true
            model: root.notice || ({ tone: "info", title: "", message: "", details: [], showsProgress: false })
            dismissible: true
            onDismissed: root.dismissNotice()
        }

        UXInsetSurface {
            objectName: "accountQuestion"
            visible: root.model.destinations.length > 0
            Layout.fillWidth: true
            borderColor: AppTheme.alpha(AppTheme.warning, 0.5)
            backgroundColor: AppTheme.surfaceRaised
            padding: AppTheme.spacingSnug

            ColumnLayout {
                spacing: AppTheme.spacingCompact
                Text {
                    text: root.copy.accountQuestionTitle
                    textFormat: Text.PlainText
                    font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.medium)
                    color: AppTheme.textPrimary
                }
                UXReadingText {
                    Layout.fillWidth: true
                    readingStyle: "supporting"
                    color: AppTheme.textSecondary
                    text: root.copy.accountQuestionExplanation
                }
                Repeater {
                    model: root.model.destinations
                    delegate: ImportDestinationChoice {
                        required property var modelData
                        objectName: "destination_" + modelData.id
                        Layout.fillWidth: true
                        title: modelData.title
                        onClicked: root.continuePendingDestination(modelData.id)
                    }
                }
                UXActionButton {
                    objectName: "accountQuestionCancel"
                    title: root.copy.cancel
                    style: "secondary"
                    size: "compact"
                    onClicked: root.cancelPendingHeroSwitch()
                }
            }
        }

        // Onboarding asks here; Settings asks in a sheet of its own, over the whole tab, so the
        // question is never below the visible part of the page.
        UXInsetSurface {
            objectName: "screenNameQuestion"
            visible: !!root.heroQuestion && !root.isSettings
            Layout.fillWidth: true
            borderColor: AppTheme.alpha(AppTheme.warning, 0.5)
            backgroundColor: AppTheme.surfaceRaised
            padding: AppTheme.spacingSnug

            ColumnLayout {
                spacing: AppTheme.spacingCompact
                Text {
                    text: root.copy.screenNameQuestionTitle
                    textFormat: Text.PlainText
                    font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.medium)
                    color: AppTheme.textPrimary
                }
                UXReadingText {
                    objectName: "screenNameQuestionMessage"
                    Layout.fillWidth: true
                    readingStyle: "supporting"
                    color: AppTheme.textSecondary
                    text: root.heroQuestion ? root.heroQuestion.message : ""
                }
                ScreenNamePicker {
                    objectName: "screenNamePicker"
                    Layout.preferredWidth: Math.min(360, parent.width)
                    question: root.heroQuestion
                    label: root.copy.screenNameLabel
                    onChosen: name => root.workflow.selectDetectedHero(name)
                }
                Row {
                    spacing: AppTheme.spacingCompact
                    UXActionButton {
                        objectName: "importHandsButton"
                        title: root.copy.importHands
                        style: "primary"
                        size: "compact"
                        onClicked: root.continuePendingHeroSwitch()
                    }
                    UXActionButton {
                        objectName: "screenNameQuestionCancel"
                        title: root.copy.cancel
                        style: "secondary"
                        size: "compact"
                        onClicked: root.cancelPendingHeroSwitch()
                    }
                }
            }
        }

        UXInlineFeedback {
            objectName: "importFeedback"
            visible: !!root.feedback
            Layout.fillWidth: true
            model: root.feedback || ({ tone: "info", title: "", message: "", details: [], showsProgress: false })
        }
        // Listed until each file changes or leaves the folder, whatever card shows above.
        UXInlineFeedback {
            objectName: "refusedFiles"
            visible: !!root.model.refusedFiles
            Layout.fillWidth: true
            model: root.model.refusedFiles || ({ tone: "warning", title: "", message: "", details: [], showsProgress: false })
            showsDetails: true
        }
        UXReadingText {
            objectName: "lastImportLine"
            visible: !!root.model.lastImportLine
            Layout.fillWidth: true
            readingStyle: "supporting"
            color: AppTheme.textMuted
            text: root.model.lastImportLine || ""
        }
    }

    // Onboarding: the account the folder belongs to.
    UXFieldGroup {
        objectName: "pokerAccountGroup"
        visible: !root.isSettings && !!root.model.pokerAccount
        Layout.fillWidth: true
        label: root.copy.pokerAccountTitle
        PokerAccountTitle { title: root.model.pokerAccount || ({ label: "", siteName: "" }) }
    }

    // Onboarding: the greeting name.
    UXFieldGroup {
        objectName: "displayNameGroup"
        visible: !root.isSettings && root.displayName !== null && root.displayName !== undefined
        Layout.fillWidth: true
        label: root.copy.displayNameTitle
        supportingText: root.copy.displayNameHelp

        Item {
            implicitHeight: displayNameField.implicitHeight
            UXTextFieldStyle {
                id: displayNameField
                objectName: "displayNameField"
                width: Math.min(360, parent.width)
                placeholderText: root.copy.displayNamePlaceholder
                text: typeof root.displayName === "string" ? root.displayName : ""
                onTextEdited: root.displayNameEdited(text)
            }
        }
    }
}
