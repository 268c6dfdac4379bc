import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import OXAPoker

// One inline feedback in place: the tone's glyph (or a spinner while in progress), title,
// message, an optional dismiss button and detail lines behind a "Show details" toggle, at
// most `maxVisibleDetails` of them followed by "+ N more".
UXInsetSurface {
    id: root

    // {tone, title, message, details, showsProgress}, as the presenter wrote it.
    property var model: ({ tone: "info", title: "", message: "", details: [], showsProgress: false })
    // Shows the dismiss button; `dismissed` is emitted when it is pressed.
    property bool dismissible: false
    property int maxVisibleDetails: 6
    property bool showsDetails: false

    signal dismissed()

    readonly property var details: model && model.details ? model.details : []
    readonly property int visibleDetailCount: Math.min(details.length, Math.max(0, maxVisibleDetails))
    readonly property color toneColor: ({ info: AppTheme.info, success: AppTheme.accent, warning: AppTheme.warning,
                                          error: AppTheme.danger })[model ? model.tone : "info"] || AppTheme.info

    borderColor: AppTheme.alpha(toneColor, 0.6)
    backgroundColor: AppTheme.alpha(toneColor, 0.08)
    padding: AppTheme.spacingSnug

    ColumnLayout {
        spacing: AppTheme.spacingCompact

        RowLayout {
            Layout.fillWidth: true
            spacing: AppTheme.spacingCompact

            Item {
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 1
                implicitWidth: 14
                implicitHeight: 14

                UXActivityIndicator {
                    objectName: "inlineFeedbackSpinner"
                    anchors.fill: parent
                    visible: root.model && root.model.showsProgress === true
                    size: AppTheme.iconStandard
                    color: AppTheme.textSecondary
                }
                UXIcon {
                    anchors.fill: parent
                    visible: !(root.model && root.model.showsProgress === true)
                    icon: UXVocabulary.feedbackToneIcon(root.model ? root.model.tone : "info")
                    size: AppTheme.iconStandard
                    color: root.toneColor
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: AppTheme.spacingTiny

                Text {
                    objectName: "inlineFeedbackTitle"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: root.model ? root.model.title : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: PresentationFont.inter(AppTheme.typeLabel, PresentationFont.semiBold)
                    color: AppTheme.textPrimary
                }
                UXReadingText {
                    objectName: "inlineFeedbackMessage"
                    Layout.fillWidth: true
                    readingStyle: "supporting"
                    text: root.model ? root.model.message : ""
                    color: AppTheme.textSecondary
                }
            }
            T.AbstractButton {
                objectName: "inlineFeedbackDismiss"
                visible: root.dismissible
                Layout.alignment: Qt.AlignTop
                implicitWidth: 34
                implicitHeight: 34
                focusPolicy: Qt.StrongFocus
                contentItem: Item {
                    UXIcon {
                        anchors.centerIn: parent
                        icon: "x"
                        size: AppTheme.iconStandard
                        color: AppTheme.textMuted
                    }
                }
                onClicked: root.dismissed()
                Accessible.role: Accessible.Button
                Accessible.name: UXVocabulary.dismiss
                Accessible.onPressAction: if (enabled) clicked()
            }
        }
        T.AbstractButton {
            id: toggle
            objectName: "inlineFeedbackDetailsToggle"
            visible: root.details.length > 0
            implicitWidth: toggleText.implicitWidth
            implicitHeight: toggleText.implicitHeight
            focusPolicy: Qt.StrongFocus
            contentItem: Text {
                id: toggleText
                text: root.showsDetails ? UXVocabulary.hideDetails : UXVocabulary.showDetails
                textFormat: Text.PlainText
                font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                color: root.toneColor
            }
            onClicked: root.showsDetails = !root.showsDetails
            Accessible.role: Accessible.Button
            Accessible.name: toggleText.text
            Accessible.onPressAction: if (enabled) clicked()
        }
        ColumnLayout {
            objectName: "inlineFeedbackDetails"
            visible: root.details.length > 0 && root.showsDetails
            Layout.fillWidth: true
            spacing: AppTheme.spacingTiny

            Repeater {
                model: root.visibleDetailCount
                Text {
                    required property int index
                    objectName: "inlineFeedbackDetailLine"
                    Layout.fillWidth: true
                    text: "- " + root.details[index]
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                    color: AppTheme.textSecondary
                }
            }
            Text {
                objectName: "inlineFeedbackMoreLine"
                visible: root.details.length > root.visibleDetailCount
                Layout.fillWidth: true
                text: UXVocabulary.moreDetails(root.details.length - root.visibleDetailCount)
                textFormat: Text.PlainText
                font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                color: AppTheme.textMuted
            }
        }
    }
}
