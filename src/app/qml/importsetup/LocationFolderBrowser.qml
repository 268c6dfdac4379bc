import QtQuick
import QtQuick.Layouts
import Qt.labs.folderlistmodel
import OXAPoker

// The folder dialog where the desktop offers none, in the application's own dark look: the
// request's message as a title that wraps, an editable path (Enter opens the folder typed),
// a button to the folder above, the open folder's folders (a click marks one, a double click
// opens it) and the request's accept button, always enabled: it chooses the marked folder,
// else the folder that is open, a folder without folders of its own included.
Item {
    id: root
    objectName: "locationFolderBrowser"

    // The application's picker: `message`, `prompt`, `cancelTitle`, `parentFolderTitle`,
    // `pathTitle`, `noFoldersText`, `pathText(url)` and `folderAt(text)`.
    property QtObject picker: null
    // The folder shown; the caller sets it before showing the browser.
    property url folder
    // The row marked with a click, or -1.
    property int markedRow: -1
    readonly property url choice: markedRow >= 0 && markedRow < folders.count ? folders.get(markedRow, "fileURL") : folder

    signal accepted(url location)
    signal rejected()

    function open(location) {
        folder = location
        markedRow = -1
        pathField.text = picker ? picker.pathText(folder) : ""
        visible = true
    }
    function openFolder(location) {
        if (String(location) === "") return
        folder = location
    }

    visible: false
    onFolderChanged: {
        markedRow = -1
        pathField.text = picker ? picker.pathText(folder) : ""
    }

    FolderListModel {
        id: folders
        folder: root.folder
        showFiles: false
        showDirs: true
        showDotAndDotDot: false
        showHidden: false
        sortField: FolderListModel.Name
    }

    // The backdrop takes every click, as a modal panel would.
    Rectangle {
        anchors.fill: parent
        color: AppTheme.onboardingScrim
        MouseArea { anchors.fill: parent }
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

        Shortcut {
            sequences: [StandardKey.Cancel]
            enabled: root.visible
            onActivated: root.rejected()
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
                                icon: "folder"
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
                            onClicked: root.markedRow = row.index
                            onDoubleClicked: root.openFolder(row.fileURL)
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
