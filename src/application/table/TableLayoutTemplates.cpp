/*
 * Turns a table size into seat positions and a layout profile, and a profile into card sizes, seat
 * measurements and detail levels. Seat positions come from fixed angle lists projected on an
 * ellipse slightly larger than the table, as fractions of the canvas. The profile is the key to
 * most other figures: `forTableSize` picks it, and the metric functions choose their row by it.
 * The scale policy then lowers detail in steps as the drawing shrinks. Everything here is a pure
 * function of its arguments over constant tables.
 */
#include "application/table/TableLayoutTemplates.h"

#include "support/JsonFields.h"
#include "support/RawValues.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace oxa {

namespace LayoutTemplates {

namespace {
using SeatAngles = std::vector<std::pair<int64_t, double>>;

// Angles run clockwise on screen because y grows downward: 90 is the bottom centre and 270 the top
// centre. Every list puts seat 1 at 90.
const SeatAngles& headsUpAngles() {
    static const SeatAngles angles{{1, 90}, {2, 270}};
    return angles;
}
// Steps of 60 degrees; seat 6 wraps past 360 and lands at 30.
const SeatAngles& sixMaxAngles() {
    static const SeatAngles angles{{1, 90}, {2, 150}, {3, 210}, {4, 270}, {5, 330}, {6, 30}};
    return angles;
}
// Nine and ten seats go round the table at even steps from the bottom centre, so that no two
// seat footprints meet at the dense metrics these tables are drawn with.
const SeatAngles& nineMaxAngles() {
    // Steps of 40 degrees, so seat 8 is 370 − 360 = 10.
    static const SeatAngles angles{{1, 90}, {2, 130}, {3, 170}, {4, 210}, {5, 250},
                                   {6, 290}, {7, 330}, {8, 10}, {9, 50}};
    return angles;
}
// Steps of 36 degrees, so seat 9 is 378 − 360 = 18.
const SeatAngles& tenMaxAngles() {
    static const SeatAngles angles{{1, 90},  {2, 126}, {3, 162}, {4, 198}, {5, 234},
                                   {6, 270}, {7, 306}, {8, 342}, {9, 18}, {10, 54}};
    return angles;
}

std::vector<SeatPosition> templatePositions(const SeatAngles& angles) {
    std::vector<SeatPosition> positions;
    positions.reserve(angles.size());
    for (const auto& [seat, angle] : angles) {
        // The orbit scale puts seats outside the rim. Seat 1 at 90 degrees gets x = 0.5 and y =
        // 0.5 + 1.15 × 0.3 = 0.845, which is 591.5 on a canvas 700 high.
        const auto point = tableShape.point(angle, seatOrbitScale);
        positions.push_back({seat, point[0], point[1]});
    }
    return positions; // the angle lists are in seat order
}
} // namespace

// The radii are fractions of width and height separately. On 1120 × 700 the default shape gives x
// 134.4, y 140, width 851.2 and height 420.
std::array<double, 4> TableShape::rect(double width, double height) const {
    return {width * centerX - width * radiusX, height * centerY - height * radiusY, 2 * radiusX * width,
            2 * radiusY * height};
}

// The angle is the ellipse's parameter, not the direction seen from the centre, since the two
// radii differ; they agree only at multiples of 90. Scale 1 lies on the rim.
std::array<double, 2> TableShape::point(double angleDegrees, double scale) const {
    const double theta = angleDegrees * std::numbers::pi / 180.0;
    return {centerX + scale * radiusX * std::cos(theta), centerY + scale * radiusY * std::sin(theta)};
}

std::vector<SeatPosition> headsUpSeats() { return templatePositions(headsUpAngles()); }
std::vector<SeatPosition> sixMaxSeats() { return templatePositions(sixMaxAngles()); }
std::vector<SeatPosition> nineMaxSeats() { return templatePositions(nineMaxAngles()); }
std::vector<SeatPosition> tenMaxSeats() { return templatePositions(tenMaxAngles()); }

// The ten-seat test must come before the test for more than six, which would otherwise catch it.
// Sizes 3 to 5 get all six positions, as do 1, 0 and negative sizes, so the result can hold more
// seats than the table.
std::vector<SeatPosition> seatPositions(int64_t tableSize) {
    if (tableSize == 2) return headsUpSeats();
    if (tableSize >= maximumSeatCount) return tenMaxSeats();
    if (tableSize > 6) return nineMaxSeats();
    return sixMaxSeats();
}

// Looks in the template, not in the table's real size: seat 5 is found at size 4 because six-max
// serves it, while seat 7 at size 6 gives nullopt.
std::optional<SeatPosition> seatPosition(int64_t seat, int64_t tableSize) {
    for (const SeatPosition& position : seatPositions(tableSize))
        if (position.seat == seat) return position;
    return std::nullopt;
}

std::map<int64_t, SeatPosition> seatPositionsBySeat(int64_t tableSize) {
    std::map<int64_t, SeatPosition> bySeat;
    for (const SeatPosition& position : seatPositions(tableSize)) bySeat.emplace(position.seat, position);
    return bySeat;
}

} // namespace LayoutTemplates

