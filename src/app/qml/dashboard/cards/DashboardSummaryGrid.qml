import QtQuick
import OXAPoker

// The progress, style and streak cards in up to three adaptive columns.
Item {
    id: root

    // The home page's model; the grid reads its progress, style and streak states and the
    // style and streak help.
    property var model: null
    property var progress: model ? model.progress : null
    property var style: model ? model.style : null
    property var streak: model ? model.streak : null
    property var styleHelpContent: model && model.help ? (model.help.style || null) : null
    property var streakHelpContent: model && model.help ? (model.help.streak || null) : null
    // The command of the style card's "View full profile" button.
    property var viewFullProfile: ({ name: "open_route", arguments: { tab: "profile" } })

    implicitWidth: 1008
    implicitHeight: 240
}
