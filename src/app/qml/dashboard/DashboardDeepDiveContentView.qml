import QtQuick
import OXAPoker

// The dashboard's leak deep-dive page in its three forms: the finished page once the leak's
// deep dive is built, its error (with "Retry" when the page can retry) or its loading state,
// both with the way back to the dashboard. Pure: the router decides everything in `page`
// (see DashboardDeepDiveContentView in C++); every press leaves through a signal.
Item {
    id: root
    objectName: "dashboardDeepDiveContent"

    // {state, title?, hasRetry, copy, model?, leakDisplayName?, elements?}.
    property var page: null

    signal backToDashboard()
    signal retry()
    // A pressed button's own action model.
    signal action(var action)

    // Makes the finished page a slice per frame instead of at once (a large leak's page holds the
    // window's thread for longer than a frame); the loading state stays until it is made.
    property bool asynchronous: false

    readonly property string form: page ? page.state : "loading"
    readonly property var copy: page && page.copy ? page.copy : ({})
    readonly property bool showsFinished: form === "finished" && finished.status === Loader.Ready

    implicitHeight: showsFinished ? finished.implicitHeight : stateColumn.implicitHeight

    Loader {
        id: finished
        width: parent.width
        // Made at once, the view is there in every form; a slice per frame, only once finished.
        active: !root.asynchronous || root.form === "finished"
        visible: root.showsFinished
        asynchronous: root.asynchronous
        sourceComponent: LeakDeepDiveView {
            model: root.page && root.page.model ? root.page.model : null
            elements: root.page && root.page.elements ? root.page.elements : ({ actions: {}, rows: {} })
            copy: root.copy
            onBackToDashboard: root.backToDashboard()
            onAction: pressed => root.action(pressed)
        }
    }
    UXContentColumn {
        id: stateColumn
        objectName: "dashboardDeepDiveState"
        width: parent.width
        visible: !root.showsFinished
        maxWidth: 1392
        includesTopPadding: true
        includesBottomPadding: false

        UXPresentationStateView {
            objectName: "deepDiveStateView"
            layout: "centered"
            presentationState: root.form === "error"
                               ? ({ kind: "error", content: { icon: "triangle-alert", title: root.page.title } })
                               : ({ kind: "loading", content: { title: root.page ? root.page.title || "" : "" } })
            actions: Component {
                Row {
                    property string kind: ""
                    spacing: AppTheme.spacingCompact
                    UXActionButton {
                        objectName: "deepDiveRetry"
                        visible: parent.kind === "error" && root.page !== null && root.page.hasRetry === true
                        title: root.copy.retryTitle || ""
                        style: "primary"
                        size: "regular"
                        onClicked: root.retry()
                    }
                    UXActionButton {
                        objectName: "deepDiveBack"
                        title: root.copy.backToDashboardTitle || ""
                        style: "secondary"
                        size: "regular"
                        onClicked: root.backToDashboard()
                    }
                }
            }
        }
    }
}
