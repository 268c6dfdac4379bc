import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import OXAPoker

// Sets the quick-voice shortcut by pressing it: a box with the current shortcut, a hint and
// "Change"; a click starts recording and the next key press becomes the shortcut. The owner
// binds `shortcut` to its value and writes what `shortcutChosen` hands it (or refuses).
T.AbstractButton {
    id: root

    // {isEnabled, usesControl, usesOption, usesCommand, usesShift, key}.
    property var shortcut: ({})
    property color accentColor: AppTheme.accent

    signal shortcutChosen(var shortcut)

    readonly property alias controller: recorder

    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    padding: 0
    implicitWidth: surface.implicitWidth
    implicitHeight: surface.implicitHeight

    UXShortcutRecorderController {
        id: recorder
        shortcut: root.shortcut
        onShortcutChosen: (candidate) => root.shortcutChosen(candidate)
    }

    onClicked: recorder.toggleRecording()
    onVisibleChanged: if (!visible) recorder.stopRecording(false)
    Component.onDestruction: recorder.stopRecording(false)

    contentItem: UXInsetSurface {
        id: surface
        padding: AppTheme.spacingSnug
        borderColor: recorder.isRecording ? root.accentColor : AppTheme.fieldBorder
        backgroundColor: recorder.isRecording ? AppTheme.surface : AppTheme.controlBackground

        RowLayout {
            spacing: AppTheme.spacingRegular

            ColumnLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacingTiny

                Text {
                    objectName: "shortcutRecorderTitle"
                    text: recorder.title
                    textFormat: Text.PlainText
                    font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.medium)
                    color: AppTheme.textPrimary
                }
                Text {
                    objectName: "shortcutRecorderMessage"
                    Layout.fillWidth: true
                    text: recorder.message
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
                    color: ({ info: AppTheme.textSecondary, success: AppTheme.accent, warning: AppTheme.warning,
                              error: AppTheme.danger })[recorder.tone] || AppTheme.textSecondary
                }
            }
            Text {
                objectName: "shortcutRecorderStatus"
                text: recorder.statusText
                textFormat: Text.PlainText
                font: PresentationFont.inter(AppTheme.typeLabel, PresentationFont.semiBold)
                color: recorder.isRecording ? root.accentColor : AppTheme.textSecondary
            }
        }
    }
    background: null

    Accessible.role: Accessible.Button
    Accessible.name: recorder.title
    Accessible.description: recorder.message
    Accessible.onPressAction: if (enabled) clicked()
}
