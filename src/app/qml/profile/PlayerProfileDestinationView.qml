import QtQuick
import OXAPoker

// What the profile tab shows: the profile page in the scrolling route container, over a page
// view model of its own (made for this page, gone with it). The page's back, review and drill
// actions leave as app commands through the view model.
Rectangle {
    id: root
    objectName: "playerProfileDestination"

    // The account shell, which makes the page's view model; or, in tests, no shell and a
    // `viewModel` given directly.
    property QtObject account: null
    property QtObject viewModel: account ? account.makeProfilePage(root) : null

    color: AppTheme.background

    Component.onCompleted: if (viewModel) viewModel.appear()

    DashboardRouteContainer {
        anchors.fill: parent
        allowsVerticalScroll: true
        content: Component {
            PlayerProfileView {
                page: root.viewModel ? root.viewModel.page : null
                onSelectGameFormat: format => root.viewModel.selectGameFormat(format)
                onNextMoveAction: action => root.viewModel.performNextMoveAction(action)
                onBackToDashboard: root.viewModel.goBackToDashboard()
            }
        }
    }
}
