import QtQuick
import OXAPoker

// One face-up playing card at a named size: width by width × 1.43075, rounded white face with
// the rank over the suit, red for hearts and diamonds. No card pictures ship with the
// application, so every face is drawn.
Item {
    id: root

    // "2"…"10", "J", "Q", "K", "A", or "" when unknown.
    property string rank
    // "spades", "hearts", "diamonds" or "clubs", or "" when unknown.
    property string suit
    // "small", "medium" or "large".
    property string size: "medium"

    readonly property var metrics: ({
        small: { width: 28, rank: 12, suit: 10 },
        medium: { width: 36, rank: 16, suit: 14 },
        large: { width: 48, rank: 20, suit: 18 }
    })[size] || ({ width: 36, rank: 16, suit: 14 })
    readonly property string suitSymbol: ({ spades: "\u2660", hearts: "\u2665", diamonds: "\u2666", clubs: "\u2663" })[suit] || "?"
    readonly property color inkColor: suit === "hearts" || suit === "diamonds" ? AppTheme.danger : AppTheme.background

    implicitWidth: metrics.width
    implicitHeight: metrics.width * 1.43075

    UXSoftShadow {
        anchors.fill: face
        blur: 4
        offsetY: 1
        cornerRadius: 4
        color: Qt.rgba(0, 0, 0, 0.3)
    }
    Rectangle {
        id: face
        anchors.fill: parent
        radius: 4
        color: "white"

        Column {
            anchors.centerIn: parent
            spacing: 0
            Text {
                objectName: "cardRank"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.rank.length > 0 ? root.rank : "?"
                font: PresentationFont.inter(root.metrics.rank, PresentationFont.semiBold)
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
