import QtQuick
import QtTest
import OXAPoker

// The state shell's message block is one accessible element, its summary; the title and the
// message are not read a second time after it. The actions stay elements of their own.
Item {
    id: root
    width: 700
    height: 500

    Component {
        id: shellComponent
        UXStateShell { width: 500 }
    }
    Component {
        id: retryAction
        UXActionButton { title: "Try again"; style: "secondary"; size: "compact" }
    }
    Component {
        id: cardComponent
        UXCard {
            width: 500
            property alias shell: shell
            UXStateShell { id: shell; width: parent.width }
        }
    }

    TestCase {
        name: "UXStateShell"
        when: windowShown

        function test_messageBlockIsOneElement_data() {
            return [
                { tag: "empty with title and message", kind: "empty", placement: "standalone",
                  content: { icon: "inbox", title: "No hands yet", message: "Import a folder to begin." },
                  spoken: ["Empty. No hands yet. Import a folder to begin."] },
                { tag: "error with a title and no message", kind: "error", placement: "standalone",
                  content: { title: "Could not load" }, spoken: ["Error. Could not load"] },
                { tag: "loading in a card with an empty title", kind: "loading", placement: "card",
                  content: { title: "" }, spoken: ["Loading"] },
                { tag: "forming in a card, nothing but the kind", kind: "forming", placement: "card",
                  content: { title: "", message: "" }, spoken: ["Forming"] },
                { tag: "error in a card with title and message", kind: "error", placement: "card",
                  content: { title: "Leaks unavailable", message: "The analysis stopped." },
                  spoken: ["Error. Leaks unavailable. The analysis stopped."] }
            ]
        }
        function test_messageBlockIsOneElement(data) {
            let shell
            if (data.placement === "card") {
                shell = createTemporaryObject(cardComponent, root).shell
                shell.kind = data.kind
                shell.content = data.content
            } else {
                shell = createTemporaryObject(shellComponent, root, { kind: data.kind, content: data.content })
            }
            compare(shell.placement, data.placement)
            frames.drawn(shell)
            compare(accessibility.spoken(findChild(shell, "stateShellMessageBlock")), data.spoken)
            compare(accessibility.spoken(shell), data.spoken)
        }

        function test_actionsStayElementsOfTheirOwn() {
            const shell = createTemporaryObject(shellComponent, root, {
                kind: "error", content: { title: "Could not load", message: "Check the folder." }, actions: retryAction })
            frames.drawn(shell)
            compare(accessibility.spoken(shell), ["Error. Could not load. Check the folder.", "Try again"])
        }
    }
}
