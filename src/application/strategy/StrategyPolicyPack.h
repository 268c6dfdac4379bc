#pragma once

#include "domain/grading/GradingContextClasses.h"
#include "application/strategy/StrategyHandRange.h"
#include "application/strategy/StrategyPolicyResult.h"
#include "domain/hand/ActionType.h"
#include "domain/hand/GameFormat.h"
#include "domain/hand/Position.h"
#include "support/Json.h"
#include "support/UserFacingError.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// The kind of preflop decision a pack row answers.
enum class StrategyPolicySpotKind { preflopUnopened, preflopFacingOpen, preflopFacingThreeBet, preflopFacingAllIn };

std::string_view rawValue(StrategyPolicySpotKind kind);
std::optional<StrategyPolicySpotKind> strategyPolicySpotKindFromRaw(std::string_view raw);
// The actions a row of this kind may recommend: fold, call, raise and allIn; facing an
// all-in only fold and call.
const std::vector<ActionType>& allowedActions(StrategyPolicySpotKind kind);
void to_json(Json& json, const StrategyPolicySpotKind& kind);
void from_json(const Json& json, StrategyPolicySpotKind& kind);

// Who curated a pack.
struct StrategyPolicyPackMetadata {
    std::string sourceName;
    StrategyPolicyCurationStatus curationStatus = StrategyPolicyCurationStatus::unknown;
    std::optional<std::string> note;

    friend bool operator==(const StrategyPolicyPackMetadata&, const StrategyPolicyPackMetadata&) = default;
};

void from_json(const Json& json, StrategyPolicyPackMetadata& metadata);

// One row of a pack: the spots it applies to (every absent filter places no restriction), the
// hands it covers and the action it recommends for them.
struct StrategyPolicyRow {
    std::string id;
    std::string policyId;
    std::string family;
    GameFormat gameFormat = GameFormat::cash;
    StrategyPolicySpotKind spot = StrategyPolicySpotKind::preflopUnopened;
    std::optional<std::vector<std::string>> leakIds;
    std::optional<std::vector<Position>> heroPositions;
    std::optional<std::vector<Position>> openerPositions;
    std::optional<std::vector<GradingPlayers>> players;
    std::optional<bool> ante;
    std::optional<double> minHeroStackBB;
    std::optional<double> maxHeroStackBB;
    std::optional<double> minEffectiveStackBB;
    std::optional<double> maxEffectiveStackBB;
    std::optional<double> maxOpenSizeBB;
    // The range text; a row that names a shared range holds that range's text here.
    std::string range;
    std::optional<std::string> rangeRef;
    ActionType recommendedAction = ActionType::unknown;
    StrategyPolicyConfidence confidence = StrategyPolicyConfidence::configured;
    std::vector<StrategyReasonCode> reasonCodes;
    bool isFallback = false;
    // Hands at the row's edge, by the neighbouring action that is as good for them as the row's
    // own ("fold": "K4o, Q6o" on a call row): the answer for such a hand carries both plays. The
    // ranges lie inside the row's range; the key is the action's stored string.
    std::map<std::string, std::string> edgeHands;

    // The range read once by validation, so matching never parses text.
    std::optional<StrategyHandRange> parsedRange;
    // The edge hands read once by validation, in the order of their actions (fold first).
    std::vector<std::pair<ActionType, StrategyHandRange>> parsedEdgeHands;

    // The row's action, then every edge action whose hands hold `hand`; validation has run.
    std::vector<ActionType> actionsFor(const StrategyHandClass& hand) const;

    // The table sizes the row answers: its own list, or three players and more (a row written
    // without a table size was written for those; heads-up only a heads-up row answers).
    std::vector<GradingPlayers> tablesAnswered() const;

    // Whether one spot could meet the filters of both rows (symmetric). Stack bounds are open
    // intervals here; lists given on both sides must share an entry, and the table sizes the
    // rows answer must meet.
    bool filtersOverlap(const StrategyPolicyRow& other) const;

    friend bool operator==(const StrategyPolicyRow&, const StrategyPolicyRow&) = default;
};

// Reads the row as written; the range reference is resolved by the pack.
void from_json(const Json& json, StrategyPolicyRow& row);

// A failed pack check. The description is the sentence a broken build reports.
class StrategyPolicyPackError : public UserFacingError {
public:
    enum class Kind { invalidMetadata, duplicateRowID, invalidRange, ambiguousRows, invalidAction, invalidEdgeHands };

    static StrategyPolicyPackError invalidMetadata(std::string message);
    static StrategyPolicyPackError duplicateRowID(std::string rowID);
    static StrategyPolicyPackError invalidRange(std::string rowID, std::string reason);
    static StrategyPolicyPackError ambiguousRows(std::string firstRowID, std::string secondRowID);
    static StrategyPolicyPackError invalidAction(std::string rowID, ActionType action, StrategyPolicySpotKind spot);
    // Edge hands the row's own range does not hold: the row could never answer them.
    static StrategyPolicyPackError invalidEdgeHands(std::string rowID, std::string hands);

    Kind kind() const { return kind_; }
    // The metadata message, or the row id the error names first.
    const std::string& subject() const { return subject_; }
    // The second row id, or the range error's reason.
    const std::string& detail() const { return detail_; }

private:
    StrategyPolicyPackError(Kind kind, std::string subject, std::string detail, std::string description);

    Kind kind_;
    std::string subject_;
    std::string detail_;
};

// A strategy policy pack document ("preflop_cash.v1.json", ...).
struct StrategyPolicyPack {
    std::string version;
    StrategyPolicyPackMetadata metadata;
    std::map<std::string, std::string> ranges;
    std::vector<StrategyPolicyRow> rows;

    // Reads a document and resolves every row's range reference. Throws JsonDecodingError.
    static StrategyPolicyPack decode(std::string_view bytes);

    // Metadata, unique row ids, each row's range, action and edge hands, then unambiguous rows,
    // in that order; throws the first StrategyPolicyPackError. Keeps each row's parsed ranges.
    void validate();

    StrategyPolicyProvenance provenance() const;
    std::set<std::string> policyIds() const;

    friend bool operator==(const StrategyPolicyPack&, const StrategyPolicyPack&) = default;
};

void from_json(const Json& json, StrategyPolicyPack& pack);

} // namespace oxa
