import QtQuick
import QtQuick.Layouts
import OXAPoker

// The title line of a panel: the title in capitals (Poppins 18, tracking 1), a help button
// when there is help, padded 16 at the sides and 12 above and below, with an optional
// 1-point rule along the bottom across the full width.
Item {
    id: root

    property string title
    // {overview, topicID?} or null.
    property var helpContent: null
    property bool showDivider

    implicitWidth: row.implicitWidth + 32
    implicitHeight: row.implicitHeight + 24

    RowLayout {
        id: row
        x: 16
        y: 12
        width: parent.width - 32
        spacing: AppTheme.spacingCompact

        Text {
            objectName: "sectionHeaderTitle"
            // For display only: `title` keeps its case. The default Unicode mapping, whatever
            // the locale.
            text: root.title.toUpperCase()
            textFormat: Text.PlainText
            font: {
                const f = PresentationFont.poppins(AppTheme.typeTitleLarge, PresentationFont.medium)
                f.letterSpacing = 1
                return f
            }
            color: AppTheme.textPrimary
            Accessible.role: Accessible.Heading
        }
        UXInfoTooltip {
            visible: root.helpContent !== null && root.helpContent !== undefined
            content: root.helpContent
            icon: "info"
        }
        Item { Layout.fillWidth: true }
    }
    Rectangle {
        objectName: "sectionHeaderDivider"
        visible: root.showDivider
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: AppTheme.border
    }
}
