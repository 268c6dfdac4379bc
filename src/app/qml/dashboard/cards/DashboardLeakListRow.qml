import QtQuick
import OXAPoker

// One active leak of the other-leaks list.
Item {
    id: root

    // The row's model: {id, leak: {leakId, ...}, rank, title, categoryLabel, sampleText,
    // workflow: {displayStatus, primaryAction, primaryActionEnabled}, progress?}.
    property var model: null
    // The narrowest width laid out on one line.
    property real minimumInlineWidth: 760

    implicitWidth: 480
    implicitHeight: 72
}
