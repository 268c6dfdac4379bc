#include "application/table/TableScene.h"

#include <algorithm>
#include <cmath>

namespace oxa {

TableRect TableRect::united(const TableRect& other) const {
    const double left = std::min(x, other.x);
    const double top = std::min(y, other.y);
    const double right = std::max(maxX(), other.maxX());
    const double bottom = std::max(maxY(), other.maxY());
    return {left, top, right - left, bottom - top};
}

TableVisualGeometry TableVisualGeometry::make(double width, double height) {
    const TableRect base{0.12 * width, 0.2 * height, 0.76 * width, 0.6 * height};
    return {base, {base.x, base.y - 20, base.width, base.height + 40}};
}

TablePoint TableVisualGeometry::visualPoint(TablePoint point) const {
    const TablePoint center = visualCenter();
    const double nx = (point.x - baseRect.midX()) / std::max(1.0, baseRect.width / 2);
    const double ny = (point.y - baseRect.midY()) / std::max(1.0, baseRect.height / 2);
    return {center.x + nx * visualRect.width / 2, center.y + ny * visualRect.height / 2};
}

TablePoint TableVisualGeometry::pulledVisualPoint(TablePoint point, TableDensity density) const {
    const TablePoint center = visualCenter();
    const double nx = (point.x - baseRect.midX()) / std::max(1.0, baseRect.width / 2);
    const double ny = (point.y - baseRect.midY()) / std::max(1.0, baseRect.height / 2);
    const double r = std::sqrt(nx * nx + ny * ny);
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
    const auto whole = static_cast<int64_t>(std::trunc((height - values.chipHeight) / values.chipStep));
    return std::max<int64_t>(whole + 1, 2);
}

const Chrome& defaultChrome() {
    static const Chrome chrome{2, 1, {5, 7}, 36, 24, 8, 0.48, 1, 3, 2};
    return chrome;
}

} // namespace TableSceneMetrics

PlayingCardSize TableScene::Board::displayCardSize(double scale) const {
    if (reducedCardSize && reducedBelowScale && scale < *reducedBelowScale) return *reducedCardSize;
    return cardSize;
}

void to_json(Json& json, const TablePoint& point) { json = Json{{"x", point.x}, {"y", point.y}}; }
void to_json(Json& json, const TableSize& size) { json = Json{{"width", size.width}, {"height", size.height}}; }
void to_json(Json& json, const TableRect& rect) {
    json = Json{{"x", rect.x}, {"y", rect.y}, {"width", rect.width}, {"height", rect.height}};
}

namespace TableSceneMetrics {
void to_json(Json& json, const MarkerValues& values) {
    json = Json::object();
    json["betMarkerSpacing"] = values.betMarkerSpacing;
    json["betMarkerReservedSize"] = values.betMarkerReservedSize;
    json["markerClearanceGap"] = values.markerClearanceGap;
    json["chipWidth"] = values.chipWidth;
    json["chipHeight"] = values.chipHeight;
    json["chipStep"] = values.chipStep;
    json["chipStackSpacing"] = values.chipStackSpacing;
    json["shortChipStackHeight"] = values.shortChipStackHeight;
    json["tallChipStackHeight"] = values.tallChipStackHeight;
    json["dealerButtonSize"] = values.dealerButtonSize;
    json["dealerButtonOffset"] = values.dealerButtonOffset;
}

void to_json(Json& json, const Chrome& chrome) {
    json = Json::object();
    json["tableBorderLineWidth"] = chrome.tableBorderLineWidth;
    json["innerRailLineWidth"] = chrome.innerRailLineWidth;
    json["innerRailDash"] = chrome.innerRailDash;
    json["tableFeltInset"] = chrome.tableFeltInset;
    json["centralInfoSpacing"] = chrome.centralInfoSpacing;
    json["potTextSpacing"] = chrome.potTextSpacing;
    json["potLabelTracking"] = chrome.potLabelTracking;
    json["chipStrokeWidth"] = chrome.chipStrokeWidth;
    json["dealerButtonShadowRadius"] = chrome.dealerButtonShadowRadius;
    json["dealerButtonShadowYOffset"] = chrome.dealerButtonShadowYOffset;
}
} // namespace TableSceneMetrics

void to_json(Json& json, const TableChipStack& stack) {
    json = Json{{"color", stack.color}, {"height", stack.height}, {"chipCount", stack.chipCount}};
}

void to_json(Json& json, const TableBetMarker& marker) {
    json = Json::object();
    json["seat"] = marker.seat;
    json["point"] = marker.point;
    json["text"] = marker.text;
    json["stacks"] = marker.stacks;
    json["opacity"] = marker.opacity;
}

void to_json(Json& json, const TableSeatScene& seat) {
    to_json(json, seat.presentation);
    json["center"] = seat.center;
}

void to_json(Json& json, const TableSceneVariant& variant) {
    json = Json::object();
    json["minimumScale"] = variant.minimumScale;
    json["bounds"] = variant.bounds;
    json["seats"] = variant.seats;
    json["betMarkers"] = variant.betMarkers;
    if (variant.dealerButton) json["dealerButton"] = *variant.dealerButton;
}

void to_json(Json& json, const TableScene::Felt& felt) { json = Json{{"rect", felt.rect}, {"center", felt.center}}; }

void to_json(Json& json, const TableScene::Pot& pot) {
    json = Json::object();
    json["label"] = pot.label;
    json["text"] = pot.text;
    json["amount"] = pot.amount;
    json["accessibilityLabel"] = pot.accessibilityLabel();
}

void to_json(Json& json, const TableScene::Board& board) {
    json = Json::object();
    Json cards = Json::array();
    for (const Card& card : board.cards) cards.push_back(card.displayText());
    json["cards"] = std::move(cards);
    json["isShown"] = board.isShown;
    json["cardSize"] = board.cardSize;
    if (board.reducedCardSize) json["reducedCardSize"] = *board.reducedCardSize;
    if (board.reducedBelowScale) json["reducedBelowScale"] = *board.reducedBelowScale;
}

void to_json(Json& json, const TableScene& scene) {
    json = Json::object();
    json["canvas"] = scene.canvas;
    json["profile"] = scene.profile;
    json["felt"] = scene.felt;
    json["pot"] = scene.pot;
    json["board"] = scene.board;
    json["preliminaryBounds"] = scene.preliminaryBounds;
    json["variants"] = scene.variants;
    json["seatMetrics"] = scene.seatMetrics;
    json["markerMetrics"] = scene.markerMetrics;
    json["chrome"] = scene.chrome;
}

} // namespace oxa
