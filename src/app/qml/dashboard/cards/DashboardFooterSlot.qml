import QtQuick
import OXAPoker

// The end of the home page, by the footer's presentation state: the strip when populated,
// nothing at all (no rule, no height) when empty, the status row while forming, loading or
// failed.
Item {
    id: root

    // The presentation state of the footer model.
    property var model: null

    readonly property string kind: model && model.kind ? model.kind : "empty"

    objectName: "dashboardFooterSlot"
    visible: kind !== "empty"
    implicitWidth: form.item ? form.item.implicitWidth : 0
    implicitHeight: form.item ? form.item.implicitHeight : 0

    Loader {
        id: form
        width: parent.width
        sourceComponent: root.kind === "populated" ? strip : (root.kind === "empty" ? null : statusRow)
    }
    Component {
        id: strip
        DashboardFooterStrip { model: root.model.value || ({}) }
    }
    Component {
        id: statusRow
        DashboardFooterStatusRow { model: root.model }
    }
}
