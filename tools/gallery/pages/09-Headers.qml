import QtQuick
import QtQuick.Layouts
import OXAPoker

Rectangle {
    id: page
    color: AppTheme.background
    implicitWidth: 1100
    implicitHeight: column.implicitHeight + 64

    Column {
        id: column
        x: 32; y: 32
        width: page.width - 64
        spacing: 22

        Text { text: "Screen headers"; font: PresentationFont.poppins(22, PresentationFont.medium); color: AppTheme.textPrimary }
        UXScreenHeader { width: 1000; icon: "layout-dashboard"; label: "Dashboard"; context: "Cash · 12,480 hands"; showsDivider: true
            trailing: Component { UXIconButton { iconName: "refresh-cw"; accessibilityLabel: "Refresh" } } }
        UXScreenHeader { width: 1000; icon: "search-check"; label: "Leak"; title: "Overfolding the river"; back: ({ label: "Dashboard", hint: "Leaks" }); context: "Updated 2 hr. ago"; showsDivider: true
            trailing: Component { UXActionButton { title: "Practice"; size: "compact"; style: "secondary" } } }
        Text { text: "The same header 600 wide (two rows):"; font: PresentationFont.inter(12, PresentationFont.regular); color: AppTheme.textMuted }
        UXScreenHeader { width: 600; icon: "search-check"; label: "Leak"; title: "Overfolding the river"; back: ({ label: "Dashboard" }); context: "Updated 2 hr. ago"
            trailing: Component { UXActionButton { title: "Practice"; size: "compact"; style: "secondary" } } }
        Text { text: "A long title 460 wide (it wraps onto a second line):"; font: PresentationFont.inter(12, PresentationFont.regular); color: AppTheme.textMuted }
        UXScreenHeader { width: 460; icon: "graduation-cap"; label: "Lesson"; title: "Defending the big blind against a small open from the button"; back: ({ label: "Back to Academy" }) }
        Text { text: "Section headers 300 wide: a title and an eyebrow's subtitle that wrap:"; font: PresentationFont.inter(12, PresentationFont.regular); color: AppTheme.textMuted }
        UXSectionHeader { width: 300; icon: "list"; title: "Spots where you fold too often to a continuation bet"; subtitle: "Three of them this month" }
        UXSectionHeader { width: 300; icon: "list"; headerStyle: "eyebrow"; title: "Leaks"; subtitle: "3 open, 2 improving, 1 new this week" }
        UXScreenHeader { width: 1000; icon: "graduation-cap"; label: "Academy"; headerStyle: "library"; trailingIsAdjacent: true; context: "12 lessons"
            trailing: Component { UXStatusBadge { text: "New"; tone: AppTheme.accent } } }
        Text { text: "Eyebrow label, back button, divider"; font: PresentationFont.poppins(18, PresentationFont.medium); color: AppTheme.textPrimary }
        UXEyebrowLabel { icon: "target"; label: "Top priority leak"; color: AppTheme.accent }
        UXBackButton { label: "Settings"; hint: "Data" }
        UXHeaderDivider { width: 600 }
        Text { text: "Content-action row at 700 (side by side) and 560 (stacked)"; font: PresentationFont.poppins(18, PresentationFont.medium); color: AppTheme.textPrimary }
        Repeater {
            model: [700, 560]
            Rectangle {
                required property int modelData
                width: modelData; height: row.implicitHeight + 24; color: AppTheme.surface; radius: 8
                UXContentActionRow {
                    id: row
                    x: 12; y: 12; width: parent.width - 24
                    content: Component { UXReadingText { readingStyle: "supporting"; text: "Import your PokerStars, GGPoker or CoinPoker hands to see your leaks." } }
                    actions: Component { UXActionButton { title: "Choose folder"; iconName: "folder-open" } }
                }
            }
        }
    }
}
