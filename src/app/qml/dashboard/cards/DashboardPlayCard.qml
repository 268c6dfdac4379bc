import QtQuick
import OXAPoker

// The practice-play card of the home page: the offer, the focus leak, the personas and the
// button that opens the Play tab.
Item {
    id: root

    // The presentation state of the play card model.
    property var model: null

    objectName: "dashboard.play.card"
    implicitWidth: 420
    implicitHeight: 260
}
