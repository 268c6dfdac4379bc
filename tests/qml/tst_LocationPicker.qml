import QtQuick
import QtTest
import OXAPoker

Item {
    id: root
    width: 1000
    height: 700

    // Stands in for the application's location picker: the request shown and the answers given.
    Component {
        id: fakePickerComponent
        QtObject {
            property string requestKind: ""
            property string message: "Choose your personal hand-history folder"
            property string prompt: "Select Folder"
            property url startFolder: Qt.resolvedUrl(".")
            property bool usesOwnDialogs: true
            readonly property string chooseFolderTitle: "Choose folder…"
            readonly property string chooseFileTitle: "Choose file…"
            readonly property string cancelTitle: "Cancel"
            property var answers: []
            function choose(url) { answers = answers.concat(["choose"]); chosen = url; requestKind = "" }
            property url chosen
            function cancel() { answers = answers.concat(["cancel"]); requestKind = "" }
        }
    }
    Component {
        id: hostComponent
        FileSystemLocationPickerHost { anchors.fill: parent }
    }

    TestCase {
        name: "FileSystemLocationPickerHost"
        when: windowShown

        function withoutTrailingSlash(url) { return String(url).replace(/\/$/, "") }

        function makeHost() {
            const picker = createTemporaryObject(fakePickerComponent, root)
            const host = createTemporaryObject(hostComponent, root, { picker: picker })
            return host
        }

        function test_aFolderRequestOpensTheFolderDialogWithTheCallersTexts() {
            const host = makeHost()
            host.picker.requestKind = "directory"
            const dialog = findChild(host, "locationFolderDialog")
            tryVerify(() => dialog.visible)
            compare(dialog.title, "Choose your personal hand-history folder")
            compare(dialog.acceptLabel, "Select Folder")
            verify(!findChild(host, "locationChooser").visible)
            dialog.reject()
            compare(host.picker.answers, ["cancel"])
            verify(!host.visible)
        }

        function test_aFileRequestOpensTheFileDialog() {
            const host = makeHost()
            host.picker.prompt = "Import File"
            host.picker.requestKind = "file"
            const dialog = findChild(host, "locationFileDialog")
            tryVerify(() => dialog.visible)
            compare(dialog.acceptLabel, "Import File")
            verify(!findChild(host, "locationFolderDialog").visible)
        }

        function test_eitherOffersTheTwoAsButtons_data() {
            return [
                { tag: "folder", button: "locationChooserFolderButton", dialog: "locationFolderDialog" },
                { tag: "file", button: "locationChooserFileButton", dialog: "locationFileDialog" }
            ]
        }
        function test_eitherOffersTheTwoAsButtons(data) {
            const host = makeHost()
            host.picker.requestKind = "folderOrFile"
            const chooser = findChild(host, "locationChooser")
            verify(chooser.visible)
            compare(chooser.title, "Choose your personal hand-history folder")
            compare(findChild(host, "locationChooserFolderButton").title, "Choose folder…")
            compare(findChild(host, "locationChooserFileButton").title, "Choose file…")
            mouseClick(findChild(host, data.button))
            verify(!chooser.visible)
            tryVerify(() => findChild(host, data.dialog).visible)
            findChild(host, data.dialog).reject()
            compare(host.picker.answers, ["cancel"])
        }

        // Every dialog opens in the picker's start folder (the home folder), whichever way it
        // was asked for, never where the process happens to run.
        function test_everyDialogOpensInTheStartFolder_data() {
            return [
                { tag: "a folder", kind: "directory", button: "", dialog: "locationFolderDialog" },
                { tag: "a file", kind: "file", button: "", dialog: "locationFileDialog" },
                { tag: "either, then a folder", kind: "folderOrFile", button: "locationChooserFolderButton",
                  dialog: "locationFolderDialog" },
                { tag: "either, then a file", kind: "folderOrFile", button: "locationChooserFileButton",
                  dialog: "locationFileDialog" }
            ]
        }
        function test_everyDialogOpensInTheStartFolder(data) {
            const host = makeHost()
            host.picker.startFolder = Qt.resolvedUrl("onboarding")
            host.picker.requestKind = data.kind
            if (data.button !== "") mouseClick(findChild(host, data.button))
            const dialog = findChild(host, data.dialog)
            tryVerify(() => dialog.visible)
            compare(withoutTrailingSlash(dialog.currentFolder), withoutTrailingSlash(Qt.resolvedUrl("onboarding")))
            dialog.reject()
        }

        // In Qt's own folder dialog a folder that holds no folder of its own is chosen once the
        // player has opened it; with the desktop's dialog the host leaves the choice alone.
        // Opens a folder of the list shown in Qt's own folder dialog as a person does: a double
        // click on its row.
        function openInOwnDialog(name) {
            const list = findChild(root.Window.window.contentItem, "folderDialogListView")
            verify(list, "Qt's own folder dialog is shown")
            let row = null
            tryVerify(() => {
                for (let i = 0; i < list.count && !row; ++i) {
                    const item = list.itemAtIndex(i)
                    if (item && item.fileName === name) row = item
                }
                return row !== null
            }, 5000, name + " is listed")
            list.positionViewAtIndex(row.index, ListView.Contain)
            mouseDoubleClickSequence(row)
        }

        function shownButton(item, text) {
            if (item.visible && item.text === text && item.clicked !== undefined) return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = shownButton(item.children[i], text)
                if (found) return found
            }
            return null
        }

        // In Qt's own folder dialog the folder the player has opened is chosen, not the row
        // chosen in the folder they left; a folder holding no folder of its own included.
        function test_anOpenedFolderCanBeChosenInQtsOwnDialog() {
            const host = makeHost()
            host.picker.startFolder = Qt.resolvedUrl(".")
            host.picker.requestKind = "directory"
            const dialog = findChild(host, "locationFolderDialog")
            tryVerify(() => dialog.visible)
            openInOwnDialog("dashboard")
            openInOwnDialog("cards")
            const accept = shownButton(root.Window.window.contentItem, "Select Folder")
            verify(accept, "the dialog shows its accept button")
            tryVerify(() => accept.enabled, 2000, "the accept button can be pressed")
            mouseClick(accept)
            compare(host.picker.answers, ["choose"])
            compare(withoutTrailingSlash(host.picker.chosen), withoutTrailingSlash(Qt.resolvedUrl("dashboard/cards")))
        }

        function test_closingTheChooserCancels() {
            const host = makeHost()
            host.picker.requestKind = "folderOrFile"
            mouseClick(findChild(findChild(host, "locationChooser"), "modalCloseButton"))
            compare(host.picker.answers, ["cancel"])
            verify(!findChild(host, "locationChooser").visible)
        }
    }
}
