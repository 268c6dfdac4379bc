import QtQuick
import QtQuick.Layouts
import OXAPoker

// The text size: one compact button per size, the stored one in the primary style. Choosing a
// size (also the current one) asks for `set_text_size` through `textSizeRequested`; the
// selection follows the stored setting, wherever it is changed.
SettingsGroupCard {
    id: root

    // {header, textSizeIcon, textSizeLabel, textSizes: [{size, label}]}
    property var model: ({ header: {}, textSizes: [] })

    signal textSizeRequested(string size)

    objectName: "settingsSection_appearance"
    header: model.header

    SettingsLabeledContentRow {
        objectName: "row_text-size"
        icon: root.model.textSizeIcon || ""
        label: root.model.textSizeLabel || ""
        value: Component {
            ColumnLayout {
                spacing: AppTheme.spacingRegular
                RowLayout {
                    spacing: AppTheme.spacingCompact
                    Repeater {
                        model: root.model.textSizes || []
                        delegate: UXActionButton {
                            required property var modelData
                            objectName: "settings.text_size." + modelData.size
                            readonly property bool isSelected: modelData.size === TextSize.size
                            readonly property string elementLabel: "Text size " + modelData.label
                            title: modelData.label
                            size: "compact"
                            style: isSelected ? "primary" : "ghost"
                            Accessible.checked: isSelected
                            onClicked: root.textSizeRequested(modelData.size)
                        }
                    }
                }
            }
        }
    }
}
