import QtQuick
import QtQuick.Controls.Basic as Basic
import OXAPoker

// The scrolling transcript of one thread: the host's empty state while it has no message, the
// bubbles, the thinking bubble, the latest reply's follow-ups and the host's prompts as chips.
// It follows the newest content until the player scrolls more than 32 points away from the
// bottom (drags, flicks, wheel or scroll bar; never its own positioning), and offers
// "Latest message" to come back. An activity's thread that moves on (its next question, its
// verdict) follows again by itself: what the player scrolled back to belongs to a step that is
// over.
Item {
    id: root

    property var coach
    // Held as an object, not through the list's model: the bindings below then read null, not
    // a deleted model, when the conversation goes before the view (a screen closing).
    property QtObject conversation
    property bool showsBackground: false
    // Prompts as {id, label, kind: "ask" | "act", text, action, element}; a prompt's chip is
    // its `element` (a coach element's description) while it is shown.
    property var prompts: []
    property Component emptyState
    property bool followsLatest: true
    readonly property alias list: list
    readonly property real distanceFromBottom:
        list.originY + list.contentHeight + list.bottomMargin - (list.contentY + list.height)
    readonly property bool isPlayerScrolling: list.moving || list.dragging || scrollBar.pressed

    function scrollToBottom() {
        jump.stop()
        list.positionViewAtEnd()
        // The view's end leaves out its bottom margin.
        const end = list.originY + list.contentHeight + list.bottomMargin - list.height
        if (end > list.contentY) list.contentY = end
    }
    // The jump button's way to the bottom: eased out over 0.18 s from where the player left it.
    function jumpToBottom() {
        const from = list.contentY
        scrollToBottom()
        const to = list.contentY
        if (to === from) return
        list.contentY = from
        jump.from = from
        jump.to = to
        jump.start()
    }
    function runPrompt(prompt) {
        if (prompt.kind === "ask") coach.sendText(prompt.text)
        else if (prompt.action) prompt.action()
    }

    Rectangle {
        objectName: "conversationBackground"
        anchors.fill: parent
        visible: root.showsBackground
        radius: 18
        color: AppTheme.oxaConversationBackground
        border.color: AppTheme.border
        border.width: 1
    }

    ListView {
        id: list
        objectName: "conversationList"
        anchors.fill: parent
        model: root.conversation
        clip: true
        spacing: AppTheme.spacingSnug
        topMargin: AppTheme.spacingSnug
        bottomMargin: AppTheme.spacingSnug
        leftMargin: AppTheme.spacingSnug
        rightMargin: AppTheme.spacingSnug
        boundsBehavior: Flickable.StopAtBounds
        cacheBuffer: 800
        Basic.ScrollBar.vertical: Basic.ScrollBar { id: scrollBar; objectName: "conversationScrollBar" }

        header: Item {
            width: list.width - 20
            height: emptyLoader.active ? emptyLoader.height + (list.count > 0 ? 10 : 0) : 0
            Loader {
                id: emptyLoader
                objectName: "conversationEmptyState"
                width: parent.width
                active: !!root.conversation && root.conversation.isEmpty && !!root.emptyState
                sourceComponent: root.emptyState
            }
        }
        delegate: OxaMessageBubble {
            width: list.width - 20
            coach: root.coach
        }
        footer: Column {
            width: list.width - 20
            topPadding: list.count > 0 && (thinking.visible || followUps.visible || promptChips.visible) ? 10 : 0
            spacing: AppTheme.spacingSnug
            OxaThinkingBubble {
                id: thinking
                objectName: "conversationThinking"
                width: parent.width
                visible: !!root.conversation && root.conversation.showsThinking
                coach: root.coach
            }
            OxaChipFlow {
                id: followUps
                objectName: "conversationFollowUps"
                width: parent.width
                visible: !!root.conversation && root.conversation.followUps.length > 0
                coach: root.coach
                spacing: AppTheme.spacingTiny
                items: root.conversation ? root.conversation.followUps : []
                chip: OxaChip {
                    required property var modelData
                    title: modelData
                    maximumTextWidth: followUps.width - 16
                    onClicked: root.coach.sendText(modelData)
                }
            }
            OxaChipFlow {
                id: promptChips
                objectName: "conversationPrompts"
                width: parent.width
                visible: root.prompts.length > 0
                coach: root.coach
                spacing: AppTheme.spacingTiny
                items: root.prompts
                chip: OxaChip {
                    required property var modelData
                    // A prompt with an element is that element, named by its id, while shown.
                    objectName: modelData.element ? modelData.element.oxaID : "prompt_" + modelData.id
                    element: modelData.element || null
                    title: modelData.label
                    maximumTextWidth: promptChips.width - 16
                    onClicked: root.runPrompt(modelData)
                }
            }
            Item { objectName: "oxa-conversation-bottom"; width: 1; height: 1 }
        }

        // The wheel scrolls here rather than in the list, so its moves count as the player's.
        WheelHandler {
            objectName: "conversationWheel"
            acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
            onWheel: (event) => {
                const step = event.pixelDelta.y !== 0 ? event.pixelDelta.y : event.angleDelta.y / 120 * 60
                const top = list.originY - list.topMargin
                const end = Math.max(top, list.originY + list.contentHeight + list.bottomMargin - list.height)
                list.contentY = Math.max(top, Math.min(end, list.contentY - step))
                root.followsLatest = root.distanceFromBottom <= 32
            }
        }

        onContentHeightChanged: if (root.followsLatest) scrollSoon.restart()
        onContentYChanged: if (root.isPlayerScrolling) root.followsLatest = root.distanceFromBottom <= 32
        onHeightChanged: if (root.followsLatest) scrollSoon.restart()
    }

    Connections {
        target: root.conversation
        ignoreUnknownSignals: true
        function onActivityMovedOn() {
            root.followsLatest = true
            scrollSoon.restart()
        }
    }

    Basic.Button {
        id: latestMessage
        Accessible.onPressAction: if (enabled) clicked()
        objectName: "conversationLatestMessage"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: AppTheme.spacingCompact
        // Only inside the view: a view the host has squeezed below the button's height (a rail
        // whose controls take its room) shows no button floating over what lies above it.
        visible: !root.followsLatest && root.height >= latestMessage.implicitHeight + 2 * anchors.margins
        text: OxaCoachCopy.texts.latestMessage
        font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.medium)
        onClicked: {
            root.followsLatest = true
            root.jumpToBottom()
        }
    }
    NumberAnimation {
        id: jump
        target: list
        property: "contentY"
        duration: 180
        easing.type: Easing.OutCubic
        // Rows measured on the way can move the end: land exactly on it.
        onFinished: root.scrollToBottom()
    }

    // The next turn of the event loop, once the rows are laid out. A timer of the view's own, not
    // Qt.callLater: a call queued that way still ran after a screen closing had torn the view's
    // context down, and read its ids from freed memory.
    Timer {
        id: scrollSoon
        interval: 0
        onTriggered: root.scrollToBottom()
    }

    Component.onCompleted: scrollSoon.restart()
    onVisibleChanged: if (visible) scrollSoon.restart()
}
