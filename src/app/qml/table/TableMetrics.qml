pragma Singleton
import QtQuick

// The drawn table's sizes by layout profile ("roomy" or "dense"): the views of the table read them
// here, never as literals. The cards' own sizes come from `PlayingCardMetrics`.
QtObject {
    readonly property real cardCornerRadius: 4
    readonly property real boardSpacing: 6
    readonly property int boardSlots: 5

    function roomy(profile) { return profile !== "dense" }
    function pick(profile, roomyValue, denseValue) { return roomy(profile) ? roomyValue : denseValue }

    // Seat panel.
    function infoCardHeight(profile) { return pick(profile, 67, 51) }
    function infoRowHeight(profile) { return pick(profile, 33, 25) }
    function statusRowHeight(profile) { return pick(profile, 25, 21) }
    function nameFontSize(profile) { return pick(profile, 18, 14) }
    function nameTracking(profile) { return pick(profile, 0.12, 0.48) }
    function stackFontSize(profile) { return pick(profile, 21, 15) }
    function positionBadgeFontSize(profile) { return pick(profile, 13, 12) }
    function actionBadgeFontSize(profile) { return pick(profile, 15, 13) }
    function cardSpacing(profile) { return pick(profile, 6, 4) }
    function glowRadius(profile) { return pick(profile, 16, 15) }
    function backCardSize(profile) { return pick(profile, "tableSeat", "tableDenseSeat") }
    readonly property real seatCornerRadius: 3

    // Pot block.
    function potLabelFontSize(profile) { return pick(profile, 14, 13) }
    function potAmountFontSize(profile) { return pick(profile, 36, 34) }

    // Bet markers and the dealer button.
    function betAmountFontSize(profile) { return pick(profile, 18, 14) }
    function betMarkerSpacing(profile) { return pick(profile, 9, 8) }
    function chipWidth(profile) { return pick(profile, 17, 14) }
    readonly property real chipHeight: 6
    function chipStep(profile) { return pick(profile, 3, 2.8) }
    readonly property real chipStackSpacing: -2
    function dealerButtonSize(profile) { return pick(profile, 26, 19) }
}
