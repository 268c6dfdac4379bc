import QtQuick
import QtQuick.Controls.Basic
import OXAPoker

// The application's one window: the root content, the menus with their shortcuts, the two
// update dialogs and the location picker over every screen. Closing it is a quit request like the Quit menu item.
ApplicationWindow {
    id: window
    objectName: "mainWindow"

    // The application object: `requestQuit()`, `openSettings()`, `openHelpCenter()`.
    required property QtObject app
    required property QtObject rootContent
    required property QtObject updater
    required property QtObject upgradePrompt
    // The sign-in screen's view model, and the process's one location picker.
    property QtObject signIn: null
    property QtObject locationPicker: null

    title: ShellCopy.appName
    minimumWidth: 1000
    minimumHeight: 700
    width: 1000
    height: 700
    visible: true
    color: AppTheme.background

    onClosing: close => {
        close.accepted = false
        window.app.requestQuit()
    }

    menuBar: AppMenuBar {
        Menu {
            title: ShellCopy.appName

            Action {
                objectName: "settingsMenuItem"
                text: ShellCopy.settingsMenuItem
                shortcut: "Ctrl+,"
                enabled: window.rootContent.hasAccountContext
                onTriggered: window.app.openSettings()
            }
            Action {
                objectName: "checkForUpdatesMenuItem"
                text: ShellCopy.checkForUpdatesMenuItem
                onTriggered: window.updater.checkForUpdates()
            }
            MenuSeparator {}
            Action {
                objectName: "quitMenuItem"
                text: ShellCopy.quitMenuItem
                shortcut: StandardKey.Quit
                onTriggered: window.app.requestQuit()
            }
        }
        Menu {
            title: ShellCopy.helpMenu

            Action {
                objectName: "helpCenterMenuItem"
                text: ShellCopy.helpCenterMenuItem
                enabled: window.rootContent.hasAccountContext
                onTriggered: window.app.openHelpCenter()
            }
        }
    }

    RootContentView {
        anchors.fill: parent
        rootContent: window.rootContent
        signInContent: Component {
            AuthFlowView {
                viewModel: window.signIn
            }
        }
        signedInContent: Component {
            AuthenticatedContentView {
                account: window.rootContent.account
            }
        }
    }

    AppUpgradePromptDialog {
        prompt: window.upgradePrompt
        onCheckForUpdates: window.updater.checkForUpdates()
    }
    UpdateCheckDialog {
        updater: window.updater
    }
    // Last, so its dialogs and chooser sit over everything else.
    FileSystemLocationPickerHost {
        anchors.fill: parent
        picker: window.locationPicker
    }
}
