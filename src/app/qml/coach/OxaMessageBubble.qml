import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Shapes
import OXAPoker

// One message of the conversation: the header (speaker, verdict mark, read-aloud button,
// "Interrupted"), the selectable text drawn as written, why it could not be read aloud when it
// could not and, on a finished coach reply that is the latest or hovered, the "Discuss" chip.
// The player's bubble is indented 12 from the leading edge, the coach's stops 12 short of the
// trailing edge. Everything shown comes decided from the row.
Item {
    id: root

    property var coach
    required property var model
    readonly property bool isHovering: hover.hovered

    implicitHeight: Math.ceil(content.implicitHeight + 20)

    HoverHandler { id: hover }

    Item {
        id: bubble
        objectName: "messageBubble"
        x: root.model.isPlayer ? 12 : 0
        width: root.width - 12
        height: root.height

        Shape {
            anchors.fill: parent
            ShapePath {
                fillColor: AppTheme[root.model.fillToken]
                strokeColor: AppTheme[root.model.outlineToken]
                strokeWidth: 1
                PathSvg { path: root.coach ? root.coach.bubblePath(root.model.isPlayer, bubble.width, bubble.height) : "" }
            }
        }
        Column {
            id: content
            x: 12
            y: 10
            width: bubble.width - 24
            spacing: AppTheme.spacingTiny

            Row {
                spacing: AppTheme.spacingCompact
                Text {
                    objectName: "messageSpeaker"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.model.speakerLabel
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                    color: AppTheme[root.model.labelToken]
                }
                UXIcon {
                    objectName: "messageVerdict"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.model.hasVerdict
                    icon: root.model.verdictIcon
                    size: AppTheme.iconStandard
                    color: AppTheme[root.model.verdictToken]
                    accessibilityLabel: root.model.verdictLabel
                }
                OxaReadAloudButton {
                    objectName: "messageReadAloud"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.model.showsReadAloud
                    iconName: root.model.readAloudIcon
                    iconColor: AppTheme[root.model.readAloudToken]
                    help: root.model.readAloudHelp
                    accessibilityLabel: root.model.readAloudLabel
                    onToggled: root.coach.toggleMessageReadAloud(root.model.messageID)
                }
                Text {
                    objectName: "messageInterrupted"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.model.interrupted
                    text: OxaCoachCopy.texts.interrupted
                    textFormat: Text.PlainText
                    font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                    color: AppTheme.textMuted
                    Accessible.name: OxaCoachCopy.texts.interruptedAccessibilityLabel
                }
            }
            // The text in its stretches, one after another as its lines are: a streaming
            // reply's new piece lays out only the last one.
            Column {
                width: parent.width
                Repeater {
                    model: root.model.stretches
                    TextEdit {
                        required property string richText
                        required property string plainText
                        objectName: "messageText"
                        width: parent.width
                        readOnly: true
                        selectByMouse: true
                        textFormat: TextEdit.RichText
                        wrapMode: TextEdit.Wrap
                        text: richText
                        // What the player typed, and what the coach wrote, as written.
                        font: PresentationFont.written(AppTheme.typeBodyLarge, PresentationFont.regular)
                        color: AppTheme.textPrimary
                        selectionColor: AppTheme.oxaTextSelection
                        Accessible.role: Accessible.StaticText
                        Accessible.name: plainText
                    }
                }
            }
            Text {
                objectName: "messageReadAloudFailure"
                width: parent.width
                visible: text.length > 0
                text: root.model.readAloudFailure
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: PresentationFont.inter(AppTheme.typeLabel, PresentationFont.regular)
                color: AppTheme.warning
                Accessible.role: Accessible.AlertMessage
            }
            Item {
                width: discuss.implicitWidth
                height: discuss.implicitHeight + 2
                visible: root.model.offersDiscuss && (root.model.isLatest || root.isHovering)
                OxaChip {
                    id: discuss
                    objectName: "messageDiscussChip"
                    y: 2
                    title: root.model.discussTitle
                    icon: "audio-lines"
                    isProminent: true
                    help: root.model.discussHelp
                    accessibilityLabel: OxaCoachCopy.texts.discussAccessibilityLabel
                    onClicked: root.coach.discussMessage(root.model.messageID)
                }
            }
        }
    }
}
