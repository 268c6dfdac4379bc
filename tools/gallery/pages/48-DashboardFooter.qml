import QtQuick
import OXAPoker

// The end of the dashboard: the footer strip with and without an import sentence, and the
// status rows while forming, loading and after an error.
Rectangle {
    id: page
    readonly property var renderWidths: [520, 1240]
    color: AppTheme.background
    implicitWidth: 1240
    implicitHeight: column.implicitHeight + 64

    Column {
        id: column
        x: 24; y: 32
        width: page.width - 48
        spacing: 32

        DashboardFooterSlot {
            width: parent.width
            model: ({ kind: "populated", value: { lastImportText: "Last scanned 45 minutes ago · 1,204 hands in this track" } })
        }
        DashboardFooterSlot {
            width: parent.width
            model: ({ kind: "populated", value: {} })
        }
        DashboardFooterSlot {
            width: parent.width
            model: ({ kind: "forming", content: { title: "Import status is forming", message: "Your first scan is still running." } })
        }
        DashboardFooterSlot {
            width: parent.width
            model: ({ kind: "loading", content: { title: "Loading import status" } })
        }
        DashboardFooterSlot {
            width: parent.width
            model: ({ kind: "error", content: { icon: "triangle-alert", title: "Couldn’t load import status", message: "The database is locked." } })
        }
    }
}
