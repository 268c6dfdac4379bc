import QtQuick
import OXAPoker

// The one poker table of the application: the felt, the pot and the board in the middle, a seat
// for every player, the dealer button and the bets, drawn on the 1120 × 700 canvas of the
// scene that its model builds and fits to this view's size (sceneOrigin + (p + canvasOrigin)
// × scale). The replay, drill, lesson and practice screens all show their table through it.
Item {
    id: root
    objectName: "tableView"

    // A TableSceneModel: `scene`, `layout`, `resize(width, height)`.
    property QtObject model: null

    readonly property var scene: model ? model.scene : null
    readonly property var layout: model ? model.layout : null
    readonly property string profile: layout ? layout.layoutProfile : "roomy"
    readonly property var seats: layout ? layout.seats : []
    readonly property var markers: layout ? layout.betMarkers : []

    clip: true
    onWidthChanged: resizeModel()
    onHeightChanged: resizeModel()
    onModelChanged: resizeModel()
    Component.onCompleted: resizeModel()

    function resizeModel() { if (model) model.resize(width, height) }

    // The table's items register as each appears (the pot before the seats, a new seat last);
    // the coach reads them in the scene's element order.
    TableElementOrder {
        ids: root.model ? root.model.elementIDs : []
        active: root.visible
    }

    Item {
        id: canvas
        objectName: "tableCanvas"
        width: root.scene ? root.scene.canvas.width : 1120
        height: root.scene ? root.scene.canvas.height : 700
        transformOrigin: Item.TopLeft
        x: root.layout ? root.layout.sceneOrigin.width + root.layout.canvasOrigin.width * root.layout.scale : 0
        y: root.layout ? root.layout.sceneOrigin.height + root.layout.canvasOrigin.height * root.layout.scale : 0
        scale: root.layout ? root.layout.scale : 1

        Canvas {
            id: felt
            objectName: "tableFelt"
            readonly property var rect: root.scene ? root.scene.felt.rect : ({ x: 134.4, y: 120, width: 851.2, height: 460 })
            readonly property var chrome: root.scene ? root.scene.chrome : null
            x: rect.x
            y: rect.y
            width: rect.width
            height: rect.height
            onChromeChanged: requestPaint()
            onPaint: {
                const context = getContext("2d")
                context.reset()
                const border = chrome ? chrome.tableBorderLineWidth : 2
                const railWidth = chrome ? chrome.innerRailLineWidth : 1
                // The felt's inset counts both sides: half of it on each.
                const inset = (chrome ? chrome.tableFeltInset : 36) / 2
                function capsule(x, y, w, h) {
                    const radius = Math.min(w, h) / 2
                    context.beginPath()
                    context.roundedRect(x, y, w, h, radius, radius)
                }
                capsule(0, 0, width, height)
                context.fillStyle = AppTheme.betMarkerBackground
                context.fill()
                const gradient = context.createLinearGradient(0, 0, width, height)
                gradient.addColorStop(0, AppTheme.chipGreen)
                gradient.addColorStop(0.33, AppTheme.chipGreenFace)
                gradient.addColorStop(0.66, AppTheme.chipBlueFace)
                gradient.addColorStop(1, AppTheme.chipBlue)
                capsule(border / 2, border / 2, width - border, height - border)
                context.lineWidth = border
                context.strokeStyle = gradient
                context.stroke()
                capsule(inset + railWidth / 2, inset + railWidth / 2, Math.max(1, width - 2 * inset - railWidth),
                        Math.max(1, height - 2 * inset - railWidth))
                context.setLineDash(chrome ? chrome.innerRailDash : [5, 7])
                context.lineWidth = railWidth
                context.strokeStyle = AppTheme.betMarkerBorder
                context.stroke()
            }
        }

        Column {
            id: centralGroup
            objectName: "tableCentralGroup"
            readonly property var center: root.scene ? root.scene.felt.center : ({ x: 560, y: 350 })
            x: center.x - width / 2
            y: center.y - height / 2
            spacing: root.scene ? root.scene.chrome.centralInfoSpacing : 24

            Column {
                OxaElementModifier {}
                readonly property var pot: root.scene ? root.scene.pot : ({})
                readonly property string oxaLabel: pot.oxaLabel || ""
                readonly property string oxaRole: pot.oxaRole || ""
                readonly property var oxaCommand: pot.oxaCommand || null
                readonly property string oxaPolicy: pot.oxaPolicy || ""
                readonly property bool oxaAvailable: pot.oxaAvailable === true
                readonly property var oxaFacts: pot.oxaFacts || ({})
                objectName: pot.oxaID || "tablePot"
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: root.scene ? root.scene.chrome.potTextSpacing : 8
                Text {
                    objectName: "potLabel"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: parent.pot.label || ""
                    font.family: "Inter"
                    font.pixelSize: PresentationFont.scaled(TableMetrics.potLabelFontSize(root.profile))
                    font.letterSpacing: root.scene ? root.scene.chrome.potLabelTracking : 0.48
                    color: AppTheme.textMuted
                }
                // One line across at most the canvas's width: a longer amount shrinks down to
                // 65 % of its size before it is cut.
                Text {
                    objectName: "potAmount"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, canvas.width)
                    text: parent.pot.text || ""
                    font: PresentationFont.poppins(TableMetrics.potAmountFontSize(root.profile), PresentationFont.semiBold)
                    fontSizeMode: Text.HorizontalFit
                    minimumPointSize: font.pointSize * 0.65
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    color: AppTheme.accent
                }
            }
            BoardCardsView {
                objectName: "tableBoard"
                visible: root.scene ? root.scene.board.isShown : false
                anchors.horizontalCenter: parent.horizontalCenter
                cards: root.scene ? root.scene.board.cards : []
                size: root.layout ? root.layout.boardCardSize : "tableBoard"
                registersElements: true
            }
        }

        Repeater {
            model: root.seats.length
            delegate: PlayerSeatView {
                required property int index
                seat: root.seats[index] || ({})
                x: (seat.center ? seat.center.x : 0) - width / 2
                y: (seat.center ? seat.center.y : 0) - height / 2
            }
        }

        TableDealerButtonView {
            readonly property var point: root.layout ? root.layout.dealerButton : null
            visible: point !== null && point !== undefined
            layoutProfile: root.profile
            x: visible ? point.x - width / 2 : 0
            y: visible ? point.y - height / 2 : 0
        }

        Repeater {
            model: root.markers.length
            delegate: BetMarkerView {
                required property int index
                readonly property var marker: root.markers[index] || ({})
                objectName: "betMarker"
                amount: marker.text || ""
                stacks: marker.stacks || []
                layoutProfile: root.profile
                opacity: marker.opacity === undefined ? 1 : marker.opacity
                x: (marker.point ? marker.point.x : 0) - width / 2
                y: (marker.point ? marker.point.y : 0) - height / 2
            }
        }
    }
}
