import QtQuick
import QtQuick.Layouts
import OXAPoker

// Titles a card or panel section: an accent icon tile, the title (Poppins 18) or an
// upper-case eyebrow (Inter 12.5, tracking 1.4), an optional help button and subtitle, and
// the caller's trailing accessory. A `title` header with a subtitle stacks it on a second line.
// The title and the eyebrow's "· subtitle" keep to their ideal width and wrap where the row is
// narrower.
UXHeaderRow {
    id: root

    property string icon
    property string title
    property string subtitle: ""
    // {overview, topicID?} for the help button, or null for none.
    property var helpContent: null
    // "title" or "eyebrow".
    property string headerStyle: "title"
    property Component trailing: null

    readonly property bool hasSubtitle: subtitle.length > 0
    readonly property bool isEyebrow: headerStyle === "eyebrow"

    arrangement: !isEyebrow && hasSubtitle ? "stacked" : "inline"
    spacing: AppTheme.spacingRegular

    UXIconTile {
        Layout.alignment: parent.itemAlignment
        icon: root.icon
        size: "section"
        tone: "accent"
    }
    ColumnLayout {
        id: textColumn
        Layout.fillWidth: true
        Layout.alignment: parent.itemAlignment
        spacing: AppTheme.spacingTiny

        RowLayout {
            Layout.fillWidth: true
            spacing: AppTheme.spacingCompact

            Text {
                objectName: "sectionHeaderTitle"
                // Never wider than its ideal width; a row too narrow for it wraps it onto more
                // lines, which the header's height takes. It keeps at least half the row (or its
                // whole width, when less) beside an eyebrow's subtitle, which wraps first.
                Layout.fillWidth: true
                Layout.minimumWidth: Math.min(Math.ceil(implicitWidth) + 1, Math.max(0, root.width - textColumn.x) / 2)
                Layout.maximumWidth: Math.ceil(implicitWidth) + 1
                Layout.preferredWidth: Math.ceil(implicitWidth) + 1
                text: root.isEyebrow ? root.title.toUpperCase() : root.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: {
                    const f = root.isEyebrow ? PresentationFont.inter(AppTheme.typeLabel, PresentationFont.semiBold)
                                             : PresentationFont.poppins(AppTheme.typeTitleLarge, PresentationFont.medium)
                    f.letterSpacing = root.isEyebrow ? 1.4 : 0
                    return f
                }
                color: root.isEyebrow ? AppTheme.textSecondary : AppTheme.textPrimary
                Accessible.role: Accessible.Heading
            }
            Loader {
                active: root.helpContent !== null && root.helpContent !== undefined
                visible: active
                source: "UXInfoTooltip.qml"
                onLoaded: { item.content = Qt.binding(() => root.helpContent); item.icon = "info" }
            }
            Text {
                objectName: "sectionHeaderEyebrowSubtitle"
                Layout.fillWidth: true
                Layout.maximumWidth: Math.ceil(implicitWidth) + 1
                Layout.preferredWidth: Math.ceil(implicitWidth) + 1
                visible: root.isEyebrow && root.hasSubtitle
                text: "· " + root.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: PresentationFont.inter(AppTheme.typeLabel, PresentationFont.regular)
                color: AppTheme.textMuted
            }
            // Takes the rest of the row, so the title keeps to the leading edge: a row whose items
            // all reach their widest spreads them out.
            Item {
                Layout.fillWidth: true
                Layout.preferredWidth: 0
            }
        }
        UXReadingText {
            visible: !root.isEyebrow && root.hasSubtitle
            Layout.fillWidth: true
            readingStyle: "supporting"
            text: root.subtitle
            color: AppTheme.textMuted
        }
    }
    Loader {
        Layout.alignment: parent.itemAlignment
        active: root.trailing !== null
        visible: active
        sourceComponent: root.trailing
    }
}
