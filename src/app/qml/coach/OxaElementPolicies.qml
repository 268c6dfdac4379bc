pragma Singleton
import QtQuick

// The words a coach element's `oxaPolicy` takes: the coach may press it, or only point at it.
// Screen models write the same words (`oxaAllowedPolicy`, `oxaHighlightOnlyPolicy`).
QtObject {
    readonly property string allowed: "oxaAllowed"
    readonly property string highlightOnly: "oxaHighlightOnly"
}
