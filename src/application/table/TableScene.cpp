/*
 * Does the geometry of the table picture and writes the scene as JSON. `TableVisualGeometry` maps
 * points measured against the template ellipse onto the taller drawn felt, optionally drawing
 * those outside the rim inwards. The marker metrics follow the layout profile, while the chrome is
 * one shared constant. The encoders at the end nest, so a scene is written through those of its
 * parts.
 */
#include "application/table/TableScene.h"

#include "support/JsonFields.h"

#include <algorithm>
#include <cmath>

namespace oxa {

// A default rect counts as a point at the origin, not as nothing: united with {100, 50, 10, 10} it
// gives {0, 0, 110, 60}. Start a running union from a real rect.
TableRect TableRect::united(const TableRect& other) const {
    const double left = std::min(x, other.x);
    const double top = std::min(y, other.y);
    const double right = std::max(maxX(), other.maxX());
    const double bottom = std::max(maxY(), other.maxY());
    return {left, top, right - left, bottom - top};
}

TableVisualGeometry TableVisualGeometry::make(double width, double height) {
    // These fractions repeat `LayoutTemplates::tableShape` (0.12 = 0.5 − 0.38, 0.2 = 0.5 − 0.3)
    // and must change with it, or seats and felt drift apart.
    const TableRect base{0.12 * width, 0.2 * height, 0.76 * width, 0.6 * height};
    return {base, {base.x, base.y - 20, base.width, base.height + 40}};
}

TablePoint TableVisualGeometry::visualPoint(TablePoint point) const {
    const TablePoint center = visualCenter();
    // Offsets become multiples of the radius, so 1 is the rim. The floor of 1 avoids dividing by
    // zero on an empty rect.
    const double nx = (point.x - baseRect.midX()) / std::max(1.0, baseRect.width / 2);
    const double ny = (point.y - baseRect.midY()) / std::max(1.0, baseRect.height / 2);
    return {center.x + nx * visualRect.width / 2, center.y + ny * visualRect.height / 2};
}

TablePoint TableVisualGeometry::pulledVisualPoint(TablePoint point, TableDensity density) const {
    const TablePoint center = visualCenter();
    const double nx = (point.x - baseRect.midX()) / std::max(1.0, baseRect.width / 2);
    const double ny = (point.y - baseRect.midY()) / std::max(1.0, baseRect.height / 2);
    const double r = std::sqrt(nx * nx + ny * ny);
    // Up to the rim the factor is 1. Beyond it the radius r becomes 1 + pull × (r − 1): a seat at
    // 1.15 with spacious density moves to 1 + 0.86 × 0.15 = 1.129.
    const double factor = (1 + pullFactor(density) * std::max(0.0, r - 1)) / std::max(1.0, r);
    return {center.x + factor * nx * visualRect.width / 2, center.y + factor * ny * visualRect.height / 2};
}

namespace TableSceneMetrics {

MarkerValues markerValues(TableLayoutProfile profile) {
    if (profile == TableLayoutProfile::roomy) return {9, {120, 26}, 9, 17, 6, 3.0, -2, 15, 26, 26, 80};
    return {8, {98, 24}, 8, 14, 6, 2.8, -2, 14, 24, 19, 66};
}

int64_t chipCount(double height, TableLayoutProfile profile) {
    const MarkerValues values = markerValues(profile);
    // The first chip takes the full chip height and each further one a step. A roomy stack 26 high
    // gives (26 − 6) / 3 = 6.67, cut to 6, so 7 chips.
    const auto whole = static_cast<int64_t>(std::trunc((height - values.chipHeight) / values.chipStep));
    return std::max<int64_t>(whole + 1, 2);
}

const Chrome& defaultChrome() {
    static const Chrome chrome{2, 1, {5, 7}, 36, 24, 8, 0.48, 1, 3, 2};
    return chrome;
}

} // namespace TableSceneMetrics

PlayingCardSize TableScene::Board::displayCardSize(double scale) const {
    // Both optionals must be set for a reduction, and a scale equal to the limit keeps the normal
    // size.
    if (reducedCardSize && reducedBelowScale && scale < *reducedBelowScale) return *reducedCardSize;
    return cardSize;
}

OXA_JSON_ENCODER(TablePoint, x, y)
OXA_JSON_ENCODER(TableSize, width, height)
OXA_JSON_ENCODER(TableRect, x, y, width, height)

namespace TableSceneMetrics {
OXA_JSON_ENCODER(MarkerValues, betMarkerSpacing, betMarkerReservedSize, markerClearanceGap, chipWidth, chipHeight,
                 chipStep, chipStackSpacing, shortChipStackHeight, tallChipStackHeight, dealerButtonSize,
                 dealerButtonOffset)
OXA_JSON_ENCODER(Chrome, tableBorderLineWidth, innerRailLineWidth, innerRailDash, tableFeltInset, centralInfoSpacing,
                 potTextSpacing, potLabelTracking, chipStrokeWidth, dealerButtonShadowRadius,
                 dealerButtonShadowYOffset)
} // namespace TableSceneMetrics

OXA_JSON_ENCODER(TableChipStack, color, height, chipCount)
OXA_JSON_ENCODER(TableBetMarker, seat, point, text, stacks, opacity)

OXA_JSON_ENCODER(TableScene::Felt, rect, center)
OXA_JSON_ENCODER(TableScene::Pot, label, text, amount, accessibilityLabel)

OXA_JSON_FIELDS(TableScene::Board, isShown, cardSize, reducedCardSize, reducedBelowScale)
void to_json(Json& json, const TableScene::Board& board) {
    json::encodeFields(json, board);
    Json cards = Json::array();
    for (const Card& card : board.cards) cards.push_back(card.displayText());
    json["cards"] = std::move(cards);
}

void to_json(Json& json, const TableSeatScene& seat) {
    // This assignment replaces the whole value, so the centre has to be added after it.
    json = seat.presentation;
    json["center"] = seat.center;
}

OXA_JSON_ENCODER(TableSceneVariant, minimumScale, bounds, seats, betMarkers, dealerButton)
OXA_JSON_ENCODER(TableScene, canvas, profile, felt, pot, board, preliminaryBounds, variants, seatMetrics, markerMetrics,
                 chrome)

} // namespace oxa
