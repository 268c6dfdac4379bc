import QtQuick
import OXAPoker

// Seat states on one river: the acting hero, a check, a call with known cards, a folded seat,
// a stale raiser and an all-in seat (every chip palette); and a showdown.
Rectangle {
    id: page
    color: AppTheme.background
    implicitWidth: 1480
    implicitHeight: column.implicitHeight + 64

    Column {
        id: column
        x: 32; y: 32
        spacing: 18
        Text { text: "Seat states, chip palettes and a showdown"; font: PresentationFont.poppins(22, PresentationFont.medium); color: AppTheme.textPrimary }
        Row {
            spacing: 16
            Rectangle {
                width: 700; height: 460; color: "transparent"; border.color: AppTheme.border
                TableView { anchors.fill: parent; model: tableSamples.states }
            }
            Rectangle {
                width: 700; height: 460; color: "transparent"; border.color: AppTheme.border
                TableView { anchors.fill: parent; model: tableSamples.showdown }
            }
        }
        Text { text: "Card sizes"; font: PresentationFont.poppins(18, PresentationFont.medium); color: AppTheme.textPrimary }
        Row {
            spacing: 12
            Repeater {
                model: ["small", "medium", "large", "tableSeat", "tableHero", "tableBoard", "tableDenseSeat", "tableDenseHero", "tableDenseBoard"]
                delegate: Column {
                    required property string modelData
                    spacing: 4
                    Row {
                        spacing: 4
                        CardView { rank: "10"; suit: "hearts"; size: modelData }
                        CardView { rank: "K"; suit: ""; size: modelData }
                        CardBackView { size: modelData }
                    }
                    Text { text: modelData; font: PresentationFont.inter(11, PresentationFont.regular); color: AppTheme.textMuted }
                }
            }
        }
    }
}
