/*
 * Gives one view of a decision whichever of the three payloads it holds, describes it in words and
 * stores it as tagged JSON. The shared accessors ask preflop() first, which covers the cash and
 * the tournament payload, and turn to the postflop payload only on nullptr. The tag is taken from
 * the variant's index, so the order of SpotType and the order of the variant's alternatives must
 * stay the same.
 */
#include "application/strategy/StrategySpot.h"

#include "domain/hand/BigBlindText.h"
#include "domain/hand/HoleCards.h"
#include "support/JsonFields.h"
#include "support/RawValues.h"

namespace oxa {
namespace {

// These are the tag values; the payload keys are spelled differently, as in "cash_preflop" beside
// "cashPreflop".
constexpr raw::Table<StrategySpot::SpotType, 3> spotTypeValues{{
    {StrategySpot::SpotType::cashPreflop, "cash_preflop"},
    {StrategySpot::SpotType::tournamentPreflop, "tournament_preflop"},
    {StrategySpot::SpotType::postflop, "postflop"},
}};

// Tests whether an amount is present, not whether it is above zero: a known 0 is still formatted
// as a number.
std::string bigBlinds(const std::optional<double>& amount, std::string_view absent) {
    return amount ? bigBlindText(*amount) : std::string(absent);
}

} // namespace

OXA_JSON_CODERS(StrategyActionSnapshot, index, playerName, position, type, amountBB, isHero)

std::string PreflopStrategySpot::summary() const {
    return "Preflop " + std::string(rawValue(contextBucket)) + ", " + std::string(displayName(heroPosition)) + ", " +
           holeCardsText(heroCards, " ") + ", " + bigBlinds(heroStackBB, "unknown stack");
}

// Keeps the name of the first other player who put chips in by choice and gives up at a second
// name. If A raises and B calls, B's name differs and the answer is false; if only A acts, even
// twice, it is true. With no such action it is true as well.
bool PreflopStrategySpot::facesOneRaiserAlone() const {
    // A view into actionsBeforeDecision, which stays unchanged during the loop, so no name is
    // copied.
    std::optional<std::string_view> raiser;
    for (const StrategyActionSnapshot& action : actionsBeforeDecision) {
        // Action types outside these four, `unknown` included, are skipped and cannot change the
        // answer.
        const bool voluntary = action.type == ActionType::call || action.type == ActionType::bet ||
                               action.type == ActionType::raise || action.type == ActionType::allIn;
        if (!voluntary) continue;
        if (action.isHero) {
            // The hero's own earlier chips are expected only when a three-bet answers the hero's
            // open; for any other kind they end the search.
            if (kind != DecisionOpportunityKind::facingThreeBetAfterOpen) return false;
            continue;
        }
        if (raiser && *raiser != action.playerName) return false;
        raiser = action.playerName;
    }
    return true;
}

OXA_JSON_CODERS(PreflopStrategySpot, handId, leakId, kind, decisionPointIndex, heroAction, heroPosition, heroCards,
                unopenedBeforeHero, heroFacingOpen, openRaiserName, openRaiserPosition, openRaiseAmountBB,
                contextBucket, heroStackBB, effectiveStackBB, actionsBeforeDecision, spotContext, players, hasAnte)
OXA_JSON_CODERS(CashPreflopSpot, preflop)
OXA_JSON_CODERS(TournamentPreflopSpot, preflop, tournamentContext)

std::string PostflopSpot::summary() const {
    return std::string(displayName(street)) + ", " + std::string(displayName(heroPosition)) + ", " +
           bigBlinds(potBeforeDecisionBB, "unknown pot");
}

OXA_JSON_CODERS(PostflopSpot, handId, leakId, kind, decisionPointIndex, street, heroAction, heroPosition, heroCards,
                boardCards, potBeforeDecisionBB, villainPressure, heroStackBB, effectiveStackBB, actionsBeforeDecision,
                spotContext)

std::string_view rawValue(StrategySpot::SpotType type) { return raw::valueOf(spotTypeValues, type); }
std::optional<StrategySpot::SpotType> spotTypeFromRaw(std::string_view text) {
    return raw::caseOf(spotTypeValues, text);
}

// The reference points into the payload held by `value`, so it must not be used after the spot is
// gone or `value` has been given another payload.
const std::string& StrategySpot::leakId() const {
    if (const auto* pre = preflop()) return pre->leakId;
    return std::get<PostflopSpot>(value).leakId;
}

const Uuid& StrategySpot::handId() const {
    if (const auto* pre = preflop()) return pre->handId;
    return std::get<PostflopSpot>(value).handId;
}

int64_t StrategySpot::decisionPointIndex() const {
    if (const auto* pre = preflop()) return pre->decisionPointIndex;
    return std::get<PostflopSpot>(value).decisionPointIndex;
}

Street StrategySpot::street() const {
    // The preflop record has no street field; the payload type alone settles it.
    if (preflop()) return Street::preflop;
    return std::get<PostflopSpot>(value).street;
}

ActionType StrategySpot::heroAction() const {
    if (const auto* pre = preflop()) return pre->heroAction;
    return std::get<PostflopSpot>(value).heroAction;
}

// The pointer leads into the variant and ends with its payload. The nullptr for a postflop spot is
// what the accessors above and below branch on.
const PreflopStrategySpot* StrategySpot::preflop() const {
    if (const auto* cash = std::get_if<CashPreflopSpot>(&value)) return &cash->preflop;
    if (const auto* tournament = std::get_if<TournamentPreflopSpot>(&value)) return &tournament->preflop;
    return nullptr;
}

const TournamentPreflopSpot* StrategySpot::tournamentSpot() const { return std::get_if<TournamentPreflopSpot>(&value); }

const std::optional<SpotContext>& StrategySpot::spotContext() const {
    if (const auto* pre = preflop()) return pre->spotContext;
    return std::get<PostflopSpot>(value).spotContext;
}

std::string StrategySpot::summary() const {
    if (const auto* pre = preflop()) return pre->summary();
    return std::get<PostflopSpot>(value).summary();
}

// A tagged union: the spot type names which payload follows, so the coders are written by hand.
void to_json(Json& json, const StrategySpot& spot) {
    json = Json::object();
    json["spotType"] = rawValue(spot.spotType());
    // The last branch takes whatever is neither cash nor tournament, so a new alternative in the
    // variant needs its own branch or it would be written under "postflop".
    std::visit(
        [&json](const auto& payload) {
            using T = std::decay_t<decltype(payload)>;
            if constexpr (std::is_same_v<T, CashPreflopSpot>) json["cashPreflop"] = json::encode(payload);
            else if constexpr (std::is_same_v<T, TournamentPreflopSpot>) json["tournamentPreflop"] = json::encode(payload);
            else json["postflop"] = json::encode(payload);
        },
        spot.value);
}

void from_json(const Json& json, StrategySpot& spot) {
    json::requireObject(json);
    const Json& tag = json::require(json, "spotType");
    StrategySpot::SpotType type;
    // The decoder is handed only the tag's value, so the key is added to the error here to show
    // where reading failed.
    try {
        type = raw::decode(spotTypeValues, tag, "SpotType");
    } catch (const JsonDecodingError& error) {
        throw error.prefixed("spotType");
    }
    // Only the payload named by the tag is read. It is decoded in full before the assignment, so a
    // payload that fails to read leaves the spot as it was.
    switch (type) {
    case StrategySpot::SpotType::cashPreflop: spot.value = json::required<CashPreflopSpot>(json, "cashPreflop"); break;
    case StrategySpot::SpotType::tournamentPreflop:
        spot.value = json::required<TournamentPreflopSpot>(json, "tournamentPreflop");
        break;
    case StrategySpot::SpotType::postflop: spot.value = json::required<PostflopSpot>(json, "postflop"); break;
    }
}

} // namespace oxa
