import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import OXAPoker

// The Settings tab: the screen header, the seven sections in their fixed order and the footer
// strip in one scrolling column (at most 960 wide) on the application background, with the
// sheet that names a new poker account and the confirmations that delete local data, remove a
// poker account and clear the memory. Every value and action comes from and goes to `body` (the
// account's settings screen body); the route's section, when it names one, is scrolled to the
// top.
Rectangle {
    id: root
    objectName: "settingsTabView"
    color: AppTheme.background

    required property var body
    // The import setup panel in its settings mode, from the import setup screens.
    property Component importSetupPanel: null

    readonly property var screenModel: body ? body.screenModel : null
    // The height of the whole column, scrolled or not.
    readonly property real contentHeight: content.implicitHeight
    readonly property var sections: ({
        account: accountSection, appearance: appearanceSection, data_import: sourcesSection, oxa: oxaSection,
        memory: memorySection, privacy: privacySection, local_data: localDataSection
    })

    function scrollToRouteSection() {
        const section = body ? sections[body.routeSection] : undefined
        if (!section) return
        // The first section, which a plain visit to Settings names, keeps the header above it.
        const target = section === accountSection ? 0 : section.mapToItem(flick.contentItem, 0, 0).y
        flick.contentY = Math.max(0, Math.min(target, flick.contentHeight - flick.height))
    }

    Component.onCompleted: {
        if (body) body.loadOnAppear()
        Qt.callLater(scrollToRouteSection)
    }
    Connections {
        target: root.body
        function onRouteSectionChanged() { Qt.callLater(root.scrollToRouteSection) }
    }

    Flickable {
        id: flick
        objectName: "settingsScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Basic.ScrollBar.vertical: Basic.ScrollBar { policy: Basic.ScrollBar.AsNeeded }

        UXContentColumn {
            id: content
            width: flick.width
            maxWidth: 960
            includesTopPadding: true
            includesBottomPadding: true

            ColumnLayout {
                id: contentColumn
                spacing: AppTheme.spacingWide
                visible: root.screenModel !== null

                UXScreenHeader {
                    Layout.fillWidth: true
                    icon: "sliders-horizontal"
                    label: SettingsElements.copy.title
                    showsDivider: true
                    headerStyle: "compact"
                    regularMinimumWidth: 720
                }
                SettingsAccountSection {
                    id: accountSection
                    Layout.fillWidth: true
                    model: root.screenModel ? root.screenModel.account : ({ header: {}, rows: [], displayNameField: {} })
                    displayName: root.body ? root.body.displayName : null
                    onActionRequested: action => root.body.performAction(action)
                }
                SettingsAppearanceSection {
                    id: appearanceSection
                    Layout.fillWidth: true
                    model: root.screenModel ? root.screenModel.appearance : ({ header: {}, textSizes: [] })
                    onTextSizeRequested: size => root.body.setTextSize(size)
                }
                SettingsSourcesSection {
                    id: sourcesSection
                    Layout.fillWidth: true
                    model: root.screenModel ? root.screenModel.sources : ({ header: {} })
                    importSetupPanel: root.importSetupPanel
                    accounts: root.body ? root.body.pokerAccounts : []
                    selectedAccountID: root.body ? root.body.selectedAccountID : ""
                    onActionRequested: action => root.body.performAction(action)
                    onHelpRequested: root.body.openImportHelp()
                    onAccountSelected: accountID => root.body.selectPokerAccount(accountID)
                    onAccountCommandRequested: command => root.body.runPokerAccountCommand(command)
                    onNoticeDismissed: root.body.dismissImportNotice()
                    onHeroSwitchContinued: root.body.continuePendingHeroSwitch()
                    onHeroSwitchCancelled: root.body.cancelPendingHeroSwitch()
                    onDestinationChosen: accountID => root.body.continuePendingDestination(accountID)
                }
                SettingsOxaSection {
                    id: oxaSection
                    Layout.fillWidth: true
                    model: root.screenModel ? root.screenModel.oxa : ({ header: {}, liveModeToggle: {}, microphonePicker: {}, hotkeyToggle: {}, hotkeyRecorder: {} })
                    liveModeEnabled: root.body ? root.body.liveModeEnabled : true
                    hotkeyEnabled: root.body ? root.body.hotkeyEnabled : false
                    hotkeyShortcut: root.body ? root.body.hotkeyShortcut : ({})
                    microphoneOptions: root.body ? root.body.microphoneOptions : []
                    selectedMicrophoneID: root.body ? root.body.selectedMicrophoneID : ""
                    microphonesAvailable: root.body ? root.body.microphonesAvailable : false
                    onLiveModeToggled: wanted => root.body.setLiveModeEnabled(wanted)
                    onHotkeyToggled: wanted => root.body.setHotkeyEnabled(wanted)
                    onMicrophoneChosen: optionID => root.body.selectMicrophone(optionID)
                    onShortcutChosen: shortcut => root.body.setHotkeyShortcut(shortcut)
                }
                OxaMemorySection {
                    id: memorySection
                    Layout.fillWidth: true
                    model: root.screenModel ? root.screenModel.memory : ({ header: {} })
                    memory: root.body ? root.body.memory : ({ state: "idle" })
                    learningEnabled: root.body ? root.body.memoryLearningEnabled : false
                    memoryRevision: root.body ? root.body.memoryRevision : 0
                    onLearningToggled: wanted => root.body.setMemoryLearningEnabled(wanted)
                    onLoadRequested: if (root.body) root.body.loadMemory()
                    onForgetRequested: memoryID => root.body.dismissMemory(memoryID)
                }
                SettingsPrivacySection {
                    id: privacySection
                    Layout.fillWidth: true
                    model: root.screenModel ? root.screenModel.privacy : ({ header: {}, crashReportingToggle: {}, usageAnalyticsToggle: {}, dataLocation: {} })
                    crashReportingEnabled: root.body ? root.body.crashReportingEnabled : true
                    usageAnalyticsEnabled: root.body ? root.body.usageAnalyticsEnabled : false
                    onCrashReportingToggled: wanted => root.body.setCrashReportingEnabled(wanted)
                    onUsageAnalyticsToggled: wanted => root.body.setUsageAnalyticsEnabled(wanted)
                    onActionRequested: action => root.body.performAction(action)
                }
                SettingsLocalDataDeletionSection {
                    id: localDataSection
                    Layout.fillWidth: true
                    model: root.screenModel ? root.screenModel.localDataDeletion : ({ header: {} })
                    onActionRequested: action => root.body.performAction(action)
                }
                SettingsFooterStrip {
                    Layout.fillWidth: true
                    model: root.screenModel ? root.screenModel.footer : ({ appVersionText: "", links: [] })
                    onActionRequested: action => root.body.performAction(action)
                }
            }
        }
    }

    // The sheet that names a new poker account, while the import setup waits for the name (a
    // fresh sheet for every account that waits). Only the import setup closes it: adding the
    // name or cancelling ends the wait.
    Loader {
        id: addAccountSheet
        objectName: "addPokerAccountSheetHost"
        readonly property var pending: root.body && root.body.importSetup ? root.body.importSetup.pendingNewAccount : null
        anchors.fill: parent
        active: !!pending
        sourceComponent: Rectangle {
            color: AppTheme.alpha(AppTheme.background, 0.72)
            MouseArea { anchors.fill: parent } // the screen below takes no clicks meanwhile
            AddPokerAccountSheet {
                objectName: "addPokerAccountSheet"
                anchors.centerIn: parent
                site: addAccountSheet.pending.site
                source: ({ url: addAccountSheet.pending.url, isSingleFile: addAccountSheet.pending.isSingleFile })
                existingLabels: root.body.pendingAccountLabels
                onAdd: name => root.body.addPendingAccount(name)
                onCancel: root.body.cancelPendingNewAccount()
            }
        }
    }
    // The screen-name question of a PokerStars folder or file, while the import setup waits
    // for the answer: over the whole tab, so it is seen whole wherever the page is scrolled.
    // Answering or cancelling ends the wait, and with it the sheet.
    Loader {
        id: screenNameSheet
        objectName: "screenNameSheetHost"
        readonly property var setup: root.body ? root.body.importSetup : null
        readonly property var question: setup && !setup.pendingNewAccount ? setup.pendingHeroSwitch : null
        anchors.fill: parent
        active: !!question
        sourceComponent: Rectangle {
            color: AppTheme.alpha(AppTheme.background, 0.72)
            MouseArea { anchors.fill: parent } // the screen below takes no clicks meanwhile
            ScreenNameQuestionSheet {
                objectName: "screenNameSheet"
                anchors.centerIn: parent
                question: screenNameSheet.question
                onChosen: name => screenNameSheet.setup.selectDetectedHero(name)
                onAccept: root.body.continuePendingHeroSwitch()
                onCancel: root.body.cancelPendingHeroSwitch()
            }
        }
    }
    // Over the screen-name sheet: the name's account would watch the added folder instead of
    // its own.
    SettingsConfirmation {
        objectName: "folderReplacementConfirmation"
        anchors.fill: parent
        visible: !!(root.body && root.body.folderReplacementConfirmation)
        alert: root.body && root.body.folderReplacementConfirmation ? root.body.folderReplacementConfirmation : null
        onCancelled: root.body.keepCurrentFolder()
        onConfirmed: root.body.confirmFolderReplacement()
    }
    SettingsConfirmation {
        objectName: "deleteLocalDataConfirmation"
        anchors.fill: parent
        visible: !!(root.body && root.body.isDeleteConfirmationPresented)
        alert: root.body ? root.body.deleteConfirmation : null
        onCancelled: root.body.isDeleteConfirmationPresented = false
        onConfirmed: root.body.confirmDeleteLocalData()
    }
    SettingsConfirmation {
        objectName: "removePokerAccountConfirmation"
        anchors.fill: parent
        visible: !!(root.body && root.body.removalConfirmation)
        alert: root.body && root.body.removalConfirmation ? root.body.removalConfirmation : null
        onCancelled: root.body.dismissAccountRemoval()
        onConfirmed: root.body.confirmAccountRemoval()
    }
    SettingsConfirmation {
        objectName: "clearMemoryConfirmation"
        anchors.fill: parent
        visible: memorySection.showClearConfirmation
        alert: root.body && root.body.memory ? ({ title: root.body.memory.clearConfirmationTitle,
                                                  message: root.body.memory.clearConfirmationMessage,
                                                  confirmTitle: SettingsElements.copy.clearMemoryConfirmTitle }) : null
        onCancelled: memorySection.showClearConfirmation = false
        onConfirmed: {
            memorySection.showClearConfirmation = false
            root.body.clearMemory()
        }
    }
    // The feedback composer the footer's feedback link asks for.
    HelpSheetOverlay {
        objectName: "settingsFeedbackComposerSheet"
        anchors.fill: parent
        presented: !!(root.body && root.body.isFeedbackComposerPresented)
        sheet: Component {
            FeedbackComposerView {
                onClose: root.body.isFeedbackComposerPresented = false
            }
        }
    }
}
