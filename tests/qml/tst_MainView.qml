import QtQuick
import QtTest
import OXAPoker

Item {
    id: root
    width: 1000
    height: 700

    Component {
        id: sessionComponent
        QtObject {
            property var user: ({ displayName: "Ada Lovelace", profileImageURL: "" })
            property bool isAdmin: false
            property var sessionNotKeptNotice: null
            property int dismissals: 0
            function signOut() {}
            function dismissSessionNotKeptNotice() { dismissals += 1; sessionNotKeptNotice = null }
        }
    }
    Component {
        id: viewComponent
        MainView {
            anchors.fill: parent
            tabScreens: ({ dashboard: dashboardScreen })
        }
    }
    Component {
        id: dashboardScreen
        Item { objectName: "dashboardScreen" }
    }
    Component {
        id: noticesView
        MainView {
            anchors.fill: parent
            tabScreens: ({ dashboard: buttonsScreen })
            coachNotices: Component { OxaLayerStandaloneNotices { coach: coachScript.coach } }
        }
    }
    // A screen with a button in its top trailing corner, where Settings has "Sign out".
    Component {
        id: buttonsScreen
        Item {
            objectName: "buttonsScreen"
            UXActionButton {
                objectName: "cornerButton"
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: AppTheme.spacingSpacious
                title: "Sign out"
                onClicked: presses += 1
                property int presses: 0
            }
        }
    }
    SignalSpy { id: selections; signalName: "selectTab" }

    TestCase {
        name: "MainView"
        when: windowShown

        function makeView(tab, isAdmin) {
            const session = createTemporaryObject(sessionComponent, root, { isAdmin: isAdmin })
            const view = createTemporaryObject(viewComponent, root, { sessionStore: session, selectedTab: tab })
            selections.clear()
            selections.target = view
            return view
        }

        function test_adminTabShowsTheDashboardToOthers_data() {
            return [
                { tag: "player on admin", tab: "admin", admin: false, shown: "dashboard" },
                { tag: "administrator on admin", tab: "admin", admin: true, shown: "admin" },
                { tag: "player on dashboard", tab: "dashboard", admin: false, shown: "dashboard" }
            ]
        }
        function test_adminTabShowsTheDashboardToOthers(data) {
            const view = makeView(data.tab, data.admin)
            compare(view.shownTab, data.shown)
            compare(view.selectedTab, data.tab)
            compare(findChild(view, "tabContent").tab, data.shown)
        }

        // The notice that the sign-in is not kept after the application closes shows under the
        // navigation bar until the player dismisses it.
        function test_theNoticeThatTheSignInIsNotKeptShowsUntilDismissed() {
            const view = makeView("dashboard", false)
            const notice = findChild(view, "sessionNotKeptNotice")
            verify(!notice.visible)
            view.sessionStore.sessionNotKeptNotice = { tone: "warning", title: "Keyring unavailable",
                                                       message: "Sign in again next time.", details: [],
                                                       showsProgress: false }
            verify(notice.visible)
            compare(findChild(notice, "inlineFeedbackTitle").text, "Keyring unavailable")
            mouseClick(findChild(notice, "inlineFeedbackDismiss"))
            compare(view.sessionStore.dismissals, 1)
            verify(!notice.visible)
        }

        // The card that says why the voice could not listen lies over none of the screen's
        // buttons, and the player can put it away.
        function test_aVoiceWarningCoversNothingAndCloses() {
            coachScript.reset()
            const session = createTemporaryObject(sessionComponent, root)
            const view = createTemporaryObject(noticesView, root, { sessionStore: session })
            frames.drawn(view)
            const screen = findChild(view, "buttonsScreen")
            const button = findChild(view, "cornerButton")
            const topBefore = screen.mapToItem(view, 0, 0).y
            // Hold to talk failed in the conversation, which the player then closed.
            coachScript.presentPanel()
            coachScript.failCapture()
            frames.drawn(view)
            coachScript.dismissPanel()
            const card = findChild(view, "standalonePermissionCard")
            tryVerify(() => card.visible && card.height > 0, 1000, "the card shows once the conversation is closed")
            tryVerify(() => findChild(view, "coachNoticesRow").height === card.parent.implicitHeight, 1000,
                      "the row holds the whole card")
            frames.drawn(view)
            const cardRect = card.mapToItem(view, 0, 0, card.width, card.height)
            const buttonRect = button.mapToItem(view, 0, 0, button.width, button.height)
            verify(buttonRect.y >= cardRect.y + cardRect.height,
                   "the button starts below the card: " + JSON.stringify([cardRect, buttonRect]))
            mouseClick(button)
            compare(button.presses, 1, "the button takes the press")

            mouseClick(findChild(card, "permissionDismissButton"))
            tryVerify(() => !card.visible)
            verify(!coachScript.coach.hasFailure)
            tryVerify(() => screen.mapToItem(view, 0, 0).y === topBefore, 1000, "the screen moves back up")
        }

        // Without a sound server the reply's reading fails, then Live: one notice in the row,
        // with the latest one's words, and the screen below moves down for it.
        function test_theSoundServerNoticeShowsOnceInTheRow() {
            coachScript.reset()
            coachScript.addMessage("c1", "oxa", "Fold the river.")
            const session = createTemporaryObject(sessionComponent, root)
            const view = createTemporaryObject(noticesView, root, { sessionStore: session })
            frames.drawn(view)
            const screen = findChild(view, "buttonsScreen")
            const topBefore = screen.mapToItem(view, 0, 0).y
            const notice = findChild(view, "standaloneNotice")
            coachScript.speak("c1")
            coachScript.failSpeech(false)
            tryVerify(() => notice.visible, 1000, "the reading's notice")
            coachScript.chooseLive()
            tryCompare(findChild(notice, "noticeMessage"), "text",
                       "No sound server is running, so OXAPoker can\u2019t reach a microphone. Start your desktop\u2019s "
                       + "sound service (PipeWire or PulseAudio), then choose Live again. You can keep typing to OXA "
                       + "meanwhile.")
            verify(!findChild(view, "standalonePermissionCard").visible, "one card")
            tryVerify(() => findChild(view, "coachNoticesRow").height === notice.parent.implicitHeight, 1000,
                      "the row holds the notice")
            frames.drawn(view)
            const noticeRect = notice.mapToItem(view, 0, 0, notice.width, notice.height)
            verify(screen.mapToItem(view, 0, 0).y >= noticeRect.y + noticeRect.height, "the screen starts below it")
            mouseClick(findChild(notice, "noticeDismissButton"))
            tryVerify(() => !notice.visible)
            tryVerify(() => screen.mapToItem(view, 0, 0).y === topBefore, 1000, "the screen moves back up")
        }

        function test_tabWithoutItsScreenShowsThePlaceholder() {
            const view = makeView("academy", false)
            const placeholder = findChild(view, "tabPlaceholder")
            verify(placeholder)
            compare(placeholder.title, "Academy")
            compare(placeholder.message, "This part of OXAPoker is not available in this version yet.")
            const dashboard = makeView("dashboard", false)
            verify(findChild(dashboard, "dashboardScreen"))
        }

        function test_choosingATabAsksTheOwner() {
            const view = makeView("dashboard", false)
            mouseClick(findChild(view, "tab_play"))
            compare(selections.count, 1)
            compare(selections.signalArguments[0][0], "play")
            compare(view.selectedTab, "dashboard", "the route, not the view, changes the tab")
        }
    }
}
