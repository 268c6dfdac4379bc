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
            readonly property string chooseFolderTitle: "Choose folder…"
            readonly property string chooseFileTitle: "Choose file…"
            readonly property string cancelTitle: "Cancel"
            property var answers: []
            function choose(url) { answers = answers.concat(["choose"]); requestKind = "" }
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

        function test_closingTheChooserCancels() {
            const host = makeHost()
            host.picker.requestKind = "folderOrFile"
            mouseClick(findChild(findChild(host, "locationChooser"), "modalCloseButton"))
            compare(host.picker.answers, ["cancel"])
            verify(!findChild(host, "locationChooser").visible)
        }
    }
}
