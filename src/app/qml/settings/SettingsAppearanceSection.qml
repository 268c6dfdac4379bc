import QtQuick
import QtQuick.Layouts
import OXAPoker

// The text size: one compact button per size, the stored one in the primary style, each the
// coach element its option gives. Choosing a size (also the current one) asks for
// `set_text_size` through `textSizeRequested`; the selection follows the stored setting,
// wherever it is changed.
SettingsGroupCard {
    id: root

    // {header, textSizeIcon, textSizeLabel, textSizes: [{size, label, element}]}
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
                            readonly property var element: modelData.element || null
                            objectName: element ? element.oxaID : "textSize_" + modelData.size
                            readonly property string oxaLabel: element ? element.oxaLabel : ""
                            readonly property string oxaRole: element ? element.oxaRole : ""
                            readonly property var oxaCommand: element ? element.oxaCommand : null
                            readonly property string oxaPolicy: element ? element.oxaPolicy : ""
                            readonly property bool oxaAvailable: element ? element.oxaAvailable : false
                            readonly property var oxaFacts: element ? element.oxaFacts : ({})
                            readonly property bool isSelected: modelData.size === TextSize.size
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
