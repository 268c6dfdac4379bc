import QtQuick
import QtQuick.Controls.Basic
import OXAPoker

// The signed-in application for one account context: the loading screen until start-up has
// chosen where the player starts, the start-up failure screen while the app model holds a
// failure, the onboarding, or the main view with the coach's pill in its navigation bar, the
// proactive moment and standalone notices in its top-right corner and the live-voice consent
// question as an alert. The coach's highlight rings and the account's toasts float over all of it.
Item {
    id: root
    objectName: "authenticatedContent"

    // The account shell: `appModel`, the session values, the navigation actions.
    required property QtObject account
    // Screens by tab name, handed to the main view.
    property var tabScreens: ({ settings: settingsTab, dashboard: dashboardTab, profile: profileTab, play: playTab,
                                admin: adminTab, academy: learnTab })

    readonly property QtObject appModel: account ? account.appModel : null
    readonly property QtObject coach: account ? account.coach : null
    // "loading", "failure", "onboarding" or "main".
    readonly property string shown: !appModel ? "loading"
                                   : appModel.hasStartupError ? "failure"
                                   : !appModel.hasStartupDestination ? "loading"
                                   : appModel.routeOverlay === "onboarding" ? "onboarding" : "main"

    Binding {
        target: root.account
        property: "mainViewShown"
        value: root.shown === "main"
        when: root.account !== null
    }

    AppLoadingView {
        anchors.fill: parent
        visible: root.shown === "loading"
    }
    StartupFailureView {
        objectName: "accountStartupFailureView"
        anchors.fill: parent
        visible: root.shown === "failure"
        errorMessage: root.appModel ? root.appModel.startupErrorMessage : ""
        onRetry: root.account.retryStartupPreparation()
        onSignOut: root.account.signOut()
    }
    // The onboarding, made afresh for every flow the account shell starts.
    Loader {
        anchors.fill: parent
        active: root.shown === "onboarding" && root.account !== null && root.account.onboarding !== null
        sourceComponent: OnboardingFlowView {
            flow: root.account.onboarding
            account: root.account
        }
    }
    MainView {
        id: mainView
        anchors.fill: parent
        visible: root.shown === "main"
        sessionStore: root.account
        selectedTab: root.appModel ? root.appModel.currentTab : "dashboard"
        tabScreens: root.tabScreens
        pill: root.coach ? coachPill : null
        onSelectTab: tab => root.account.selectTab(tab)
        onOpenHelp: topic => root.account.openHelp(topic)

        coachNotices: Component {
            OxaLayerStandaloneNotices {
                objectName: "oxaStandaloneNotices"
                coach: root.coach
            }
        }

        // The proactive moment, under the coach's notices when they show.
        Column {
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.topMargin: Math.max(90, mainView.coachNoticesBottom + AppTheme.spacingRegular)
            anchors.rightMargin: AppTheme.spacingSpacious
            spacing: AppTheme.spacingRegular

            OxaProactiveMomentBanner {
                anchors.right: parent.right
                width: Math.min(420, mainView.width - 56)
                account: root.account
            }
        }
    }

    // The help centre, while the route's overlay is it: a topic chosen in it is performed as
    // "open_help_topic", and closing it as "go_back".
    HelpSheetOverlay {
        objectName: "helpCenterSheet"
        anchors.fill: parent
        presented: root.shown === "main" && root.appModel !== null && root.appModel.routeOverlay === "helpCenter"
        sheet: Component {
            HelpCenterView {
                account: root.account
                selectedTopicID: root.appModel ? root.appModel.helpTopicID : "overview"
                selectionIsRouted: true
                onSelectionRequested: topicID => UXCommandPort.openHelpTopic(topicID)
                onClose: UXCommandPort.goBack()
            }
        }
    }

    // The live-voice consent question. Any way of closing it other than the accept button
    // (Escape, the decline button) answers no, once: the account ignores an answer when the
    // question no longer waits for one.
    AppAlertDialog {
        id: consentAlert
        objectName: "oxaLiveConsentAlert"
        readonly property var prompt: root.appModel ? root.appModel.oxaLiveConsentPrompt : null
        readonly property bool isPresented: root.shown === "main" && prompt !== null && prompt !== undefined
        title: prompt ? prompt.title : ""
        message: prompt ? prompt.message : ""
        primaryTitle: prompt ? prompt.acceptTitle : ""
        secondaryTitle: prompt ? prompt.declineTitle : ""
        onIsPresentedChanged: isPresented ? open() : close()
        onPrimaryTriggered: root.account.acceptLiveConsent()
        onSecondaryTriggered: root.account.declineLiveConsent()
        onClosed: if (isPresented) root.account.declineLiveConsent()
    }

    Component {
        id: dashboardTab
        DashboardTabView {
            viewModel: root.account && root.account.dashboardTab ? root.account.dashboardTab : null
        }
    }
    Component {
        id: playTab
        PlayTabView {
            viewModel: root.account && root.account.playTab ? root.account.playTab : null
        }
    }
    Component {
        id: learnTab
        LearnTabView {
            viewModel: root.account && root.account.learnTab ? root.account.learnTab : null
        }
    }
    Component {
        id: profileTab
        PlayerProfileDestinationView {
            account: root.account
        }
    }
    // Made afresh each time the admin tab is chosen; the main view shows it to administrators only.
    Component {
        id: adminTab
        AdminTabView {
            account: root.account
        }
    }
    Component {
        id: settingsTab
        SettingsTabView {
            body: root.account && root.account.settingsBody ? root.account.settingsBody : null
            importSetupPanel: root.account && root.account.importSetup ? settingsImportSetupPanel : null
        }
    }
    // The sources section's panel over the account's settings body and import setup, with the
    // account's auto-import notice and its files that stand refused.
    Component {
        id: settingsImportSetupPanel
        SettingsImportSetupPanel {
            body: root.account ? root.account.settingsBody : null
            notice: root.account ? root.account.importNotice : null
            refusedFiles: root.account ? root.account.refusedFiles : []
        }
    }

    // The coach pointing at elements: rings around their frames, which the elements themselves
    // keep current in the layer's registry.
    OxaHighlightOverlay {
        id: highlightOverlay
        objectName: "oxaHighlightOverlay"
        anchors.fill: parent
        visible: root.shown === "main"
        coach: root.coach
        frames: root.coach ? root.localFrames(root.coach.highlightOverlay.frames) : ({})
    }
    // The registry keeps window frames; the overlay starts below the window's menu bar.
    function localFrames(frames) {
        const origin = highlightOverlay.mapToItem(null, 0, 0)
        const local = {}
        for (const id in frames) {
            const frame = frames[id]
            local[id] = { x: frame.x - origin.x, y: frame.y - origin.y, width: frame.width, height: frame.height }
        }
        return local
    }

    Component {
        id: coachPill
        OxaPillView {
            objectName: "oxaPill"
            coach: root.coach
            screenContextLabel: root.account ? root.account.screenContextLabel : undefined
            hasHelp: true
            onHelpRequested: root.account.openHelp("oxa-assistant")
        }
    }

    UXToastOverlay {
        anchors.fill: parent
        feedbackCenter: root.appModel ? root.appModel.feedbackCenter : null
    }
}
