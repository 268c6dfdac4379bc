import QtQuick
import QtQuick.Layouts
import OXAPoker

// The setup step's content: the account artwork with its folder badge over the import setup
// panel in its onboarding layout. The panel's actions go to the flow: choosing the folder,
// answering the hero question and the destination question, editing the greeting name.
ColumnLayout {
    id: root

    // The flow's import setup view model.
    property QtObject workflow: null
    // The onboarding draft's import setup: {heroUsername, handHistoryDirectory, pokerIdentity, site}.
    property var draft: ({ heroUsername: "", handHistoryDirectory: null, pokerIdentity: null, site: "pokerstars" })
    property string displayName: ""

    signal chooseDirectory()
    signal continuePendingHeroSwitch()
    signal cancelPendingHeroSwitch()
    signal continuePendingDestination(string accountID)
    signal displayNameEdited(string text)

    spacing: AppTheme.spacingRegular

    OnboardingArtwork {
        Layout.fillWidth: true
        Layout.bottomMargin: AppTheme.spacingTiny
        icon: "user-round"
        iconSize: 30
        showsFolderBadge: true
    }
    ImportSetupPanelView {
        objectName: "onboardingImportSetupPanel"
        Layout.fillWidth: true
        mode: "onboarding"
        workflow: root.workflow
        draft: root.draft
        displayName: root.displayName
        notice: null
        accounts: []
        selectedAccountID: ""
        onChooseDirectory: root.chooseDirectory()
        onContinuePendingHeroSwitch: root.continuePendingHeroSwitch()
        onCancelPendingHeroSwitch: root.cancelPendingHeroSwitch()
        onContinuePendingDestination: accountID => root.continuePendingDestination(accountID)
        onDisplayNameEdited: text => root.displayNameEdited(text)
    }
}
