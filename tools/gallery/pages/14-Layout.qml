import QtQuick
import OXAPoker

Rectangle {
    id: page
    color: AppTheme.background
    property var renderWidths: [720, 1400]
    implicitWidth: 1400
    implicitHeight: column.implicitHeight + 32

    component Label: Text { font: PresentationFont.inter(12, PresentationFont.regular); color: AppTheme.textMuted; width: parent ? parent.width : 0; wrapMode: Text.Wrap }
    component Heading: Text { font: PresentationFont.poppins(18, PresentationFont.medium); color: AppTheme.textPrimary }

    UXContentColumn {
        id: column
        width: page.width
        maxWidth: 1100
        includesTopPadding: true
        includesBottomPadding: true

        Column {
            spacing: 18

            Text { text: "Layout"; font: PresentationFont.poppins(22, PresentationFont.medium); color: AppTheme.textPrimary }
            Label { text: "Content column: at most 1100 wide, 24 from the window's sides, centred; this page is " + page.width + " wide." }

            Heading { text: "Badge row" }
            UXBadgeRow {
                width: parent.width
                spacing: 8
                model: ["Cash", "Tournaments", "BTN vs BB", "Single-raised pot", "Flop", "Turn", "River", "Overfolding", "Too passive in position", "Provisional", "12,480 hands", "Last 30 days"]
                delegate: UXStatusBadge { required property string modelData; text: modelData; badgeStyle: index % 3 === 0 ? "outline" : "filled"; required property int index }
            }

            Heading { text: "Adaptive card grid (280 minimum, up to 3 columns, 16 apart)" }
            UXAdaptiveCardGrid {
                width: parent.width
                policy: ({ minimumCardWidth: 280, maximumColumnCount: 3, spacing: 16 })
                model: ["Preflop", "Flop", "Turn", "River", "Showdown"]
                delegate: UXCard {
                    required property string modelData
                    required property int index
                    title: modelData
                    UXReadingText { readingStyle: "supporting"; text: index % 2 === 0 ? "A short card." : "A card with a longer text that wraps over more than one line, so the row is taller than this card." }
                }
            }
            Heading { text: "Adaptive card pair (cells stretched to the row)" }
            UXAdaptiveCardPair {
                width: parent.width
                policy: ({ minimumCardWidth: 320, maximumColumnCount: 3, spacing: 16 })
                first: Component { UXCard { title: "First"; UXReadingText { readingStyle: "supporting"; text: "Short." } } }
                second: Component { UXCard { title: "Second"; UXReadingText { readingStyle: "supporting"; text: "The taller of the two: its text runs over two or three lines when the column is narrow." } } }
            }

            Heading { text: "Bounded card list (3 rows visible of 6)" }
            UXBoundedCardListRegion {
                width: Math.min(parent.width, 520)
                accessibilityLabel: "Active leaks"
                policy: ({ maximumVisibleRows: 3, minimumRowHeight: 56, rowSpacing: 8, overflowAffordanceSpacing: 12 })
                model: ["Overfolding the river", "Calling too wide on the turn", "Limping preflop", "C-betting multiway", "Under-defending the big blind", "Too passive in position"]
                row: Component {
                    Rectangle {
                        property var modelData
                        implicitHeight: 56
                        radius: 10
                        color: AppTheme.surfaceElevated
                        border.color: AppTheme.border
                        Text { x: 16; anchors.verticalCenter: parent.verticalCenter; text: parent.modelData; font: PresentationFont.inter(14, PresentationFont.medium); color: AppTheme.textPrimary }
                    }
                }
                overflowAffordance: Component { UXBoundedListOverflowAffordance { itemName: "leaks" } }
            }

            Heading { text: "Sparklines and ring gauges" }
            Flow {
                width: parent.width
                spacing: 24
                Repeater {
                    model: [
                        { label: "rising", points: [0.1, 0.3, 0.25, 0.5, 0.45, 0.8] },
                        { label: "0 then 1", points: [0, 1] },
                        { label: "flat at 0.25", points: [0.25, 0.25, 0.25] },
                        { label: "one value", points: [0.6] },
                        { label: "empty", points: [] }
                    ]
                    Column {
                        required property var modelData
                        spacing: 6
                        Rectangle {
                            width: 140; height: 56; radius: 8; color: AppTheme.surfaceElevated; border.color: AppTheme.border
                            UXSparkline { x: 10; y: 10; width: 120; height: 36; points: modelData.points }
                        }
                        Label { width: 140; text: modelData.label }
                    }
                }
                Repeater {
                    model: [{ f: undefined, label: "no value" }, { f: 0.25, label: "0.25" }, { f: 0.62, label: "0.62" }, { f: 1, label: "1" }]
                    Column {
                        required property var modelData
                        spacing: 6
                        UXRingGauge {
                            width: 72; height: 72
                            fraction: modelData.f
                            center: Component { Text { text: modelData.f === undefined ? "–" : Math.round(modelData.f * 100) + "%"; font: PresentationFont.inter(13, PresentationFont.semiBold); color: AppTheme.textPrimary } }
                        }
                        Label { width: 72; text: modelData.label }
                    }
                }
                Column {
                    spacing: 6
                    Rectangle {
                        width: 140; height: 72; color: "transparent"; border.color: AppTheme.border
                        UXRingGauge { anchors.fill: parent; fraction: 0.4; lineWidth: 7 }
                    }
                    Label { width: 140; text: "wider than tall" }
                }
            }
        }
    }
}
