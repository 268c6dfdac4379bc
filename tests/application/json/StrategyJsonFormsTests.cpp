#include "application/drill/DrillSession.h"
#include "application/strategy/StrategyPolicyPack.h"
#include "application/strategy/StrategySpot.h"
#include "support/JsonFormFixtures.h"

namespace oxa {
namespace {

using json_forms::coded;
using json_forms::uuid;

SpotContext fullSpotContext() {
    return SpotContext{uuid(1),
                       3,
                       Street::flop,
                       Position::co,
                       PotTypeTag::threeBetPot,
                       TableShapeTag::headsUp,
                       HeroRoleTag::preflopRaiser,
                       PositionRoleTag::inPosition,
                       PressureTag::facingRaise,
                       BetSizeBucket::overbet,
                       BoardTexture{BoardWetnessTag::wet, BoardPairingTag::paired, BoardSuitTextureTag::twoTone,
                                    BoardHighCardTag::aceHigh, BoardConnectivityTag::semiConnected},
                       AggressionRoleTag::aggressor,
                       SPRBucket::medium,
                       StackDepthBucket::deep,
                       TournamentStackBucket::shortStack};
}

std::vector<StrategyActionSnapshot> actionsBefore() {
    return {StrategyActionSnapshot{0, "Villain", Position::utg, ActionType::raise, 2.5, false},
            StrategyActionSnapshot{1, "Hero", Position::co, ActionType::call, std::nullopt, true}};
}

PreflopStrategySpot fullPreflop() {
    return PreflopStrategySpot{uuid(2),
                               "preflop.limping",
                               DecisionOpportunityKind::facingOpen,
                               4,
                               ActionType::call,
                               Position::co,
                               {Card{Rank::ace, Suit::spades}, Card{Rank::ten, Suit::hearts}},
                               true,
                               true,
                               "Villain",
                               Position::utg,
                               2.5,
                               PreflopDecisionContextBucket::facingRaise,
                               40,
                               35.5,
                               actionsBefore(),
                               fullSpotContext(),
                               GradingPlayers::shortHanded,
                               true};
}

PostflopSpot fullPostflop() {
    return PostflopSpot{uuid(3),
                        "postflop.cbet",
                        DecisionOpportunityKind::cbetOpportunity,
                        7,
                        Street::turn,
                        ActionType::check,
                        Position::btn,
                        {Card{Rank::king, Suit::clubs}, Card{Rank::king, Suit::diamonds}},
                        {Card{Rank::two, Suit::clubs}, Card{Rank::seven, Suit::diamonds}, Card{Rank::nine, Suit::spades},
                         Card{Rank::jack, Suit::hearts}},
                        14.5,
                        LeakVillainPressure{uuid(4), "Villain", ActionType::bet, 7, 14.5},
                        80,
                        60.5,
                        actionsBefore(),
                        fullSpotContext()};
}

StrategySpot tournamentSpot() {
    return StrategySpot{TournamentPreflopSpot{fullPreflop(), TournamentContext{"T-1", "Level 3", 25, 10, 5, 1, "USD"}}};
}

DrillScenario fullScenario() {
    DrillScenario scenario;
    scenario.id = uuid(5);
    scenario.leakId = "preflop.limping";
    scenario.handId = uuid(6);
    scenario.decisionPointIndex = 4;
    scenario.heroAction = ActionType::call;
    scenario.correctActions = {ActionType::raise, ActionType::fold};
    scenario.availableActions = {ActionType::fold, ActionType::call, ActionType::raise};
    scenario.street = Street::flop;
    scenario.boardCards = {Card{Rank::two, Suit::clubs}, Card{Rank::seven, Suit::diamonds}, Card{Rank::nine, Suit::spades}};
    scenario.villainActionSummary = "Villain bets 7 BB.";
    scenario.answerMode = DrillAnswerMode::acceptableResponses;
    scenario.hint = "Think about the range.";
    scenario.explanation = "Raising folds out better hands.";
    scenario.contextDescription = "CO vs UTG, 3-bet pot";
    scenario.sizingOptions = std::vector<DrillSizingOption>{DrillSizingOption::halfPot, DrillSizingOption::allIn};
    scenario.strategySpot = tournamentSpot();
    scenario.policyId = "policy-1";
    scenario.policyVersion = "7";
    scenario.policyRecommendedAction = ActionType::raise;
    scenario.policySource = StrategyPolicySource::policyPack;
    scenario.policyConfidence = StrategyPolicyConfidence::medium;
    scenario.policyReasonCodes = {StrategyReasonCode::facingOpen, StrategyReasonCode::valueThreeBet};
    scenario.policySourceName = "Baseline";
    scenario.policyCurationStatus = StrategyPolicyCurationStatus::solverVerified;
    scenario.strategySpotSummary = "A stored summary";
    return scenario;
}

DrillSession fullSession() {
    DrillSession session;
    session.id = uuid(7);
    session.pokerIdentityID = PokerIdentityID{uuid(8)};
    session.heroUsername = "Hero";
    session.gameFormat = GameFormat::tournament;
    session.leakId = "preflop.limping";
    session.startedAt = Date{1000.5};
    session.completedAt = Date{2000};
    session.scenarios = {fullScenario()};
    session.results = {DrillResult{uuid(9), uuid(5), ActionType::raise, true, "Well played."}};
    return session;
}

StrategyPolicyRow fullRow() {
    StrategyPolicyRow row;
    row.id = "row-1";
    row.policyId = "p";
    row.family = "Open raising";
    row.gameFormat = GameFormat::tournament;
    row.spot = StrategyPolicySpotKind::preflopFacingOpen;
    row.leakIds = std::vector<std::string>{"preflop.limping"};
    row.heroPositions = std::vector<Position>{Position::btn, Position::co};
    row.openerPositions = std::vector<Position>{Position::utg};
    row.players = std::vector<GradingPlayers>{GradingPlayers::shortHanded};
    row.ante = true;
    row.minHeroStackBB = 10;
    row.maxHeroStackBB = 40.5;
    row.minEffectiveStackBB = 12;
    row.maxEffectiveStackBB = 35;
    row.maxOpenSizeBB = 2.5;
    row.range = "QQ+, AK";
    row.rangeRef = "premium";
    row.recommendedAction = ActionType::raise;
    row.confidence = StrategyPolicyConfidence::high;
    row.reasonCodes = {StrategyReasonCode::facingOpen};
    row.isFallback = true;
    return row;
}

StrategyPolicyPack fullPack() {
    StrategyPolicyRow plain;
    plain.id = "row-2";
    plain.policyId = "p";
    plain.family = "Open raising";
    plain.range = "AKs";
    plain.recommendedAction = ActionType::fold;
    plain.reasonCodes = {StrategyReasonCode::clearFold};
    return StrategyPolicyPack{"7",
                              {"Test", StrategyPolicyCurationStatus::internalBaseline, "A note"},
                              {{"premium", "QQ+, AK"}},
                              {fullRow(), plain}};
}

constexpr std::string_view packDocument = R"({
    "version": "7",
    "metadata": {"sourceName": "Test", "curationStatus": "internal_baseline", "note": "A note"},
    "ranges": {"premium": "QQ+, AK"},
    "rows": [
        {"id": "row-1", "policyId": "p", "family": "Open raising", "gameFormat": "tournament",
         "spot": "preflop_facing_open", "leakIds": ["preflop.limping"], "heroPositions": ["BTN", "CO"],
         "openerPositions": ["UTG"], "players": ["short_handed"], "ante": true, "minHeroStackBB": 10,
         "maxHeroStackBB": 40.5, "minEffectiveStackBB": 12, "maxEffectiveStackBB": 35, "maxOpenSizeBB": 2.5,
         "rangeRef": "premium", "recommendedAction": "raise", "confidence": "high",
         "reasonCodes": ["facing_open"], "isFallback": true},
        {"id": "row-2", "policyId": "p", "family": "Open raising", "gameFormat": "cash", "spot": "preflop_unopened",
         "range": "AKs", "recommendedAction": "fold", "confidence": "configured", "reasonCodes": ["clear_fold"]}
    ]
})";

