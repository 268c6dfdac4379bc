import QtQuick
import QtQuick.Layouts
import OXAPoker

// The onboarding: the flow frame over the account's onboarding flow, showing the step the flow
// is on, with its own help sheet. Everything shown comes from the flow; every button, card,
// switch and choice is handed to it.
Item {
    id: root
    objectName: "onboardingFlowView"

    // The onboarding flow (OnboardingFlowViewModel).
    property QtObject flow: null
    // The account shell whose help catalogue the help sheet reads.
    property QtObject account: null

    readonly property var copy: flow ? flow.copy : ({})
    readonly property string step: flow ? flow.step : "intro"
    readonly property var draft: flow ? flow.draft : null
    readonly property var footerModel: flow ? flow.footer : null

    // Each flow is told once that it is on screen.
    property QtObject appearedFlow: null
    function tellAppearance() {
        if (!flow || flow === appearedFlow) return
        appearedFlow = flow
        flow.appear()
    }
    onFlowChanged: tellAppearance()
    Component.onCompleted: tellAppearance()

    OnboardingFlowFrame {
        anchors.fill: parent
        copy: root.copy
        stepLabel: root.flow ? root.flow.stepLabel : ""
        stepDescription: root.flow ? root.flow.stepDescription : ""
        position: root.flow ? root.flow.progressPosition : 1
        count: root.flow ? root.flow.visibleSteps.length : 1
        stepContent: ({ intro: introStep, intent: intentStep, setup: setupStep, privacy: privacyStep,
                        profile: profileStep })[root.step] || null
        finishFeedback: root.flow ? root.flow.finishFeedback : null
        leadingAction: root.footerModel ? root.footerModel.leading : null
        trailingActions: root.footerModel ? root.footerModel.trailing : []
        onHelpRequested: root.flow.openHelp()
        onFooterTriggered: action => root.flow.performFooterAction(action)
    }

    Component {
        id: introStep
        OnboardingStoryView {
            objectName: "onboardingStory"
            pageIndex: root.flow ? root.flow.storyIndex : 0
            pages: root.flow ? root.flow.storyPages : []
            copy: root.copy
            prompts: OxaCoachCopy.examplePrompts
        }
    }
    Component {
        id: intentStep
        OnboardingIntentStep {
            objectName: "onboardingIntent"
            cards: [root.copy.importIntent, root.copy.learnIntent].filter(card => !!card)
            onChoosePath: intent => root.flow.choosePath(intent)
        }
    }
    Component {
        id: setupStep
        OnboardingStepPanel {
            feedback: root.flow ? root.flow.heroFeedback : null
            OnboardingSetupStep {
                objectName: "onboardingSetup"
                workflow: root.flow ? root.flow.importSetup : null
                draft: root.draft ? root.draft.importSetup : undefined
                displayName: root.draft ? root.draft.displayName : ""
                onChooseDirectory: root.flow.chooseHandHistoryFolder()
                onContinuePendingHeroSwitch: root.flow.continuePendingHeroSwitch()
                onCancelPendingHeroSwitch: root.flow.cancelPendingHeroSwitch()
                onContinuePendingDestination: accountID => root.flow.continuePendingDestination(accountID)
                onDisplayNameEdited: text => root.flow.setDisplayName(text)
            }
        }
    }
    Component {
        id: privacyStep
        OnboardingStepPanel {
            OnboardingPrivacyStep {
                objectName: "onboardingPrivacy"
                copy: root.copy
                crashReportingEnabled: root.flow ? root.flow.crashReportingEnabled : false
                usageAnalyticsEnabled: root.flow ? root.flow.usageAnalyticsEnabled : false
                memoryLearningEnabled: root.flow ? root.flow.memoryLearningEnabled : true
                onCrashReportingToggled: wanted => root.flow.setCrashReportingEnabled(wanted)
                onUsageAnalyticsToggled: wanted => root.flow.setUsageAnalyticsEnabled(wanted)
                onMemoryLearningToggled: wanted => root.flow.setMemoryLearningEnabled(wanted)
                onOpenPrivacyPolicy: Qt.openUrlExternally(root.copy.privacyPolicyURL)
                onOpenTerms: Qt.openUrlExternally(root.copy.termsURL)
            }
        }
    }
    Component {
        id: profileStep
        OnboardingProfileStep {
            objectName: "onboardingProfile"
            coachName: root.copy.coachName || ""
            intro: root.flow ? root.flow.profileIntro : ""
            questions: root.flow ? root.flow.surveyQuestions : []
            payoff: root.flow ? root.flow.comparisonPayoff : null
            onChoose: (questionID, value) => root.flow.answer(questionID, value)
            onReviewLeak: root.flow.reviewLeak()
        }
    }

    // The flow's own help sheet, on the topic the flow chose; closing it tells the flow.
    HelpSheetOverlay {
        objectName: "onboardingHelpSheet"
        anchors.fill: parent
        presented: root.flow !== null && root.flow.isHelpPresented
        sheet: Component {
            HelpCenterView {
                account: root.account
                selectedTopicID: root.flow ? root.flow.helpTopicID : "getting-started"
                onClose: root.flow.isHelpPresented = false
            }
        }
    }
}
