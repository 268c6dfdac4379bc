import QtQuick
import QtQuick.Controls.Basic as Basic
import OXAPoker

// A settings row whose value is a switch tinted in the accent colour. The switch never keeps a
// state of its own: it shows `isOn` and hands the wanted state to `toggled`, whose owner runs
// the command; the stored value comes back through `isOn`. With an `elementID` the switch is
// the coach element of that id: its label says "(on)" or "(off)", and its command (when
// `commandName` is given) is the one that flips the switch.
SettingsLabeledContentRow {
    id: root

    // {id, icon, label, description}
    property var model: ({})
    property bool isOn: false
    property string elementID: ""
    property string commandName: ""

    signal toggled(bool wanted)

    objectName: "row_" + (model.id || "")
    icon: model.icon || ""
    label: model.label || ""
    description: model.description !== undefined ? model.description : undefined
    value: Component {
        Basic.Switch {
            id: toggle
            objectName: root.elementID.length > 0 ? root.elementID : "toggle_" + (root.model.id || "")
            readonly property bool isCoachElement: root.elementID.length > 0
            readonly property string elementLabel: root.label + " (" + (root.isOn ? "on" : "off") + ")"
            readonly property var elementCommand: root.commandName.length > 0
                                                  ? { name: root.commandName, enabled: !root.isOn } : null
            readonly property var elementFacts: ({ enabled: root.isOn })

            checked: root.isOn
            padding: 0
            Accessible.name: root.label
            onToggled: {
                const wanted = checked
                checked = Qt.binding(() => root.isOn)
                root.toggled(wanted)
            }
            indicator: Rectangle {
                implicitWidth: 36
                implicitHeight: 20
                radius: AppTheme.radiusCard
                color: toggle.checked ? AppTheme.accent : AppTheme.surfaceHover
                border.width: 1
                border.color: toggle.checked ? AppTheme.accent : AppTheme.borderEmphasis
                Rectangle {
                    x: toggle.checked ? parent.width - width - 2 : 2
                    anchors.verticalCenter: parent.verticalCenter
                    width: 16
                    height: 16
                    radius: AppTheme.radiusControl
                    color: toggle.checked ? AppTheme.background : AppTheme.textSecondary
                }
            }
            contentItem: Item {}
        }
    }
}
