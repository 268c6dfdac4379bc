import QtQuick
import QtTest
import OXAPoker
import "onboarding"

Item {
    id: root
    width: 1000
    height: 700

    // Stands in for the account shell and its app model.
    Component {
        id: accountComponent
        QtObject {
            property QtObject appModel: QtObject {
                property bool hasStartupError: false
                property string startupErrorMessage: ""
                property bool hasStartupDestination: false
                property string routeOverlay: ""
                property string helpTopicID: "overview"
                property string currentTab: "dashboard"
                property var activeOxaProactiveMoment: null
                property var oxaLiveConsentPrompt: null
                property QtObject feedbackCenter: null
            }
            property var user: ({ displayName: "Pat" })
            property QtObject onboarding: null
            property QtObject coach: null
            property bool isAdmin: false
            property bool mainViewShown: false
            property var calls: []
            function retryStartupPreparation() { calls = calls.concat(["retry"]) }
            function signOut() { calls = calls.concat(["signOut"]) }
            function selectTab(tab) { calls = calls.concat(["tab " + tab]) }
            function openHelp(topic) { calls = calls.concat(["help " + topic]) }
            function acceptLiveConsent() { calls = calls.concat(["consent yes"]); appModel.oxaLiveConsentPrompt = null }
            function declineLiveConsent() { calls = calls.concat(["consent no"]); appModel.oxaLiveConsentPrompt = null }
        }
    }
    Component {
        id: onboardingComponent
        OnboardingFlowStub {}
    }
    SignalSpy { id: commands; target: UXCommandPort; signalName: "commandRequested" }
    Component {
        id: viewComponent
        AuthenticatedContentView { anchors.fill: parent }
    }

    TestCase {
        name: "AuthenticatedContentView"
        when: windowShown

        function test_showsWhatStartUpDecided_data() {
            return [
                { tag: "preparing", error: false, destination: false, overlay: "", shown: "loading" },
                { tag: "failed", error: true, destination: false, overlay: "", shown: "failure" },
                { tag: "failed after a destination", error: true, destination: true, overlay: "", shown: "failure" },
                { tag: "onboarding", error: false, destination: true, overlay: "onboarding", shown: "onboarding" },
                { tag: "main", error: false, destination: true, overlay: "", shown: "main" },
                { tag: "main under the help centre", error: false, destination: true, overlay: "helpCenter", shown: "main" }
            ]
        }
        function test_showsWhatStartUpDecided(data) {
            const account = createTemporaryObject(accountComponent, root)
            account.appModel.hasStartupError = data.error
            account.appModel.hasStartupDestination = data.destination
            account.appModel.routeOverlay = data.overlay
            if (data.shown === "onboarding") account.onboarding = createTemporaryObject(onboardingComponent, root)
            const view = createTemporaryObject(viewComponent, root, { account: account })
            compare(view.shown, data.shown)
            compare(findChild(view, "loadingScreen").visible, data.shown === "loading")
            compare(findChild(view, "accountStartupFailureView").visible, data.shown === "failure")
            const onboarding = findChild(view, "onboardingFlowView")
            compare(onboarding !== null && onboarding.visible, data.shown === "onboarding")
            compare(findChild(view, "mainView").visible, data.shown === "main")
            compare(account.mainViewShown, data.shown === "main")
        }

        function test_theFailureScreenRetriesAndSignsOutThroughTheAccount() {
            const account = createTemporaryObject(accountComponent, root)
            account.appModel.hasStartupError = true
            account.appModel.startupErrorMessage = "Could not reach the OXAPoker service."
            const view = createTemporaryObject(viewComponent, root, { account: account })
            const failure = findChild(view, "accountStartupFailureView")
            compare(findChild(failure, "startupFailureMessage").text, "Could not reach the OXAPoker service.")
            mouseClick(findChild(failure, "startupFailureRetry"))
            mouseClick(findChild(failure, "startupFailureSignOut"))
            compare(account.calls, ["retry", "signOut"])
        }

        function test_theMainViewFollowsTheRouteAndAsksTheAccountToNavigate() {
            const account = createTemporaryObject(accountComponent, root)
            account.appModel.hasStartupDestination = true
            const view = createTemporaryObject(viewComponent, root, { account: account })
            const main = findChild(view, "mainView")
            compare(main.selectedTab, "dashboard")
            account.appModel.currentTab = "settings"
            compare(main.selectedTab, "settings")
            compare(findChild(main, "tabContent").tab, "settings")
            main.selectTab("play")
            main.openHelp("")
            compare(account.calls, ["tab play", "help "])
        }

        function test_theConsentQuestionIsAnsweredOnce_data() {
            return [ { tag: "accept", answer: "accept", calls: ["consent yes"] },
                     { tag: "decline", answer: "decline", calls: ["consent no"] },
                     { tag: "escape", answer: "escape", calls: ["consent no"] } ]
        }
        function test_theConsentQuestionIsAnsweredOnce(data) {
            const account = createTemporaryObject(accountComponent, root)
            account.appModel.hasStartupDestination = true
            const view = createTemporaryObject(viewComponent, root, { account: account })
            account.appModel.oxaLiveConsentPrompt = { title: "Turn on Live?", message: "OXA listens while Live is on.",
                                                      acceptTitle: "Allow", declineTitle: "Not now" }
            const alert = findChild(view, "oxaLiveConsentAlert")
            tryCompare(alert, "opened", true)
            compare(findChild(alert.contentItem, "alertTitle").text, "Turn on Live?")
            const decline = findChild(alert.contentItem, "alertSecondaryButton")
            const accept = findChild(alert.contentItem, "alertPrimaryButton")
            tryVerify(() => decline.width > 0 && decline.x + decline.width <= accept.x, 2000, "the buttons are laid out")
            if (data.answer === "accept") mouseClick(accept)
            else if (data.answer === "decline") mouseClick(decline)
            else keyClick(Qt.Key_Escape)
            tryCompare(alert, "opened", false)
            compare(account.calls, data.calls)
        }
    
        // What the player opened last closes first. With the coach's panel open, the help centre
        // opened from it closes at the first Escape and the panel at the next; the feedback
        // composer over the help centre closes before the help centre.
        function test_escapeClosesTheTopmostFirst() {
            coachScript.reset()
            const account = createTemporaryObject(accountComponent, root)
            account.coach = coachScript.coach
            account.appModel.hasStartupDestination = true
            const view = createTemporaryObject(viewComponent, root, { account: account })
            frames.drawn(view)
            coachScript.presentPanel()
            const panel = findChild(view, "pillPanelPopover")
            tryCompare(panel, "opened", true)
            const help = findChild(view, "helpCenterSheet")
            account.appModel.routeOverlay = "helpCenter"
            verify(help.visible)
            frames.drawn(help.sheetItem)

            commands.clear()
            keyClick(Qt.Key_Escape)
            tryCompare(commands, "count", 1)
            compare(commands.signalArguments[0][0], "go_back")
            account.appModel.routeOverlay = ""
            verify(!help.visible)
            verify(panel.visible, "the panel stays until the next Escape")
            keyClick(Qt.Key_Escape)
            tryCompare(panel, "visible", false)
            compare(commands.count, 1)

            account.appModel.routeOverlay = "helpCenter"
            frames.drawn(help.sheetItem)
            mouseClick(findChild(help.sheetItem, "feedbackEntryButton"))
            const composer = findChild(help.sheetItem, "feedbackComposerSheet")
            tryCompare(composer, "visible", true)
            compare(composer.sheetItem.title, "Send Feedback")
            keyClick(Qt.Key_Escape)
            tryCompare(composer, "visible", false)
            verify(help.visible, "the help centre under it stays")
            compare(commands.count, 1)
            keyClick(Qt.Key_Escape)
            tryCompare(commands, "count", 2)
            compare(commands.signalArguments[1][0], "go_back")
            account.appModel.routeOverlay = ""
            coachScript.reset()
        }

        function test_theHelpCentreFollowsTheRouteAndClosingGoesBack() {
            const account = createTemporaryObject(accountComponent, root)
            account.appModel.hasStartupDestination = true
            const view = createTemporaryObject(viewComponent, root, { account: account })
            const sheet = findChild(view, "helpCenterSheet")
            verify(!sheet.visible)
            account.appModel.helpTopicID = "pot-types"
            account.appModel.routeOverlay = "helpCenter"
            verify(sheet.visible)
            compare(sheet.sheetItem.selectedTopicID, "pot-types")
            // The route moves the open help centre to another topic.
            account.appModel.helpTopicID = "poker-positions"
            compare(sheet.sheetItem.model.selectedTopicID, "poker-positions")
            commands.clear()
            sheet.sheetItem.close()
            tryCompare(commands, "count", 1)
            compare(commands.signalArguments[0][0], "go_back")
            account.appModel.routeOverlay = ""
            verify(!sheet.visible)
        }
    }
}
