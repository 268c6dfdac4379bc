import QtQuick
import OXAPoker

// A read-only settings row: the model's value text and, when the model gives both an action
// title and an action, a ghost button that hands the action to `actionRequested`. The button
// carries the coach element "settings." + the action's command name.
SettingsLabeledContentRow {
    id: root

    // {id, icon, label, value, actionTitle?, action?, actionIcon?}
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
            objectName: SettingsElements.actionElementID(root.model.action)
            title: root.model.actionTitle
            style: "ghost"
            size: "compact"
            iconName: root.model.actionIcon || ""
            onClicked: root.actionRequested(root.model.action)
        }
    }
}
