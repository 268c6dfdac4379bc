import QtQuick
import QtQuick.Controls.Basic as Basic
import OXAPoker

// A settings row whose value is a switch tinted in the accent colour. The switch never keeps a
// state of its own: it shows `isOn` and hands the wanted state to `toggled`, whose owner runs
// the command; the stored value comes back through `isOn`. Given an `element` (the screen
// model's, which says "(on)" or "(off)" and carries the command that flips the switch), the
// switch is that coach element.
SettingsLabeledContentRow {
    id: root

    // {id, icon, label, description}
    property var model: ({})
    property bool isOn: false
    // {oxaID, oxaLabel, oxaRole, oxaCommand, oxaPolicy, oxaAvailable, oxaFacts}, or null.
    property var element: null

    signal toggled(bool wanted)

    objectName: "row_" + (model.id || "")
    icon: model.icon || ""
    label: model.label || ""
    description: model.description !== undefined ? model.description : undefined
    value: Component {
        Basic.Switch {
            id: toggle
            OxaElementModifier {}
            readonly property var element: root.element
            objectName: element ? element.oxaID : "toggle_" + (root.model.id || "")
            readonly property string oxaLabel: element ? element.oxaLabel : ""
            readonly property string oxaRole: element ? element.oxaRole : ""
            readonly property var oxaCommand: element ? element.oxaCommand : null
            readonly property string oxaPolicy: element ? element.oxaPolicy : ""
            readonly property bool oxaAvailable: element ? element.oxaAvailable : false
            readonly property var oxaFacts: element ? element.oxaFacts : ({})

            checked: root.isOn
            padding: 0
            Accessible.name: root.label
            // A reader presses or toggles it as a click does.
            Accessible.onPressAction: if (enabled) { toggle.toggle(); toggle.toggled() }
            Accessible.onToggleAction: if (enabled) { toggle.toggle(); toggle.toggled() }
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
