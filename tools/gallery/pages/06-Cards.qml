import QtQuick
import QtQuick.Layouts
import OXAPoker

Rectangle {
    id: page
    color: AppTheme.background
    implicitWidth: 1280
    implicitHeight: column.implicitHeight + 64

    Column {
        id: column
        x: 32; y: 32
        width: page.width - 64
        spacing: 16

        Text { text: "Cards and surfaces"; font: PresentationFont.poppins(22, PresentationFont.medium); color: AppTheme.textPrimary }
        Grid {
            columns: 3
            spacing: 16
            UXCard {
                width: 390; title: "Default card"; helpContent: ({ overview: "What this card shows." })
                UXReadingText { readingStyle: "supporting"; text: "A titled card with the header divider." }
            }
            UXCard {
                width: 390; title: "Muted card"; variant: "muted"; showsHeaderDivider: false
                UXReadingText { readingStyle: "supporting"; text: "No divider: 44 points between title row and content." }
            }
            UXCard {
                width: 390; title: "Accent card"; variant: "accent"
                UXReadingText { readingStyle: "supporting"; text: "Accent outline and divider." }
            }
            UXCard {
                width: 390; title: "Tinted card"; variant: "tinted"
                tintBackground: AppTheme.alpha(AppTheme.warningStrong, 0.1); tintBorder: AppTheme.alpha(AppTheme.warning, 0.5)
                UXReadingText { readingStyle: "supporting"; text: "Own fill and outline, the standard divider." }
            }
            UXCard {
                width: 390
                UXReadingText { readingStyle: "supporting"; text: "A card without a title: just its content padded 22." }
            }
            UXCard {
                width: 390; helpContent: ({ overview: "What this card shows." })
                UXReadingText { readingStyle: "supporting"; text: "Without a title, its help button 8 from the card's corner." }
            }
            UXCard {
                width: 390; title: "Empty state in a card"
                UXCardEmptyState { message: "No hands imported yet." }
            }
        }
        Row {
            spacing: 16
            UXInsetSurface {
                width: 390
                borderColor: AppTheme.border; backgroundColor: AppTheme.surfaceRaised; padding: 12
                UXReadingText { readingStyle: "supporting"; text: "Inset surface: radius 10, caller's colours and padding." }
            }
            UXPanelSurface {
                width: 390
                cornerRadius: 14
                UXReadingText { readingStyle: "supporting"; text: "Panel surface: padding 18, soft shadow." }
            }
        }
        Text { text: "Section headers and fields"; font: PresentationFont.poppins(18, PresentationFont.medium); color: AppTheme.textPrimary }
        UXCard {
            width: 800
            ColumnLayout {
                spacing: 18
                UXSectionHeader { Layout.fillWidth: true; icon: "folder"; title: "Hand history folder" }
                UXSectionHeader { Layout.fillWidth: true; icon: "brain"; title: "Memory"; subtitle: "What OXA remembers about your game, kept on this computer." }
                UXSectionHeader {
                    Layout.fillWidth: true; icon: "list"; title: "Leaks"; subtitle: "3 open"; headerStyle: "eyebrow"
                    trailing: Component { UXActionButton { title: "See all"; style: "link"; size: "compact" } }
                }
                UXFieldGroup {
                    Layout.fillWidth: true
                    label: "Screen name"
                    supportingText: "The name the poker site shows at the table."
                    UXTextFieldStyle { placeholderText: "e.g. RiverRat77" }
                }
                UXFieldGroup {
                    Layout.fillWidth: true
                    label: "Focused field"
                    UXTextFieldStyle { text: "HeroName"; focus: true }
                }
            }
        }
    }
}
