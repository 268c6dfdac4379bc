#pragma once

#include "application/table/TableLayoutTemplates.h"
#include "domain/hand/ActionType.h"
#include "domain/hand/Card.h"
#include "domain/hand/Position.h"
#include "domain/table/Player.h"
#include "support/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

enum class TableSeatStatusStyle { action, positionBadge };
enum class TableSeatStatusTone { blind, fold, check, call, aggressive, allIn };
enum class TableChipColor { railGreen, orange, blue };

std::string_view rawValue(TableSeatStatusStyle style);
std::string_view rawValue(TableSeatStatusTone tone);
std::optional<TableSeatStatusTone> tableSeatStatusToneFromRaw(std::string_view raw);
std::string_view rawValue(TableChipColor color);
void to_json(Json& json, const TableSeatStatusStyle& style);
void to_json(Json& json, const TableSeatStatusTone& tone);
void to_json(Json& json, const TableChipColor& color);

// The badge under a seat's panel.
struct TableSeatStatus {
    std::string title;
    TableSeatStatusStyle style = TableSeatStatusStyle::action;
    TableSeatStatusTone tone = TableSeatStatusTone::fold;

    // All in, folded, the last action (not `unknown`), else the blind of the position.
    static std::optional<TableSeatStatus> of(const Player& player);
    static TableSeatStatus of(ActionType action);
    friend bool operator==(const TableSeatStatus&, const TableSeatStatus&) = default;
};
void to_json(Json& json, const TableSeatStatus& status);

// "SMALL BLIND", "BIG BLIND", "ANTE" for the forced bets, the action's display label otherwise.
std::string tableSeatStatusTitle(ActionType action);
bool isForcedBet(ActionType action);
TableSeatStatusTone tableSeatStatusTone(ActionType action);
// The chip colours of a bet marker by the player's last action.
std::vector<TableChipColor> palette(std::optional<ActionType> lastAction);

// The one amount text of the table (stacks, bets, pot): "12.50K" and "850" chips; "$12.50" and
// "$1.20K" money, in the table's currency when one is known ("€12.50").
namespace TableAmountText {
std::string text(double amount, bool isTournament, const std::optional<std::string>& currencyCode = std::nullopt);
} // namespace TableAmountText

// One seat, ready to draw.
struct TableSeatPresentation {
    int64_t seat = 0;
    bool isHero = false;
    bool isActive = false;
    bool isFolded = false;
    bool isAllIn = false;
    bool isStale = false;
    TableSeatDetailLevel detail = TableSeatDetailLevel::full;
    TableSeatEmphasis emphasis = TableSeatEmphasis::standard;
    TableLayoutProfile profile = TableLayoutProfile::roomy;
    std::optional<Position> position;
    std::string displayName;
    std::string stackText;
    std::optional<TableSeatStatus> status;
    std::optional<std::vector<Card>> holeCards;
    PlayingCardSize visibleCardSize = PlayingCardSize::tableSeat;
    PlayingCardSize backCardSize = PlayingCardSize::tableSeat;
    int64_t cardCount = 2;

    static TableSeatPresentation make(const Player& player, bool isHero, bool isTournament, bool isStale,
                                      TableSeatDetailLevel detail, TableSeatEmphasis emphasis,
                                      TableLayoutProfile profile,
                                      const std::optional<std::string>& currencyCode = std::nullopt);

    double seatWidth() const { return layout().seatWidth; }
    double seatHeight() const { return layout().seatHeight; }
    bool showsCards() const { return detail != TableSeatDetailLevel::minimal; }
    double holeCardsWidth() const;
    double panelOffsetY() const;
    double panelWidth() const;
    double cardOpacity() const;
    double seatOpacity() const;
    TableSeatMetrics::Values metrics() const { return TableSeatMetrics::values(profile); }
    SeatLayoutMetrics::Layout layout() const { return SeatLayoutMetrics::layout(detail, profile); }
    bool hasHoleCards() const { return holeCards.has_value(); }

    friend bool operator==(const TableSeatPresentation&, const TableSeatPresentation&) = default;
};
// The presentation's keys then the derived ones; absent position, status and cards left out.
void to_json(Json& json, const TableSeatPresentation& presentation);

} // namespace oxa
