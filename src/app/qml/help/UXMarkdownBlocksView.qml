import QtQuick
import OXAPoker

// Help and coach text as markdown blocks: paragraphs and bullet lists in one reading style, 12
// apart. Inline emphasis is drawn, strong runs in the emphasis colour; the text can be selected
// and copied. Bullets are grey, left out of accessibility and of the selectable text.
Column {
    id: root

    // [{kind: "paragraph", text} or {kind: "bullets", items}].
    property var blocks: []
    property string readingStyle: "article"
    property color textColor: AppTheme.textSecondary
    property color emphasisColor: AppTheme.textPrimary

    spacing: AppTheme.spacingRegular

    // The reading style's font and line height, as the design system's reading text has them.
    UXReadingText {
        id: readingText
        visible: false
        readingStyle: root.readingStyle
    }
    FontMetrics {
        id: readingMetrics
        font: readingText.font
    }

    component InlineText: TextEdit {
        property string markdown
        readOnly: true
        selectByMouse: true
        textFormat: TextEdit.RichText
        wrapMode: TextEdit.Wrap
        font: readingText.font
        color: root.textColor
        text: UXMarkdownText.inlineRichText(markdown, root.emphasisColor,
                                           100 * readingText.lineHeight / readingMetrics.height)
    }

    Repeater {
        model: root.blocks
        delegate: Loader {
            required property var modelData
            width: root.width
            sourceComponent: modelData.kind === "bullets" ? bullets : paragraph

            Component {
                id: paragraph
                InlineText {
                    objectName: "markdownParagraph"
                    width: root.width
                    markdown: modelData.text
                }
            }
            Component {
                id: bullets
                Column {
                    width: root.width
                    leftPadding: AppTheme.spacingTiny
                    spacing: AppTheme.spacingSmall
                    Repeater {
                        model: modelData.items
                        delegate: Row {
                            required property string modelData
                            width: root.width - 4
                            spacing: AppTheme.spacingCompact
                            Text {
                                id: bullet
                                objectName: "markdownBullet"
                                anchors.baseline: item.baseline
                                text: "•"
                                font: readingText.font
                                color: AppTheme.textMuted
                                Accessible.ignored: true
                            }
                            InlineText {
                                id: item
                                objectName: "markdownItem"
                                width: parent.width - 8 - bullet.width
                                markdown: modelData
                            }
                        }
                    }
                }
            }
        }
    }
}
