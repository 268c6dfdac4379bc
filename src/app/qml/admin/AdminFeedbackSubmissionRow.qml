import QtQuick
import QtQuick.Layouts
import OXAPoker

// One submission: sender, category and date, the build when known, the message in its own
// box (selectable, never cut short) and the delete button.
UXInsetSurface {
    id: root

    // A presented feedback row.
    required property var row
    property string deleteTitle
    signal deleteRequested()

    objectName: "adminFeedbackRow_" + row.id
    padding: AppTheme.spacingSnug
    backgroundColor: AppTheme.surfaceRaised
    borderColor: AppTheme.border

    // The sender's lines 4 apart, then the message and the button 8 below them.
    ColumnLayout {
        width: parent ? parent.width : implicitWidth
        spacing: AppTheme.spacingTiny
        Text {
            Layout.fillWidth: true
            text: root.row.email
            elide: Text.ElideRight
            font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.medium)
            color: AppTheme.textPrimary
        }
        Text {
            Layout.fillWidth: true
            text: root.row.categoryLine
            wrapMode: Text.Wrap
            font: PresentationFont.inter(AppTheme.typeBody, PresentationFont.regular)
            color: AppTheme.textSecondary
        }
        Text {
            objectName: "adminFeedbackBuildLine"
            Layout.fillWidth: true
            visible: !!root.row.buildLine
            text: root.row.buildLine || ""
            font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
            color: AppTheme.textMuted
        }
        UXInsetSurface {
            Layout.fillWidth: true
            Layout.topMargin: AppTheme.spacingTiny
            padding: AppTheme.spacingSnug
            backgroundColor: AppTheme.surfaceRaised
            borderColor: AppTheme.alpha(AppTheme.info, 0.25)
            TextEdit {
                objectName: "adminFeedbackMessage"
                width: parent ? parent.width : implicitWidth
                text: root.row.message
                readOnly: true
                selectByMouse: true
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.regular)
                color: AppTheme.textPrimary
            }
        }
        UXActionButton {
            objectName: "adminDeleteFeedbackButton"
            Layout.topMargin: AppTheme.spacingTiny
            title: root.deleteTitle
            style: "danger"
            size: "compact"
            onClicked: root.deleteRequested()
        }
    }
}
