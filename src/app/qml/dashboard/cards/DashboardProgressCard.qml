import QtQuick
import OXAPoker

// The summary card that tells how the work on the leaks goes.
Item {
    id: root

    // The presentation state of the progress model.
    property var model: null

    objectName: "dashboard.progress.card"
    implicitWidth: 320
    implicitHeight: 240
}
