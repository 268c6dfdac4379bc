import QtQuick
import OXAPoker

// A read-only settings row: the model's value text and, when the model gives both an action
// title and an action, a ghost button that hands the action to `actionRequested`. The button
// is the coach element the model gives it.
SettingsLabeledContentRow {
    id: root

    // {id, icon, label, value, actionTitle?, action?, actionIcon?, element?}
    property var model: ({})
    readonly property bool hasAction: !!model.action && !!model.actionTitle

    signal actionRequested(string action)

    objectName: "row_" + (model.id || "")
    icon: model.icon || ""
    label: model.label || ""
    value: Component {
        Text {
            objectName: "rowValue"
            text: root.model.value || ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.medium)
            color: AppTheme.textPrimary
        }
    }
    action: hasAction ? buttonComponent : null

    Component {
        id: buttonComponent
        UXActionButton {
            readonly property var element: root.model.element || null
            objectName: element ? element.oxaID : "rowAction_" + (root.model.id || "")
            readonly property string oxaLabel: element ? element.oxaLabel : ""
            readonly property string oxaRole: element ? element.oxaRole : ""
            readonly property var oxaCommand: element ? element.oxaCommand : null
            readonly property string oxaPolicy: element ? element.oxaPolicy : ""
            readonly property bool oxaAvailable: element ? element.oxaAvailable : false
            title: root.model.actionTitle
            style: "ghost"
            size: "compact"
            iconName: root.model.actionIcon || ""
            onClicked: root.actionRequested(root.model.action)
        }
    }
}
