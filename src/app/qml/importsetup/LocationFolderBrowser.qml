import QtQuick
import QtQuick.Layouts
import Qt.labs.folderlistmodel
import OXAPoker

// The folder dialog where the desktop offers none, in the application's own dark look: the
// request's message as a title that wraps, an editable path (Enter opens the folder typed),
// a button to the folder above, the open folder's folders (a click marks one, a double click
// opens it) and the request's accept button, always enabled: it chooses the marked folder,
// else the folder that is open, a folder without folders of its own included. Where a folder is
// asked for it can make a new one in the open folder (which then opens); where either a folder
// or a file is, it lists the files too, and a double click on a file chooses it. It takes the
// mouse wheel, as a modal panel does: the page behind it does not scroll.
Item {
    id: root
    objectName: "locationFolderBrowser"

    // The application's picker: `message`, `prompt`, `cancelTitle`, `parentFolderTitle`,
    // `pathTitle`, `noFoldersText`, `canCreateFolders`, `listsFiles`, the new folder's texts
    // (`newFolderTitle`, `newFolderNameTitle`, `createFolderTitle`, `folderNotCreatedText`),
    // `pathText(url)`, `folderAt(text)` and `createFolder(parent, name)`.
    property QtObject picker: null
    // The folder shown; the caller sets it before showing the browser.
    property url folder
    // The row marked with a click, or -1.
    property int markedRow: -1
    readonly property url choice: markedRow >= 0 && markedRow < folders.count ? folders.get(markedRow, "fileURL") : folder

    signal accepted(url location)
    signal rejected()

    readonly property bool canCreateFolders: !!picker && picker.canCreateFolders === true
    readonly property bool listsFiles: !!picker && picker.listsFiles === true
    // The new folder's name row is open, and whether the last name given made none.
    property bool naming: false
    property bool creationFailed: false

    function open(location) {
        folder = location
        markedRow = -1
        naming = false
        creationFailed = false
        pathField.text = picker ? picker.pathText(folder) : ""
        visible = true
    }
    function openFolder(location) {
        if (String(location) === "") return
        folder = location
    }
    function createFolder(name) {
        const made = picker ? picker.createFolder(folder, name) : ""
        creationFailed = String(made) === ""
        if (creationFailed) return
        naming = false
        openFolder(made)
    }

    visible: false
    onFolderChanged: {
        markedRow = -1
        pathField.text = picker ? picker.pathText(folder) : ""
    }

    FolderListModel {
        id: folders
        folder: root.folder
        showFiles: root.listsFiles
        showDirs: true
        showDirsFirst: true
        showDotAndDotDot: false
        showHidden: false
        sortField: FolderListModel.Name
    }

    // The backdrop takes every click and the wheel, as a modal panel would.
    Rectangle {
        anchors.fill: parent
        color: AppTheme.onboardingScrim
        MouseArea {
            objectName: "folderBrowserBackdrop"
            anchors.fill: parent
            onWheel: wheel => wheel.accepted = true
        }
    }

    Rectangle {
        id: card
        objectName: "folderBrowserCard"
        anchors.centerIn: parent
        width: Math.min(680, parent.width - 48)
        height: Math.min(580, parent.height - 48)
        radius: AppTheme.radiusSheet
        color: AppTheme.surfaceElevated
        border.width: 1
        border.color: AppTheme.border

        UXEscapeLayer {
            item: root
            onEscaped: root.rejected()
        }

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: AppTheme.spacingWide
            spacing: AppTheme.spacingRoomy

            Text {
                objectName: "folderBrowserTitle"
                Layout.fillWidth: true
                text: root.picker ? root.picker.message : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: PresentationFont.poppins(AppTheme.typeHeadline, PresentationFont.medium)
                color: AppTheme.textPrimary
                Accessible.role: Accessible.Heading
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacingCompact
                UXActionButton {
                    objectName: "folderBrowserUp"
                    title: root.picker ? root.picker.parentFolderTitle : ""
                    iconName: "arrow-up"
                    style: "secondary"
                    size: "compact"
                    isEnabled: String(folders.parentFolder) !== ""
                    onClicked: root.openFolder(folders.parentFolder)
                }
                UXTextFieldStyle {
                    id: pathField
                    objectName: "folderBrowserPath"
                    Layout.fillWidth: true
                    placeholderText: root.picker ? root.picker.pathTitle : ""
                    Accessible.name: root.picker ? root.picker.pathTitle : ""
                    onAccepted: root.openFolder(root.picker ? root.picker.folderAt(text) : "")
                }
                UXActionButton {
                    objectName: "folderBrowserNewFolder"
                    visible: root.canCreateFolders
                    title: root.picker && root.picker.newFolderTitle ? root.picker.newFolderTitle : ""
                    style: "secondary"
                    size: "compact"
                    onClicked: {
                        root.naming = true
                        root.creationFailed = false
                        nameField.text = ""
                        nameField.forceActiveFocus()
                    }
                }
            }
            RowLayout {
                objectName: "folderBrowserNaming"
                visible: root.canCreateFolders && root.naming
                Layout.fillWidth: true
                spacing: AppTheme.spacingCompact
                UXTextFieldStyle {
                    id: nameField
                    objectName: "folderBrowserNewFolderName"
                    Layout.fillWidth: true
                    placeholderText: root.picker && root.picker.newFolderNameTitle ? root.picker.newFolderNameTitle : ""
                    Accessible.name: placeholderText
                    onAccepted: root.createFolder(text)
                    onTextChanged: root.creationFailed = false
                }
                UXActionButton {
                    objectName: "folderBrowserCreateFolder"
                    title: root.picker && root.picker.createFolderTitle ? root.picker.createFolderTitle : ""
                    style: "primary"
                    size: "compact"
                    onClicked: root.createFolder(nameField.text)
                }
            }
            Text {
                objectName: "folderBrowserNotCreated"
                visible: root.naming && root.creationFailed
                Layout.fillWidth: true
                text: root.picker && root.picker.folderNotCreatedText ? root.picker.folderNotCreatedText : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: PresentationFont.inter(AppTheme.typeDetail, PresentationFont.regular)
                color: AppTheme.danger
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.fillHeight: true
                radius: AppTheme.radiusCard
                color: AppTheme.surfaceRaised
                border.width: 1
                border.color: AppTheme.border
                clip: true

                ListView {
                    id: list
                    objectName: "folderBrowserList"
                    anchors.fill: parent
                    anchors.margins: AppTheme.spacingSmall
                    model: folders
                    boundsBehavior: Flickable.StopAtBounds
                    delegate: Rectangle {
                        id: row
                        required property int index
                        required property string fileName
                        required property url fileURL
                        required property bool fileIsDir
                        objectName: "folderBrowserRow_" + fileName
                        width: ListView.view.width
                        height: 36
                        radius: AppTheme.radiusControl
                        color: root.markedRow === index ? AppTheme.alpha(AppTheme.accent, 0.16)
                             : pointer.containsMouse ? AppTheme.alpha(AppTheme.textPrimary, 0.06) : "transparent"
                        Row {
                            anchors.verticalCenter: parent.verticalCenter
                            x: 10
                            spacing: AppTheme.spacingSnug
                            UXIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                icon: row.fileIsDir ? "folder" : "file-text"
                                size: AppTheme.iconMedium
                                color: AppTheme.textSecondary
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: row.fileName
                                textFormat: Text.PlainText
                                font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.regular)
                                color: AppTheme.textPrimary
                            }
                        }
                        MouseArea {
                            id: pointer
                            anchors.fill: parent
                            hoverEnabled: true
                            onClicked: row.mark()
                            onDoubleClicked: row.openRow()
                        }
                        // As for the mouse: Tab reaches a row, Space (or a screen reader's
                        // press) marks it, Return opens it as a double click does.
                        function mark() { root.markedRow = row.index }
                        function openRow() { row.fileIsDir ? root.openFolder(row.fileURL) : root.accepted(row.fileURL) }
                        activeFocusOnTab: true
                        onActiveFocusChanged: if (activeFocus) ListView.view.positionViewAtIndex(index, ListView.Contain)
                        Keys.onSpacePressed: row.mark()
                        Keys.onReturnPressed: row.openRow()
                        Keys.onEnterPressed: row.openRow()
                        Accessible.role: Accessible.ListItem
                        Accessible.name: row.fileName
                        Accessible.selected: root.markedRow === row.index
                        Accessible.onPressAction: row.mark()
                        Rectangle {
                            z: 1
                            anchors.fill: parent
                            radius: parent.radius
                            color: "transparent"
                            border.color: AppTheme.focusRing
                            border.width: 2
                            visible: row.activeFocus
                        }
                    }
                }
                Text {
                    objectName: "folderBrowserEmpty"
                    anchors.centerIn: parent
                    visible: folders.status === FolderListModel.Ready && folders.count === 0
                    text: root.picker ? root.picker.noFoldersText : ""
                    textFormat: Text.PlainText
                    font: PresentationFont.inter(AppTheme.typeBodyLarge, PresentationFont.regular)
                    color: AppTheme.textMuted
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacingCompact
                Item { Layout.fillWidth: true }
                UXActionButton {
                    objectName: "folderBrowserCancel"
                    title: root.picker ? root.picker.cancelTitle : ""
                    style: "secondary"
                    onClicked: root.rejected()
                }
                UXActionButton {
                    objectName: "folderBrowserAccept"
                    title: root.picker ? root.picker.prompt : ""
                    iconName: "folder-open"
                    style: "primary"
                    onClicked: root.accepted(root.choice)
                }
            }
        }
    }
}
