import QtQuick
import OXAPoker

// The summary card of the learning streak: day bars and a line of encouragement.
Item {
    id: root

    // The presentation state of the streak model.
    property var model: null
    property var helpContent: null

    objectName: "dashboard.streak.card"
    implicitWidth: 320
    implicitHeight: 240
}
