import QtQuick
import OXAPoker

// The root of the dashboard tab: the page its view model chooses, in the route container, on
// the window's background. Coming on screen starts the tab's background work (profile, Academy,
// analytics refresh); pages of destinations that are not open show an empty frame.
Rectangle {
    id: root
    objectName: "dashboardTabView"

    // DashboardTabViewModel: `page`, `allowsVerticalScroll`, `importNotice`, `home`,
    // `appear()`, `perform(command)`, `dismissImportNotice()`.
    property QtObject viewModel: null

    readonly property string page: viewModel ? viewModel.page : "home"
    readonly property var notice: viewModel ? viewModel.importNotice : null
    readonly property bool showsNotice: notice !== null && notice !== undefined

    color: AppTheme.background

    Component.onCompleted: if (viewModel) viewModel.appear()

    DashboardRouteContainer {
        anchors.fill: parent
        allowsVerticalScroll: root.viewModel ? root.viewModel.allowsVerticalScroll : true
        content: root.page === "home" ? homePage : root.page === "replay" ? replayPage
               : root.page === "leakDeepDive" ? deepDivePage
               : root.page === "sessionReview" ? sessionReviewPage
               : root.page === "drill" ? drillPage : emptyPage
    }

    Component {
        id: homePage
        Column {
            objectName: "dashboardHomePage"
            spacing: AppTheme.spacingCompact

            UXInlineFeedback {
                objectName: "dashboardImportNotice"
                visible: root.showsNotice
                width: parent.width
                model: root.showsNotice ? root.notice
                                        : ({ tone: "info", title: "", message: "", details: [], showsProgress: false })
                dismissible: true
                maxVisibleDetails: 6
                onDismissed: root.viewModel.dismissImportNotice()
            }
            DashboardHomeView {
                width: parent.width
                height: implicitHeight
                page: root.viewModel ? root.viewModel.home : null
                onCommand: command => root.viewModel.perform(command)
            }
        }
    }
    Component {
        id: replayPage
        // One view per open replay: another replay builds a fresh one.
        Item {
            objectName: "dashboardReplayPage"
            implicitHeight: root.height
            Repeater {
                model: root.viewModel && root.viewModel.replay ? [root.viewModel.replay.activityID] : []
                delegate: HandReplayView {
                    width: parent ? parent.width : 0
                    height: parent ? parent.height : 0
                    viewModel: root.viewModel.replay
                }
            }
        }
    }
    Component {
        id: sessionReviewPage
        // One page per reviewed occurrence: another occurrence builds a fresh one and loads again.
        Item {
            objectName: "dashboardSessionReviewPage"
            implicitHeight: root.height
            Repeater {
                model: root.viewModel && root.viewModel.sessionReview ? [root.viewModel.sessionReview.occurrenceID] : []
                delegate: DashboardSessionReviewView {
                    width: parent ? parent.width : 0
                    height: parent ? parent.height : 0
                    viewModel: root.viewModel.sessionReview
                }
            }
        }
    }
    Component {
        id: deepDivePage
        DashboardDeepDiveContentView {
            readonly property QtObject destination: root.viewModel ? root.viewModel.deepDive : null
            page: destination ? destination.page : null
            asynchronous: true
            onBackToDashboard: destination.backToDashboard()
            onRetry: destination.retry()
            onAction: pressed => destination.pressAction(pressed.id)
        }
    }
    Component {
        id: drillPage
        DashboardDrillPage {
            implicitHeight: root.height
            drill: root.viewModel ? root.viewModel.drill : null
            status: root.viewModel && root.viewModel.drillStatus ? root.viewModel.drillStatus : ({})
            onCommand: command => root.viewModel.perform(command)
        }
    }
    Component {
        id: emptyPage
        Item { objectName: "dashboardEmptyPage" }
    }
}
