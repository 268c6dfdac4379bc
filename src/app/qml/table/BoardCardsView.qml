import QtQuick
import OXAPoker

// The board: the dealt cards, then dashed placeholders up to five. With `registersElements`
// each dealt card carries its coach element ("table.board_card." and its place).
Row {
    id: root

    // [{rank, suit, text}, each with its coach element's keys (oxaID, oxaLabel, oxaRole, …)].
    property var cards: []
    property string size: "tableBoard"
    property bool registersElements: true

    readonly property var metrics: PlayingCardMetrics.size(size)

    spacing: TableMetrics.boardSpacing

    Repeater {
        model: root.cards.length
        delegate: CardView {
            OxaElementModifier {}
            required property int index
            readonly property var card: root.cards[index] || ({})
            readonly property string oxaLabel: root.registersElements ? (card.oxaLabel || "") : ""
            readonly property string oxaRole: card.oxaRole || ""
            readonly property var oxaCommand: card.oxaCommand || null
            readonly property string oxaPolicy: card.oxaPolicy || ""
            readonly property bool oxaAvailable: card.oxaAvailable === true
            readonly property var oxaFacts: root.registersElements ? (card.oxaFacts || ({})) : ({})
            objectName: root.registersElements ? (card.oxaID || "") : "boardCard"
            rank: card.rank || ""
            suit: card.suit || ""
            size: root.size
        }
    }
    Repeater {
        model: Math.max(0, TableMetrics.boardSlots - root.cards.length)
        delegate: Canvas {
            objectName: "boardPlaceholder"
            width: root.metrics.width
            height: root.metrics.height
            onPaint: {
                const context = getContext("2d")
                context.reset()
                const radius = TableMetrics.cardCornerRadius
                context.beginPath()
                context.roundedRect(0.5, 0.5, width - 1, height - 1, radius, radius)
                context.fillStyle = Qt.rgba(1, 1, 1, 0.05)
                context.fill()
                context.setLineDash([5, 4])
                context.lineWidth = 1
                context.strokeStyle = AppTheme.alpha(AppTheme.textMuted, 0.55)
                context.stroke()
            }
        }
    }
}
