import QtQuick
import OXAPoker

// What a card shows when it has nothing to list: the card form of an empty state holding
// only the message, wherever it stands.
Item {
    id: root

    property string message

    readonly property string presentationStatePlacement: "card"

    implicitWidth: view.implicitWidth
    implicitHeight: view.implicitHeight

    UXPresentationStateView {
        id: view
        width: parent.width
        presentationState: ({ kind: "empty", content: { title: "", message: root.message } })
        layout: "centered"
    }
}
