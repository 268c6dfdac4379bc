import QtQuick
import OXAPoker

// Help and coach text as markdown blocks: paragraphs and bullet lists in one reading style,
// bullets drawn in the emphasis colour.
Column {
    id: root

    // [{kind: "paragraph", text} or {kind: "bullets", items}].
    property var blocks: []
    property string readingStyle: "article"
    property color textColor: AppTheme.textSecondary
    property color emphasisColor: AppTheme.textPrimary

    spacing: 12

    Repeater {
        model: root.blocks
        delegate: Loader {
            required property var modelData
            width: root.width
            sourceComponent: modelData.kind === "bullets" ? bullets : paragraph

            Component {
                id: paragraph
                UXReadingText {
                    width: root.width
                    readingStyle: root.readingStyle
                    color: root.textColor
                    text: modelData.text
                }
            }
            Component {
                id: bullets
                Column {
                    width: root.width
                    spacing: 6
                    Repeater {
                        model: modelData.items
                        delegate: Row {
                            required property string modelData
                            width: root.width
                            spacing: 8
                            Text {
                                id: bullet
                                text: "•"
                                font: PresentationFont.inter(14.5, PresentationFont.semiBold)
                                color: root.emphasisColor
                            }
                            UXReadingText {
                                width: parent.width - bullet.width - 8
                                readingStyle: root.readingStyle
                                color: root.textColor
                                text: modelData
                            }
                        }
                    }
                }
            }
        }
    }
}
