import QtQuick
import OXAPoker

// One player's place at the table: the hole cards (face up when known, two backs otherwise)
// over the panel with the name and the stack, and the status badge under it. Folded seats fade
// to 0.78 (cards 0.22), stale ones to 0.7 (cards 0.55); the acting seat has an orange border and
// glow. The seat, its stack and the hero's cards are coach elements, described by the scene.
Item {
    OxaElementModifier {}
    id: root

    // A seat of the table layout: the seat presentation with its coach elements (see
    // `tableLayoutJson`).
    property var seat: ({})

    readonly property string profile: seat.profile || "roomy"
    readonly property bool folded: seat.isFolded === true
    readonly property bool acting: seat.isActive === true
    readonly property var status: seat.status || null
    readonly property bool showsCards: seat.showsCards === true
    readonly property bool knowsCards: (seat.cards || []).length > 0
    readonly property string oxaLabel: seat.oxaLabel || ""
    readonly property string oxaRole: seat.oxaRole || ""
    readonly property var oxaCommand: seat.oxaCommand || null
    readonly property string oxaPolicy: seat.oxaPolicy || ""
    readonly property bool oxaAvailable: seat.oxaAvailable === true
    readonly property var oxaFacts: seat.oxaFacts || ({})

    objectName: seat.oxaID || "tableSeat"
    width: seat.seatWidth || 0
    height: seat.seatHeight || 0
    opacity: seat.seatOpacity === undefined ? 1 : seat.seatOpacity

    // The panel covers the lower part of the card backs. A faded seat fades item by item, so the
    // covered part is not drawn at all, else it would show through the faded panel.
    Item {
        objectName: "seatCardsFrame"
        visible: root.showsCards
        anchors.horizontalCenter: parent.horizontalCenter
        width: cardsRow.width
        height: root.knowsCards ? cardsRow.height : Math.min(cardsRow.height, root.seat.panelOffset || 0)
        clip: !root.knowsCards

        Item {
            id: cardsRow
            objectName: "seatCards"
            width: root.seat.cardsRowWidth || 0
            height: root.seat.visibleCardHeight || 0
            opacity: root.seat.cardOpacity === undefined ? 1 : root.seat.cardOpacity

            Row {
                anchors.centerIn: parent
                spacing: TableMetrics.cardSpacing(root.profile)
                Repeater {
                    model: root.knowsCards ? root.seat.cards.length : 0
                    delegate: CardView {
                        OxaElementModifier {}
                        required property int index
                        readonly property var card: root.seat.cards[index]
                        readonly property string oxaLabel: card.oxaLabel || ""
                        readonly property string oxaRole: card.oxaRole || ""
                        readonly property var oxaCommand: card.oxaCommand || null
                        readonly property string oxaPolicy: card.oxaPolicy || ""
                        readonly property bool oxaAvailable: card.oxaAvailable === true
                        readonly property var oxaFacts: card.oxaFacts || ({})
                        objectName: card.oxaID || "seatCard"
                        rank: card.rank
                        suit: card.suit
                        size: root.seat.visibleCardSize
                    }
                }
                Repeater {
                    model: root.knowsCards ? 0 : 2
                    delegate: CardBackView { size: root.seat.backCardSize || "tableSeat" }
                }
            }
        }
    }

    Item {
        id: panel
        objectName: "seatPanel"
        y: root.seat.panelOffset || 0
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.seat.panelWidth || 0
        height: infoCard.height + (root.status ? statusRow.height : 0)

        UXSoftShadow {
            objectName: "seatGlow"
            visible: root.acting
            anchors.fill: parent
            blur: TableMetrics.glowRadius(root.profile)
            cornerRadius: TableMetrics.seatCornerRadius
            color: AppTheme.seatHeroGlow
        }
        // The card and the status row meet square: the card rounds only its top corners when a
        // status row follows, the row only its bottom ones.
        Item {
            id: infoCard
            objectName: "seatInfoCard"
            width: parent.width
            height: TableMetrics.infoCardHeight(root.profile)

            TableSeatRoundedCorners {
                objectName: "seatInfoCardShape"
                anchors.fill: parent
                corners: root.status ? 3 : 15
                fillColor: AppTheme.seatBackground
                borderColor: root.acting ? AppTheme.seatHeroBorder : AppTheme.seatBorder
            }

            Column {
                anchors.fill: parent
                Item {
                    width: parent.width
                    height: TableMetrics.infoRowHeight(root.profile)
                    Text {
                        objectName: "seatName"
                        anchors.fill: parent
                        anchors.leftMargin: AppTheme.spacingSmall
                        anchors.rightMargin: AppTheme.spacingSmall
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: root.seat.displayName || ""
                        font.family: "Inter"
                        font.pixelSize: PresentationFont.scaled(TableMetrics.nameFontSize(root.profile))
                        font.letterSpacing: TableMetrics.nameTracking(root.profile)
                        // A name is drawn as written (see PresentationFont.written).
                        font.preferShaping: false
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: Math.round(font.pixelSize * 0.65)
                        elide: Text.ElideRight
                        color: root.folded ? AppTheme.seatFoldedText : AppTheme.seatSecondaryText
                    }
                }
                Rectangle { width: parent.width; height: 1; color: AppTheme.seatBorder }
                Item {
                    OxaElementModifier {}
                    width: parent.width
                    height: TableMetrics.infoRowHeight(root.profile)
                    readonly property var element: root.seat.stackElement || ({})
                    readonly property string oxaLabel: element.oxaLabel || ""
                    readonly property string oxaRole: element.oxaRole || ""
                    readonly property var oxaCommand: element.oxaCommand || null
                    readonly property string oxaPolicy: element.oxaPolicy || ""
                    readonly property bool oxaAvailable: element.oxaAvailable === true
                    readonly property var oxaFacts: element.oxaFacts || ({})
                    objectName: element.oxaID || "seatStack"
                    Text {
                        objectName: "seatStackText"
                        anchors.fill: parent
                        anchors.leftMargin: AppTheme.spacingSmall
                        anchors.rightMargin: AppTheme.spacingSmall
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: root.seat.stackText || ""
                        font: PresentationFont.poppins(TableMetrics.stackFontSize(root.profile), PresentationFont.semiBold)
                        fontSizeMode: Text.HorizontalFit
                        // A font in points shrinks in whole points, down to the one nearest 75 %.
                        minimumPointSize: Math.round(font.pointSize * 0.75)
                        elide: Text.ElideRight
                        color: root.folded ? AppTheme.seatFoldedText : "white"
                    }
                }
            }
        }
        Item {
            id: statusRow
            objectName: "seatStatus"
            visible: root.status !== null
            y: infoCard.height
            width: parent.width
            height: TableMetrics.statusRowHeight(root.profile)
            readonly property var colors: AppTheme.seatStatusColors(root.status ? root.status.tone : "fold")

            TableSeatRoundedCorners {
                objectName: "seatStatusShape"
                anchors.fill: parent
                corners: 12
                fillColor: statusRow.colors.fill
                borderColor: statusRow.colors.border
            }
            Text {
                objectName: "seatStatusText"
                anchors.fill: parent
                anchors.leftMargin: AppTheme.spacingTiny
                anchors.rightMargin: AppTheme.spacingTiny
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: root.status ? root.status.title : ""
                font: root.status && root.status.style === "positionBadge"
                      ? PresentationFont.inter(TableMetrics.positionBadgeFontSize(root.profile), PresentationFont.semiBold)
                      : PresentationFont.inter(TableMetrics.actionBadgeFontSize(root.profile), PresentationFont.medium)
                fontSizeMode: Text.HorizontalFit
                minimumPointSize: Math.round(font.pointSize * 0.72)
                elide: Text.ElideRight
                color: statusRow.colors.foreground
            }
        }
    }
}
