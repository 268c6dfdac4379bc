import QtQuick
import OXAPoker

// The invisible surface over the talk control: a press starts when the left button goes down on
// it and ends exactly once, on the release wherever it happens (the surface keeps the mouse
// grab), when the grab is taken away, or when the window loses focus. A surface that goes away
// (hidden or destroyed) mid-press abandons the press instead, so no dictation outlives it.
Item {
    id: root

    readonly property bool isPressed: state.pressed
    signal pressStarted()
    signal pressEnded()
    signal pressAbandoned()

    Accessible.ignored: true

    QtObject {
        id: state
        property bool pressed: false
    }

    function start() {
        if (state.pressed) return
        state.pressed = true
        root.pressStarted()
    }
    function end() {
        if (!state.pressed) return
        state.pressed = false
        root.pressEnded()
    }
    function abandon() {
        if (!state.pressed) return
        state.pressed = false
        root.pressAbandoned()
    }

    MouseArea {
        objectName: "pressToTalkArea"
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        preventStealing: true
        onPressed: root.start()
        onReleased: root.end()
        onCanceled: root.end()
    }
    Connections {
        target: root.Window.window
        function onActiveChanged() {
            if (root.Window.window && !root.Window.window.active) root.end()
        }
    }
    onVisibleChanged: if (!visible) abandon()
    Component.onDestruction: abandon()
}
