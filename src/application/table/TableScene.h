#pragma once

#include "application/table/TableLayoutTemplates.h"
#include "application/table/TableSeatPresentation.h"
#include "domain/hand/Card.h"
#include "support/Json.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The complete geometry of one picture of a poker table on the fixed 1120 × 700 canvas
// (origin top-left, y downward), prepared at four levels of seat detail.
namespace oxa {

struct TablePoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const TablePoint&, const TablePoint&) = default;
};

struct TableSize {
    double width = 0;
    double height = 0;
    friend bool operator==(const TableSize&, const TableSize&) = default;
};

struct TableRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double maxX() const { return x + width; }
    double maxY() const { return y + height; }
    double midX() const { return x + width / 2; }
    double midY() const { return y + height / 2; }
    TableSize size() const { return {width, height}; }
    TableRect insetBy(double dx, double dy) const { return {x + dx, y + dy, width - 2 * dx, height - 2 * dy}; }
    // The smallest rect holding both; negative sizes are not normalised.
    TableRect united(const TableRect& other) const;
    friend bool operator==(const TableRect&, const TableRect&) = default;
};

// The ellipse the seat templates are measured against (`baseRect`) and the felt as drawn,
// 20 points higher and 40 taller (`visualRect`).
struct TableVisualGeometry {
    TableRect baseRect;
    TableRect visualRect;

    static TableVisualGeometry make(double width, double height);
    TablePoint visualCenter() const { return {visualRect.midX(), visualRect.midY()}; }
    TablePoint visualPoint(TablePoint point) const;
    // Like `visualPoint`, with the part of the radius beyond the rim multiplied by the
    // density's pull factor.
    TablePoint pulledVisualPoint(TablePoint point, TableDensity density) const;
    friend bool operator==(const TableVisualGeometry&, const TableVisualGeometry&) = default;
};

namespace TableVisualLayout {
inline constexpr TableSize canvasSize{1120, 700};
} // namespace TableVisualLayout

namespace TableSceneMetrics {
struct MarkerValues {
    double betMarkerSpacing;
    TableSize betMarkerReservedSize;
    double markerClearanceGap;
    double chipWidth;
    double chipHeight;
    double chipStep;
    double chipStackSpacing;
    double shortChipStackHeight;
    double tallChipStackHeight;
    double dealerButtonSize;
    double dealerButtonOffset;
    friend bool operator==(const MarkerValues&, const MarkerValues&) = default;
};

struct Chrome {
    double tableBorderLineWidth;
    double innerRailLineWidth;
    std::vector<double> innerRailDash;
    // The felt's inset inside the border, counted across both sides: the inner rail is this
    // much narrower and lower than the felt, half of it on each side.
    double tableFeltInset;
    double centralInfoSpacing;
    double potTextSpacing;
    double potLabelTracking;
    double chipStrokeWidth;
    double dealerButtonShadowRadius;
    double dealerButtonShadowYOffset;
    friend bool operator==(const Chrome&, const Chrome&) = default;
};

MarkerValues markerValues(TableLayoutProfile profile);
// Whole part of (height − chipHeight) / chipStep, plus 1, at least 2.
int64_t chipCount(double height, TableLayoutProfile profile);
const Chrome& defaultChrome();
void to_json(Json& json, const MarkerValues& values);
void to_json(Json& json, const Chrome& chrome);
} // namespace TableSceneMetrics

struct TableSeatStyle {
    TableSeatDetailLevel detail = TableSeatDetailLevel::full;
    TableSeatEmphasis emphasis = TableSeatEmphasis::standard;
    friend bool operator==(const TableSeatStyle&, const TableSeatStyle&) = default;
};

// The placement inputs of one variant.
struct TableSceneGeometry {
    std::map<int64_t, TablePoint> seatPoints;
    std::map<int64_t, TableSeatStyle> seatStyles;
    TableLayoutProfile layoutProfile = TableLayoutProfile::roomy;

