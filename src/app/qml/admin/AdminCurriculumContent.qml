import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import OXAPoker

// The curriculum pane: the message, the header with the upload explanation and button, then
// the versions, with the setup notice while none is live once they have loaded.
ScrollView {
    id: root
    objectName: "adminCurriculumPane"

    required property QtObject viewModel
    readonly property var pane: viewModel ? viewModel.curriculumPane
                                        : ({ feedback: null, statusText: "", isRefreshing: false, showsSetupNotice: false, emptyText: null, versions: [] })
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
            ColumnLayout {
                width: parent ? parent.width : implicitWidth
                spacing: AppTheme.spacingRegular
                AdminRefreshHeader {
                    Layout.fillWidth: true
                    title: root.copy.curriculumTitle
                    statusText: root.pane.statusText
                    isRefreshing: root.pane.isRefreshing
                    refreshLabel: root.copy.refreshCurriculum
                    onRefresh: root.viewModel.refreshVersions()
                }
                Text {
                    Layout.fillWidth: true
                    text: root.copy.curriculumHelp
                    wrapMode: Text.Wrap
                    font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                    color: AppTheme.textMuted
                }
                UXActionButton {
                    objectName: "adminUploadBundleButton"
                    title: root.copy.uploadBundle
                    style: "primary"
                    onClicked: root.viewModel.chooseBundleToUpload()
                }
            }
        }
        PanelDivider { Layout.fillWidth: true }
        PanelSection {
            Layout.fillWidth: true
            title: root.copy.versionsTitle
            ColumnLayout {
                width: parent ? parent.width : implicitWidth
                spacing: AppTheme.spacingCompact
                Text {
                    objectName: "adminCurriculumSetupNotice"
                    Layout.fillWidth: true
                    visible: root.pane.showsSetupNotice
                    text: root.copy.curriculumSetupRequired
                    wrapMode: Text.Wrap
                    font: PresentationFont.inter(AppTheme.typeBody, PresentationFont.regular)
                    color: AppTheme.warning
                }
                Text {
                    objectName: "adminVersionsEmpty"
                    visible: !!root.pane.emptyText
                    text: root.pane.emptyText || ""
                    font: PresentationFont.inter(AppTheme.typeBody, PresentationFont.regular)
                    color: AppTheme.textMuted
                }
                Repeater {
                    model: root.pane.versions
                    AdminCurriculumVersionRow {
                        required property var modelData
                        Layout.fillWidth: true
                        row: modelData
                        copy: root.copy
                        onPublishRequested: root.viewModel.askToPublishVersion(modelData.id)
                        onExportRequested: root.viewModel.chooseExportFolder(modelData.id)
                        onDeleteRequested: root.viewModel.askToDeleteVersion(modelData.id)
                    }
                }
            }
        }
    }
}
