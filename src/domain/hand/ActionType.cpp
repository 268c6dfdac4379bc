/*
 * Converts action types to stored names and display labels, and reads them back in two ways.
 * actionTypeFromRaw demands an exact stored name, while from_json goes through readActionType,
 * which folds case, trims and accepts synonyms. Writing uses the stored name in either case.
 */
#include "domain/hand/ActionType.h"

#include "support/LabelFolding.h"

#include <array>
#include <string>

namespace oxa {
namespace {

// Indexed by the enum's numeric value, so this array and the labels below must keep the enum's
// order.
constexpr std::array<std::string_view, 10> rawValues{
    "fold", "check", "call", "bet", "raise", "allIn", "postSmallBlind", "postBigBlind", "postAnte", "unknown"};
constexpr std::array<std::string_view, 10> displayLabels{
    "FOLD", "CHECK", "CALL", "BET", "RAISE", "ALL-IN", "POST SB", "POST BB", "POST ANTE", "?"};

ActionType readActionType(std::string_view text) {
    // Folding comes first, so the spellings compared below must be lower case: "allIn" arrives as
    // "allin".
    const std::string word = text::lowercasedTrimmingSpacesTabs(text);
    if (word == "fold") return ActionType::fold;
    if (word == "check") return ActionType::check;
    if (word == "call") return ActionType::call;
    if (word == "bet") return ActionType::bet;
    if (word == "raise") return ActionType::raise;
    if (word == "allin" || word == "all-in" || word == "all_in" || word == "all in") return ActionType::allIn;
    if (word == "postsmallblind" || word == "post_small_blind" || word == "post small blind")
        return ActionType::postSmallBlind;
    if (word == "postbigblind" || word == "post_big_blind" || word == "post big blind")
        return ActionType::postBigBlind;
    if (word == "postante" || word == "post_ante" || word == "post ante") return ActionType::postAnte;
    return ActionType::unknown;
}

} // namespace

std::string_view rawValue(ActionType type) { return rawValues[static_cast<size_t>(type)]; }

// Case counts here: "Fold" gives no value, though the JSON reader accepts it.
std::optional<ActionType> actionTypeFromRaw(std::string_view raw) {
    for (size_t i = 0; i < rawValues.size(); ++i)
        if (rawValues[i] == raw) return static_cast<ActionType>(i);
    return std::nullopt;
}

std::string_view displayLabel(ActionType type) { return displayLabels[static_cast<size_t>(type)]; }

// Action types are read leniently, so their coders are written by hand.
void to_json(Json& json, ActionType type) { json = rawValue(type); }

// The original spelling is not kept: "post_ante" is written back as "postAnte", and an unlisted
// word as "unknown".
void from_json(const Json& json, ActionType& type) { type = readActionType(json::asString(json)); }

} // namespace oxa
