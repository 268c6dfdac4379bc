import QtQuick
import QtQuick.Dialogs
import OXAPoker

// Shows the location picker's requests over the window: a folder dialog for a folder, a file
// dialog for a file, and for "either" first the two as buttons, since no dialog here picks
// both. The dialog's message is its title and the caller's prompt its accept button. Every
// dialog opens in the picker's start folder (where the last choice was made, else the home
// folder). Where the desktop has a folder dialog of its own (GTK, KDE, the portal's) that one
// shows; elsewhere the application's own folder browser does, which picks either a folder or a
// file by itself. Place it over the whole window.
Item {
    id: root

    // The application's picker: `requestKind`, `message`, `prompt`, `startFolder`,
    // `usesOwnDialogs`, the chooser's titles, `choose(url)` and `cancel()`.
    property QtObject picker: null

    readonly property string requestKind: picker ? picker.requestKind : ""
    // Which of the two a folder-or-file request went on with, once the player said.
    property string chosenDialog: ""
    readonly property bool showsChooser: requestKind === "folderOrFile" && chosenDialog === "" &&
                                         !(picker && picker.usesOwnDialogs)

    visible: requestKind !== ""

    onRequestKindChanged: {
        chosenDialog = ""
        if (requestKind === "directory") openFolderDialogAtStart()
        else if (requestKind === "file") openFileDialogAtStart()
        else if (requestKind === "folderOrFile" && picker.usesOwnDialogs) folderBrowser.open(picker.startFolder)
        else if (requestKind === "") {
            folderDialog.close()
            folderBrowser.visible = false
            fileDialog.close()
        }
    }

    function openFolderDialogAtStart() {
        if (root.picker.usesOwnDialogs) {
            folderBrowser.open(root.picker.startFolder)
            return
        }
        folderDialog.currentFolder = root.picker.startFolder
        folderDialog.open()
    }
    function openFileDialogAtStart() {
        fileDialog.currentFolder = root.picker.startFolder
        fileDialog.open()
    }
    function openFolderDialog() {
        chosenDialog = "folder"
        openFolderDialogAtStart()
    }
    function openFileDialog() {
        chosenDialog = "file"
        openFileDialogAtStart()
    }

    // The chooser's backdrop takes every click and the wheel, as a modal panel would.
    Rectangle {
        objectName: "locationChooserScrim"
        anchors.fill: parent
        visible: root.showsChooser
        color: AppTheme.onboardingScrim
        MouseArea {
            anchors.fill: parent
            onWheel: wheel => wheel.accepted = true
        }
    }

    UXModalScaffold {
        id: chooser
        objectName: "locationChooser"
        visible: root.showsChooser
        anchors.centerIn: parent
        width: Math.max(implicitWidth, 460)
        height: implicitHeight
        title: root.picker ? root.picker.message : ""
        closeLabel: root.picker ? root.picker.cancelTitle : ""
        onClose: if (root.picker) root.picker.cancel()

        Row {
            spacing: AppTheme.spacingCompact
            UXActionButton {
                objectName: "locationChooserFolderButton"
                title: root.picker ? root.picker.chooseFolderTitle : ""
                iconName: "folder-open"
                style: "primary"
                size: "compact"
                onClicked: root.openFolderDialog()
            }
            UXActionButton {
                objectName: "locationChooserFileButton"
                title: root.picker ? root.picker.chooseFileTitle : ""
                iconName: "file-input"
                style: "secondary"
                size: "compact"
                onClicked: root.openFileDialog()
            }
        }
    }

    FolderDialog {
        id: folderDialog
        objectName: "locationFolderDialog"
        title: root.picker ? root.picker.message : ""
        acceptLabel: root.picker ? root.picker.prompt : ""
        onAccepted: if (root.picker) root.picker.choose(selectedFolder)
        onRejected: if (root.picker) root.picker.cancel()
    }

    LocationFolderBrowser {
        id: folderBrowser
        anchors.fill: parent
        picker: root.picker
        onAccepted: location => {
            visible = false
            if (root.picker) root.picker.choose(location)
        }
        onRejected: {
            visible = false
            if (root.picker) root.picker.cancel()
        }
    }

    FileDialog {
        id: fileDialog
        objectName: "locationFileDialog"
        fileMode: FileDialog.OpenFile
        title: root.picker ? root.picker.message : ""
        acceptLabel: root.picker ? root.picker.prompt : ""
        onAccepted: if (root.picker) root.picker.choose(selectedFile)
        onRejected: if (root.picker) root.picker.cancel()
    }
}
