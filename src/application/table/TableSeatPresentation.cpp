/*
 * Turns a player into what a seat draws: name, stack text, status, card sizes and opacities. The
 * factory stores the facts and the chosen sizes, while widths, offsets and opacities are computed
 * from those fields on every call, so they follow later changes to the fields. The JSON form
 * carries both kinds, which spares its reader these rules. The status and chip colour helpers also
 * stand on their own, working from an action alone.
 */
#include "application/table/TableSeatPresentation.h"

#include "domain/hand/HoleCards.h"
#include "domain/money/PokerAmountFormatter.h"
#include "support/JsonFields.h"
#include "support/RawValues.h"

#include <fmt/format.h>

#include <algorithm>

namespace oxa {

namespace {
// The texts in these tables are what the JSON carries, so changing one changes the output for its
// readers.
constexpr raw::Table<TableSeatStatusStyle, 2> seatStatusStyleTable{{
    {TableSeatStatusStyle::action, "action"},
    {TableSeatStatusStyle::positionBadge, "positionBadge"},
}};
constexpr raw::Table<TableSeatStatusTone, 6> seatStatusToneTable{{
    {TableSeatStatusTone::blind, "blind"},
    {TableSeatStatusTone::fold, "fold"},
    {TableSeatStatusTone::check, "check"},
    {TableSeatStatusTone::call, "call"},
    {TableSeatStatusTone::aggressive, "aggressive"},
    {TableSeatStatusTone::allIn, "allIn"},
}};
constexpr raw::Table<TableChipColor, 3> chipColorTable{{
    {TableChipColor::railGreen, "railGreen"},
    {TableChipColor::orange, "orange"},
    {TableChipColor::blue, "blue"},
}};
} // namespace

std::string_view rawValue(TableSeatStatusStyle style) { return raw::valueOf(seatStatusStyleTable, style); }
std::string_view rawValue(TableSeatStatusTone tone) { return raw::valueOf(seatStatusToneTable, tone); }
std::optional<TableSeatStatusTone> tableSeatStatusToneFromRaw(std::string_view raw) {
    return raw::caseOf(seatStatusToneTable, raw);
}
std::string_view rawValue(TableChipColor color) { return raw::valueOf(chipColorTable, color); }
OXA_RAW_VALUE_ENCODER(TableSeatStatusStyle)
OXA_RAW_VALUE_ENCODER(TableSeatStatusTone)
OXA_RAW_VALUE_ENCODER(TableChipColor)

bool isForcedBet(ActionType action) {
    return action == ActionType::postSmallBlind || action == ActionType::postBigBlind ||
           action == ActionType::postAnte;
}

// The forced bets are spelled out here; every other action uses its shared display label.
std::string tableSeatStatusTitle(ActionType action) {
    switch (action) {
    case ActionType::postSmallBlind: return "SMALL BLIND";
    case ActionType::postBigBlind: return "BIG BLIND";
    case ActionType::postAnte: return "ANTE";
    default: return std::string(displayLabel(action));
    }
}

// Every action is listed without a default, which lets a compiler point out a newly added one. The
// return after the switch only serves values outside the enum.
TableSeatStatusTone tableSeatStatusTone(ActionType action) {
    switch (action) {
    case ActionType::fold: return TableSeatStatusTone::fold;
    case ActionType::check: return TableSeatStatusTone::check;
    case ActionType::call: return TableSeatStatusTone::call;
    case ActionType::bet:
    case ActionType::raise: return TableSeatStatusTone::aggressive;
    case ActionType::allIn: return TableSeatStatusTone::allIn;
    case ActionType::postSmallBlind:
    case ActionType::postBigBlind:
    case ActionType::postAnte: return TableSeatStatusTone::blind;
    case ActionType::unknown: return TableSeatStatusTone::fold;
    }
    return TableSeatStatusTone::fold;
}

// Posting the big blind gives "BIG BLIND" as a position badge in the blind tone, exactly what the
// player overload gives a big blind who has not acted, so the badge does not change when the post
// is recorded.
TableSeatStatus TableSeatStatus::of(ActionType action) {
    const TableSeatStatusStyle style = isForcedBet(action) ? TableSeatStatusStyle::positionBadge
                                                           : TableSeatStatusStyle::action;
    return {tableSeatStatusTitle(action), style, tableSeatStatusTone(action)};
}

// The order of the checks is the rule: all-in beats folded, and both beat the last action. A
// player who is all-in after a call therefore reads as all-in, not as a call.
std::optional<TableSeatStatus> TableSeatStatus::of(const Player& player) {
    if (player.isAllIn) return TableSeatStatus{std::string(displayLabel(ActionType::allIn)),
                                               TableSeatStatusStyle::action, TableSeatStatusTone::allIn};
    if (player.isFolded) return TableSeatStatus{"FOLD", TableSeatStatusStyle::action, TableSeatStatusTone::fold};
    // An unknown action counts as no action, so the blind badges below can still appear. Any other
    // position without an action has no status.
    if (player.lastAction && *player.lastAction != ActionType::unknown) return of(*player.lastAction);
    if (player.position == Position::sb)
        return TableSeatStatus{"SMALL BLIND", TableSeatStatusStyle::positionBadge, TableSeatStatusTone::blind};
    if (player.position == Position::bb)
        return TableSeatStatus{"BIG BLIND", TableSeatStatusStyle::positionBadge, TableSeatStatusTone::blind};
    return std::nullopt;
}

OXA_JSON_ENCODER(TableSeatStatus, title, style, tone)

std::vector<TableChipColor> palette(std::optional<ActionType> lastAction) {
    // An empty optional equals none of these actions, so a player without one ends at the plain
    // orange stack, together with bets, raises and blinds. The order of the colours matters,
    // because chipStacks makes the first stack the short one. The list is never empty.
    if (lastAction == ActionType::check) return {TableChipColor::blue};
    if (lastAction == ActionType::call) return {TableChipColor::railGreen, TableChipColor::orange};
    if (lastAction == ActionType::allIn) return {TableChipColor::blue, TableChipColor::orange};
    return {TableChipColor::orange};
}

namespace TableAmountText {
// Tournament amounts are chips, so a currency code is dropped even when the table has one.
std::string text(double amount, bool isTournament, const std::optional<std::string>& currencyCode) {
    const PokerAmountFormatter formatter;
    return formatter.format(amount, isTournament ? GameFormat::tournament : GameFormat::cash,
                            isTournament ? std::nullopt : currencyCode);
}
} // namespace TableAmountText

TableSeatPresentation TableSeatPresentation::make(const Player& player, bool isHero, bool isTournament, bool isStale,
                                                  TableSeatDetailLevel detail, TableSeatEmphasis emphasis,
                                                  TableLayoutProfile profile,
                                                  const std::optional<std::string>& currencyCode) {
    TableSeatPresentation presentation;
    presentation.seat = player.seat;
    presentation.isHero = isHero;
    presentation.isActive = player.isActive;
    presentation.isFolded = player.isFolded;
    presentation.isAllIn = player.isAllIn;
    presentation.isStale = isStale;
    presentation.detail = detail;
    presentation.emphasis = emphasis;
    presentation.profile = profile;
    presentation.position = player.position;
    // An empty name is treated like a missing one: seat 4 becomes "Seat 4".
    presentation.displayName = player.username && !player.username->empty()
                                   ? *player.username
                                   : fmt::format("Seat {}", player.seat);
    // An unknown stack gives an empty text, while a stack of 0 is still formatted as an amount.
    presentation.stackText = player.stack ? TableAmountText::text(*player.stack, isTournament, currencyCode) : "";
    presentation.status = TableSeatStatus::of(player);
    // High card first, as every text of the app writes them, whatever order the file dealt them in.
    if (player.holeCards && !player.holeCards->empty()) presentation.holeCards = highCardFirst(*player.holeCards);
    // The hero's visible cards are large even with standard emphasis. Backs keep the seat size for
    // everyone.
    const bool large = isHero || emphasis == TableSeatEmphasis::primary;
    presentation.visibleCardSize = large ? heroCardSize(profile) : seatCardSize(profile);
    presentation.backCardSize = seatCardSize(profile);
    // Unknown cards count as 2. Known cards count as they are, but at least 1, so an empty list
    // gives 1 and the gap count in holeCardsWidth cannot go below 0.
    presentation.cardCount =
        player.holeCards ? std::max<int64_t>(static_cast<int64_t>(player.holeCards->size()), 1) : 2;
    return presentation;
}

// There is one gap fewer than cards: two cards 40 wide with a spacing of 4 need 2 * 40 + 1 * 4 =
// 84. The visible size is used even when the cards are unknown.
double TableSeatPresentation::holeCardsWidth() const {
    return static_cast<double>(cardCount) * width(visibleCardSize) +
           static_cast<double>(cardCount - 1) * metrics().cardSpacing;
}

// Known cards push the panel down by their own height plus a gap, so large cards move it further.
// Unknown or empty hole cards use one fixed offset, and minimal seats none.
double TableSeatPresentation::panelOffsetY() const {
    if (detail == TableSeatDetailLevel::minimal) return 0;
    const TableSeatMetrics::Values values = metrics();
    return holeCards ? height(visibleCardSize) + values.frontCardPanelGap : values.backCardPanelOffset;
}

double TableSeatPresentation::panelWidth() const {
    const TableSeatMetrics::Values values = metrics();
    switch (detail) {
    case TableSeatDetailLevel::full: return values.panelWidth;
    case TableSeatDetailLevel::compact: return values.compactPanelWidth;
    case TableSeatDetailLevel::minimal: return values.minimalPanelWidth;
    }
    // Reached only by a value outside the enum, which is given the full width.
    return values.panelWidth;
}

// Folded is tested first and the values are not combined: a folded, stale player gets 0.22, not a
// product with 0.55. The seat opacity below follows the same order with milder values.
double TableSeatPresentation::cardOpacity() const {
    if (isFolded) return 0.22;
    return isStale ? 0.55 : 1;
}

double TableSeatPresentation::seatOpacity() const {
    if (isFolded) return 0.78;
    return isStale ? 0.7 : 1;
}

// The hole cards travel as the text the seat draws, not as stored cards.
OXA_JSON_FIELDS(TableSeatPresentation, seat, isHero, isActive, isFolded, isAllIn, isStale, detail, emphasis, position,
                displayName, stackText, status, visibleCardSize, backCardSize, seatWidth, seatHeight, showsCards,
                cardCount, holeCardsWidth, panelOffsetY, panelWidth, cardOpacity, seatOpacity)
void to_json(Json& json, const TableSeatPresentation& presentation) {
    json::encodeFields(json, presentation);
    // The key is written only when there are cards to show, so a reader finds no "holeCards" both
    // for unknown and for empty hands. The cards keep the order set by make, high card first.
    if (presentation.holeCards) {
        Json cards = Json::array();
        for (const Card& card : *presentation.holeCards) cards.push_back(card.displayText());
        json["holeCards"] = std::move(cards);
    }
}

} // namespace oxa
