/*
 * Loads strategy packs from JSON, checks them and answers which actions a row gives for a hand.
 * Decoding fills the rows and replaces range references with text; validation then parses that
 * text into hand sets and stores them in the rows. The hand lookup and the overlap check work on
 * those stored sets, so validation has to come after decoding and before any lookup. Errors found
 * in ranges are rethrown with the id of the row they belong to.
 */
#include "application/strategy/StrategyPolicyPack.h"

#include "support/JsonFields.h"
#include "support/RawValues.h"
#include "support/Text.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

namespace oxa {
namespace {

// These strings are the spelling used for spots in pack documents, and error sentences print them
// too.
constexpr raw::Table<StrategyPolicySpotKind, 4> spotKindValues{{
    {StrategyPolicySpotKind::preflopUnopened, "preflop_unopened"},
    {StrategyPolicySpotKind::preflopFacingOpen, "preflop_facing_open"},
    {StrategyPolicySpotKind::preflopFacingThreeBet, "preflop_facing_three_bet"},
    {StrategyPolicySpotKind::preflopFacingAllIn, "preflop_facing_all_in"},
}};

template <class T>
bool listsOverlap(const std::optional<std::vector<T>>& a, const std::optional<std::vector<T>>& b) {
    // An absent list places no restriction, so it overlaps whatever the other side holds. A list
    // that is present but empty shares no entry with another present list.
    if (!a || !b) return true;
    return std::any_of(a->begin(), a->end(),
                       [&b](const T& value) { return std::find(b->begin(), b->end(), value) != b->end(); });
}

// Missing bounds become infinite. The comparisons are strict, so ranges that only touch stay
// apart: 0 to 20 and 20 to 40 fail on 20 < 20, while 0 to 25 and 20 to 40 overlap.
bool openIntervalsOverlap(std::optional<double> minA, std::optional<double> maxA, std::optional<double> minB,
                          std::optional<double> maxB) {
    constexpr double infinity = std::numeric_limits<double>::infinity();
    return minA.value_or(-infinity) < maxB.value_or(infinity) && minB.value_or(-infinity) < maxA.value_or(infinity);
}

// An edge names another allowed action than the row's own, and hands the row holds.
void validateEdgeHands(StrategyPolicyRow& row) {
    // Validation may run more than once on the same pack; without this the entries would pile up.
    row.parsedEdgeHands.clear();
    const auto& allowed = allowedActions(row.spot);
    for (const auto& [actionText, rangeText] : row.edgeHands) {
        // Read as a row's action is: letter case, blanks and aliases do not matter.
        const ActionType action = Json(actionText).get<ActionType>();
        // Naming the row's own action is refused as well, since it would add no second play.
        if (action == row.recommendedAction || std::find(allowed.begin(), allowed.end(), action) == allowed.end())
            throw StrategyPolicyPackError::invalidAction(row.id, action, row.spot);
        std::optional<StrategyHandRange> hands;
        try {
            hands = StrategyHandRange::parse(rangeText);
        } catch (const StrategyHandRangeError& error) {
            throw StrategyPolicyPackError::invalidRange(row.id, error.description());
        }
        // Needs parsedRange, which validate() sets just before calling. All stray hands are
        // gathered so that one error names them together: edge hands "KQo, KTo" on a range of
        // "KQo, KJo" report KTo.
        std::string outside;
        for (const StrategyHandClass& hand : StrategyHandClass::allSorted())
            if (hands->contains(hand) && !row.parsedRange->contains(hand))
                outside += (outside.empty() ? "" : ", ") + hand.description();
        if (!outside.empty()) throw StrategyPolicyPackError::invalidEdgeHands(row.id, outside);
        row.parsedEdgeHands.emplace_back(action, std::move(*hands));
    }
    // In the order of the plays, whatever the spelling of their keys.
    std::stable_sort(row.parsedEdgeHands.begin(), row.parsedEdgeHands.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

} // namespace

std::string_view rawValue(StrategyPolicySpotKind kind) { return raw::valueOf(spotKindValues, kind); }

std::optional<StrategyPolicySpotKind> strategyPolicySpotKindFromRaw(std::string_view text) {
    return raw::caseOf(spotKindValues, text);
}

// The lists are static, so the returned reference stays valid and callers may hold it without
// copying.
const std::vector<ActionType>& allowedActions(StrategyPolicySpotKind kind) {
    static const std::vector<ActionType> open{ActionType::fold, ActionType::call, ActionType::raise, ActionType::allIn};
    static const std::vector<ActionType> allIn{ActionType::fold, ActionType::call};
    return kind == StrategyPolicySpotKind::preflopFacingAllIn ? allIn : open;
}

OXA_RAW_VALUE_CODERS(StrategyPolicySpotKind, spotKindValues, "StrategyPolicySpotKind")

OXA_JSON_DECODER(StrategyPolicyPackMetadata, sourceName, curationStatus, note)

bool StrategyPolicyRow::filtersOverlap(const StrategyPolicyRow& other) const {
    // Each test looks for one filter that keeps the two rows apart; the rows overlap only if none
    // does.
    if (policyId != other.policyId || gameFormat != other.gameFormat || spot != other.spot) return false;
    // Table sizes are compared after their default is filled in. A row without a players list
    // therefore stays apart from a heads-up row, whereas any other absent list would overlap.
    if (!listsOverlap(leakIds, other.leakIds) || !listsOverlap(heroPositions, other.heroPositions) ||
        !listsOverlap(openerPositions, other.openerPositions) ||
        !listsOverlap(std::optional(tablesAnswered()), std::optional(other.tablesAnswered())))
        return false;
    // Only two stated and different values separate the rows; an absent ante matches both.
    if (ante && other.ante && *ante != *other.ante) return false;
    if (!openIntervalsOverlap(minHeroStackBB, maxHeroStackBB, other.minHeroStackBB, other.maxHeroStackBB)) return false;
    if (!openIntervalsOverlap(minEffectiveStackBB, maxEffectiveStackBB, other.minEffectiveStackBB,
                              other.maxEffectiveStackBB))
        return false;
    // Two caps of zero or more always admit the small open sizes.
    if (maxOpenSizeBB && other.maxOpenSizeBB && (*maxOpenSizeBB < 0 || *other.maxOpenSizeBB < 0)) return false;
    return true;
}

std::vector<GradingPlayers> StrategyPolicyRow::tablesAnswered() const {
    // An empty list is returned as it stands and not replaced by the default, so such a row
    // answers no table size.
    return players ? *players : std::vector{GradingPlayers::shortHanded, GradingPlayers::fullRing};
}

// The row's own action comes first, followed by edge actions in sorted order. A call row with
// "fold": "K4o" gives call and fold for K4o, and call alone for its other hands. Whether the row's
// range holds the hand is not checked here.
std::vector<ActionType> StrategyPolicyRow::actionsFor(const StrategyHandClass& hand) const {
    std::vector<ActionType> actions{recommendedAction};
    // Two differently spelled keys can decode to the same action and leave two entries, so an
    // action already listed is skipped.
    for (const auto& [action, hands] : parsedEdgeHands)
        if (hands.contains(hand) && std::find(actions.begin(), actions.end(), action) == actions.end())
            actions.push_back(action);
    return actions;
}

OXA_JSON_DEFAULTED(StrategyPolicyRow, range, isFallback, edgeHands)
OXA_JSON_DECODER(StrategyPolicyRow, id, policyId, family, gameFormat, spot, leakIds, heroPositions, openerPositions,
                 players, ante, minHeroStackBB, maxHeroStackBB, minEffectiveStackBB, maxEffectiveStackBB, maxOpenSizeBB,
                 range, rangeRef, recommendedAction, confidence, reasonCodes, isFallback, edgeHands)

StrategyPolicyPackError::StrategyPolicyPackError(Kind kind, std::string subject, std::string detail,
                                                 std::string description)
    : UserFacingError(std::move(description)), kind_(kind), subject_(std::move(subject)), detail_(std::move(detail)) {}

StrategyPolicyPackError StrategyPolicyPackError::invalidMetadata(std::string message) {
    // Built before the move below empties the message; the other factories keep the same order.
    std::string description = "Invalid strategy policy pack metadata: " + message;
    return StrategyPolicyPackError(Kind::invalidMetadata, std::move(message), "", std::move(description));
}

StrategyPolicyPackError StrategyPolicyPackError::duplicateRowID(std::string rowID) {
    std::string description = "Duplicate strategy policy row id '" + rowID + "'.";
    return StrategyPolicyPackError(Kind::duplicateRowID, std::move(rowID), "", std::move(description));
}

StrategyPolicyPackError StrategyPolicyPackError::invalidRange(std::string rowID, std::string reason) {
    std::string description = "Invalid strategy policy range for row '" + rowID + "': " + reason;
    return StrategyPolicyPackError(Kind::invalidRange, std::move(rowID), std::move(reason), std::move(description));
}

StrategyPolicyPackError StrategyPolicyPackError::ambiguousRows(std::string firstRowID, std::string secondRowID) {
    std::string description =
        "Strategy policy rows '" + firstRowID + "' and '" + secondRowID + "' overlap without an explicit fallback.";
    // The first id becomes the subject and the second the detail, so callers can reach both
    // without taking the sentence apart.
    return StrategyPolicyPackError(Kind::ambiguousRows, std::move(firstRowID), std::move(secondRowID),
                                   std::move(description));
}

StrategyPolicyPackError StrategyPolicyPackError::invalidEdgeHands(std::string rowID, std::string hands) {
    std::string description =
        "Strategy policy row '" + rowID + "' names edge hands outside its range: " + hands + ".";
    return StrategyPolicyPackError(Kind::invalidEdgeHands, std::move(rowID), std::move(hands), std::move(description));
}

StrategyPolicyPackError StrategyPolicyPackError::invalidAction(std::string rowID, ActionType action,
                                                               StrategyPolicySpotKind spot) {
    std::string description = "Strategy policy row '" + rowID + "' uses invalid action '" +
                              std::string(rawValue(action)) + "' for spot '" + std::string(rawValue(spot)) + "'.";
    // The detail holds the action's raw value; the spot appears only in the sentence.
    return StrategyPolicyPackError(Kind::invalidAction, std::move(rowID), std::string(rawValue(action)),
                                   std::move(description));
}

OXA_JSON_DEFAULTED(StrategyPolicyPack, ranges)
OXA_JSON_FIELDS(StrategyPolicyPack, version, metadata, ranges, rows)

// Rows that name a range take it from the pack's named ranges once every member has read.
void from_json(const Json& json, StrategyPolicyPack& pack) {
    json::decodeFields(json, pack);

    for (auto& row : pack.rows) {
        // A row must have exactly one source for its hands. A reference without text is looked up
        // here.
        if (row.rangeRef && row.range.empty()) {
            const auto named = pack.ranges.find(*row.rangeRef);
            if (named == pack.ranges.end())
                throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "rows",
                                        "Row '" + row.id + "' names unknown range '" + *row.rangeRef + "'.");
            // Copies the shared text into the row and keeps rangeRef. If the shared text is itself
            // empty, validate() reports it as an invalid range.
            row.range = named->second;
        } else if (row.rangeRef.has_value() == !row.range.empty()) {
            throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "rows",
                                    "Row '" + row.id + "' must give exactly one of range or rangeRef.");
        }
    }
}

// Range text is not parsed at this point, so parsedRange stays unset until validate() has run.
StrategyPolicyPack StrategyPolicyPack::decode(std::string_view bytes) {
    return json::decode<StrategyPolicyPack>(json::parse(bytes));
}

// Changes the rows as it checks them. A throw midway leaves earlier rows with parsed ranges and
// later ones without, so a pack that failed is not ready for lookups.
void StrategyPolicyPack::validate() {
    // A name made only of whitespace counts as empty.
    if (text::trimWhitespaceNewlines(metadata.sourceName).empty())
        throw StrategyPolicyPackError::invalidMetadata("sourceName must not be empty.");
    if (metadata.curationStatus == StrategyPolicyCurationStatus::unknown)
        throw StrategyPolicyPackError::invalidMetadata("curationStatus must be known.");

    // Ids are checked before the rows themselves because the later errors identify a row by its id
    // alone.
    std::unordered_set<std::string> seen;
    for (const auto& row : rows)
        if (!seen.insert(row.id).second) throw StrategyPolicyPackError::duplicateRowID(row.id);

    for (auto& row : rows) {
        try {
            // The range has to be parsed before the edge hands, which are measured against it.
            row.parsedRange = StrategyHandRange::parse(row.range);
        } catch (const StrategyHandRangeError& error) {
            throw StrategyPolicyPackError::invalidRange(row.id, error.description());
        }
        const auto& allowed = allowedActions(row.spot);
        if (std::find(allowed.begin(), allowed.end(), row.recommendedAction) == allowed.end())
            throw StrategyPolicyPackError::invalidAction(row.id, row.recommendedAction, row.spot);
        validateEdgeHands(row);
    }

    // Runs after the loop above so that every parsedRange is set. Overlap is symmetric, so each
    // pair is tested once. With equal filters, "77+" and "55-99" share 77, 88 and 99 and throw,
    // while "77+" and "22-66" may stand side by side.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].isFallback) continue;
        for (size_t j = i + 1; j < rows.size(); ++j) {
            // A fallback row may overlap any row, including another fallback. The filters are
            // compared first, and the hand sets only for rows that could meet in one spot.
            if (rows[j].isFallback || !rows[i].filtersOverlap(rows[j])) continue;
            if (rows[i].parsedRange->overlaps(*rows[j].parsedRange))
                throw StrategyPolicyPackError::ambiguousRows(rows[i].id, rows[j].id);
        }
    }
}

StrategyPolicyProvenance StrategyPolicyPack::provenance() const {
    // Filled by position, so the order of these values matters.
    return {metadata.sourceName, metadata.curationStatus, metadata.note};
}

// Several rows may share a policy id; the set keeps one of each, in sorted order.
std::set<std::string> StrategyPolicyPack::policyIds() const {
    std::set<std::string> ids;
    for (const auto& row : rows) ids.insert(row.policyId);
    return ids;
}

} // namespace oxa
