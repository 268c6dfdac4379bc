import QtQuick
import OXAPoker

// The update check's dialog: checking, up to date, a newer release with its download page, or
// a failed check. It shows while the updater has something to say.
AppAlertDialog {
    id: root
    objectName: "updateCheckDialog"

    // The updater: `isDialogVisible`, `isChecking`, `canDownload`, `dialogTitle`, `dialogMessage`,
    // `openDownloadPage()`, `dismiss()`.
    required property QtObject updater

    title: updater.dialogTitle
    message: updater.dialogMessage
    isBusy: updater.isChecking
    primaryTitle: updater.canDownload ? ShellCopy.updateDownload : (updater.isChecking ? "" : ShellCopy.updateClose)
    secondaryTitle: updater.canDownload || updater.isChecking ? ShellCopy.updateCancel : ""

    readonly property bool isPresented: updater.isDialogVisible
    onIsPresentedChanged: isPresented ? open() : close()

    onClosed: updater.dismiss()
    onPrimaryTriggered: updater.canDownload ? updater.openDownloadPage() : updater.dismiss()
    onSecondaryTriggered: updater.dismiss()
}