namespace {

// One table serves both directions, so changing a string changes what `rawValue` writes and what
// `playingCardSizeFromRaw` accepts together.
constexpr raw::Table<PlayingCardSize, 9> playingCardSizeTable{{
    {PlayingCardSize::small, "small"},
    {PlayingCardSize::medium, "medium"},
    {PlayingCardSize::large, "large"},
    {PlayingCardSize::tableSeat, "tableSeat"},
    {PlayingCardSize::tableHero, "tableHero"},
    {PlayingCardSize::tableBoard, "tableBoard"},
    {PlayingCardSize::tableDenseSeat, "tableDenseSeat"},
    {PlayingCardSize::tableDenseHero, "tableDenseHero"},
    {PlayingCardSize::tableDenseBoard, "tableDenseBoard"},
}};
constexpr raw::Table<TableSeatDetailLevel, 3> seatDetailTable{{
    {TableSeatDetailLevel::full, "full"},
    {TableSeatDetailLevel::compact, "compact"},
    {TableSeatDetailLevel::minimal, "minimal"},
}};
constexpr raw::Table<TableSeatEmphasis, 2> seatEmphasisTable{{
    {TableSeatEmphasis::standard, "standard"},
    {TableSeatEmphasis::primary, "primary"},
}};
constexpr raw::Table<TableDensity, 3> tableDensityTable{{
    {TableDensity::spacious, "spacious"},
    {TableDensity::balanced, "balanced"},
    {TableDensity::compact, "compact"},
}};
constexpr raw::Table<TableLayoutProfile, 2> layoutProfileTable{{
    {TableLayoutProfile::roomy, "roomy"},
    {TableLayoutProfile::dense, "dense"},
}};

struct CardSizeFigures {
    double width;
    double rankFont;
    double suitFont;
};

// The switch has no default, which lets a compiler warn when a new size lacks figures. A value
// outside the enumerators falls through to the medium figures.
CardSizeFigures cardSizeFigures(PlayingCardSize size) {
    switch (size) {
    case PlayingCardSize::small: return {28, 12, 10};
    case PlayingCardSize::medium: return {36, 16, 14};
    case PlayingCardSize::large: return {48, 20, 18};
    case PlayingCardSize::tableSeat: return {42, 18, 16};
    case PlayingCardSize::tableHero: return {56, 24, 22};
    case PlayingCardSize::tableBoard: return {62, 27, 25};
    case PlayingCardSize::tableDenseSeat: return {38, 16, 14};
    case PlayingCardSize::tableDenseHero: return {48, 21, 19};
    case PlayingCardSize::tableDenseBoard: return {57, 26, 24};
    }
    return {36, 16, 14};
}

} // namespace

std::string_view rawValue(PlayingCardSize size) { return raw::valueOf(playingCardSizeTable, size); }
std::optional<PlayingCardSize> playingCardSizeFromRaw(std::string_view raw) {
    return raw::caseOf(playingCardSizeTable, raw);
}
double width(PlayingCardSize size) { return cardSizeFigures(size).width; }
// Derived from the width so that all sizes keep one proportion: `tableSeat` is 42 wide and 42 ×
// 1.43075 = 60.09 high.
double height(PlayingCardSize size) { return cardSizeFigures(size).width * 1.43075; }
double rankFontSize(PlayingCardSize size) { return cardSizeFigures(size).rankFont; }
double suitFontSize(PlayingCardSize size) { return cardSizeFigures(size).suitFont; }

std::string_view rawValue(TableSeatDetailLevel level) { return raw::valueOf(seatDetailTable, level); }
// Lowers by one step at most and never yields minimal from a richer level; `seatDetail` chooses
// minimal itself.
TableSeatDetailLevel compacted(TableSeatDetailLevel level) {
    return level == TableSeatDetailLevel::full ? TableSeatDetailLevel::compact : level;
}
std::string_view rawValue(TableSeatEmphasis emphasis) { return raw::valueOf(seatEmphasisTable, emphasis); }
std::string_view rawValue(TableDensity density) { return raw::valueOf(tableDensityTable, density); }
double pullFactor(TableDensity density) {
    switch (density) {
    case TableDensity::spacious: return 0.86;
    case TableDensity::balanced: return 0.82;
    case TableDensity::compact: return 0.78;
    }
    return 0.82;
}
std::string_view rawValue(TableLayoutProfile profile) { return raw::valueOf(layoutProfileTable, profile); }
// Changes at the same size at which `seatPositions` leaves six-max: 6 is roomy, 7 is dense.
TableLayoutProfile forTableSize(int64_t tableSize) {
    return tableSize > 6 ? TableLayoutProfile::dense : TableLayoutProfile::roomy;
}
PlayingCardSize seatCardSize(TableLayoutProfile profile) {
    return profile == TableLayoutProfile::roomy ? PlayingCardSize::tableSeat : PlayingCardSize::tableDenseSeat;
}
PlayingCardSize heroCardSize(TableLayoutProfile profile) {
    return profile == TableLayoutProfile::roomy ? PlayingCardSize::tableHero : PlayingCardSize::tableDenseHero;
}
PlayingCardSize boardCardSize(TableLayoutProfile profile) {
    return profile == TableLayoutProfile::roomy ? PlayingCardSize::tableBoard : PlayingCardSize::tableDenseBoard;
}

