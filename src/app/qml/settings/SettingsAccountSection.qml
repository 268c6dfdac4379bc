import QtQuick
import QtQuick.Layouts
import OXAPoker

// Who is signed in: one row per account row of the model (divided), a divider, and the field
// for the name OXA calls the player. Typing goes to the display-name draft, which saves 0.6 s
// after the last keystroke; leaving the field, Return or the section going away saves at once.
SettingsGroupCard {
    id: root

    // {header, rows: [...], displayNameField: {id, icon, label, placeholder}}
    property var model: ({ header: {}, rows: [], displayNameField: {} })
    // The draft: `text`, `commitLeftField()`.
    property var displayName: null

    signal actionRequested(string action)

    objectName: "settingsSection_account"
    header: model.header

    Repeater {
        model: root.model.rows || []
        delegate: Column {
            id: entry
            required property var modelData
            required property int index
            SettingsRowDivider { visible: entry.index > 0; width: entry.width }
            SettingsLabeledRow {
                width: entry.width
                model: entry.modelData
                onActionRequested: action => root.actionRequested(action)
            }
        }
    }
    SettingsRowDivider {}
    SettingsLabeledContentRow {
        objectName: "row_" + (root.model.displayNameField.id || "")
        icon: root.model.displayNameField.icon || ""
        label: root.model.displayNameField.label || ""
        value: Component {
            ColumnLayout {
                spacing: AppTheme.spacingTiny
                UXTextFieldStyle {
                    objectName: "displayNameField"
                    Layout.fillWidth: true
                    Layout.maximumWidth: 360
                    placeholderText: root.model.displayNameField.placeholder || ""
                    text: root.displayName ? root.displayName.text : ""
                    onTextEdited: if (root.displayName) root.displayName.text = text
                    onAccepted: if (root.displayName) root.displayName.commitLeftField()
                    onActiveFocusChanged: if (!activeFocus && root.displayName) root.displayName.commitLeftField()
                }
            }
        }
    }

    Component.onDestruction: if (displayName) displayName.commitLeftField()
}
