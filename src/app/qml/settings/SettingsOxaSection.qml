import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import OXAPoker

// The coach: the live conversation switch, the microphone picker and, while live is off, the
// quick-voice hotkey switch with, while that is on, the shortcut recorder. The section saves
// nothing: switches and choices go to the owner. Without a microphone catalogue the picker
// shows its fixed entries but is disabled and marked unavailable.
SettingsGroupCard {
    id: root

    // {header, liveModeToggle, microphonePicker, hotkeyToggle, hotkeyRecorder, liveModeElement,
    //  hotkeyElement}
    property var model: ({ header: {}, liveModeToggle: {}, microphonePicker: {}, hotkeyToggle: {}, hotkeyRecorder: {} })
    property bool liveModeEnabled: true
    property bool hotkeyEnabled: false
    property var hotkeyShortcut: ({})
    // [{id, title}]
    property var microphoneOptions: []
    property string selectedMicrophoneID: ""
    property bool microphonesAvailable: false

    signal liveModeToggled(bool wanted)
    signal hotkeyToggled(bool wanted)
    signal microphoneChosen(string optionID)
    signal shortcutChosen(var shortcut)

    objectName: "settingsSection_oxa"
    header: model.header

    SettingsToggleRow {
        model: root.model.liveModeToggle
        isOn: root.liveModeEnabled
        element: root.model.liveModeElement || null
        onToggled: wanted => root.liveModeToggled(wanted)
    }
    SettingsRowDivider {}
    SettingsLabeledContentRow {
        objectName: "row_" + (root.model.microphonePicker.id || "")
        icon: root.model.microphonePicker.icon || ""
        label: root.model.microphonePicker.label || ""
        value: Component {
            Item {
                implicitHeight: picker.implicitHeight
                Basic.ComboBox {
                    id: picker
                    objectName: "microphonePicker"
                    readonly property bool isAvailable: root.microphonesAvailable
                    anchors.centerIn: parent
                    width: 240
                    enabled: root.microphonesAvailable
                    opacity: enabled ? 1 : 0.6
                    model: root.microphoneOptions
                    textRole: "title"
                    valueRole: "id"
                    currentIndex: root.microphoneOptions.findIndex(option => option.id === root.selectedMicrophoneID)
                    font: PresentationFont.inter(AppTheme.typeDetail, PresentationFont.regular)
                    leftPadding: AppTheme.spacingRegular
                    Accessible.name: root.model.microphonePicker.label || ""
                    contentItem: Text {
                        leftPadding: picker.leftPadding
                        rightPadding: picker.indicator.width + 8
                        text: picker.displayText
                        textFormat: Text.PlainText
                        font: picker.font
                        color: AppTheme.textPrimary
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                    }
                    indicator: UXIcon {
                        x: picker.width - width - 12
                        y: (picker.height - height) / 2
                        icon: "chevron-down"
                        size: AppTheme.iconStandard
                        color: AppTheme.textMuted
                    }
                    background: Rectangle {
                        implicitHeight: 36
                        radius: AppTheme.radiusField
                        color: AppTheme.fieldBackground
                        border.width: 1
                        border.color: picker.visualFocus ? AppTheme.focusRing : AppTheme.fieldBorder
                    }
                    onActivated: index => {
                        const chosen = root.microphoneOptions[index].id
                        currentIndex = Qt.binding(() => root.microphoneOptions.findIndex(option => option.id === root.selectedMicrophoneID))
                        root.microphoneChosen(chosen)
                    }
                }
            }
        }
    }
    SettingsRowDivider { visible: !root.liveModeEnabled }
    SettingsToggleRow {
        visible: !root.liveModeEnabled
        model: root.model.hotkeyToggle
        isOn: root.hotkeyEnabled
        element: root.model.hotkeyElement || null
        onToggled: wanted => root.hotkeyToggled(wanted)
    }
    SettingsRowDivider { visible: !root.liveModeEnabled && root.hotkeyEnabled }
    SettingsLabeledContentRow {
        objectName: "row_hotkey-recorder"
        visible: !root.liveModeEnabled && root.hotkeyEnabled
        icon: root.model.hotkeyRecorder.icon || ""
        label: root.model.hotkeyRecorder.label || ""
        description: root.model.hotkeyRecorder.description
        warning: root.model.hotkeyRecorder.modifierWarning
        value: Component {
            Item {
                implicitHeight: recorder.implicitHeight
                UXShortcutRecorder {
                    id: recorder
                    objectName: "shortcutRecorder"
                    width: Math.min(360, parent.width)
                    shortcut: root.hotkeyShortcut
                    accentColor: AppTheme.accent
                    onShortcutChosen: candidate => root.shortcutChosen(candidate)
                }
            }
        }
    }
}
