import QtQuick
import QtQuick.Layouts
import OXAPoker

Rectangle {
    id: page
    color: AppTheme.background
    property var renderWidths: [700, 1200]
    implicitWidth: 1200
    implicitHeight: column.implicitHeight + 64

    Column {
        id: column
        x: 32; y: 32
        width: page.width - 64
        spacing: 16

        Text { text: "Modal scaffold"; font: PresentationFont.poppins(22, PresentationFont.medium); color: AppTheme.textPrimary }
        Text {
            text: "The header is one row from 640 of header width on, stacked below (accessory on its own line)."
            font: PresentationFont.inter(12, PresentationFont.regular); color: AppTheme.textMuted
        }
        UXModalScaffold {
            width: parent.width
            height: 300
            title: "Add a poker account"
            closeLabel: "Cancel"
            headerTrailing: Component {
                Row {
                    spacing: 8
                    UXStatusBadge { text: "Step 1 of 2" }
                    UXStatusBadge { text: "PokerStars"; badgeStyle: "outline"; tone: AppTheme.textSecondary }
                }
            }
            UXReadingText { readingStyle: "body"; text: "Choose the site and the folder where it writes your hand histories. The content is padded by the owner's insets." }
        }
        UXModalScaffold {
            width: Math.min(parent.width, 520)
            height: 220
            title: "Help Center"
            closeLabel: "Close"
            minWidth: 460
            UXReadingText { readingStyle: "supporting"; text: "A narrow sheet without an accessory: always stacked, close button on the title's line." }
        }
    }
}
