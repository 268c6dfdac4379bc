import QtQuick
import QtQuick.Layouts
import OXAPoker

// The uniform look of a section that has no data to show: a picture or spinner, a title
// row, a message and the screen's actions. Inside a card it turns compact and left-aligned
// (no picture, an inline spinner or error glyph in the title row, no minimum height). The
// picture, title and message are one accessible element, the summary; the actions their own.
Item {
    id: root

    // "forming", "empty", "loading" or "error".
    property string kind: "empty"
    // {icon?, title, message?}.
    property var content: ({ title: "" })
    // "centered" or "leading".
    property string layout: "centered"
    // Minimum height when standalone; below 0 means none.
    property real minHeight: -1
    property Component actions: null
    // "standalone" or "card", found from the nearest enclosing card; settable for tests.
    property string placement: "standalone"

    readonly property bool inCard: placement === "card"
    readonly property bool leftAligned: inCard || layout === "leading"
    readonly property string title: content && content.title ? content.title : ""
    readonly property string message: content && content.message ? content.message : ""
    readonly property string icon: content && content.icon ? content.icon : ""
    readonly property string accessibilitySummary: UXVocabulary.stateShellAccessibilitySummary(kind, title, message)

    function findPlacement() {
        for (let item = parent; item; item = item.parent)
            if (item.presentationStatePlacement !== undefined) return item.presentationStatePlacement
        return "standalone"
    }
    onParentChanged: placement = findPlacement()
    Component.onCompleted: placement = findPlacement()

    implicitWidth: column.implicitWidth
    implicitHeight: Math.max(column.implicitHeight, !inCard && minHeight > 0 ? minHeight : 0)

    ColumnLayout {
        id: column
        width: parent.width
        y: root.leftAligned ? 0 : Math.max(0, (root.height - implicitHeight) / 2)
        spacing: AppTheme.spacingRegular

        ColumnLayout {
            objectName: "stateShellMessageBlock"
            Layout.fillWidth: true
            spacing: AppTheme.spacingRegular
            UXSpokenElement { name: root.accessibilitySummary }

            UXActivityIndicator {
                objectName: "stateShellSpinner"
                visible: !root.inCard && root.kind === "loading"
                Layout.alignment: root.leftAligned ? Qt.AlignLeft : Qt.AlignHCenter
                size: 28
            }
            UXIconTile {
                objectName: "stateShellIconTile"
                visible: !root.inCard && root.kind !== "loading" && root.icon.length > 0
                Layout.alignment: root.leftAligned ? Qt.AlignLeft : Qt.AlignHCenter
                icon: root.icon
                size: "feature"
                tone: root.kind === "forming" ? "accent" : (root.kind === "error" ? "danger" : "neutral")
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacingCompact

                RowLayout {
                    objectName: "stateShellTitleRow"
                    visible: root.title.length > 0 || (root.inCard && (root.kind === "loading" || root.kind === "error"))
                    Layout.alignment: root.leftAligned ? Qt.AlignLeft : Qt.AlignHCenter
                    Layout.maximumWidth: root.width
                    spacing: AppTheme.spacingCompact

                    UXActivityIndicator {
                        visible: root.inCard && root.kind === "loading"
                        size: AppTheme.iconStandard
                    }
                    UXIcon {
                        visible: root.inCard && root.kind === "error"
                        icon: "circle-x"
                        size: AppTheme.iconStandard
                        color: AppTheme.danger
                    }
                    Text {
                        objectName: "stateShellTitle"
                        visible: root.title.length > 0
                        Layout.fillWidth: true
                        text: root.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        horizontalAlignment: root.leftAligned ? Text.AlignLeft : Text.AlignHCenter
                        font: PresentationFont.poppins(AppTheme.typeTitleSmall, PresentationFont.medium)
                        color: AppTheme.textPrimary
                    }
                }
                UXReadingText {
                    objectName: "stateShellMessage"
                    visible: root.message.length > 0
                    Layout.fillWidth: true
                    readingStyle: "supporting"
                    text: root.message
                    color: AppTheme.textMuted
                    horizontalAlignment: root.leftAligned ? Text.AlignLeft : Text.AlignHCenter
                }
            }
        }
        Loader {
            objectName: "stateShellActions"
            active: root.actions !== null
            visible: active
            Layout.alignment: root.leftAligned ? Qt.AlignLeft : Qt.AlignHCenter
            sourceComponent: root.actions
            onLoaded: if ("kind" in item) item.kind = Qt.binding(() => root.kind)
        }
    }
}
