import QtQuick
import OXAPoker

// The footer while its data is forming, loading or failed: the state's title and message and
// at most one small button.
Item {
    id: root

    // A non-populated presentation state of the footer: {kind, content: {title, message?}}.
    property var model: null

    objectName: "dashboardFooterStatusRow"
    implicitWidth: 600
    implicitHeight: 36
}