OXA_RAW_VALUE_ENCODER(PlayingCardSize)
OXA_RAW_VALUE_ENCODER(TableSeatDetailLevel)
OXA_RAW_VALUE_ENCODER(TableSeatEmphasis)
OXA_RAW_VALUE_ENCODER(TableDensity)
OXA_RAW_VALUE_ENCODER(TableLayoutProfile)

namespace SeatLayoutMetrics {
// The figures are matched to `Layout` by position, so inserting or reordering a field there means
// editing all six rows. In each row `avatarRowHeight` equals `seatHeight`, which makes
// `avatarRowCenterOffset` 0. The minimal rows reserve no height for cards.
Layout layout(TableSeatDetailLevel detail, TableLayoutProfile profile) {
    const bool roomy = profile == TableLayoutProfile::roomy;
    switch (detail) {
    case TableSeatDetailLevel::full:
        return roomy ? Layout{200, 188, 4, 2, 50, 188, 6, 4, 3, 2, 80, 36, 42, -30, 8, 3, 24, 10, 4}
                     : Layout{124, 150, 4, 2, 50, 150, 6, 4, 3, 2, 48, 20, 22, -18, 6, 2, 18, 8, 3};
    case TableSeatDetailLevel::compact:
        return roomy ? Layout{192, 188, 3, 1, 46, 188, 5, 3, 3, 2, 60, 34, 40, -28, 7, 3, 22, 9, 3}
                     : Layout{116, 150, 3, 1, 46, 150, 5, 3, 3, 2, 38, 18, 20, -16, 5, 2, 16, 7, 2};
    case TableSeatDetailLevel::minimal:
        return roomy ? Layout{168, 96, 2, 1, 42, 96, 5, 3, 2, 2, 0, 32, 36, -26, 6, 3, 20, 8, 3}
                     : Layout{96, 76, 2, 1, 42, 76, 5, 3, 2, 2, 0, 16, 18, -15, 5, 2, 14, 6, 2};
    }
    // Reached only by a value outside the enumerators; the call ends at once because full has its
    // own case.
    return layout(TableSeatDetailLevel::full, profile);
}
} // namespace SeatLayoutMetrics

namespace TableSeatMetrics {
// Also matched by position. Roomy gives an info panel of 2 × 33 + 1 = 67 and a status panel of 67
// + 25 = 92; dense gives 51 and 72.
Values values(TableLayoutProfile profile) {
    if (profile == TableLayoutProfile::roomy) return Values{184, 176, 156, 33, 25, 6, 8, 28, 16, 0.12, 1, 3};
    return Values{104, 100, 92, 25, 21, 4, 6, 24, 15, 0.48, 1, 3};
}

// `infoPanelHeight` is a computed value written beside the stored fields.
OXA_JSON_ENCODER(Values, panelWidth, compactPanelWidth, minimalPanelWidth, infoRowHeight, statusRowHeight, cardSpacing,
                 frontCardPanelGap, backCardPanelOffset, activeGlowRadius, nameTracking, borderWidth, cornerRadius,
                 infoPanelHeight)
} // namespace TableSeatMetrics

namespace TableSceneDetailPolicy {
// For each profile these thresholds must fall from secondary compact through primary compact to
// secondary minimal, because `seatDetail` tests them in that order.
double secondaryCompactScale(TableLayoutProfile profile) { return profile == TableLayoutProfile::roomy ? 0.74 : 0.82; }
double primaryCompactScale(TableLayoutProfile profile) { return profile == TableLayoutProfile::roomy ? 0.65 : 0.72; }
double secondaryMinimalScale(TableLayoutProfile profile) { return profile == TableLayoutProfile::roomy ? 0.5 : 0.64; }
double boardReduceScale(TableLayoutProfile profile) { return profile == TableLayoutProfile::roomy ? 0.7 : 0.76; }

TableSeatDetailLevel seatDetail(TableSeatDetailLevel requested, bool isPrimary, TableLayoutProfile profile,
                                double scale) {
    if (scale >= secondaryCompactScale(profile)) return requested;
    if (scale >= primaryCompactScale(profile)) return isPrimary ? requested : compacted(requested);
    if (scale >= secondaryMinimalScale(profile)) return compacted(requested);
    return isPrimary ? compacted(requested) : TableSeatDetailLevel::minimal;
}

// Compact density uses seat cards at any scale. Otherwise the scale decides: roomy at 0.7 still
// draws 62-wide board cards, and just below it 42-wide seat cards.
PlayingCardSize boardCardSize(TableDensity density, TableLayoutProfile profile, double scale) {
    if (density == TableDensity::compact) return seatCardSize(profile);
    return scale < boardReduceScale(profile) ? seatCardSize(profile) : oxa::boardCardSize(profile);
}
} // namespace TableSceneDetailPolicy

} // namespace oxa
