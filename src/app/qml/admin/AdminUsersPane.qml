import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import OXAPoker

// The users pane: the message, the header with the window buttons, then the user list and,
// beyond a divider, the selected user's timeline in a column 360 wide. Without users, one line.
ColumnLayout {
    id: root
    objectName: "adminUsersPane"

    required property QtObject viewModel
    readonly property var pane: viewModel ? viewModel.usersPane
                                        : ({ feedback: null, statusText: "", isRefreshing: false, windows: [], users: [], selectedUserID: null, selectedUser: null, timeline: [] })
    readonly property var copy: viewModel ? viewModel.copy : ({})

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
                title: root.copy.usersTitle
                statusText: root.pane.statusText
                isRefreshing: root.pane.isRefreshing
                refreshLabel: root.copy.refreshUsers
                onRefresh: root.viewModel.refreshUsers()
            }
            RowLayout {
                spacing: AppTheme.spacingCompact
                Repeater {
                    model: root.pane.windows
                    UXActionButton {
                        required property var modelData
                        objectName: "adminWindowButton_" + modelData.days
                        title: modelData.title
                        style: modelData.isCurrent ? "primary" : "ghost"
                        size: "compact"
                        Accessible.selected: modelData.isCurrent
                        onClicked: root.viewModel.chooseWindowDays(modelData.days)
                    }
                }
            }
        }
    }
    PanelSection {
        Layout.fillWidth: true
        visible: root.pane.users.length === 0
        Text {
            objectName: "adminUsersEmpty"
            text: root.copy.usersEmpty
            font: PresentationFont.inter(AppTheme.typeBody, PresentationFont.regular)
            color: AppTheme.textMuted
        }
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.margins: AppTheme.spacingRegular
        visible: root.pane.users.length > 0
        spacing: AppTheme.spacingRegular

        ScrollView {
            objectName: "adminUserList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.alignment: Qt.AlignTop
            ScrollBar.vertical.policy: ScrollBar.AlwaysOn
            contentWidth: availableWidth
            ListView {
                id: userList
                spacing: AppTheme.spacingCompact
                model: root.pane.users
                reuseItems: true
                delegate: AdminUserCard {
                    required property var modelData
                    width: userList.width
                    row: modelData
                    isSelected: modelData.id === root.pane.selectedUserID
                    onSelect: root.viewModel.selectUserWithID(modelData.id)
                    onToggleRole: root.viewModel.toggleRoleOf(modelData.id)
                    onToggleStatus: root.viewModel.toggleStatusOf(modelData.id)
                }
            }
        }
        Rectangle {
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            color: AppTheme.border
        }
        ColumnLayout {
            objectName: "adminTimelineColumn"
            Layout.preferredWidth: 360
            Layout.maximumWidth: 360
            Layout.fillHeight: true
            Layout.alignment: Qt.AlignTop
            spacing: AppTheme.spacingCompact

            readonly property var selected: root.pane.selectedUser

            Text {
                objectName: "adminTimelinePrompt"
                visible: !parent.selected
                text: root.copy.timelinePrompt
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                font: PresentationFont.inter(AppTheme.typeBody, PresentationFont.regular)
                color: AppTheme.textMuted
            }
            Text {
                objectName: "adminSelectedEmail"
                visible: !!parent.selected
                text: parent.selected ? parent.selected.email : ""
                Layout.fillWidth: true
                elide: Text.ElideRight
                font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.medium)
                color: AppTheme.textPrimary
            }
            Text {
                visible: !!parent.selected
                text: parent.selected ? parent.selected.latestBuildLine : ""
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                font: PresentationFont.inter(AppTheme.typeBody, PresentationFont.regular)
                color: AppTheme.textSecondary
            }
            Text {
                visible: !!parent.selected
                text: parent.selected ? parent.selected.lastSeenLine : ""
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                color: AppTheme.textMuted
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                color: AppTheme.border
            }
            Text {
                objectName: "adminTimelineEmpty"
                visible: root.pane.timeline.length === 0
                text: root.copy.timelineEmpty
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                font: PresentationFont.inter(AppTheme.typeBody, PresentationFont.regular)
                color: AppTheme.textMuted
            }
            ScrollView {
                objectName: "adminTimeline"
                visible: root.pane.timeline.length > 0
                Layout.fillWidth: true
                Layout.fillHeight: true
                ScrollBar.vertical.policy: ScrollBar.AlwaysOn
                contentWidth: availableWidth
                ColumnLayout {
                    width: parent ? parent.width : 360
                    spacing: AppTheme.spacingCompact
                    Repeater {
                        model: root.pane.timeline
                        AdminTimelineCard {
                            required property var modelData
                            Layout.fillWidth: true
                            row: modelData
                        }
                    }
                }
            }
            Item { Layout.fillHeight: true; visible: root.pane.timeline.length === 0 }
        }
    }
    Item { Layout.fillHeight: true; visible: root.pane.users.length === 0 }
}
