import QtQuick
import QtQuick.Layouts
import OXAPoker

// The coach column beside a lesson, a replay or a practice hand: the activity's thread with its
// prompts, the host's controls and a composer. While on screen it owns the conversation; when
// the coach asks for the conversation's focus, the composer takes the keyboard and a green
// ring pulses around the rail for about 1.2 s.
UXCard {
    id: root

    property var coach
    property string activityID
    property var prompts: []
    property string emptyText
    property Component modeActions
    property alias draft: composer.text
    property string composerFocusToken: ""
    property bool isFocusPulseActive: false
    readonly property string requestedFocus: coach ? coach.conversationFocusToken : ""

    cornerRadius: 14
    fillsAvailableHeight: true

    onRequestedFocusChanged: {
        if (requestedFocus.length === 0) return
        composerFocusToken = requestedFocus
        isFocusPulseActive = true
        // Each request ends on its own timer, so the first to end hides the ring.
        pulseEnd.createObject(root).start()
    }
    Component {
        id: pulseEnd
        Timer {
            objectName: "railFocusPulseEnd"
            interval: 1200
            onTriggered: { root.isFocusPulseActive = false; destroy() }
        }
    }

    ColumnLayout {
        width: parent ? parent.width : 0
        height: root.height - 44
        spacing: AppTheme.spacingRegular

        OxaConversationView {
            objectName: "railConversation"
            Layout.fillWidth: true
            Layout.fillHeight: true
            coach: root.coach
            showsBackground: true
            conversation: OxaConversationModel {
                coach: root.coach
                filterKind: "activity"
                filterID: root.activityID
            }
            prompts: root.prompts
            emptyState: Component {
                UXReadingText {
                    objectName: "railEmptyState"
                    padding: AppTheme.spacingRegular
                    readingStyle: "body"
                    text: root.emptyText
                    color: AppTheme.textSecondary
                }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: AppTheme.spacingRegular
            Loader {
                objectName: "railModeActions"
                Layout.fillWidth: true
                active: !!root.modeActions
                sourceComponent: root.modeActions
            }
            OxaComposerView {
                id: composer
                objectName: "railComposer"
                Layout.fillWidth: true
                coach: root.coach
                placeholder: OxaCoachCopy.texts.composerPlaceholder
                focusToken: root.composerFocusToken
                onSubmitted: (text) => root.coach.sendText(text)
            }
        }
    }

    Rectangle {
        objectName: "railFocusRing"
        parent: root
        anchors.fill: parent
        radius: AppTheme.radiusCard
        color: AppTheme.clear
        border.color: AppTheme.oxaFocusPulse
        border.width: 1.5
        opacity: root.isFocusPulseActive ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: root.isFocusPulseActive ? 120 : 400 } }
    }

    Component.onCompleted: if (coach) coach.railDidAppear()
    Component.onDestruction: if (coach) coach.railDidDisappear()
}
