import QtQuick
import QtQuick.Layouts
import OXAPoker

// The admin tab: a 320-wide sidebar of the three categories beside a panel with the chosen
// category's pane, on the window's background, inset 14. The tab makes its own view model when
// it is made and drops it with itself, so every visit starts empty; coming on screen loads the
// users and the feedback queue, entering Curriculum loads the versions. The one confirmation
// that waits shows as an alert whose cancel button comes first; closing it in any way clears it.
Rectangle {
    id: root
    objectName: "adminTabView"

    // The account shell, which makes the view model.
    required property QtObject account
    // Given by tests and the gallery in place of the account's.
    property QtObject viewModel: account ? account.makeAdminTab(root) : null
    // Whether coming on screen loads the users and the queue (the gallery shows set states).
    property bool loadsOnAppearance: true

    color: AppTheme.background

    Component.onCompleted: if (viewModel && loadsOnAppearance) viewModel.appear()

    RowLayout {
        anchors.fill: parent
        anchors.margins: AppTheme.spacingComfortable
        spacing: AppTheme.spacingComfortable
        visible: root.viewModel !== null

        SidePanel {
            objectName: "adminSidebar"
            Layout.preferredWidth: 320
            Layout.alignment: Qt.AlignTop
            width: 320
            title: root.viewModel ? root.viewModel.copy.title : ""
            ColumnLayout {
                width: 320
                spacing: 0
                Repeater {
                    model: root.viewModel ? root.viewModel.categories : []
                    PanelSidebarButton {
                        required property var modelData
                        required property int index
                        objectName: "adminCategory_" + modelData.category
                        Layout.fillWidth: true
                        Layout.leftMargin: AppTheme.spacingRegular
                        Layout.rightMargin: AppTheme.spacingRegular
                        Layout.topMargin: index === 0 ? 12 : 0
                        title: modelData.title
                        iconName: modelData.icon
                        isSelected: modelData.isSelected
                        onClicked: root.viewModel.selectCategoryNamed(modelData.category)
                    }
                }
                Item { Layout.preferredHeight: 12 }
            }
        }
        FlexiblePanel {
            id: panel
            objectName: "adminPanel"
            Layout.fillWidth: true
            Layout.fillHeight: true
            title: root.viewModel ? root.viewModel.selectedCategoryTitle : ""
            Loader {
                objectName: "adminPaneLoader"
                width: parent ? parent.width : 0
                // Below the panel's header, to the panel's foot.
                height: panel.height - (parent ? parent.y : 0)
                sourceComponent: !root.viewModel ? null
                               : root.viewModel.selectedCategory === "Feedback" ? feedbackPane
                               : root.viewModel.selectedCategory === "Curriculum" ? curriculumPane : usersPane
            }
        }
    }

    Component {
        id: usersPane
        AdminUsersPane { viewModel: root.viewModel }
    }
    Component {
        id: feedbackPane
        AdminFeedbackQueueContent { viewModel: root.viewModel }
    }
    Component {
        id: curriculumPane
        AdminCurriculumContent { viewModel: root.viewModel }
    }

    AppAlertDialog {
        id: confirmationDialog
        objectName: "adminConfirmation"
        readonly property var waiting: root.viewModel ? root.viewModel.confirmation : null
        readonly property bool isPresented: !!waiting
        title: waiting ? waiting.title : ""
        message: waiting ? waiting.message : ""
        primaryTitle: waiting ? waiting.confirmTitle : ""
        primaryStyle: waiting && waiting.isDestructive ? "danger" : "primary"
        secondaryTitle: waiting ? waiting.cancelTitle : ""
        // Opened and closed after the change that asked for it has settled, so that closing
        // (which clears what waits) never runs inside the change itself.
        onIsPresentedChanged: Qt.callLater(follow)
        function follow() { isPresented ? open() : close() }
        onPrimaryTriggered: root.viewModel.confirm()
        onSecondaryTriggered: root.viewModel.dismissConfirmation()
        onClosed: if (root.viewModel && root.viewModel.confirmation) root.viewModel.dismissConfirmation()
    }
}
