import QtQuick
import OXAPoker

// The alert that asks the player to update when the service no longer supports this version.
// It follows the prompt's `isPresented`: raising it while it is shown changes nothing, and any
// way of closing it lowers the flag. Only the raiser can show it.
AppAlertDialog {
    id: root
    objectName: "upgradePromptDialog"

    // The app-upgrade prompt: `isPresented`.
    required property QtObject prompt
    signal checkForUpdates()

    title: ShellCopy.upgradeTitle
    message: ShellCopy.upgradeMessage
    primaryTitle: ShellCopy.upgradeCheckForUpdates
    secondaryTitle: ShellCopy.upgradeNotNow

    readonly property bool isPresented: prompt ? prompt.isPresented : false
    onIsPresentedChanged: isPresented ? open() : close()
    Component.onCompleted: if (isPresented) open()

    onClosed: if (prompt && prompt.isPresented) prompt.isPresented = false
    onPrimaryTriggered: {
        prompt.isPresented = false
        root.checkForUpdates()
    }
    onSecondaryTriggered: prompt.isPresented = false
}
