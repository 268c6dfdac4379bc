#pragma once

#include "support/Json.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

// The fixed vocabulary of the drawn poker table: seat templates, card sizes, seat detail
// levels, emphases, densities, layout profiles, seat metrics and the policy that lowers seat
// detail and board card size when the table is drawn small. Positions are fractions of the
// 1120 × 700 canvas, y growing downward.
namespace oxa {

namespace LayoutTemplates {

struct SeatPosition {
    int64_t seat = 0;
    double x = 0;
    double y = 0;
    friend bool operator==(const SeatPosition&, const SeatPosition&) = default;
    // (x × width, y × height).
    std::array<double, 2> point(double width, double height) const { return {x * width, y * height}; }
};

struct TableShape {
    double centerX = 0.5;
    double centerY = 0.5;
    double radiusX = 0.38;
    double radiusY = 0.3;
    // (x, y, width, height) of the ellipse's bounding rectangle.
    std::array<double, 4> rect(double width, double height) const;
    // The point at an angle in degrees (0 right, 90 bottom) on the ellipse scaled by `scale`.
    std::array<double, 2> point(double angleDegrees, double scale) const;
};

inline constexpr double aspectRatio = 1.6;
inline constexpr TableShape tableShape{0.5, 0.5, 0.38, 0.3};
inline constexpr double seatOrbitScale = 1.15;
inline constexpr int64_t maximumSeatCount = 10;

// Size 2 heads-up; 7 to 9 nine-max; 10 and more ten-max; every other size six-max.
std::vector<SeatPosition> seatPositions(int64_t tableSize);
std::vector<SeatPosition> headsUpSeats();
std::vector<SeatPosition> sixMaxSeats();
std::vector<SeatPosition> nineMaxSeats();
std::vector<SeatPosition> tenMaxSeats();
std::optional<SeatPosition> seatPosition(int64_t seat, int64_t tableSize);
std::map<int64_t, SeatPosition> seatPositionsBySeat(int64_t tableSize);

} // namespace LayoutTemplates

enum class PlayingCardSize {
    small,
    medium,
    large,
    tableSeat,
    tableHero,
    tableBoard,
    tableDenseSeat,
    tableDenseHero,
    tableDenseBoard
};

inline constexpr std::array<PlayingCardSize, 9> allPlayingCardSizes{
    PlayingCardSize::small,     PlayingCardSize::medium,         PlayingCardSize::large,
    PlayingCardSize::tableSeat, PlayingCardSize::tableHero,      PlayingCardSize::tableBoard,
    PlayingCardSize::tableDenseSeat, PlayingCardSize::tableDenseHero, PlayingCardSize::tableDenseBoard};

std::string_view rawValue(PlayingCardSize size);
std::optional<PlayingCardSize> playingCardSizeFromRaw(std::string_view raw);
double width(PlayingCardSize size);
// Always width × 1.43075.
double height(PlayingCardSize size);
double rankFontSize(PlayingCardSize size);
double suitFontSize(PlayingCardSize size);

enum class TableSeatDetailLevel { full, compact, minimal };
std::string_view rawValue(TableSeatDetailLevel level);
// Full becomes compact; compact and minimal stay.
TableSeatDetailLevel compacted(TableSeatDetailLevel level);

enum class TableSeatEmphasis { standard, primary };
std::string_view rawValue(TableSeatEmphasis emphasis);

enum class TableDensity { spacious, balanced, compact };
std::string_view rawValue(TableDensity density);
// 0.86, 0.82, 0.78.
double pullFactor(TableDensity density);

enum class TableLayoutProfile { roomy, dense };
std::string_view rawValue(TableLayoutProfile profile);
// Dense above six seats.
TableLayoutProfile forTableSize(int64_t tableSize);
PlayingCardSize seatCardSize(TableLayoutProfile profile);
PlayingCardSize heroCardSize(TableLayoutProfile profile);
PlayingCardSize boardCardSize(TableLayoutProfile profile);

void to_json(Json& json, const PlayingCardSize& size);
void to_json(Json& json, const TableSeatDetailLevel& level);
void to_json(Json& json, const TableSeatEmphasis& emphasis);
void to_json(Json& json, const TableDensity& density);
void to_json(Json& json, const TableLayoutProfile& profile);

namespace SeatLayoutMetrics {
struct Layout {
    double seatWidth;
    double seatHeight;
    double rowSpacing;
    double infoSpacing;
    double avatarSize;
    double avatarRowHeight;
    double avatarActiveRingInset;
    double avatarAllInRingInset;
    double avatarActiveRingLineWidth;
    double avatarAllInRingLineWidth;
    double cardsRowHeight;
    double dealerBadgeSize;
    double dealerBadgeOffsetX;
    double dealerBadgeOffsetY;
    double positionPillHorizontalPadding;
    double positionPillVerticalPadding;
    double positionBadgeOffsetY;
    double actionBadgeHorizontalPadding;
    double actionBadgeVerticalPadding;

    double avatarRowCenterOffset() const { return (seatHeight - avatarRowHeight) / 2; }
    friend bool operator==(const Layout&, const Layout&) = default;
};
Layout layout(TableSeatDetailLevel detail, TableLayoutProfile profile);
} // namespace SeatLayoutMetrics

namespace TableSeatMetrics {
struct Values {
    double panelWidth;
    double compactPanelWidth;
    double minimalPanelWidth;
    double infoRowHeight;
    double statusRowHeight;
    double cardSpacing;
    double frontCardPanelGap;
    double backCardPanelOffset;
    double activeGlowRadius;
    double nameTracking;
    double borderWidth;
    double cornerRadius;

    double infoPanelHeight() const { return 2 * infoRowHeight + borderWidth; }
    double statusPanelHeight() const { return infoPanelHeight() + statusRowHeight; }
    friend bool operator==(const Values&, const Values&) = default;
};
Values values(TableLayoutProfile profile);
void to_json(Json& json, const Values& values);
} // namespace TableSeatMetrics

namespace TableSceneDetailPolicy {
double secondaryCompactScale(TableLayoutProfile profile);
double primaryCompactScale(TableLayoutProfile profile);
double secondaryMinimalScale(TableLayoutProfile profile);
double boardReduceScale(TableLayoutProfile profile);
// A scale equal to a threshold keeps the richer detail; a requested level is never raised.
TableSeatDetailLevel seatDetail(TableSeatDetailLevel requested, bool isPrimary, TableLayoutProfile profile,
                                double scale);
PlayingCardSize boardCardSize(TableDensity density, TableLayoutProfile profile, double scale);
} // namespace TableSceneDetailPolicy

} // namespace oxa
