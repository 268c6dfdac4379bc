import QtQuick
import OXAPoker

// The Academy card of the home page: the next lesson and the button that opens it.
Item {
    id: root

    // The presentation state of the Academy card model.
    property var model: null

    objectName: "dashboard.academy.card"
    implicitWidth: 420
    implicitHeight: 260
}
