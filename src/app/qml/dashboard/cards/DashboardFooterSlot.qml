import QtQuick
import OXAPoker

// The end of the home page, by the footer's presentation state: the strip when populated,
// nothing when empty, the status row otherwise.
Item {
    id: root

    // The presentation state of the footer model.
    property var model: null

    objectName: "dashboardFooterSlot"
    implicitWidth: 600
    implicitHeight: 28
}