    // On the line from the seat to the canvas centre, just past the seat footprint with room
    // for half the marker box, never closer than a quarter of the way.
    std::optional<TablePoint> betMarkerPoint(int64_t seat) const;
    // A fifth of the way to the centre, then sideways on the side with more clearance from the
    // other seats and their marker points.
    std::optional<TablePoint> dealerButtonPoint(int64_t seat) const;
};

struct TableSeatScene {
    TablePoint center;
    TableSeatPresentation presentation;
};

struct TableChipStack {
    TableChipColor color = TableChipColor::orange;
    double height = 0;
    int64_t chipCount = 0;
    friend bool operator==(const TableChipStack&, const TableChipStack&) = default;
};

struct TableBetMarker {
    int64_t seat = 0;
    TablePoint point;
    std::string text;
    std::vector<TableChipStack> stacks;
    double opacity = 1;
};

struct TableSceneVariant {
    double minimumScale = 0;
    TableRect bounds;
    std::vector<TableSeatScene> seats;
    std::vector<TableBetMarker> betMarkers;
    std::optional<TablePoint> dealerButton;
    TableSceneGeometry geometry;
};

struct TableSceneLayout;

struct TableScene {
    struct Felt {
        TableRect rect;
        TablePoint center;
    };
    struct Pot {
        std::string label = "POT";
        std::string text;
        double amount = 0;
        std::string accessibilityLabel() const { return "Pot " + text; }
    };
    struct Board {
        std::vector<Card> cards;
        bool isShown = false;
        PlayingCardSize cardSize = PlayingCardSize::tableBoard;
        std::optional<PlayingCardSize> reducedCardSize;
        std::optional<double> reducedBelowScale;
        PlayingCardSize displayCardSize(double scale) const;
    };

    TableSize canvas = TableVisualLayout::canvasSize;
    TableLayoutProfile profile = TableLayoutProfile::roomy;
    Felt felt;
    Pot pot;
    Board board;
    TableRect preliminaryBounds;
    std::vector<TableSceneVariant> variants;
    TableSeatMetrics::Values seatMetrics = TableSeatMetrics::values(TableLayoutProfile::roomy);
    TableSceneMetrics::MarkerValues markerMetrics = TableSceneMetrics::markerValues(TableLayoutProfile::roomy);
    TableSceneMetrics::Chrome chrome = TableSceneMetrics::defaultChrome();

    // Picks the first variant that fits the container at its minimum scale and fits it.
    TableSceneLayout fitLayout(double width, double height) const;
};

// One variant fitted to a container: a canvas point p is drawn at
// sceneOrigin + (p + canvasOrigin) × scale.
struct TableSceneLayout {
    TableSceneVariant variant;
    TableSize canvasOrigin;
    TableSize fittedSceneSize;
    TableSize sceneOrigin;
    double scale = 1;
    PlayingCardSize boardCardSize = PlayingCardSize::tableBoard;
    TableLayoutProfile layoutProfile = TableLayoutProfile::roomy;
};

void to_json(Json& json, const TablePoint& point);
void to_json(Json& json, const TableSize& size);
void to_json(Json& json, const TableRect& rect);
void to_json(Json& json, const TableChipStack& stack);
void to_json(Json& json, const TableBetMarker& marker);
void to_json(Json& json, const TableScene::Felt& felt);
void to_json(Json& json, const TableScene::Pot& pot);
// The board's cards as the text a card shows ("A♠").
void to_json(Json& json, const TableScene::Board& board);
// The seat's presentation with its centre in the same object.
void to_json(Json& json, const TableSeatScene& seat);
// Without the placement inputs; the dealer button only where there is one.
void to_json(Json& json, const TableSceneVariant& variant);
// The scene's own form, written for reading by people and tools; nothing reads it back.
void to_json(Json& json, const TableScene& scene);

} // namespace oxa
