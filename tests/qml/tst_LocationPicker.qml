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
            readonly property string parentFolderTitle: "Up"
            readonly property string pathTitle: "Folder path (Enter opens it)"
            readonly property string noFoldersText: "No folders inside. This folder is the one chosen."
            readonly property bool canCreateFolders: requestKind === "directory"
            readonly property bool listsFiles: requestKind === "folderOrFile"
            readonly property string newFolderTitle: "New Folder"
            readonly property string newFolderNameTitle: "Name of the new folder"
            readonly property string createFolderTitle: "Create"
            readonly property string folderNotCreatedText: "The folder could not be created here."
            // Makes nothing on disk: answers the folder as the picker would, "taken" excepted.
            property var created: []
            function createFolder(parent, name) {
                created = created.concat([String(parent).replace(/\/$/, "") + "|" + name])
                return name === "taken" ? "" : Qt.resolvedUrl("dashboard")
            }
            function pathText(url) { return decodeURIComponent(String(url).replace(/^file:\/\//, "")) }
            function folderAt(text) { return "file://" + text }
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

        // The desktop's own folder dialog, where it has one, with the caller's texts.
        function test_aFolderRequestOpensTheDesktopsFolderDialogWithTheCallersTexts() {
            const host = makeHost()
            host.picker.usesOwnDialogs = false
            host.picker.requestKind = "directory"
            const dialog = findChild(host, "locationFolderDialog")
            tryVerify(() => dialog.visible)
            compare(dialog.title, "Choose your personal hand-history folder")
            compare(dialog.acceptLabel, "Select Folder")
            verify(!findChild(host, "locationChooser").visible)
            verify(!findChild(host, "locationFolderBrowser").visible)
            dialog.reject()
            compare(host.picker.answers, ["cancel"])
            verify(!host.visible)
        }

        // Without one, the application's own browser, in the app's look: the whole message as
        // a title that wraps, the caller's prompt on an enabled button, Cancel that cancels.
        function test_withoutADesktopDialogTheOwnBrowserShowsTheCallersTexts() {
            const host = makeHost()
            host.picker.message = "Choose the folder to export the curriculum into (two content files and export source)"
            host.picker.prompt = "Save Here"
            host.picker.requestKind = "directory"
            const browser = findChild(host, "locationFolderBrowser")
            verify(browser.visible)
            verify(!findChild(host, "locationFolderDialog").visible)
            const title = findChild(browser, "folderBrowserTitle")
            compare(title.text, host.picker.message)
            verify(!title.truncated)
            verify(title.contentWidth <= title.width + 0.5, "the title wraps inside the card")
            const accept = findChild(browser, "folderBrowserAccept")
            compare(accept.title, "Save Here")
            verify(accept.isEnabled)
            compare(findChild(browser, "folderBrowserCard").color, AppTheme.surfaceElevated)
            mouseClick(findChild(browser, "folderBrowserCancel"))
            compare(host.picker.answers, ["cancel"])
            verify(!browser.visible)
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
            host.picker.usesOwnDialogs = false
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
            host.picker.usesOwnDialogs = false
            host.picker.startFolder = Qt.resolvedUrl("onboarding")
            host.picker.requestKind = data.kind
            if (data.button !== "") mouseClick(findChild(host, data.button))
            const dialog = findChild(host, data.dialog)
            tryVerify(() => dialog.visible)
            compare(withoutTrailingSlash(dialog.currentFolder), withoutTrailingSlash(Qt.resolvedUrl("onboarding")))
            dialog.reject()
        }

        // Opens a folder of the own browser's list as a person does: a double click on its row.
        function openInBrowser(browser, name) {
            let row = null
            tryVerify(() => (row = findChild(browser, "folderBrowserRow_" + name)) !== null, 5000, name + " is listed")
            mouseDoubleClickSequence(row)
            tryVerify(() => findChild(browser, "folderBrowserPath").text.endsWith("/" + name), 5000, name + " is open")
        }

        // The folder the player has opened is chosen, one holding no folder of its own included;
        // a folder marked with a click is chosen over the one open; the path typed opens its
        // folder; Up goes to the folder above.
        function test_theOpenedFolderIsChosen_data() {
            return [
                { tag: "opened, no folders inside", open: ["dashboard", "cards"], mark: "", typed: "", up: false,
                  chosen: "dashboard/cards" },
                { tag: "a marked row", open: ["dashboard"], mark: "cards", typed: "", up: false, chosen: "dashboard/cards" },
                { tag: "a typed path", open: [], mark: "", typed: "onboarding", up: false, chosen: "onboarding" },
                { tag: "up from a folder", open: ["dashboard", "cards"], mark: "", typed: "", up: true, chosen: "dashboard" }
            ]
        }
        function test_theOpenedFolderIsChosen(data) {
            const host = makeHost()
            host.picker.startFolder = Qt.resolvedUrl(".")
            host.picker.requestKind = "directory"
            const browser = findChild(host, "locationFolderBrowser")
            verify(browser.visible)
            for (const name of data.open) openInBrowser(browser, name)
            if (data.open.length > 0 && data.open[data.open.length - 1] === "cards")
                tryVerify(() => findChild(browser, "folderBrowserEmpty").visible, 5000, "an empty folder says so")
            if (data.mark !== "") {
                let row = null
                tryVerify(() => (row = findChild(browser, "folderBrowserRow_" + data.mark)) !== null)
                mouseClick(row)
            }
            if (data.typed !== "") {
                const field = findChild(browser, "folderBrowserPath")
                mouseClick(field)
                field.selectAll()
                keyClick(Qt.Key_Backspace)
                const path = withoutTrailingSlash(Qt.resolvedUrl(data.typed)).replace(/^file:\/\//, "")
                for (const character of path) keyClick(character)
                keyClick(Qt.Key_Return)
                tryVerify(() => field.text === path)
            }
            if (data.up) mouseClick(findChild(browser, "folderBrowserUp"))
            const accept = findChild(browser, "folderBrowserAccept")
            verify(accept.isEnabled)
            mouseClick(accept)
            compare(host.picker.answers, ["choose"])
            compare(withoutTrailingSlash(host.picker.chosen), withoutTrailingSlash(Qt.resolvedUrl(data.chosen)))
        }

        function test_closingTheChooserCancels() {
            const host = makeHost()
            host.picker.usesOwnDialogs = false
            host.picker.requestKind = "folderOrFile"
            mouseClick(findChild(findChild(host, "locationChooser"), "modalCloseButton"))
            compare(host.picker.answers, ["cancel"])
            verify(!findChild(host, "locationChooser").visible)
        }
    
        // A folder asked for: "New Folder" makes one in the open folder by the name typed, which
        // then opens; a name that makes none says so and keeps the row open.
        function test_newFolder_data() {
            return [
                { tag: "a new name", name: "Hands", made: true },
                { tag: "a name that makes none", name: "taken", made: false }
            ]
        }
        function test_newFolder(data) {
            const host = makeHost()
            host.picker.startFolder = Qt.resolvedUrl(".")
            host.picker.requestKind = "directory"
            const browser = findChild(host, "locationFolderBrowser")
            const button = findChild(browser, "folderBrowserNewFolder")
            verify(button.visible)
            compare(button.title, "New Folder")
            mouseClick(button)
            const field = findChild(browser, "folderBrowserNewFolderName")
            verify(field.visible)
            for (const character of data.name) keyClick(character)
            keyClick(Qt.Key_Return)
            compare(host.picker.created, [withoutTrailingSlash(Qt.resolvedUrl(".")) + "|" + data.name])
            if (data.made) {
                tryVerify(() => findChild(browser, "folderBrowserPath").text.endsWith("/dashboard"), 5000, "the new folder is open")
                verify(!findChild(browser, "folderBrowserNaming").visible)
            } else {
                verify(findChild(browser, "folderBrowserNaming").visible)
                compare(findChild(browser, "folderBrowserNotCreated").text, "The folder could not be created here.")
                verify(findChild(browser, "folderBrowserNotCreated").visible)
            }
        }

        // Either a folder or a file asked for, without a desktop dialog: the browser opens at
        // once, lists the files too, makes no folder, and a double click on a file chooses it.
        function test_eitherListsFilesInTheOwnBrowser() {
            const host = makeHost()
            // A folder of our own, so what else lives beside the tests changes nothing here.
            host.picker.startFolder = Qt.resolvedUrl("locationpicker")
            host.picker.requestKind = "folderOrFile"
            verify(!findChild(host, "locationChooser").visible)
            const browser = findChild(host, "locationFolderBrowser")
            verify(browser.visible)
            verify(!findChild(browser, "folderBrowserNewFolder").visible)
            tryVerify(() => findChild(browser, "folderBrowserRow_hands") !== null, 5000, "the folders first")
            const file = findChild(browser, "folderBrowserRow_session.txt")
            verify(file, "the files are listed too")
            verify(file.y > findChild(browser, "folderBrowserRow_hands").y, "after the folders")
            mouseDoubleClickSequence(file)
            compare(host.picker.answers, ["choose"])
            compare(String(host.picker.chosen), String(Qt.resolvedUrl("locationpicker/session.txt")))
        }

        // The page behind the browser keeps still under the mouse wheel.
        function test_theWheelStaysInTheBrowser() {
            const page = createTemporaryQmlObject(`
                import QtQuick
                Flickable { anchors.fill: parent; contentHeight: 5000; objectName: "pageBehind" }`, root)
            const host = createTemporaryObject(hostComponent, root, { picker: createTemporaryObject(fakePickerComponent, root) })
            host.picker.startFolder = Qt.resolvedUrl(".")
            host.picker.requestKind = "directory"
            const browser = findChild(host, "locationFolderBrowser")
            verify(browser.visible)
            for (const at of [[10, 10], [root.width / 2, 60], [root.width - 10, root.height - 10]]) {
                mouseWheel(host, at[0], at[1], 0, -240)
                compare(page.contentY, 0, "the page behind did not move at " + at)
            }
        }
    }
}
