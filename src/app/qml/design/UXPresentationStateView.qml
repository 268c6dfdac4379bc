import QtQuick
import OXAPoker

// Draws one section's presentation state: the screen's own content for a populated state,
// the state shell for forming, empty, loading and error.
//
// `presentationState` is the presenter's JSON form: {kind: "populated", value} or
// {kind, content: {icon?, title, message?}}. The `populated` component receives the value in
// its `value` property; the `actions` component, if it has a `kind` property, the kind.
Item {
    id: root

    property var presentationState: ({ kind: "empty", content: { title: "" } })
    // "centered" or "leading".
    property string layout: "centered"
    property real minHeight: -1
    property Component populated: null
    property Component actions: null
    // Makes the populated content a slice per frame (a long list of rows), instead of at once.
    property bool asynchronous: false

    readonly property string kind: presentationState && presentationState.kind ? presentationState.kind : "empty"
    readonly property bool isPopulated: kind === "populated"

    implicitWidth: isPopulated ? populatedLoader.implicitWidth : shell.implicitWidth
    implicitHeight: isPopulated ? populatedLoader.implicitHeight : shell.implicitHeight

    Loader {
        id: populatedLoader
        objectName: "presentationStatePopulated"
        width: parent.width
        active: root.isPopulated && root.populated !== null
        asynchronous: root.asynchronous
        visible: root.isPopulated
        sourceComponent: root.populated
        onLoaded: if ("value" in item) item.value = Qt.binding(() => root.presentationState.value)
    }
    UXStateShell {
        id: shell
        objectName: "presentationStateShell"
        width: parent.width
        height: Math.max(implicitHeight, root.height)
        visible: !root.isPopulated
        kind: root.kind
        content: root.presentationState && root.presentationState.content ? root.presentationState.content : ({ title: "" })
        layout: root.layout
        minHeight: root.minHeight
        actions: root.actions
    }
}
