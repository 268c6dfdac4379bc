import QtQuick
import QtTest
import OXAPoker

Item {
    id: root
    width: 1000
    height: 600

    AppFeedbackCenter { id: center }

    TextInput {
        id: field
        objectName: "contentField"
        width: 300
        height: 30
        focus: true
    }
    MouseArea {
        id: content
        property int presses: 0
        anchors.fill: parent
        onPressed: presses += 1
    }
    UXToastOverlay {
        id: overlay
        feedbackCenter: center
    }
    // Every item that takes the focus while a toast is shown.
    property var focusTakers: []
    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged() { root.focusTakers.push(root.Window.activeFocusItem) }
    }

    TestCase {
        name: "UXToastOverlay"
        when: windowShown

        function cleanup() { center.dismissAll() }

        function test_hiddenWithoutToasts() {
            verify(!overlay.visible)
            center.show({ tone: "success", title: "Imported 3 new hands", duration: 0 })
            verify(overlay.visible)
            center.dismissAll()
            verify(!overlay.visible)
        }

        function test_doesNotTakeFocus() {
            field.forceActiveFocus()
            verify(field.activeFocus)
            root.focusTakers = []
            center.show({ tone: "info", title: "Saved", message: "Done.", duration: 0 })
            center.show({ tone: "warning", title: "Folder missing", duration: 0 })
            // Both toasts made and drawn: whatever showing them does has been done.
            tryCompare(findChild(overlay, "toastClose"), "visible", true)
            frames.drawn(overlay)
            verify(field.activeFocus)
            compare(root.focusTakers.length, 0)
            compare(root.Window.activeFocusItem, field)
            // Closing a toast with its button leaves the focus where it was.
            const close = findChild(overlay, "toastClose")
            mouseClick(close)
            verify(field.activeFocus)
            compare(root.focusTakers.length, 0)
            compare(center.toasts.length, 1)
        }

        function test_sitsTopRightAndLetsClicksBesideThrough() {
            center.show({ tone: "info", title: "Saved", duration: 0 })
            // Laid out and faded in, as a player sees it before clicking.
            const toast = findChild(overlay, "toast")
            tryCompare(toast, "opacity", 1)
            frames.drawn(overlay)
            compare(overlay.x + overlay.width, root.width - 16)
            compare(overlay.y, 10)
            verify(overlay.width <= 360)
            content.presses = 0
            mouseClick(root, overlay.x - 20, overlay.y + 10)
            compare(content.presses, 1)
            // A click on a toast stays on the toast.
            mouseClick(overlay, 20, overlay.height / 2)
            compare(content.presses, 1)
        }

        function test_newestOnTopAtMostThree() {
            for (let i = 1; i <= 4; ++i) center.show({ tone: "info", title: "Toast " + i, duration: 0 })
            compare(center.toasts.length, 3)
            compare(center.toasts[0].title, "Toast 4")
            compare(center.toasts[2].title, "Toast 2")
        }
    }
}
