#include "application/drill/StaticDrillAnswers.h"

#include "application/drill/DrillActionOptions.h"
#include "application/drill/DrillDecisionSituation.h"
#include "application/practice/HoldingStrength.h"
#include "application/practice/PokerHandEvaluator.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace oxa::StaticDrillAnswers {

namespace {

using Pair = HoldingStrength::Pair;

// A call that needs less than this share of the pot after it is never a clear fold: facing a
// quarter of the pot on the flop, half of it on the turn and river.
constexpr double lowestFlopPriceToFold = 1.0 / 6;
constexpr double lowestLaterPriceToFold = 0.25;
// Bets written in cents make a half-pot price off by a rounding.
constexpr double priceTolerance = 1e-9;

bool holds(const std::vector<ActionType>& actions, std::initializer_list<ActionType> any) {
    return std::any_of(actions.begin(), actions.end(),
                       [&](ActionType action) { return std::find(any.begin(), any.end(), action) != any.end(); });
}

// Whether a bet is a play a coach gives the hand checked to (or first to act).
bool betFits(const HoldingStrength& strength, const DrillDecisionSituation& situation, Street street,
             std::span<const Card> board) {
    if (strength.strongMadeHand && !(strength.onePair && HoldingStrength::threeOfASuit(board))) return true;
    if (strength.goodDraw && situation.opponentsStillIn == 1) return true;
    return street == Street::flop && strength.pair == Pair::none && situation.heroIsPreflopRaiser &&
           situation.opponentsStillIn == 1 && situation.heroActsLast() && flopFavoursTheRaiser(board);
}

// Whether a check is clearly better than the hero's bet: a hand with nothing to bet for, where
// a bet was not about as good (one pair, or the raiser's stab on a flop that favours it, against
// one player).
bool checkFits(const HoldingStrength& strength, const DrillDecisionSituation& situation, Street street,
               std::span<const Card> board) {
    if (strength.strongMadeHand || strength.goodDraw) return false;
    if (situation.opponentsStillIn != 1) return true;
    if (strength.pair != Pair::none) return false;
    return !(street == Street::flop && situation.heroIsPreflopRaiser && flopFavoursTheRaiser(board));
}

// Whether folding is clearly better than going on at the price.
bool foldFits(const HoldingStrength& strength, const DrillDecisionSituation& situation, Street street) {
    if (strength.strongMadeHand || strength.goodDraw) return false;
    const double lowest = street == Street::flop ? lowestFlopPriceToFold : lowestLaterPriceToFold;
    if (situation.priceOfCall() < lowest) return false;
    // Four to a flush is a flop call with two cards to come; on the turn, beside a straight draw
    // or a pair of the hole cards, it holds a dozen outs or so, about what a half-pot bet asks.
    if (strength.flushDraw && (street == Street::flop || strength.straightDraw || strength.pair != Pair::none))
        return false;
    // A pocket pair the board counterfeits is still a pair of the hole cards, placed by its rank;
    // without a pair, a straight or a flush of a hole card is still a hand that calls.
    if (strength.pair == Pair::none) return !strength.madeHand;
    // A flop bet is no reason to give up a pair; later, only a weak one is let go, and not to a
    // stab of half the pot or less after a street everyone checked, which a pair can call.
    if (street == Street::flop) return false;
    if (situation.streetBeforeCheckedThrough && situation.facesABet &&
        situation.priceOfCall() <= lowestLaterPriceToFold + priceTolerance)
        return false;
    return strength.pair == Pair::weak && (strength.onePair || !strength.madeHand);
}

} // namespace

bool flopFavoursTheRaiser(std::span<const Card> flop) {
    if (flop.size() != 3) return false;
    std::array<int, 3> values{};
    for (size_t index = 0; index < 3; ++index) values[index] = PokerHandEvaluator::cardValue(flop[index].rank);
    std::sort(values.begin(), values.end());
    const bool paired = values[0] == values[1] || values[1] == values[2];
    constexpr int queen = 12;
    if (!(values[2] >= queen || paired)) return false;
    const bool connected = !paired && values[2] - values[0] <= 4;
    const bool twoOfASuit = flop[0].suit == flop[1].suit || flop[1].suit == flop[2].suit || flop[0].suit == flop[2].suit;
    return !connected && !twoOfASuit;
}

std::optional<std::vector<ActionType>> goodAnswers(const ParsedHand& hand, const LeakDecisionSpot& decision,
                                                   const std::vector<ActionType>& correct,
                                                   const std::vector<ActionType>& available) {
    const std::optional<DrillDecisionSituation> situation =
        DrillDecisionSituation::read(hand, decision.decisionPointIndex);
    if (!situation || situation->opponentsStillIn < 1) return std::nullopt;
    if (decision.evidenceSpot.kind == DecisionOpportunityKind::passiveInPosition && !situation->heroActsLast())
        return std::nullopt;
    const std::vector<Card>& holeCards = hand.heroHoleCards && !hand.heroHoleCards->empty()
                                             ? *hand.heroHoleCards
                                             : decision.evidenceSpot.heroCards;
    const std::vector<Card>& board = decision.evidenceSpot.boardCards;
    const std::optional<HoldingStrength> strength = HoldingStrength::read(holeCards, board);
    if (!strength) return std::nullopt;
    const Street street = decision.evidenceSpot.street;
    const bool putsChipsIn = holds(correct, {ActionType::call, ActionType::bet, ActionType::raise, ActionType::allIn});

    if (!DrillActionOptions::facesAggression(hand, decision)) {
        // Nobody left who could call a bet: there is nothing to decide.
        if (situation->opponentsWithChips < 1) return std::nullopt;
        const bool fits = putsChipsIn ? betFits(*strength, *situation, street, board)
                                      : checkFits(*strength, *situation, street, board);
        return fits ? std::optional(correct) : std::nullopt;
    }
    if (!putsChipsIn) return foldFits(*strength, *situation, street) ? std::optional(correct) : std::nullopt;
    if (!(strength->strongMadeHand || strength->goodDraw)) return std::nullopt;
    // A strong hand or a good draw goes on by calling or by raising; against players who are all
    // in nobody can raise.
    std::vector<ActionType> answers = correct;
    answers.push_back(ActionType::call);
    if (situation->opponentsWithChips > 0) answers.push_back(ActionType::raise);
    else answers.erase(std::remove(answers.begin(), answers.end(), ActionType::raise), answers.end());
    answers = DrillActionOptions::correctActions(answers, available);
    if (answers.empty()) return std::nullopt;
    return answers;
}

} // namespace oxa::StaticDrillAnswers
