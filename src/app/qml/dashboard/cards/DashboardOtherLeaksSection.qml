import QtQuick
import OXAPoker

// The home page's card of the active leaks after the priority leak.
Item {
    id: root

    // The presentation state of the list: {kind: "populated", value: {rows, totalCount}} or
    // {kind, content: {icon?, title, message?}}.
    property var model: null
    // {overview, topicID?} for the header's help button, or null.
    property var helpContent: null

    objectName: "dashboard.other_leaks.card"
    implicitWidth: 480
    implicitHeight: 120
}
