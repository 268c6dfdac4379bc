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

    readonly property string form: page ? page.state : "loading"
    readonly property var copy: page && page.copy ? page.copy : ({})

    implicitHeight: form === "finished" ? finished.implicitHeight : stateColumn.implicitHeight

    LeakDeepDiveView {
        id: finished
        width: parent.width
        visible: root.form === "finished"
        model: visible ? root.page.model : null
        elements: visible ? root.page.elements : ({ actions: {}, rows: {} })
        copy: root.copy
        onBackToDashboard: root.backToDashboard()
        onAction: pressed => root.action(pressed)
    }
    UXContentColumn {
        id: stateColumn
        objectName: "dashboardDeepDiveState"
        width: parent.width
        visible: root.form !== "finished"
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
                    spacing: 8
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
