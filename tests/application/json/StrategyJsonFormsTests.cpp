/*
 * Builds strategy spots, a drill session and a policy pack with fixed contents and passes them to
 * json_forms::expectForms as the "strategy" group. Small builders feed larger ones: actions and
 * context go into the spots, a spot goes into the scenario, and the scenario goes into the
 * session. The policy pack takes another route, since a JSON document is paired with the value
 * expected from it. Default-built values of most types are added as separate cases.
 */
#include "application/drill/DrillSession.h"
#include "application/strategy/StrategyPolicyPack.h"
#include "application/strategy/StrategySpot.h"
#include "support/JsonFormFixtures.h"

namespace oxa {
namespace {


// Sets a value for every position in the list, nested board texture included, and serves both the
// preflop and the postflop spot. The "SpotContext empty" case is its counterpart.
SpotContext fullSpotContext() {
    return SpotContext{json_forms::uuid(1),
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

// The villain's name, the UTG position and the 2.5 repeat the raise in actionsBefore, and the
// hero's CO call repeats the second action there. Change both functions together to keep the story
// consistent. The arguments are positional, and the two neighbouring flags can be swapped without
// a compile error.
PreflopStrategySpot fullPreflop() {
    return PreflopStrategySpot{json_forms::uuid(2),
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

// Four board cards go with Street::turn. The 14.5 occurs twice, once directly and once inside
// LeakVillainPressure, as do the villain's name and the hand's shared action list, so edits to one
// place need a look at the others.
PostflopSpot fullPostflop() {
    return PostflopSpot{json_forms::uuid(3),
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
                        LeakVillainPressure{json_forms::uuid(4), "Villain", ActionType::bet, 7, 14.5},
                        80,
                        60.5,
                        actionsBefore(),
                        fullSpotContext()};
}

// Wraps the same preflop spot that the cash case uses. The two cases therefore differ only in the
// wrapping type and the added TournamentContext, which makes the effect of the chosen alternative
// easy to see.
StrategySpot tournamentSpot() {
    return StrategySpot{TournamentPreflopSpot{fullPreflop(), TournamentContext{"T-1", "Level 3", 25, 10, 5, 1, "USD"}}};
}

// Assigns by field name, so unlike the positional builders it does not depend on declaration
// order. Its id uuid(5) is the one the DrillResult in fullSession points to; changing it here
// alone would break that link.
DrillScenario fullScenario() {
    DrillScenario scenario;
    scenario.id = json_forms::uuid(5);
    scenario.leakId = "preflop.limping";
    scenario.handId = json_forms::uuid(6);
    scenario.decisionPointIndex = 4;
    scenario.heroAction = ActionType::call;
    // Both correct actions are among the available ones, and the hero's call is available but not
    // correct. The recommended raise further down is one of the correct actions too.
    scenario.correctActions = {ActionType::raise, ActionType::fold};
    scenario.availableActions = {ActionType::fold, ActionType::call, ActionType::raise};
    scenario.street = Street::flop;
    // Three cards, to match Street::flop on the line before.
    scenario.boardCards = {Card{Rank::two, Suit::clubs}, Card{Rank::seven, Suit::diamonds}, Card{Rank::nine, Suit::spades}};
    scenario.villainActionSummary = "Villain bets 7 BB.";
    scenario.answerMode = DrillAnswerMode::acceptableResponses;
    scenario.hint = "Think about the range.";
    scenario.explanation = "Raising folds out better hands.";
    scenario.contextDescription = "CO vs UTG, 3-bet pot";
    scenario.sizingOptions = std::vector<DrillSizingOption>{DrillSizingOption::halfPot, DrillSizingOption::allIn};
    // Nesting a spot here means that the DrillSession case also covers a StrategySpot several
    // levels deep, inside a scenario inside a session.
    scenario.strategySpot = tournamentSpot();
    scenario.policyId = "policy-1";
    // The version is text and not a number, as is the version of the policy pack.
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

// The result ties back to the scenario: its second id is the scenario's uuid(5), and its answer,
// raise, is one of the correct actions, which agrees with the true flag.
DrillSession fullSession() {
    DrillSession session;
    session.id = json_forms::uuid(7);
    session.pokerIdentityID = PokerIdentityID{json_forms::uuid(8)};
    session.heroUsername = "Hero";
    session.gameFormat = GameFormat::tournament;
    session.leakId = "preflop.limping";
    // One date has a fraction and the other is whole, so both kinds of number occur in the
    // session.
    session.startedAt = Date{1000.5};
    session.completedAt = Date{2000};
    session.scenarios = {fullScenario()};
    session.results = {DrillResult{json_forms::uuid(9), json_forms::uuid(5), ActionType::raise, true, "Well played."}};
    return session;
}

// Must match "row-1" in packDocument field by field, because the test sets fullPack beside that
// document. Edit the two together.
StrategyPolicyRow fullPolicyRow() {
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
    // The document gives this row only the rangeRef "premium" and no range of its own. The
    // expected row still has the range text, taken from the document's "ranges" table, where
    // "premium" stands for "QQ+, AK". The reference itself is kept as well.
    row.range = "QQ+, AK";
    row.rangeRef = "premium";
    row.recommendedAction = ActionType::raise;
    row.confidence = StrategyPolicyConfidence::high;
    row.reasonCodes = {StrategyReasonCode::facingOpen};
    row.isFallback = true;
    return row;
}

// The plain row leaves game format, spot and confidence unset, while "row-2" in the document
// spells out cash, preflop_unopened and configured. The two agree only as long as those are the
// StrategyPolicyRow defaults. "row-2" in turn omits isFallback and the stack limits, so these have
// to come out as defaults too.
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
                              {fullPolicyRow(), plain}};
}

// A raw string, so the quotes need no escaping and the line breaks are part of the text. Enum
// values use their JSON spelling, such as "short_handed" for GradingPlayers::shortHanded and "BTN"
// for Position::btn. Row order matters, since fullPack lists row-1 before row-2.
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

// Every case but the last passes a value through json_forms::coded. The pack uses
// json_forms::read, which takes the document and the expected value together. The three
// StrategySpot cases cover cash preflop, tournament preflop and postflop.
TEST(StrategyJsonForms, WriteTheTextsTheyAlwaysWrote) {
    json_forms::expectForms(
        "strategy",
        {
            json_forms::coded("StrategySpot cash preflop", StrategySpot{CashPreflopSpot{fullPreflop()}}),
            json_forms::coded("StrategySpot tournament preflop", tournamentSpot()),
            json_forms::coded("StrategySpot postflop", StrategySpot{fullPostflop()}),
            json_forms::coded("PreflopStrategySpot empty", PreflopStrategySpot{}),
            json_forms::coded("TournamentPreflopSpot empty", TournamentPreflopSpot{}),
            json_forms::coded("PostflopSpot empty", PostflopSpot{}),
            json_forms::coded("StrategyActionSnapshot empty", StrategyActionSnapshot{}),
            json_forms::coded("SpotContext empty", SpotContext{}),
            json_forms::coded("StrategyPolicyProvenance", StrategyPolicyProvenance{"Baseline", StrategyPolicyCurationStatus::staticSpec, "Note"}),
            json_forms::coded("StrategyPolicyProvenance empty", StrategyPolicyProvenance{}),
            json_forms::coded("DrillSession", fullSession()),
            json_forms::coded("DrillSession empty", DrillSession{}),
            json_forms::coded("DrillResult empty", DrillResult{}),
            json_forms::read("StrategyPolicyPack", packDocument, fullPack()),
        });
}

} // namespace
} // namespace oxa
