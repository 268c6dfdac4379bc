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
    padding: 10
    backgroundColor: AppTheme.surfaceRaised
    borderColor: AppTheme.border

    // The sender's lines 4 apart, then the message and the button 8 below them.
    ColumnLayout {
        width: parent ? parent.width : implicitWidth
        spacing: 4
        Text {
            Layout.fillWidth: true
            text: root.row.email
            elide: Text.ElideRight
            font: PresentationFont.inter(14.5, PresentationFont.medium)
            color: AppTheme.textPrimary
        }
        Text {
            Layout.fillWidth: true
            text: root.row.categoryLine
            wrapMode: Text.Wrap
            font: PresentationFont.inter(14, PresentationFont.regular)
            color: AppTheme.textSecondary
        }
        Text {
            objectName: "adminFeedbackBuildLine"
            Layout.fillWidth: true
            visible: !!root.row.buildLine
            text: root.row.buildLine || ""
            font: PresentationFont.inter(12, PresentationFont.regular)
            color: AppTheme.textMuted
        }
        UXInsetSurface {
            Layout.fillWidth: true
            Layout.topMargin: 4
            padding: 10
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
                font: PresentationFont.inter(14.5, PresentationFont.regular)
                color: AppTheme.textPrimary
            }
        }
        UXActionButton {
            objectName: "adminDeleteFeedbackButton"
            Layout.topMargin: 4
            title: root.deleteTitle
            style: "danger"
            size: "compact"
            onClicked: root.deleteRequested()
        }
    }
}
