import QtQuick
import OXAPoker

// The summary card that names the player's style, with a link to the profile.
Item {
    id: root

    // The presentation state of the style model ({title, detail} when populated).
    property var model: null
    property var helpContent: null
    // The command of the "View full profile" button: {name, arguments}.
    property var viewProfile: ({ name: "open_route", arguments: { tab: "profile" } })

    objectName: "dashboard.style.card"
    implicitWidth: 320
    implicitHeight: 240
}
