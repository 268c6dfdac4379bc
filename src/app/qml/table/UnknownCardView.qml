import QtQuick
import OXAPoker

// The drawn face of a card: a rounded white face with the rank over the suit, red for hearts
// and diamonds; an unknown part shows "?".
Item {
    id: root

    // "2"…"10", "J", "Q", "K", "A", or "" when unknown.
    property string rank
    // "spades", "hearts", "diamonds" or "clubs", or "" when unknown.
    property string suit
    // One of the nine card sizes ("small" … "tableDenseBoard").
    property string size: "medium"

    readonly property var metrics: PlayingCardMetrics.size(size)
    readonly property string suitSymbol: ({ spades: "\u2660", hearts: "\u2665", diamonds: "\u2666", clubs: "\u2663" })[suit] || "?"
    readonly property color inkColor: suit === "hearts" || suit === "diamonds" ? AppTheme.danger : AppTheme.background

    implicitWidth: metrics.width
    implicitHeight: metrics.height

    UXSoftShadow {
        anchors.fill: face
        blur: 4
        offsetY: 1
        cornerRadius: TableMetrics.cardCornerRadius
        color: Qt.rgba(0, 0, 0, 0.3)
    }
    Rectangle {
        id: face
        anchors.fill: parent
        radius: TableMetrics.cardCornerRadius
        color: "white"

        Column {
            anchors.centerIn: parent
            spacing: 0
            Text {
                objectName: "cardRank"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.rank.length > 0 ? root.rank : "?"
                font: PresentationFont.poppins(root.metrics.rank, PresentationFont.semiBold)
                color: root.inkColor
            }
            Text {
                objectName: "cardSuit"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.suitSymbol
                font: PresentationFont.inter(root.metrics.suit, PresentationFont.regular)
                color: root.inkColor
            }
        }
    }
}
