import QtQuick
import "OnboardingFixtures.js" as Fixtures

// Stands in for the account's onboarding flow: the values it publishes, set by each test, and
// every call the screens make, in order.
QtObject {
    property var copy: Fixtures.flowCopy()
    property string step: "intro"
    property int storyIndex: 0
    property var storyPages: Fixtures.storyPages
    property var visibleSteps: ["intro", "intent", "setup", "privacy", "profile"]
    property int progressPosition: 1
    property string stepLabel: "Step 1 of 5: Welcome"
    property string stepDescription: "Learn the game, practice clear decisions, and review your own hands when you have them \u2014 with OXA there to explain each step."
    property var draft: ({ importSetup: { heroUsername: "", handHistoryDirectory: null, pokerIdentity: null, site: "pokerstars" },
                           displayName: "Pat", step: step, storyIndex: storyIndex, intent: null, memoryLearningEnabled: true })
    property var footer: ({ leading: Fixtures.button("signOut", "Sign Out", "secondary", "door-open"),
                            trailing: [Fixtures.button("skipIntro", "Skip intro", "secondary"),
                                       Fixtures.button("continueIntro", "Continue", "primary", "arrow-right")] })
    property var heroFeedback: null
    property var finishFeedback: null
    property QtObject importSetup: null
    property var surveyQuestions: Fixtures.questions(false)
    property string profileIntro: "Tell me a few things about your game so I can tailor your coaching from the start. I'll learn the rest once you import some hands."
    property var comparisonPayoff: null
    property bool crashReportingEnabled: true
    property bool usageAnalyticsEnabled: false
    property bool memoryLearningEnabled: true
    property string helpTopicID: "getting-started"
    property bool isHelpPresented: false
    property var calls: []

    function record(call) { calls = calls.concat([call]) }
    function appear() { record("appear") }
    function openHelp() { record("openHelp") }
    function performFooterAction(action) { record("footer " + action) }
    function choosePath(intent) { record("choosePath " + intent) }
    function chooseHandHistoryFolder() { record("chooseFolder") }
    function continuePendingHeroSwitch() { record("continueHeroSwitch") }
    function cancelPendingHeroSwitch() { record("cancelHeroSwitch") }
    function continuePendingDestination(accountID) { record("destination " + accountID) }
    function setDisplayName(text) { record("displayName " + text) }
    function setCrashReportingEnabled(on) { record("crashReporting " + on) }
    function setUsageAnalyticsEnabled(on) { record("usageAnalytics " + on) }
    function setMemoryLearningEnabled(on) { record("memoryLearning " + on) }
    function answer(questionID, value) { record("answer " + questionID + " " + value) }
    function reviewLeak() { record("reviewLeak") }
}
