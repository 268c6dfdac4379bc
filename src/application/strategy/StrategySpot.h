#pragma once

#include "application/spot/PreflopDecisionContext.h"
#include "application/spot/SpotContext.h"
#include "domain/grading/GradingContextClasses.h"
#include "domain/hand/ActionType.h"
#include "domain/hand/Card.h"
#include "domain/hand/Position.h"
#include "domain/leak/DecisionOpportunityKind.h"
#include "domain/leak/LeakEvidenceSpot.h"
#include "domain/session/TournamentContext.h"
#include "support/Json.h"
#include "support/Uuid.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace oxa {

// One action of the hand before the decision, amounts in big blinds.
struct StrategyActionSnapshot {
    int64_t index = 0;
    std::string playerName;
    Position position = Position::unknown;
    ActionType type = ActionType::unknown;
    std::optional<double> amountBB;
    bool isHero = false;

    friend bool operator==(const StrategyActionSnapshot&, const StrategyActionSnapshot&) = default;
};

void to_json(Json& json, const StrategyActionSnapshot& snapshot);
void from_json(const Json& json, StrategyActionSnapshot& snapshot);

// A preflop decision of the hero, frozen with everything the policy needs.
struct PreflopStrategySpot {
    Uuid handId;
    std::string leakId;
    DecisionOpportunityKind kind = DecisionOpportunityKind::unopenedEntry;
    int64_t decisionPointIndex = 0;
    ActionType heroAction = ActionType::unknown;
    Position heroPosition = Position::unknown;
    std::vector<Card> heroCards;
    bool unopenedBeforeHero = false;
    bool heroFacingOpen = false;
    std::optional<std::string> openRaiserName;
    std::optional<Position> openRaiserPosition;
    std::optional<double> openRaiseAmountBB;
    PreflopDecisionContextBucket contextBucket = PreflopDecisionContextBucket::other;
    std::optional<double> heroStackBB;
    std::optional<double> effectiveStackBB;
    std::vector<StrategyActionSnapshot> actionsBeforeDecision;
    std::optional<SpotContext> spotContext;
    std::optional<GradingPlayers> players;
    std::optional<bool> hasAnte;

    // "Preflop Unopened, BTN, A♠ K♦, 25.0bb".
    std::string summary() const;
    // Whether nobody but one raiser put chips in by choice before the decision (the hero only
    // by the open a three-bet answers): an unopened pot, a single open or shove, a three-bet of
    // the hero's open. A limper, a caller or a second raiser makes it a spot of more players.
    // Read from the actions before the decision, so a spot stored before this read existed
    // answers it too.
    bool facesOneRaiserAlone() const;

    friend bool operator==(const PreflopStrategySpot&, const PreflopStrategySpot&) = default;
};

void to_json(Json& json, const PreflopStrategySpot& spot);
void from_json(const Json& json, PreflopStrategySpot& spot);

struct CashPreflopSpot {
    PreflopStrategySpot preflop;

    friend bool operator==(const CashPreflopSpot&, const CashPreflopSpot&) = default;
};

void to_json(Json& json, const CashPreflopSpot& spot);
void from_json(const Json& json, CashPreflopSpot& spot);

struct TournamentPreflopSpot {
    PreflopStrategySpot preflop;
    std::optional<TournamentContext> tournamentContext;

    friend bool operator==(const TournamentPreflopSpot&, const TournamentPreflopSpot&) = default;
};

void to_json(Json& json, const TournamentPreflopSpot& spot);
void from_json(const Json& json, TournamentPreflopSpot& spot);

// A decision on a later street (or a non-preflop street the evidence carries).
struct PostflopSpot {
    Uuid handId;
    std::string leakId;
    DecisionOpportunityKind kind = DecisionOpportunityKind::facingAggression;
    int64_t decisionPointIndex = 0;
    Street street = Street::flop;
    ActionType heroAction = ActionType::unknown;
    Position heroPosition = Position::unknown;
    std::vector<Card> heroCards;
    std::vector<Card> boardCards;
    std::optional<double> potBeforeDecisionBB;
    std::optional<LeakVillainPressure> villainPressure;
    std::optional<double> heroStackBB;
    std::optional<double> effectiveStackBB;
    std::vector<StrategyActionSnapshot> actionsBeforeDecision;
    std::optional<SpotContext> spotContext;

    // "Flop, BTN, 6.5bb".
    std::string summary() const;

    friend bool operator==(const PostflopSpot&, const PostflopSpot&) = default;
};

void to_json(Json& json, const PostflopSpot& spot);
void from_json(const Json& json, PostflopSpot& spot);

// The decision a strategy policy grades: a cash preflop, tournament preflop or postflop spot.
struct StrategySpot {
    enum class SpotType { cashPreflop, tournamentPreflop, postflop };

    std::variant<CashPreflopSpot, TournamentPreflopSpot, PostflopSpot> value;

    SpotType spotType() const { return static_cast<SpotType>(value.index()); }

    const std::string& leakId() const;
    const Uuid& handId() const;
    int64_t decisionPointIndex() const;
    Street street() const;
    ActionType heroAction() const;
    // The preflop record of either preflop case; nullptr for a postflop spot.
    const PreflopStrategySpot* preflop() const;
    const TournamentPreflopSpot* tournamentSpot() const;
    const std::optional<SpotContext>& spotContext() const;
    std::string summary() const;

    friend bool operator==(const StrategySpot&, const StrategySpot&) = default;
};

// "cash_preflop", "tournament_preflop", "postflop".
std::string_view rawValue(StrategySpot::SpotType type);
std::optional<StrategySpot::SpotType> spotTypeFromRaw(std::string_view raw);

// {"spotType": ..., and the one payload key the tag names}.
void to_json(Json& json, const StrategySpot& spot);
void from_json(const Json& json, StrategySpot& spot);

} // namespace oxa

template <>
struct std::hash<oxa::StrategySpot::SpotType> {
    size_t operator()(oxa::StrategySpot::SpotType type) const noexcept {
        return std::hash<std::string_view>{}(oxa::rawValue(type));
    }
};
