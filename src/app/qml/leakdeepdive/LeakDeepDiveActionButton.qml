import QtQuick
import OXAPoker

// One button of the deep-dive page: it draws its action model and hands that very model back
// when pressed. With a coach element it is that element (objectName its id, the `oxa…`
// properties its description); without one it is drawn and works the same.
UXActionButton {
    id: root

    // LeakDeepDiveActionModel: {id, title, kind, icon?, isEnabled}.
    property var actionModel: ({ id: "", title: "", isEnabled: false })
    // Its coach element {oxaID, oxaLabel, oxaRole, oxaCommand, oxaPolicy, oxaAvailable,
    // oxaFacts}, or null.
    property var element: null
    property string buttonStyle: "primary"

    signal pressedAction(var action)

    readonly property string oxaLabel: element ? element.oxaLabel : ""
    readonly property string oxaRole: element ? element.oxaRole : ""
    readonly property var oxaCommand: element ? element.oxaCommand : null
    readonly property string oxaPolicy: element ? element.oxaPolicy : ""
    readonly property bool oxaAvailable: element ? element.oxaAvailable === true : false
    readonly property var oxaFacts: element ? element.oxaFacts : ({})

    objectName: element ? element.oxaID : "leakAction_" + actionModel.id
    title: actionModel.title
    style: buttonStyle
    iconName: actionModel.icon || ""
    isEnabled: actionModel.isEnabled === true
    isLoading: false
    onClicked: pressedAction(actionModel)
}
