import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import OXAPoker

// The feedback composer: the outcome panel, the category picker, the message editor with its
// placeholder and privacy note, and Submit; the frame's own Close, the only one, closes it.
// Each presentation builds a new one, so it starts with General, an empty text and no panel.
// Closing does not wait for or cancel a submission in flight; its outcome is then no longer
// shown.
UXModalScaffold {
    id: root
    objectName: "feedbackComposer"

    readonly property FeedbackComposerViewModel model: FeedbackComposerViewModel {}
    readonly property var copy: model.copy

    title: copy.title
    closeLabel: copy.close
    titleFont: PresentationFont.poppins(AppTheme.typeHeadlineLarge, PresentationFont.medium)
    minWidth: 760
    minHeight: 560
    contentPadding: ({ top: 24, leading: 26, bottom: 30, trailing: 26 })
    backgroundColor: AppTheme.surfaceElevated

    ColumnLayout {
        height: parent ? parent.height : implicitHeight
        spacing: AppTheme.spacingRoomy

        UXInlineFeedback {
            objectName: "feedbackComposerPanel"
            Layout.fillWidth: true
            visible: root.model.feedback !== null && root.model.feedback !== undefined
            model: visible ? root.model.feedback : ({ tone: "info", title: "", message: "", details: [], showsProgress: false })
            maxVisibleDetails: 6
        }
        UXFieldGroup {
            Layout.fillWidth: true
            label: root.copy.categoryLabel
            RowLayout {
                spacing: 0
                Row {
                    objectName: "feedbackCategoryPicker"
                    Layout.preferredWidth: 420
                    Accessible.name: root.copy.categoryLabel
                    Repeater {
                        model: root.model.categories
                        delegate: Basic.AbstractButton {
                            id: segment
                            required property var modelData
                            required property int index
                            readonly property bool selected: root.model.category === modelData.id
                            objectName: "feedbackCategory_" + modelData.id
                            width: 420 / 3
                            height: 30
                            checkable: true
                            checked: selected
                            onClicked: root.model.category = modelData.id
                            Accessible.name: modelData.title
                            Accessible.onPressAction: if (enabled) clicked()
                            Accessible.onToggleAction: if (enabled) clicked()
                            background: Rectangle {
                                radius: AppTheme.radiusSmall
                                color: segment.selected ? AppTheme.feedbackSegmentSelectedFill : AppTheme.controlBackground
                                border.width: 1
                                border.color: segment.selected ? AppTheme.feedbackOptionSelectedBorder : AppTheme.fieldBorder
                            }
                            contentItem: Text {
                                text: segment.modelData.title
                                textFormat: Text.PlainText
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                font.pixelSize: AppTheme.typeNote
                                color: segment.selected ? AppTheme.accent : AppTheme.textPrimary
                            }
                        }
                    }
                }
                Item { Layout.fillWidth: true }
            }
        }
        UXFieldGroup {
            Layout.fillWidth: true
            label: root.copy.messageLabel
            ColumnLayout {
                spacing: AppTheme.spacingCompact
                Item {
                    Layout.fillWidth: true
                    implicitHeight: Math.max(220, editor.implicitHeight) + 8
                    Rectangle {
                        anchors.fill: parent
                        radius: AppTheme.radiusBadge
                        color: AppTheme.fieldBackground
                        border.width: 1
                        border.color: AppTheme.fieldBorder
                    }
                    Text {
                        objectName: "feedbackMessagePlaceholder"
                        x: 10; y: 10
                        width: parent.width - 20
                        visible: root.model.message.length === 0
                        text: root.copy.messagePlaceholder
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.regular)
                        color: AppTheme.textMuted
                    }
                    Basic.TextArea {
                        id: editor
                        objectName: "feedbackMessageEditor"
                        x: 4; y: 4
                        width: parent.width - 8
                        height: parent.height - 8
                        padding: AppTheme.spacingSmall
                        wrapMode: TextEdit.Wrap
                        font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.regular)
                        color: AppTheme.textPrimary
                        selectionColor: AppTheme.alpha(AppTheme.accent, 0.35)
                        background: null
                        onTextChanged: if (text !== root.model.message) root.model.message = text
                        // The model empties the text after a success; typing replaces the binding.
                        Connections {
                            target: root.model
                            function onChanged() {
                                if (editor.text !== root.model.message) editor.text = root.model.message
                            }
                        }
                        Accessible.name: root.copy.messageLabel
                    }
                }
                Text {
                    objectName: "feedbackPrivacyNote"
                    Layout.fillWidth: true
                    text: root.copy.privacyNote
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                    color: AppTheme.textMuted
                }
            }
        }
        RowLayout {
            spacing: AppTheme.spacingCompact
            UXActionButton {
                objectName: "feedbackSubmitButton"
                title: root.model.submitTitle
                style: "primary"
                isEnabled: root.model.canSubmit
                onClicked: root.model.submit()
            }
        }
        Item { Layout.fillHeight: true }
    }
}
