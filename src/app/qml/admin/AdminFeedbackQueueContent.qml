import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import OXAPoker

// The feedback pane: the message, the refresh header, then one card per submission in the
// order received, each with its delete button (which only asks for the confirmation).
ScrollView {
    id: root
    objectName: "adminFeedbackPane"

    required property QtObject viewModel
    readonly property var pane: viewModel ? viewModel.feedbackPane
                                        : ({ feedback: null, statusText: "", isRefreshing: false, rows: [] })
    readonly property var copy: viewModel ? viewModel.copy : ({})

    ScrollBar.vertical.policy: ScrollBar.AlwaysOn
    contentWidth: availableWidth

    ColumnLayout {
        width: root.availableWidth
        spacing: 0

        AdminPaneMessage {
            Layout.fillWidth: true
            model: root.pane.feedback
        }
        PanelSection {
            Layout.fillWidth: true
            AdminRefreshHeader {
                width: parent ? parent.width : implicitWidth
                title: root.copy.feedbackTitle
                statusText: root.pane.statusText
                isRefreshing: root.pane.isRefreshing
                refreshLabel: root.copy.refreshFeedback
                onRefresh: root.viewModel.refreshQueue()
            }
        }
        PanelDivider { Layout.fillWidth: true }
        PanelSection {
            Layout.fillWidth: true
            title: root.copy.feedbackListTitle
            ColumnLayout {
                width: parent ? parent.width : implicitWidth
                spacing: AppTheme.spacingCompact
                Text {
                    objectName: "adminFeedbackEmpty"
                    visible: root.pane.rows.length === 0
                    text: root.copy.feedbackEmpty
                    font: PresentationFont.inter(AppTheme.typeBody, PresentationFont.regular)
                    color: AppTheme.textMuted
                }
                Repeater {
                    model: root.pane.rows
                    AdminFeedbackSubmissionRow {
                        required property var modelData
                        Layout.fillWidth: true
                        row: modelData
                        deleteTitle: root.copy.deleteFeedback
                        onDeleteRequested: root.viewModel.askToDeleteFeedback(modelData.id)
                    }
                }
            }
        }
    }
}
