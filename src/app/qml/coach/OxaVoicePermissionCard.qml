import QtQuick
import OXAPoker

// Why push-to-talk could not listen, in the amber warning colour, with the way out: the
// desktop's sound settings when a program for them is installed, and "Check again".
UXInsetSurface {
    id: root

    property var card: ({})
    signal retry()
    signal openSettings()

    borderColor: Qt.rgba(0xE5 / 255, 0x9A / 255, 0x3F / 255, 0.6)
    backgroundColor: Qt.rgba(0xE5 / 255, 0x9A / 255, 0x3F / 255, 0.08)
    padding: 10

    Column {
        spacing: 8
        Text {
            objectName: "permissionTitle"
            width: parent.width
            text: root.card.title || ""
            textFormat: Text.PlainText
            font: PresentationFont.inter(12.5, PresentationFont.semiBold)
            color: "#EDEFF0"
        }
        UXReadingText {
            objectName: "permissionMessage"
            width: parent.width
            readingStyle: "supporting"
            text: root.card.message || ""
            color: "#C6CACC"
        }
        Row {
            spacing: 8
            UXActionButton {
                objectName: "permissionSettingsButton"
                visible: !!root.card.offersSettings
                title: "Open System Settings"
                style: "secondary"
                size: "compact"
                onClicked: root.openSettings()
            }
            UXActionButton {
                objectName: "permissionRetryButton"
                title: "Check again"
                style: "primary"
                size: "compact"
                onClicked: root.retry()
            }
        }
    }
}