TEST(StrategyJsonForms, WriteTheTextsTheyAlwaysWrote) {
    json_forms::expectForms(
        "strategy",
        {
            coded("StrategySpot cash preflop", StrategySpot{CashPreflopSpot{fullPreflop()}}),
            coded("StrategySpot tournament preflop", tournamentSpot()),
            coded("StrategySpot postflop", StrategySpot{fullPostflop()}),
            coded("PreflopStrategySpot empty", PreflopStrategySpot{}),
            coded("TournamentPreflopSpot empty", TournamentPreflopSpot{}),
            coded("PostflopSpot empty", PostflopSpot{}),
            coded("StrategyActionSnapshot empty", StrategyActionSnapshot{}),
            coded("SpotContext empty", SpotContext{}),
            coded("StrategyPolicyProvenance", StrategyPolicyProvenance{"Baseline", StrategyPolicyCurationStatus::staticSpec, "Note"}),
            coded("StrategyPolicyProvenance empty", StrategyPolicyProvenance{}),
            coded("DrillSession", fullSession()),
            coded("DrillSession empty", DrillSession{}),
            coded("DrillResult empty", DrillResult{}),
            json_forms::read("StrategyPolicyPack", packDocument, fullPack()),
        });
}

} // namespace
} // namespace oxa
