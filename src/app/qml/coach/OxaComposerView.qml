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
    property string placeholder: OxaCoachCopy.texts.composerPlaceholder
    // Every change to a non-empty token moves the keyboard focus into the field.
    property string focusToken: ""
    property bool hasExit: false
    readonly property alias field: field

    signal submitted(string text)
    signal exitRequested()

    spacing: AppTheme.spacingCompact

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
        onDismissed: root.coach.dismissVoiceCaptureFailure()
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
        leftPadding: AppTheme.spacingTiny
        rightPadding: AppTheme.spacingTiny
        text: root.coach ? root.coach.statusText : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
        color: AppTheme[root.coach ? root.coach.statusToken : "textSecondary"]
    }
    Rectangle {
        objectName: "composerInputRow"
        width: root.width
        height: Math.ceil(Math.max(field.height, 40) + 8)
        radius: AppTheme.radiusDialog
        color: AppTheme.fieldBackground
        border.color: AppTheme.fieldBorder
        border.width: 1

        RowLayout {
            anchors.fill: parent
            anchors.margins: AppTheme.spacingTiny
            spacing: AppTheme.spacingCompact

            Basic.TextArea {
                id: field
                objectName: "composerField"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignBottom
                readonly property real lineHeight: fieldMetrics.height
                // One to four lines, then it scrolls.
                Layout.preferredHeight: Math.min(implicitHeight, lineHeight * 4 + topPadding + bottomPadding)
                leftPadding: AppTheme.spacingRegular
                rightPadding: AppTheme.spacingRegular
                topPadding: AppTheme.spacingCompact
                bottomPadding: AppTheme.spacingCompact
                wrapMode: TextEdit.Wrap
                placeholderText: root.placeholder
                placeholderTextColor: AppTheme.textMuted
                font: PresentationFont.written(AppTheme.typeBodyLarge, PresentationFont.regular)
                color: AppTheme.textPrimary
                selectionColor: AppTheme.oxaTextSelection
                background: null
                text: root.text
                onTextChanged: if (root.text !== text) root.text = text
                Keys.onReturnPressed: (event) => {
                    if (event.modifiers & Qt.ShiftModifier) { event.accepted = false; return }
                    root.submit()
                }
                Keys.onEnterPressed: root.submit()
                Keys.onEscapePressed: if (root.hasExit) root.exitRequested()
                // Tab leaves the message for the next control, as Shift+Tab already does: a
                // message has no use for a tab character, and a keyboard must get past it.
                Keys.onTabPressed: (event) => {
                    const next = field.nextItemInFocusChain(true)
                    if (next && next !== field) next.forceActiveFocus(Qt.TabFocusReason)
                    else event.accepted = false
                }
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
                    spacing: AppTheme.spacingTiny
                    UXIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        icon: "mic"
                        size: AppTheme.iconStandard
                        color: AppTheme[root.coach ? root.coach.micToken : "textSecondary"]
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: OxaCoachCopy.texts.hold
                        textFormat: Text.PlainText
                        font: PresentationFont.inter(AppTheme.typeLabel, PresentationFont.regular)
                        color: AppTheme.textSecondary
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
                Basic.ToolTip.text: OxaCoachCopy.texts.holdToTalkHelp
                Basic.ToolTip.delay: 600
                Accessible.role: Accessible.Button
                Accessible.name: OxaCoachCopy.texts.holdToTalk
                Accessible.description: OxaCoachCopy.texts.holdToTalkHelp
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
                    UXIcon { anchors.centerIn: parent; icon: "circle-stop"; size: AppTheme.iconHuge; color: AppTheme.accent }
                }
                onClicked: root.coach.stop()
                Basic.ToolTip.visible: hovered
                Basic.ToolTip.text: OxaCoachCopy.texts.stopSpeakingHelp
                Accessible.name: OxaCoachCopy.texts.stopSpeaking
                Accessible.onPressAction: if (enabled) clicked()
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
                        size: AppTheme.iconHuge
                        color: sendButton.canSend ? AppTheme.accent : AppTheme.textMuted
                    }
                }
                onClicked: root.submit()
                Basic.ToolTip.visible: hovered
                Basic.ToolTip.text: OxaCoachCopy.texts.sendMessage
                Accessible.name: OxaCoachCopy.texts.sendMessage
                Accessible.onPressAction: if (enabled) clicked()
            }
        }
    }
}
