import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import OXAPoker

// The input block at the foot of every coach conversation: the permission card when dictation
// failed, the coach's notice or the voice status line, then the growing text field with the
// talk control and the send button (the stop button while the coach speaks). The draft is the
// host's (`text`); a submission empties it before the host hears the trimmed text.
Column {
    id: root

    property var coach
    property string text: ""
    property string placeholder: "Message OXA\u2026"
    // Every change to a non-empty token moves the keyboard focus into the field.
    property string focusToken: ""
    property bool hasExit: false
    readonly property alias field: field

    signal submitted(string text)
    signal exitRequested()

    spacing: 8

    function submit() {
        const submission = coach ? coach.submission(field.text) : ""
        if (submission.length === 0) return
        root.text = ""
        root.submitted(submission)
    }

    onFocusTokenChanged: if (focusToken.length > 0) field.forceActiveFocus()
    // The composer may be gone by the time the call runs.
    Component.onCompleted: Qt.callLater(() => { if (field) field.forceActiveFocus() })
    Component.onDestruction: if (coach) coach.cancelVoiceCapture()
    onVisibleChanged: if (!visible && coach) coach.cancelVoiceCapture()

    OxaVoicePermissionCard {
        objectName: "composerPermissionCard"
        width: root.width
        visible: !!root.coach && root.coach.hasFailure
        card: root.coach ? root.coach.failureCard : ({})
        onRetry: root.coach.retryVoiceCapture()
        onOpenSettings: root.coach.openSystemSettings()
    }
    OxaNoticeLine {
        objectName: "composerNotice"
        width: root.width
        visible: !!root.coach && root.coach.hasNotice
        title: root.coach && root.coach.hasNotice ? root.coach.notice.title : ""
        message: root.coach && root.coach.hasNotice ? root.coach.notice.message : ""
        onDismissed: root.coach.dismissNotice()
    }
    Text {
        objectName: "composerStatus"
        width: root.width
        visible: !!root.coach && root.coach.showsStatusLine
        leftPadding: 4
        rightPadding: 4
        text: root.coach ? root.coach.statusText : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font: PresentationFont.inter(12, PresentationFont.regular)
        color: root.coach ? root.coach.statusColor : "#C6CACC"
    }
    Rectangle {
        objectName: "composerInputRow"
        width: root.width
        height: Math.ceil(Math.max(field.height, 40) + 8)
        radius: 14
        color: "#212529"
        border.color: "#3A4045"
        border.width: 1

        RowLayout {
            anchors.fill: parent
            anchors.margins: 4
            spacing: 8

            Basic.TextArea {
                id: field
                objectName: "composerField"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignBottom
                readonly property real lineHeight: fieldMetrics.height
                // One to four lines, then it scrolls.
                Layout.preferredHeight: Math.min(implicitHeight, lineHeight * 4 + topPadding + bottomPadding)
                leftPadding: 12
                rightPadding: 12
                topPadding: 8
                bottomPadding: 8
                wrapMode: TextEdit.Wrap
                placeholderText: root.placeholder
                placeholderTextColor: "#8E9599"
                font: PresentationFont.inter(14.5, PresentationFont.regular)
                color: "#EDEFF0"
                selectionColor: Qt.rgba(0.529, 0.914, 0.663, 0.35)
                background: null
                text: root.text
                onTextChanged: if (root.text !== text) root.text = text
                Keys.onReturnPressed: (event) => {
                    if (event.modifiers & Qt.ShiftModifier) { event.accepted = false; return }
                    root.submit()
                }
                Keys.onEnterPressed: root.submit()
                Keys.onEscapePressed: if (root.hasExit) root.exitRequested()
                FontMetrics { id: fieldMetrics; font: field.font }
            }
            Item {
                id: talk
                objectName: "pushToTalkControl"
                visible: !!root.coach && root.coach.showsPushToTalk
                Layout.alignment: Qt.AlignBottom
                implicitWidth: talkLabel.implicitWidth + 16
                implicitHeight: 40
                Row {
                    id: talkLabel
                    anchors.centerIn: parent
                    spacing: 4
                    UXIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        icon: "mic"
                        size: 14
                        color: root.coach ? root.coach.micColor : "#C6CACC"
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Hold"
                        textFormat: Text.PlainText
                        font: PresentationFont.inter(12.5, PresentationFont.regular)
                        color: "#C6CACC"
                    }
                }
                OxaPressToTalkSurface {
                    objectName: "pressToTalkSurface"
                    anchors.fill: parent
                    onPressStarted: root.coach.beginVoiceCapture()
                    onPressEnded: root.coach.finishVoiceCapture()
                    onPressAbandoned: root.coach.cancelVoiceCapture()
                }
                HoverHandler { id: talkHover }
                Basic.ToolTip.visible: talkHover.hovered
                Basic.ToolTip.text: "Hold while speaking, then release to send."
                Basic.ToolTip.delay: 600
                Accessible.role: Accessible.Button
                Accessible.name: "Hold to talk"
                Accessible.description: "Hold while speaking, then release to send."
            }
            Basic.AbstractButton {
                id: stopButton
                objectName: "composerStopButton"
                visible: !!root.coach && root.coach.isSpeaking
                Layout.alignment: Qt.AlignBottom
                implicitWidth: 40
                implicitHeight: 40
                hoverEnabled: true
                background: null
                contentItem: Item {
                    UXIcon { anchors.centerIn: parent; icon: "circle-stop"; size: 24; color: "#87E9A9" }
                }
                onClicked: root.coach.stop()
                Basic.ToolTip.visible: hovered
                Basic.ToolTip.text: "Stop OXA speaking (Esc). Your audio setting stays as it is."
                Accessible.name: "Stop OXA speaking"
            }
            Basic.AbstractButton {
                id: sendButton
                objectName: "composerSendButton"
                visible: !stopButton.visible
                readonly property bool canSend: !!root.coach && root.coach.canSend(field.text)
                enabled: canSend
                Layout.alignment: Qt.AlignBottom
                implicitWidth: 40
                implicitHeight: 40
                hoverEnabled: true
                background: null
                contentItem: Item {
                    UXIcon {
                        objectName: "composerSendIcon"
                        anchors.centerIn: parent
                        icon: "circle-arrow-up"
                        size: 24
                        color: sendButton.canSend ? "#87E9A9" : "#8E9599"
                    }
                }
                onClicked: root.submit()
                Basic.ToolTip.visible: hovered
                Basic.ToolTip.text: "Send message"
                Accessible.name: "Send message"
            }
        }
    }
}
