import QtQuick
import QtTest
import OXAPoker

Item {
    id: root
    width: 1000
    height: 700

    // Stands in for the window's content chooser.
    Component {
        id: chooserComponent
        QtObject {
            property string screen: "loading"
            property string startupErrorMessage: ""
            property int retries: 0
            property int signOuts: 0
            function retry() { retries += 1 }
            function signOut() { signOuts += 1 }
        }
    }
    Component {
        id: viewComponent
        RootContentView {
            anchors.fill: parent
            signedInContent: Component { Item { objectName: "signedInMarker" } }
        }
    }

    TestCase {
        name: "RootContentView"
        when: windowShown

        function test_eachScreenShowsAlone_data() {
            return [
                { tag: "loading", screen: "loading", loading: true, failure: false, signedIn: false },
                { tag: "sign-in", screen: "signIn", loading: false, failure: false, signedIn: false },
                { tag: "start-up failure", screen: "startupFailure", loading: false, failure: true, signedIn: false },
                { tag: "signed in", screen: "signedIn", loading: false, failure: false, signedIn: true }
            ]
        }
        function test_eachScreenShowsAlone(data) {
            const chooser = createTemporaryObject(chooserComponent, root, { screen: data.screen })
            const view = createTemporaryObject(viewComponent, root, { rootContent: chooser })
            compare(findChild(view, "loadingScreen").visible, data.loading)
            compare(findChild(view, "startupFailureView").visible, data.failure)
            compare(findChild(view, "signedInContent").active, data.signedIn)
            compare(findChild(view, "signInScreen").active, data.screen === "signIn")
            if (data.loading) compare(findChild(view, "loadingLabel").text, "Preparing OXAPoker...")
        }

        function test_failureScreenShowsTheMessageAndForwardsItsActions() {
            const chooser = createTemporaryObject(chooserComponent, root, {
                screen: "startupFailure",
                startupErrorMessage: "Could not reach the OXAPoker service."
            })
            const view = createTemporaryObject(viewComponent, root, { rootContent: chooser })
            compare(findChild(view, "startupFailureTitle").text, "OXAPoker couldn’t finish startup.")
            compare(findChild(view, "startupFailureMessage").text, "Could not reach the OXAPoker service.")
            const retry = findChild(view, "startupFailureRetry")
            compare(retry.title, "Retry")
            mouseClick(retry)
            compare(chooser.retries, 1)
            const signOut = findChild(view, "startupFailureSignOut")
            compare(signOut.Accessible.name, "Sign out")
            compare(signOut.Accessible.role, Accessible.Button)
            mouseClick(signOut)
            compare(chooser.signOuts, 1)
        }

        function test_longFailureMessageWrapsInsideTheCard() {
            const chooser = createTemporaryObject(chooserComponent, root, {
                screen: "startupFailure",
                startupErrorMessage: "A very long failure message. ".repeat(40)
            })
            const view = createTemporaryObject(viewComponent, root, { rootContent: chooser })
            const card = findChild(view, "startupFailureCard")
            compare(card.width, 520)
            const message = findChild(view, "startupFailureMessage")
            verify(message.lineCount > 3)
            verify(message.width <= 520 - 48)
        }
    }
}
